/*
 * Joins a tree of groups to a list of contacts: the tree's current node decides what the right
 * side shows and what the commands act on. A change of node goes through onNodeSelected, which
 * shows either a description or the list with its search box, both in the same area. Buttons and
 * the command signals of tree and list end in the same methods. Those that edit or delete ask the
 * user first, then change the records and groups reached through m_book, pass the contacts folder
 * along for the stored side, show the collected notices and update tree or list in place.
 */
#include "addressbook/CAddressBookDlg.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookNodes.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CContactDetailsDlg.h"
#include "addressbook/CGroupDetailsDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "base/AppServices.h"
#include "base/MessageBox.h"
#include "base/Notice.h"
#include "controls/BusyScope.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUnits.h"
#include "controls/DialogUtil.h"
#include "controls/PageButtons.h"
#include "controls/Site.h"
#include "controls/UrlOpener.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

// The tab's design size and places, in dialog units.
constexpr int kWidth = 530;
constexpr int kHeight = 260;
// Handed to the message pump after each contact that deleteRows handles, so a long deletion keeps
// the window responding.
constexpr int kPumpCount = 20;
// Eight line breaks move a description down from the top edge, because its label is aligned to the
// top. They are part of the label's text, so descriptionText returns them too.
const QString kLineBreaks = QStringLiteral("\n\n\n\n\n\n\n\n");

using qm::BusyScope;

} // namespace

// The order of the steps matters: connectControls and buildTree use the widgets that
// createControls makes, and anchorControls measures the finished layout, so it comes last.
CAddressBookDlg::CAddressBookDlg(const qm::AddressBookContext& book, QWidget* parent) : QWidget(parent), m_book(book)
{
    setObjectName(QStringLiteral("CAddressBookDlg"));
    createControls();
    connectControls();
    // The first fill stays hidden behind the root's description.
    m_list->contactModel()->setContacts(allContactsList(m_book.contacts), false);
    buildTree();
    m_tree->setFocus();
    anchorControls();
}

void CAddressBookDlg::createControls()
{
    // Units follow the widget's font, so the numbers below are design positions and not pixels; a
    // larger font enlarges the whole tab in proportion.
    const qm::DialogUnits du(font());
    resize(du.size(kWidth, kHeight));

    m_tree = new CGroupTreeCtrl(this);
    m_tree->setObjectName(QStringLiteral("groupTree"));
    m_tree->setAccessibleName(QCoreApplication::translate("CAddressBookDlg", "Groups"));
    m_tree->setGeometry(du.rect(7, 7, 140, 222));

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("contactSearch"));
    m_search->setAccessibleName(QCoreApplication::translate("CAddressBookDlg", "Search contacts"));
    m_search->setPlaceholderText(QCoreApplication::translate("CAddressBookDlg", "Search by name or number"));
    qm::enableNamedClearButton(m_search);
    m_search->setGeometry(du.rect(153, 7, 370, 13));

    m_list = new CContactListCtrl(m_book, this);
    m_list->setObjectName(QStringLiteral("contactList"));
    m_list->setAccessibleName(QCoreApplication::translate("CAddressBookDlg", "Contacts"));
    m_list->setGeometry(du.rect(153, 23, 370, 206));

    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setAccessibleName(QCoreApplication::translate("CAddressBookDlg", "Description"));
    m_description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_description->setWordWrap(true);
    // Covers exactly the area of search box and list together: both start at x 153 and are 370
    // wide, and 7 + 222 ends at 229, as does the list's 23 + 206. Move one of the three and the
    // others must follow.
    m_description->setGeometry(du.rect(153, 7, 370, 222));
    m_description->hide();

    m_newContactButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "&New Contact..."), QStringLiteral("newContactButton"), this);
    m_newGroupButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "New &Group..."), QStringLiteral("newGroupButton"), this);
    m_importButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "&Import..."), QStringLiteral("importButton"), this);
    m_editButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "&Edit..."), QStringLiteral("editButton"), this);
    m_deleteButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "&Delete"), QStringLiteral("deleteButton"), this);
    // Each button is 60 wide with a gap of 5, so the five start at 7, 72, 137, 202 and 267. The
    // loop leaves x at 332, which is where the details button goes.
    int x = 7;
    for (CFlatButton* button : { m_newContactButton, m_newGroupButton, m_importButton, m_editButton, m_deleteButton }) {
        button->setGeometry(du.rect(x, 236, 60, 15));
        x += 65;
    }
    m_detailsButton = qm::makeStandardButton(
        QCoreApplication::translate("CAddressBookDlg", "D&etails"), QStringLiteral("detailsButton"), this);
    m_detailsButton->setGeometry(du.rect(x, 236, 50, 15));
    m_detailsButton->hide();

    m_logoButton = qm::makeLogoButton(this, du.rect(kWidth - 70, 233, 64, 22), du.size(60, 18));

    // Each call links one pair, so the chain has to be given in order from first to last; a new
    // control belongs between two neighbours here, with both of its links set.
    QWidget::setTabOrder(m_tree, m_search);
    QWidget::setTabOrder(m_search, m_list);
    QWidget::setTabOrder(m_list, m_newContactButton);
    QWidget::setTabOrder(m_newContactButton, m_newGroupButton);
    QWidget::setTabOrder(m_newGroupButton, m_importButton);
    QWidget::setTabOrder(m_importButton, m_editButton);
    QWidget::setTabOrder(m_editButton, m_deleteButton);
    QWidget::setTabOrder(m_deleteButton, m_logoButton);
}

