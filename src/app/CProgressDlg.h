#pragma once

#include "base/Progress.h"

#include <QDialog>

class CAnimatedPicture;
class QLabel;

// The small borderless window that shows what the program is waiting for.
class CProgressDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CProgressDlg(const QString& text, QWidget* parent = nullptr);

    void setMessage(const QString& text);
    QString message() const { return m_message; }
    CAnimatedPicture* picture() const { return m_picture; }

public slots:
    // Enter and Escape do nothing here.
    void reject() override { }
    void accept() override { }

private:
    QString m_message;
    QLabel* m_text = nullptr;
    CAnimatedPicture* m_picture = nullptr;
};

namespace qm {
// Makes showProgress() and friends use CProgressDlg.
void installDesktopProgress();
} // namespace qm
