#pragma once

#include <QWidget>

// The Account History tab. Its controls arrive with the work on that tab; until then
// the main window shows an empty page under the right name.
class CAccountHistoryDlg : public QWidget
{
public:
    explicit CAccountHistoryDlg(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("CAccountHistoryDlg"));
    }
};