void CAddressBookDlg::connectControls()
{
    // Fires for mouse, keyboard and program changes alike, and also when the current node is
    // removed from the tree, which is how deleteGroupNode gets the right side updated.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { onNodeSelected(current); });
    // A click in the tree takes the selection feedback away from the list.
    connect(m_tree, &QTreeWidget::itemPressed, m_list, &QAbstractItemView::clearSelection);
    connect(m_tree, &CGroupTreeCtrl::commandRequested, this, &CAddressBookDlg::runCommand);
    connect(m_list, &CContactListCtrl::commandRequested, this, &CAddressBookDlg::runCommand);
    // Blanks around the typed text don't count, so a box holding nothing but spaces gives the
    // model an empty filter.
    connect(m_search, &QLineEdit::textChanged, this,
        [this](const QString& text) { m_list->contactModel()->setFilterText(text.trimmed()); });
    connect(m_newContactButton, &QPushButton::clicked, this, &CAddressBookDlg::newContact);
    connect(m_newGroupButton, &QPushButton::clicked, this, &CAddressBookDlg::newGroup);
    connect(m_importButton, &QPushButton::clicked, this, &CAddressBookDlg::importContacts);
    connect(m_editButton, &QPushButton::clicked, this, &CAddressBookDlg::edit);
    connect(m_deleteButton, &QPushButton::clicked, this, &CAddressBookDlg::deleteSelected);
    connect(m_detailsButton, &QPushButton::clicked, this,
        [] { qm::openUrl(qm::siteUrl(QStringLiteral("http"), QStringLiteral("/login.php"))); });
    connect(m_logoButton, &QPushButton::clicked, this, &CAddressBookDlg::aboutRequested);
}

void CAddressBookDlg::buildTree()
{
    m_root = new QTreeWidgetItem(m_tree, { AddressBookUiText::kRootNode });
    m_root->setIcon(0, m_tree->image(CGroupTreeCtrl::AddressBookImage));
    for (const ContactGroup* group : groupsByName(m_book.groups)) {
        // The node's text is the group's name and also the key by which selectedGroup and
        // showGroup find the group again, so it must match the name exactly, with no decoration
        // such as a member count.
        auto* node = new QTreeWidgetItem(m_root, { group->Name });
        const bool personal = group->Name == kPersonalGroupName;
        node->setIcon(0, m_tree->image(personal ? CGroupTreeCtrl::PersonalImage : CGroupTreeCtrl::GroupImage));
        if (personal)
            m_personalNode = node;
    }
    // Added after the groups so that it stays the last child of the root; newGroup stops its
    // search for a place at this node.
    m_allContactsNode = new QTreeWidgetItem(m_root, { kAllContactsName });
    m_allContactsNode->setIcon(0, m_tree->image(CGroupTreeCtrl::AllContactsImage));
    const QIcon firstImage = m_tree->image(CGroupTreeCtrl::AddressBookImage);
    for (int i = 0; i < 26; ++i) {
        // The text is the single letter itself, from A for 0 to Z for 25. onNodeSelected reads it
        // back from there to choose the contacts, so the caption can't be changed freely.
        m_letterNodes[size_t(i)] = new QTreeWidgetItem(m_allContactsNode, { QString(QChar(u'A' + i)) });
        m_letterNodes[size_t(i)]->setIcon(0, firstImage);
    }
    m_otherNode = new QTreeWidgetItem(m_allContactsNode, { AddressBookUiText::kOtherNode });
    m_otherNode->setIcon(0, firstImage);
    m_allContactsNode->setExpanded(true);
    m_root->setExpanded(true);
    m_tree->setCurrentItem(m_root);
    // The signal comes only when the current node really changes. The direct call makes sure that
    // the root's description is shown in either case; a second run does no harm, since it sets the
    // same state again.
    onNodeSelected(m_root);
}

