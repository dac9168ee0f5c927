#pragma once

#include "base/UiText.h"

#include <QDialog>

class CAnimatedPicture;
class CFlatButton;
class QLabel;

// Names the client and its version, with a link to the operator's site.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    static inline constexpr qm::UiText kTitle { "CAboutDlg", QT_TRANSLATE_NOOP("CAboutDlg", "Quillmoor(TM) : About") };
    static inline constexpr qm::UiText kProductText { "CAboutDlg",
        QT_TRANSLATE_NOOP("CAboutDlg", "Quillmoor(TM) Messaging Client Version X.XX") };

    explicit CAboutDlg(QWidget* parent = nullptr);

private:
    void createControls();
    void connectControls();
    void initDialog();

    QLabel* m_product = nullptr;
    CAnimatedPicture* m_animation = nullptr;
    CFlatButton* m_link = nullptr;
    CFlatButton* m_okButton = nullptr;
};
