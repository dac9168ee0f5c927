#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/ContactRecord.h"

#include <QDialog>

namespace qm {
class CContactView;
}
class CFlatButton;
class ContactGroup;
class QLineEdit;

// Adds a group (its Name is empty) or changes a group's members. The group
// changes only on OK; the selection dialogs work on a copy of the members.
class CGroupDetailsDlg : public QDialog
{
    Q_OBJECT

public:
    CGroupDetailsDlg(const qm::AddressBookContext& book, ContactGroup& group, QWidget* parent = nullptr);

    bool isAddMode() const { return m_addMode; }
    const ContactMap& workingMembers() const { return m_members; }

public slots:
    void accept() override;

private:
    void createControls();
    void connectControls();
    void fillMembers();
    void onSelect();
    void onRemove();
    void onMoreAttributes();

    qm::AddressBookContext m_book;
    ContactGroup& m_group;
    bool m_addMode = true;
    ContactMap m_members;

    QLineEdit* m_nameEdit = nullptr;
    qm::CContactView* m_memberList = nullptr;
    CFlatButton* m_selectButton = nullptr;
    CFlatButton* m_removeButton = nullptr;
    CFlatButton* m_moreButton = nullptr;
    CFlatButton* m_newContactButton = nullptr;
    CFlatButton* m_propertiesButton = nullptr;
    CFlatButton* m_okButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