// Ties edges of the controls to edges of the tab, so the design layout stretches with the window.
// The tree grows in height, the list and the description in both directions, the search box in
// width alone.
void CAddressBookDlg::anchorControls()
{
    m_layout.attach(this);
    m_layout.addAnchor(m_tree, AnchorLayout::kBottom, AnchorLayout::kBottom);
    for (QWidget* control :
        { static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_description), static_cast<QWidget*>(m_search) }) {
        m_layout.addAnchor(control, AnchorLayout::kRight, AnchorLayout::kRight);
        if (control != m_search)
            m_layout.addAnchor(control, AnchorLayout::kBottom, AnchorLayout::kBottom);
    }
    for (QWidget* button :
        { m_newContactButton, m_newGroupButton, m_importButton, m_editButton, m_deleteButton, m_detailsButton }) {
        // Both the top and the bottom edge follow the tab's bottom, so a button moves down with it
        // and keeps its height.
        m_layout.addAnchor(button, AnchorLayout::kTop, AnchorLayout::kBottom);
        m_layout.addAnchor(button, AnchorLayout::kBottom, AnchorLayout::kBottom);
    }
    m_layout.addCornerAnchors(m_logoButton);
    // Takes the present size as the reference for later resizing, so it must run after every
    // anchor is added and while the controls still stand at their design positions.
    m_layout.recordDistances(width(), height());
    m_anchored = true;
}

void CAddressBookDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Until anchorControls has recorded its distances there is nothing to lay out from, so earlier
    // size events pass without effect on the controls.
    if (m_anchored)
        m_layout.resize(width(), height());
}

QTreeWidgetItem* CAddressBookDlg::letterNode(QChar letter) const
{
    // Gives 0 to 25 for capital letters and falls outside that range for the rest: C gives 2, the
    // digit 1 gives -16 and a small a gives 32, so the last two return null. Callers must pass a
    // capital.
    const int i = letter.unicode() - u'A';
    return i >= 0 && i < 26 ? m_letterNodes[size_t(i)] : nullptr;
}

QString CAddressBookDlg::descriptionText() const
{
    // Asks for the hidden flag and not for visibility, so the answer is right even while the tab
    // itself isn't on screen, for example behind another tab.
    return m_description->isHidden() ? QString() : m_description->text();
}

ContactGroup* CAddressBookDlg::selectedGroup() const
{
    // The lookup goes by text alone and doesn't look at the kind of node, so callers that need to
    // know whether a letter node is selected ask isDeletingNode instead.
    const QTreeWidgetItem* node = m_tree->currentItem();
    return node ? m_book.groups.find(node->text(0)) : nullptr;
}

void CAddressBookDlg::onNodeSelected(QTreeWidgetItem* current)
{
    // The tree reports null when it has no current node left; the right side then stays as it was.
    if (!current)
        return;
    if (current == m_root) {
        showDescription(kLineBreaks + AddressBookUiText::kRootDescription);
    } else if (current == m_allContactsNode) {
        showDescription(kLineBreaks + AddressBookUiText::kAllContactsDescription);
    } else if (current == m_otherNode) {
        // Must be tested before the letters: this node has the same parent, and the next branch
        // would list contacts by the first character of its caption.
        showContacts(contactsUnderOther(m_book.contacts));
    } else if (current->parent() == m_allContactsNode) {
        showContacts(contactsUnderLetter(m_book.contacts, current->text(0).front()));
    } else {
        showGroup(current->text(0));
    }
}

