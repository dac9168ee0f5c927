#pragma once

#include <QDialog>
#include <QList>

class CAnimatedPicture;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The program's own message box: every message passes through it.
class CNotificationDlg : public QDialog
{
    Q_OBJECT
public:
    CNotificationDlg(const QString& text, unsigned style, QWidget* parent = nullptr);

    // Shows the box modally and returns 1 (OK), 2 (Cancel), 6 (Yes) or 7 (No).
    int run();
    int result() const { return m_result; }

    QString text() const { return m_text; }
    unsigned messageStyle() const { return m_style; }
    // The buttons shown, left to right.
    QList<QPushButton*> visibleButtons() const;
    bool hasIcon() const;

public slots:
    // Escape and the close box leave the result as it is.
    void reject() override { done(QDialog::Rejected); }

private:
    void setUpIcon();
    void setUpButtons();

    QString m_text;
    unsigned m_style;
    int m_result = 1;
    QLabel* m_icon = nullptr;
    QPlainTextEdit* m_edit = nullptr;
    CAnimatedPicture* m_picture = nullptr;
    QList<QPushButton*> m_buttons;
};

namespace qm {
// Routes every message of the program into CNotificationDlg.
void installNotificationBox();
} // namespace qm
