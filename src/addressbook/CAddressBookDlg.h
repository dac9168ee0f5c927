#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/CContactListCtrl.h"
#include "controls/AnchorLayout.h"

#include <QWidget>
#include <array>

class CFlatButton;
class CGroupTreeCtrl;
class ContactGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// The Contacts tab: the tree of groups, the list of contacts with its
// search box, and the actions that add, edit and delete contacts and groups.
// The import and the About dialog belong to others: the tab asks for them.
class CAddressBookDlg : public QWidget
{
    Q_OBJECT

public:
    explicit CAddressBookDlg(const qm::AddressBookContext& book, QWidget* parent = nullptr);

    // Refills the list with the members of the group of that name.
    void showGroup(const QString& name);
    // Shows the selected node afresh, after contacts came or went.
    void refresh();
    // The group named by the selected node's text, or null.
    ContactGroup* selectedGroup() const;

    void newContact();
    void newGroup();
    void edit();
    void deleteSelected();
    // The Import button: asks for the import into the selected group.
    void importContacts();

    CContactListCtrl* contactList() const { return m_list; }
    CGroupTreeCtrl* groupTree() const { return m_tree; }
    QTreeWidgetItem* rootNode() const { return m_root; }
    QTreeWidgetItem* allContactsNode() const { return m_allContactsNode; }
    QTreeWidgetItem* letterNode(QChar letter) const;
    QTreeWidgetItem* otherNode() const { return m_otherNode; }
    QString descriptionText() const;

signals:
    // The import runs on the tab's public face and calls showGroup at its end.
    void importRequested();
    // "Undo last import" of the menu; whoever runs it calls refresh at its end.
    void undoImportRequested();
    void aboutRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    void connectControls();
    void buildTree();
    void anchorControls();
    void runCommand(qm::AddressBookCommand command);
    void onNodeSelected(QTreeWidgetItem* current);
    void showDescription(const QString& text);
    void showContacts(const QList<ContactRecord*>& contacts);
    bool isDeletingNode(const QTreeWidgetItem* node) const;
    void editContact(ContactRecord* contact);
    void editGroup(ContactGroup* group);
    void deleteRows(const QList<ContactRecord*>& rows);
    void deleteGroupNode();

    qm::AddressBookContext m_book;
    QTreeWidgetItem* m_root = nullptr;
    QTreeWidgetItem* m_personalNode = nullptr;
    QTreeWidgetItem* m_allContactsNode = nullptr;
    std::array<QTreeWidgetItem*, 26> m_letterNodes {};
    QTreeWidgetItem* m_otherNode = nullptr;
    AnchorLayout m_layout;
    bool m_anchored = false;

    CGroupTreeCtrl* m_tree = nullptr;
    QLineEdit* m_search = nullptr;
    CContactListCtrl* m_list = nullptr;
    QLabel* m_description = nullptr;
    CFlatButton* m_newContactButton = nullptr;
    CFlatButton* m_newGroupButton = nullptr;
    CFlatButton* m_importButton = nullptr;
    CFlatButton* m_editButton = nullptr;
    CFlatButton* m_deleteButton = nullptr;
    CFlatButton* m_detailsButton = nullptr;
    QPushButton* m_logoButton = nullptr;
};