void CAddressBookDlg::showDescription(const QString& text)
{
    // Rows left selected in a hidden list would come back as the target of Edit or Delete once the
    // list is shown again.
    m_list->clearSelection();
    m_list->hide();
    m_search->hide();
    m_description->setText(text);
    m_description->show();
}

// Replaces the model's contacts and swaps the description for the list and search box. The filter
// text isn't touched, so a search stays in the box when the user moves to another node.
void CAddressBookDlg::showContacts(const QList<ContactRecord*>& contacts)
{
    m_description->hide();
    m_list->contactModel()->setContacts(contacts, true);
    m_search->show();
    m_list->show();
}

void CAddressBookDlg::showGroup(const QString& name)
{
    showContacts(groupMembersList(m_book.groups.find(name)));
}

void CAddressBookDlg::runCommand(qm::AddressBookCommand command)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // command added later and not handled here.
    switch (command) {
    case qm::AddressBookCommand::NewContact:
        newContact();
        break;
    case qm::AddressBookCommand::NewGroup:
        newGroup();
        break;
    case qm::AddressBookCommand::Edit:
        edit();
        break;
    case qm::AddressBookCommand::Delete:
        deleteSelected();
        break;
    case qm::AddressBookCommand::Import:
        importContacts();
        break;
    case qm::AddressBookCommand::UndoImport:
        emit undoImportRequested();
        break;
    }
}

void CAddressBookDlg::refresh()
{
    // Goes through the same choice as a click on the node, so the contacts are gathered again from
    // m_book; with no current node it does nothing.
    onNodeSelected(m_tree->currentItem());
}

