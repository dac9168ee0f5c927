/*
 * Lets the user tick contacts singly or by group and hands the ticked ones back in the form the
 * caller keeps, a ContactSelection or a ContactMap. Both public constructors reduce the caller's
 * selection to a set of names and pass it to a shared one, which builds and fills the dialog.
 * While it is open, the ticks live in the contact list's model; group ticks and the search text
 * act on that model. The caller's object is written in accept() alone, so Cancel leaves it as it
 * was.
 */
#include "addressbook/CSelectContactsDlg.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookNodes.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CContactView.h"
#include "addressbook/ContactPicking.h"
#include "addressbook/ContactSelection.h"
#include "controls/CFlatButton.h"
#include "controls/CSkinListCtrl.h"
#include "controls/ColumnWidths.h"
#include "controls/DialogUtil.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A name whose contact pointer is null is left out, so it ticks nothing.
QSet<QString> namesOf(const ContactMap& map)
{
    QSet<QString> names;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.value())
            names.insert(it.key());
    }
    return names;
}

// The mark of the mnemonic is taken out of the accessible name: "&Clear All Selection" becomes
// "Clear All Selection".
CFlatButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new CFlatButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setStandardLook();
    return button;
}

} // namespace

CSelectContactsDlg::CSelectContactsDlg(
    const qm::AddressBookContext& book, qm::ContactSelection& selection, const QString& type, QWidget* parent)
    : CSelectContactsDlg(book, selection.nameSet(), type, parent)
{
    // Set after the shared constructor has run, which is early enough because accept() is its only
    // reader. The dialog keeps the pointer, so the caller's selection must outlive it.
    m_selection = &selection;
}

CSelectContactsDlg::CSelectContactsDlg(
    const qm::AddressBookContext& book, ContactMap& selection, const QString& type, QWidget* parent)
    : CSelectContactsDlg(book, namesOf(selection), type, parent)
{
    // Here m_map is set and m_selection stays null, so accept() writes back to the map alone. The
    // map must outlive the dialog.
    m_map = &selection;
}

