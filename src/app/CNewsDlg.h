/*
 * Declares a dialog that keeps the text it was given apart from the box that shows it, so
 * newsText() returns the original and not the converted form.
 */
#pragma once

#include "base/UiText.h"

#include <QDialog>

class CAnimatedPicture;
class CFlatButton;
class QTextEdit;

// Shows the gateway's news text, as plain text.
class CNewsDlg : public QDialog
{
    Q_OBJECT

public:
    static inline constexpr qm::UiText kTitle { "CNewsDlg", QT_TRANSLATE_NOOP("CNewsDlg", "Quillmoor(TM) : News") };

    explicit CNewsDlg(QWidget* parent = nullptr);

    void setNewsText(const QString& text);
    QString newsText() const { return m_newsText; }

protected:
    // Runs at each showing, so a reopened dialog starts at the top again.
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectControls();

    QString m_newsText;
    CAnimatedPicture* m_animation = nullptr;
    QTextEdit* m_newsBox = nullptr;
    CFlatButton* m_okButton = nullptr;
};