void CAddressBookDlg::newContact()
{
    // A new contact is added to a group, so a node that names none, such as a letter without a
    // group of that name, ends in the message.
    ContactGroup* group = selectedGroup();
    if (!group) {
        qm::messageBox(AddressBookUiText::kSelectGroupFolder, qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    m_list->addNewContact(group, nullptr);
}

void CAddressBookDlg::newGroup()
{
    // The group belongs to this method while the dialog fills it, so a cancel simply destroys it.
    // On OK, ownership moves into saveGroup, and from then on the group is reached through the
    // returned pointer.
    auto group = std::make_unique<ContactGroup>();
    CGroupDetailsDlg dialog(m_book, *group, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString folder = m_book.contactsFolder();
    qm::Notices notices;
    ContactGroup* held = saveGroup(folder, m_book.groups, std::move(group), notices);
    // Shown before the null check, so the user learns why a group wasn't kept.
    qm::showNotices(notices);
    if (!held)
        return;
    BusyScope busy(AddressBookUiText::kCreatingGroup, this);
    // The first notices have already been shown; without the clear they would appear a second time
    // along with those of the members.
    notices.clear();
    held->addAllContacts(folder, notices);
    qm::showNotices(notices);
    auto* node = new QTreeWidgetItem({ held->Name });
    node->setIcon(0, m_tree->image(CGroupTreeCtrl::GroupImage));
    // Finds the place that keeps the groups sorted, without rebuilding the tree and losing the
    // selection. With Family, Work and the all-contacts node in alphabetical order, a new Golf
    // passes Family, stops at Work and goes in at 1. A name after all others stops at the
    // all-contacts node, which so stays last.
    int at = 0;
    while (at < m_root->childCount() && m_root->child(at) != m_allContactsNode
        && groupNameBefore(m_root->child(at)->text(0), held->Name))
        ++at;
    m_root->insertChild(at, node);
    m_root->setExpanded(true);
}

// Selected rows win over the selected node, and of several rows the first is edited. A click in
// the tree clears the rows, which is how the user turns this command to the group.
void CAddressBookDlg::edit()
{
    const QList<ContactRecord*> rows = m_list->isHidden() ? QList<ContactRecord*>() : m_list->selectedContacts();
    if (!rows.isEmpty()) {
        editContact(rows.first());
        return;
    }
    if (ContactGroup* group = selectedGroup()) {
        editGroup(group);
        return;
    }
    qm::messageBox(AddressBookUiText::kGroupPropertiesOnly, qm::MB_OK | qm::MB_ICONINFORMATION);
}

void CAddressBookDlg::editContact(ContactRecord* contact)
{
    // The dialog gets the live record and changes it on OK alone, so a cancel needs no undoing
    // here.
    CContactDetailsDlg dialog(m_book, *contact, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    qm::Notices notices;
    writeContact(m_book.contactsFolder(), *contact, notices);
    qm::showNotices(notices);
    // Done whatever the notices say: the record in memory has already changed, and the row has to
    // show its new fields.
    m_list->contactModel()->refreshContact(contact);
    m_list->selectContact(contact);
}

void CAddressBookDlg::editGroup(ContactGroup* group)
{
    // The dialog works on a separate group, so a cancel leaves the real one as it was, and the old
    // name and members are still at hand for the removal below.
    ContactGroup copy(group->Name);
    copy.members = group->members;
    CGroupDetailsDlg dialog(m_book, copy, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString folder = m_book.contactsFolder();
    BusyScope busy(AddressBookUiText::kUpdatingGroup, this);
    qm::Notices notices;
    // Must run while the group still has its old name and members. For a change from A and B to B
    // and C, the removal works on A and B, and the addition further down on B and C under the new
    // name.
    group->removeAllContacts(folder, notices);
    group->Name = copy.Name;
    group->members = copy.members;
    group->addAllContacts(folder, notices);
    createGroupFile(folder, *group, notices);
    qm::showNotices(notices);
    showContacts(groupMembersList(group));
}

bool CAddressBookDlg::isDeletingNode(const QTreeWidgetItem* node) const
{
    // True for the letters and for the node of the other contacts. There a contact is deleted
    // altogether, while under a group it just leaves that group; question, busy text and action in
    // deleteRows all follow from this.
    return node && node->parent() == m_allContactsNode;
}

void CAddressBookDlg::deleteSelected()
{
    const QList<ContactRecord*> rows = m_list->isHidden() ? QList<ContactRecord*>() : m_list->selectedContacts();
    if (!rows.isEmpty())
        deleteRows(rows);
    else
        deleteGroupNode();
}

void CAddressBookDlg::deleteRows(const QList<ContactRecord*>& rows)
{
    // Read once, before the question and the loop. The pump lets events through between contacts,
    // so the kind of deletion and the group must not depend on the tree's state at that moment.
    const bool deleting = isDeletingNode(m_tree->currentItem());
    const QString question
        = deleting ? AddressBookUiText::kConfirmDeleteContact : AddressBookUiText::kConfirmRemoveContact;
    if (qm::messageBox(question, qm::MB_YESNO | qm::MB_ICONEXCLAMATION) != qm::IDYES)
        return;
    BusyScope busy(deleting ? AddressBookUiText::kDeletingContacts : AddressBookUiText::kRemovingContacts, this);
    const QString folder = m_book.contactsFolder();
    ContactGroup* group = deleting ? nullptr : selectedGroup();
    for (ContactRecord* contact : rows) {
        // The row goes before the record: the pump below repaints the list.
        m_list->contactModel()->removeContact(contact);
        qm::Notices notices;
        if (deleting)
            deleteContact(folder, m_book.contacts, m_book.groups, contact, notices);
        else if (group)
            group->removeContact(contact, folder, notices);
        // From here on the contact isn't used again, since deleteContact may have ended it. The
        // notices are collected anew for each contact, so each is shown once.
        qm::showNotices(notices);
        qm::pumpMessages(kPumpCount);
    }
}

void CAddressBookDlg::deleteGroupNode()
{
    ContactGroup* group = selectedGroup();
    // No group and a protected group get the same refusal, before any question is asked.
    if (!group || isProtectedGroupName(group->Name)) {
        qm::messageBox(AddressBookText::kSelectGroupToDelete, qm::MB_OK | qm::MB_ICONSTOP);
        return;
    }
    if (qm::messageBox(AddressBookUiText::kConfirmDeleteGroup, qm::MB_YESNO | qm::MB_ICONEXCLAMATION) != qm::IDYES)
        return;
    BusyScope busy(AddressBookUiText::kDeletingGroup, this);
    // Taken before the group goes, because the node is deleted separately at the end.
    QTreeWidgetItem* node = m_tree->currentItem();
    qm::Notices notices;
    deleteGroup(m_book.contactsFolder(), m_book.groups, group->Name, notices);
    qm::showNotices(notices);
    // Deleting an item also takes it out of its tree. The tree then picks another current node,
    // and onNodeSelected replaces the members of the deleted group on the right.
    delete node;
}

void CAddressBookDlg::importContacts()
{
    emit importRequested();
}
