#pragma once

#include "base/UiText.h"

#include <QDialog>

class CAnimatedPicture;
class CFlatButton;
class QLineEdit;

// Saves the SMS tab's recipients and composed text as a named template; the
// file is its only effect.
class CSaveTemplateDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CSaveTemplateDlg",
        QT_TRANSLATE_NOOP("CSaveTemplateDlg", "Quillmoor(TM) : Save Template") };

    // folder: the templates folder the file goes into.
    CSaveTemplateDlg(const QString& folder, const QString& contacts, const QString& message, QWidget* parent = nullptr);

    void onSave();

private:
    void createControls();
    void connectControls();

    QString m_folder;
    QString m_contacts;
    QString m_message;
    QString m_name;

    QLineEdit* m_nameEdit = nullptr;
    CFlatButton* m_saveButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
    CAnimatedPicture* m_animation = nullptr;
};
