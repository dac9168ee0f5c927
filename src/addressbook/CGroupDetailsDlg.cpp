/*
 * Edits one group through working copies and writes the result back only in accept(). The members
 * exist twice while the dialog is open: as the map m_members, which the contact selection dialog
 * reads and changes, and as the rows of the member list, from which accept() rebuilds the group.
 * Each handler that changes one therefore has to bring the other into line. The group's emptiness
 * of Name at construction decides, for the dialog's whole life, whether the name can be typed and
 * is checked.
 */
#include "addressbook/CGroupDetailsDlg.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CContactView.h"
#include "addressbook/CSelectByExtraDlg.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactChecks.h"
#include "base/MessageBox.h"
#include "controls/CFlatButton.h"
#include "controls/DialogUtil.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The accessible name is the label without its mnemonic mark, so "&Remove" is read out as
// "Remove".
CFlatButton* makeButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new CFlatButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    button->setStandardLook();
    return button;
}
} // namespace

// m_addMode is fixed here, before the group can get a Name. m_members copies the map but not the
// contacts: both maps point to the same records. The dialog keeps a reference to the group, so the
// group must outlive it.
CGroupDetailsDlg::CGroupDetailsDlg(const qm::AddressBookContext& book, ContactGroup& group, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_book(book)
    , m_group(group)
    , m_addMode(group.Name.isEmpty())
    , m_members(group.members)
{
    setObjectName(QStringLiteral("groupDetailsDialog"));
    setWindowTitle(AddressBookUiText::kGroupCaption);
    qm::setDialogIcons(this);
    createControls();
    connectControls();
    // The controls have to exist before this point, as createControls() is what sets the pointers
    // used here and in fillMembers().
    m_nameEdit->setText(m_group.Name);
    m_nameEdit->setReadOnly(!m_addMode);
    fillMembers();
}

void CGroupDetailsDlg::createControls()
{
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("groupNameEdit"));
    m_nameEdit->setAccessibleName(QCoreApplication::translate("CGroupDetailsDlg", "Group Name"));
    auto* nameLabel = new QLabel(QCoreApplication::translate("CGroupDetailsDlg", "Group &Name:"), this);
    nameLabel->setBuddy(m_nameEdit);

    m_memberList = new qm::CContactView(qm::ContactListModel::Layout::Details, this);
    m_memberList->setObjectName(QStringLiteral("memberList"));
    m_memberList->setAccessibleName(QCoreApplication::translate("CGroupDetailsDlg", "Group Members"));
    m_memberList->setColumnWidths({ 120, 100, 40, 40, 100 });
    auto* membersLabel = new QLabel(QCoreApplication::translate("CGroupDetailsDlg", "Group &Members:"), this);
    membersLabel->setBuddy(m_memberList);

    m_selectButton = makeButton(
        QCoreApplication::translate("CGroupDetailsDlg", "&Select..."), QStringLiteral("selectButton"), this);
    m_removeButton
        = makeButton(QCoreApplication::translate("CGroupDetailsDlg", "&Remove"), QStringLiteral("removeButton"), this);
    m_moreButton = makeButton(QCoreApplication::translate("CGroupDetailsDlg", "&More Attributes"),
        QStringLiteral("moreAttributesButton"), this);
    m_newContactButton = makeButton(
        QCoreApplication::translate("CGroupDetailsDlg", "&New Contact..."), QStringLiteral("newContactButton"), this);
    m_propertiesButton = makeButton(
        QCoreApplication::translate("CGroupDetailsDlg", "&Properties..."), QStringLiteral("propertiesButton"), this);
    for (CFlatButton* unused : { m_newContactButton, m_propertiesButton }) {
        unused->setVisible(false);
        unused->setEnabled(false);
    }
    m_okButton = makeButton(QCoreApplication::translate("CGroupDetailsDlg", "&OK"), QStringLiteral("okButton"), this);
    m_okButton->setDefault(true);
    m_cancelButton
        = makeButton(QCoreApplication::translate("CGroupDetailsDlg", "&Cancel"), QStringLiteral("cancelButton"), this);
    // An auto-default button in a dialog takes over Enter when it gets the focus. With that off,
    // Enter keeps meaning OK while one of these side buttons has the focus.
    for (CFlatButton* button : { m_selectButton, m_removeButton, m_moreButton })
        button->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(m_selectButton);
    side->addWidget(m_removeButton);
    side->addWidget(m_moreButton);
    side->addWidget(m_newContactButton);
    side->addWidget(m_propertiesButton);
    side->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_nameEdit, 0, 1);
    grid->addWidget(membersLabel, 1, 0, 1, 2);
    grid->addWidget(m_memberList, 2, 0, 1, 2);
    grid->addLayout(side, 2, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(560, 360);
}

