#pragma once

#include "base/Settings.h"
#include "base/UiText.h"

#include <QDialog>

class CFlatButton;
class QLineEdit;

// Sets the process-wide sender ID, stored in the profile; returns nothing to
// the tab that opened it.
class CSenderIdDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CSenderIdDlg",
        QT_TRANSLATE_NOOP("CSenderIdDlg", "Quillmoor(TM) : Sender Id") };

    explicit CSenderIdDlg(qm::Settings& settings, QWidget* parent = nullptr);

    void onSave();

private:
    void createControls();
    void connectControls();

    qm::Settings& m_settings;
    QString m_senderId;

    CFlatButton* m_loginLink = nullptr;
    QLineEdit* m_senderIdEdit = nullptr;
    CFlatButton* m_saveButton = nullptr;
    CFlatButton* m_closeButton = nullptr;
};