CSelectContactsDlg::CSelectContactsDlg(
    const qm::AddressBookContext& book, const QSet<QString>& ticked, const QString& type, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_book(book)
    , m_type(type)
    , m_initial(ticked)
{
    setObjectName(QStringLiteral("selectContactsDialog"));
    setWindowTitle(AddressBookUiText::kSelectCaption);
    qm::setDialogIcons(this);
    // The order matters: the controls must exist before they are filled, and the signals are
    // connected last so that filling the lists does not run the handlers for user changes.
    createControls();
    fillGroups();
    // The type is compared without regard to case, so "fax" and "FAX" switch the fax display on as
    // "Fax" does; a type such as "All" leaves it off.
    m_contactList->contactModel()->setShowFax(m_type.compare(QLatin1String("Fax"), Qt::CaseInsensitive) == 0);
    fillPickList(*m_contactList->contactModel(), m_book.contacts, m_type, m_initial);
    connectControls();
}

void CSelectContactsDlg::createControls()
{
    m_groupList = new CSkinListCtrl(this);
    m_groupList->setObjectName(QStringLiteral("groupList"));
    m_groupList->setAccessibleName(QCoreApplication::translate("CSelectContactsDlg", "Groups"));
    m_groupList->setup();
    m_groupList->setColumnCount(2);
    m_groupList->setHeaderLabels({ QCoreApplication::translate("CSelectContactsDlg", "Select"),
        QCoreApplication::translate("CSelectContactsDlg", "Name") });
    qm::fitColumns(m_groupList, { 30, 200 });
    auto* groupsLabel = new QLabel(QCoreApplication::translate("CSelectContactsDlg", "&Groups:"), this);
    groupsLabel->setBuddy(m_groupList);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("contactSearch"));
    m_search->setAccessibleName(QCoreApplication::translate("CSelectContactsDlg", "Search contacts"));
    m_search->setPlaceholderText(QCoreApplication::translate("CSelectContactsDlg", "Search by name or number"));
    qm::enableNamedClearButton(m_search);
    auto* searchLabel = new QLabel(QCoreApplication::translate("CSelectContactsDlg", "Searc&h:"), this);
    searchLabel->setBuddy(m_search);

    m_contactList = new qm::CContactView(qm::ContactListModel::Layout::Pick, this);
    m_contactList->setObjectName(QStringLiteral("contactList"));
    m_contactList->setAccessibleName(QCoreApplication::translate("CSelectContactsDlg", "Contacts"));
    m_contactList->setColumnWidths({ 30, 200, 100 });
    auto* contactsLabel = new QLabel(QCoreApplication::translate("CSelectContactsDlg", "C&ontacts:"), this);
    contactsLabel->setBuddy(m_contactList);

    m_selectButton = makeButton(
        QCoreApplication::translate("CSelectContactsDlg", "&Select"), QStringLiteral("selectButton"), this);
    m_selectButton->setDefault(true);
    m_clearButton = makeButton(QCoreApplication::translate("CSelectContactsDlg", "&Clear All Selection"),
        QStringLiteral("clearAllButton"), this);
    m_clearButton->setAutoDefault(false);
    m_cancelButton = makeButton(
        QCoreApplication::translate("CSelectContactsDlg", "&Cancel"), QStringLiteral("cancelButton"), this);
    // With this and the same setting on the clear button, Enter goes to Select whichever of the
    // two has the focus.
    m_cancelButton->setAutoDefault(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search);

    auto* lists = new QGridLayout;
    lists->addWidget(groupsLabel, 0, 0);
    lists->addWidget(contactsLabel, 0, 1);
    // The group list spans two grid rows, so it stands beside both the search field and the
    // contact list.
    lists->addWidget(m_groupList, 1, 0, 2, 1);
    lists->addLayout(searchRow, 1, 1);
    lists->addWidget(m_contactList, 2, 1);
    lists->setColumnStretch(0, 2);
    lists->setColumnStretch(1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_clearButton);
    buttons->addStretch();
    buttons->addWidget(m_selectButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(640, 420);
}

void CSelectContactsDlg::connectControls()
{
    connect(m_groupList, &QTreeWidget::itemChanged, this, &CSelectContactsDlg::onGroupChanged);
    connect(m_search, &QLineEdit::textChanged, this, &CSelectContactsDlg::onSearch);
    connect(m_selectButton, &QPushButton::clicked, this, &CSelectContactsDlg::accept);
    connect(m_clearButton, &QPushButton::clicked, this, &CSelectContactsDlg::onClearAll);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void CSelectContactsDlg::fillGroups()
{
    // The group rows start unticked, whatever contacts are ticked at the start: a group's tick
    // records what the user does in this dialog and is not worked out from its members.
    for (const ContactGroup* group : groupsByName(m_book.groups)) {
        auto* row = new QTreeWidgetItem(m_groupList);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        row->setText(1, group->Name);
        m_groupOfRow.insert(row, group);
        // The last known tick of each row, against which onGroupChanged() compares. A row enters
        // this map only when it is complete.
        m_groupTicks.insert(row, false);
    }
}

void CSelectContactsDlg::onGroupChanged(QTreeWidgetItem* item, int column)
{
    const bool ticked = item->checkState(0) == Qt::Checked;
    // itemChanged is sent for a change of any data in a row, not just its check box. Comparing
    // with the remembered tick lets only a real switch through, so a group is never applied twice
    // for one click.
    if (column != 0 || !m_groupTicks.contains(item) || m_groupTicks.value(item) == ticked)
        return;
    // Updated before the loop, so that tickedGroups already reflects this click. With group A
    // ticked, ticking B passes A and B together with B and true; unticking A after that passes B
    // alone together with A and false. The full list goes along because a contact can belong to
    // more than one group.
    m_groupTicks[item] = ticked;
    QList<const ContactGroup*> tickedGroups;
    for (int i = 0; i < m_groupList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_groupList->topLevelItem(i);
        if (m_groupTicks.value(row))
            tickedGroups.append(m_groupOfRow.value(row));
    }
    applyGroupTick(
        *m_contactList->contactModel(), tickedGroups, m_book.contacts, m_type, m_groupOfRow.value(item), ticked);
}

void CSelectContactsDlg::onClearAll()
{
    m_contactList->contactModel()->setAllTicked(false);
}

void CSelectContactsDlg::onSearch(const QString& text)
{
    // Spaces around the text do not count, and a text of spaces alone gives the same empty filter
    // as a cleared field.
    m_contactList->contactModel()->setFilterText(text.trimmed());
}

QList<ContactRecord*> CSelectContactsDlg::tickedContacts() const
{
    return m_contactList->contactModel()->tickedContacts();
}

void CSelectContactsDlg::accept()
{
    // Read from the model before the caller's object is changed, so clearing the map below cannot
    // lose a ticked contact.
    const QList<ContactRecord*> ticked = tickedContacts();
    if (m_selection)
        m_selection->assign(ticked);
    if (m_map) {
        // The map is replaced, not added to: starting with A and B, unticking A and ticking C
        // leaves B and C. Entries are keyed by the contact's Name, the same key from which
        // namesOf() builds the ticks when the dialog is next opened.
        m_map->clear();
        for (ContactRecord* contact : ticked)
            m_map->insert(contact->Name, contact);
    }
    QDialog::accept();
}
