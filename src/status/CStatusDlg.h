#pragma once

#include <QString>
#include <QWidget>

// The Status tab. Its list arrives with the work on that tab; until then the
// main window shows an empty page that remembers the chosen message type.
class CStatusDlg : public QWidget
{
public:
    explicit CStatusDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CStatusDlg"));
    }

    void selectType(const QString& type) { m_type = type; }
    QString selectedType() const { return m_type; }

private:
    QString m_type = QStringLiteral("SMS");
};
