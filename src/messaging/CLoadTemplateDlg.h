#pragma once

#include "base/UiText.h"

#include <QDialog>

class CAnimatedPicture;
class CFlatButton;
class QListWidget;

// Lists the templates of the templates folder, loads one (OK; the caller
// reads its contacts and message) or deletes them, staying open.
class CLoadTemplateDlg : public QDialog
{
    Q_OBJECT
public:
    static inline constexpr qm::UiText kTitle { "CLoadTemplateDlg",
        QT_TRANSLATE_NOOP("CLoadTemplateDlg", "Quillmoor(TM) : Load or Delete Template") };

    // folder: the templates folder it lists.
    explicit CLoadTemplateDlg(const QString& folder, QWidget* parent = nullptr);

    QString contactsText() const { return m_contacts; }
    QString messageText() const { return m_message; }

    void onLoad();
    void onDelete();

private:
    void createControls();
    void connectControls();
    void fillList();
    QString selectedName() const;

    QString m_folder;
    QString m_contacts;
    QString m_message;

    QListWidget* m_list = nullptr;
    CFlatButton* m_loadButton = nullptr;
    CFlatButton* m_deleteButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
    CAnimatedPicture* m_animation = nullptr;
};