void CGroupDetailsDlg::connectControls()
{
    connect(m_selectButton, &QPushButton::clicked, this, &CGroupDetailsDlg::onSelect);
    connect(m_removeButton, &QPushButton::clicked, this, &CGroupDetailsDlg::onRemove);
    connect(m_moreButton, &QPushButton::clicked, this, &CGroupDetailsDlg::onMoreAttributes);
    connect(m_okButton, &QPushButton::clicked, this, &CGroupDetailsDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the rows from m_members. This is the direction to use after the map has changed as a
// whole; onRemove() and onMoreAttributes() change both sides themselves.
void CGroupDetailsDlg::fillMembers()
{
    m_memberList->contactModel()->setContacts(m_members.values(), true);
}

void CGroupDetailsDlg::onSelect()
{
    // The dialog gets m_members itself, not a copy, and replaces its content when accepted. On
    // Cancel the map is as before, so the rows need no refill.
    CSelectContactsDlg dialog(m_book, m_members, QCoreApplication::translate("CGroupDetailsDlg", "All"), this);
    if (dialog.exec() == QDialog::Accepted)
        fillMembers();
}

void CGroupDetailsDlg::onRemove()
{
    if (qm::messageBox(AddressBookUiText::kConfirmRemoveMember, qm::MB_YESNO | qm::MB_ICONEXCLAMATION) != qm::IDYES)
        return;
    // The selection is read once, before any row goes, because removing rows changes it. The same
    // list then serves both the rows and the map.
    const QList<ContactRecord*> selected = m_memberList->selectedContacts();
    m_memberList->contactModel()->removeContacts(selected);
    // Without this, a removed contact would be ticked again the next time "Select..." opens, and
    // accepting that dialog would bring it back.
    for (const ContactRecord* contact : selected)
        m_members.remove(contact->Name);
}

void CGroupDetailsDlg::onMoreAttributes()
{
    CSelectByExtraDlg dialog(m_book, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A contact already listed keeps its one row.
    for (ContactRecord* contact : dialog.matchingContacts()) {
        // Matches are added to the members already there and replace none of them. The map is
        // keyed by Name, so inserting a contact it already holds leaves one entry. For example,
        // with members A and B and matches B and C, the map ends with A, B and C.
        m_memberList->contactModel()->appendContact(contact, false, true);
        m_members.insert(contact->Name, contact);
    }
    // One sort after the loop is enough, and spares a sort for each match.
    m_memberList->contactModel()->sortByName();
}

void CGroupDetailsDlg::accept()
{
    const QString name = m_nameEdit->text();
    // When a group is modified, its name is read-only and goes back unchanged, so the checks apply
    // to a new group alone.
    if (m_addMode) {
        QString problem;
        // The checks run in this order and the first that fails gives the message: blank, then
        // already in use, then whatever checkGroupName() reports. An empty problem means that the
        // name passed.
        if (name.isEmpty())
            problem = AddressBookUiText::kGroupNameBlank;
        else if (m_book.groups.contains(name))
            problem = AddressBookUiText::kGroupExists;
        else
            problem = checkGroupName(name);
        if (!problem.isEmpty()) {
            qm::messageBox(problem, qm::MB_OK | qm::MB_ICONSTOP);
            // Returning without QDialog::accept() keeps the dialog open with the typed name, and
            // the group is still untouched.
            return;
        }
    }
    m_group.Name = name;
    // The rows decide the final members, not m_members. Clearing first is what drops the removed
    // ones. This changes the group in memory only; no file is written in this method.
    m_group.members.clear();
    for (ContactRecord* contact : m_memberList->contactModel()->contacts())
        m_group.members.insert(contact->Name, contact);
    QDialog::accept();
}
