#pragma once

#include "addressbook/AddressBookContext.h"
#include "addressbook/ContactRecord.h"

#include <QDialog>
#include <QHash>
#include <QSet>

namespace qm {
class CContactView;
}
class CFlatButton;
class CSkinListCtrl;
class ContactGroup;
namespace qm {
class ContactSelection;
}
class QLineEdit;
class QTreeWidgetItem;

// Picks contacts that can take a message of type ("SMS", "Media", "Fax" or
// "All") one by one or by whole groups. Select replaces the caller's
// selection with the ticked contacts; Cancel leaves it alone.
class CSelectContactsDlg : public QDialog
{
    Q_OBJECT

public:
    // A sending tab's selection set.
    CSelectContactsDlg(const qm::AddressBookContext& book, qm::ContactSelection& selection, const QString& type,
        QWidget* parent = nullptr);
    // A working membership (the Group Details dialog).
    CSelectContactsDlg(
        const qm::AddressBookContext& book, ContactMap& selection, const QString& type, QWidget* parent = nullptr);

    QString type() const { return m_type; }
    // The ticked contacts, in the list's order.
    QList<ContactRecord*> tickedContacts() const;

public slots:
    void accept() override;

private:
    CSelectContactsDlg(
        const qm::AddressBookContext& book, const QSet<QString>& ticked, const QString& type, QWidget* parent);
    void createControls();
    void connectControls();
    void fillGroups();
    void onGroupChanged(QTreeWidgetItem* item, int column);
    void onClearAll();
    void onSearch(const QString& text);

    qm::AddressBookContext m_book;
    qm::ContactSelection* m_selection = nullptr;
    ContactMap* m_map = nullptr;
    QString m_type;
    QSet<QString> m_initial;
    // The tick each group row had, to tell a tick change from other changes.
    QHash<QTreeWidgetItem*, bool> m_groupTicks;
    QHash<QTreeWidgetItem*, const ContactGroup*> m_groupOfRow;

    CSkinListCtrl* m_groupList = nullptr;
    QLineEdit* m_search = nullptr;
    qm::CContactView* m_contactList = nullptr;
    CFlatButton* m_selectButton = nullptr;
    CFlatButton* m_clearButton = nullptr;
    CFlatButton* m_cancelButton = nullptr;
};
