/*
 * Drives the contact picker and the picker by extra fields as a user would, with clicks, key
 * presses and typed text, then compares what the lists show and what selection comes out. Contacts
 * and groups are put into the fixture's book before a dialog is built on it. The contact picker
 * also takes a ContactSelection owned by the test, which outlives the dialog, so one test can open
 * several pickers in turn and see what each left behind. One test also deletes a contact through
 * the main address book dialog while the selection still names it.
 */
#include "AddressBookUi.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CContactView.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "addressbook/CSelectByExtraDlg.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactSelection.h"
#include "controls/CSkinListCtrl.h"

#include <QItemSelectionModel>
#include <QListWidget>

namespace {

class SelectContactsTest : public AddressBookUiTest
{
protected:
    // Rows of the Contacts list as "name" or "name*" when ticked.
    static QStringList rows(CSelectContactsDlg& dialog)
    {
        // Reads the model that the view shows, so rows hidden by a search or a group are missing
        // from the result and the order is that of the display.
        auto* list = child<qm::CContactView>(&dialog, "contactList");
        QStringList result;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex check = list->model()->index(row, qm::ContactListModel::SelectColumn);
            const bool ticked = check.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            result << list->model()->index(row, qm::ContactListModel::PickNameColumn).data().toString()
                    + (ticked ? QStringLiteral("*") : QString());
        }
        return result;
    }

    // Toggles a group's tick with the space bar, as the user would.
    static void toggleGroup(CSelectContactsDlg& dialog, const QString& name)
    {
        // Names are matched in column 1. The key press acts on the current item, so the item must
        // be made current first.
        auto* groups = child<CSkinListCtrl>(&dialog, "groupList");
        const QList<QTreeWidgetItem*> found = groups->findItems(name, Qt::MatchExactly, 1);
        // A fatal assertion in a helper returns from the helper only, so the calling test carries
        // on with the group untouched and its next comparison of rows fails.
        ASSERT_EQ(found.size(), 1);
        groups->setCurrentItem(found.first(), 0);
        QTest::keyClick(groups, Qt::Key_Space);
    }
};

TEST_F(SelectContactsTest, TickingGroupsShowsTheUnionOfTheirMembersAndKeepsSharedTicks)
{
    for (const char* name : { "w", "x", "y", "z" })
        addContact(QString::fromLatin1(name));
    addGroup(QStringLiteral("A"), { QStringLiteral("x"), QStringLiteral("y") });
    addGroup(QStringLiteral("B"), { QStringLiteral("y"), QStringLiteral("z") });
    qm::ContactSelection selection;
    CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
    EXPECT_EQ(rows(dialog), (QStringList { "w", "x", "y", "z" }));

    // The steps build on each other and run on one dialog. Unticking A after both were ticked
    // drops x but keeps y, since B still holds it. Unticking B leaves no group ticked, so the list
    // goes back to all four contacts without ticks.
    const struct
    {
        const char* group;
        QStringList expected;
    } steps[] = {
        { "A", { "x*", "y*" } },
        { "B", { "x*", "y*", "z*" } },
        { "A", { "y*", "z*" } },
        { "B", { "w", "x", "y", "z" } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.group);
        toggleGroup(dialog, QString::fromLatin1(step.group));
        EXPECT_EQ(rows(dialog), step.expected);
    }
}

TEST_F(SelectContactsTest, SelectReplacesTheSelectionAndCancelKeepsIt)
{
    addContact(QStringLiteral("Ann"));
    addContact(QStringLiteral("Bob"));
    // The "N" keeps this contact out of an SMS picker, yet nothing stops its name from being in
    // the selection already.
    addContact(QStringLiteral("NoSms"), QStringLiteral("+6140033"), QStringLiteral("N"));
    qm::ContactSelection selection;
    // Inserted out of alphabetical order on purpose: names() gives back the order of insertion,
    // while the picker lists its rows by name.
    selection.insert(QStringLiteral("NoSms"));
    selection.insert(QStringLiteral("Ann"));

    {
        CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
        EXPECT_EQ(rows(dialog), (QStringList { "Ann*", "Bob" })); // the excluded contact is not offered
        click(&dialog, "cancelButton");
        EXPECT_EQ(selection.names(), (QStringList { "NoSms", "Ann" }));
    }
    {
        CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
        // Select stores the ticked rows in place of the old set. NoSms had no row to tick, so it
        // is gone afterwards although nobody unticked it.
        click(&dialog, "selectButton");
        EXPECT_EQ(selection.names(), QStringList { "Ann" });
    }
    {
        CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
        click(&dialog, "clearAllButton");
        EXPECT_EQ(rows(dialog), (QStringList { "Ann", "Bob" }));
        // Clearing only changes the ticks in the dialog; the selection becomes empty once Select
        // is pressed.
        click(&dialog, "selectButton");
        EXPECT_TRUE(selection.isEmpty());
    }
}

TEST_F(SelectContactsTest, TheTypeDecidesWhoIsOfferedAndTheThirdColumn)
{
    // The arguments after the name are phone, SMS flag and fax number. Faxer and Nothing have an
    // empty phone, which does not keep them out of the SMS list; only the "N" does.
    addContact(QStringLiteral("Phone only"), QStringLiteral("+6140011"));
    addContact(QStringLiteral("No SMS"), QStringLiteral("+6140022"), QStringLiteral("N"));
    addContact(QStringLiteral("Faxer"), QString(), QStringLiteral("Y"), QStringLiteral("+6129876"));
    addContact(QStringLiteral("Nothing"), QString());
    const struct
    {
        const char* type;
        QStringList names;
        // Column 2 of the first row, which is Faxer in all three cases. His phone is empty, so SMS
        // and All expect an empty text, while Fax expects the fax number under a header that still
        // reads "Phone".
        QString thirdOfFirst;
    } cases[] = {
        { "SMS", { "Faxer", "Nothing", "Phone only" }, QString() },
        { "Fax", { "Faxer" }, QStringLiteral("+6129876") },
        { "All", { "Faxer", "No SMS", "Nothing", "Phone only" }, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        qm::ContactSelection selection;
        CSelectContactsDlg dialog(book(), selection, QString::fromLatin1(c.type));
        EXPECT_EQ(rows(dialog), c.names);
        auto* list = child<qm::CContactView>(&dialog, "contactList");
        EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Phone"));
        EXPECT_EQ(list->model()->index(0, 2).data().toString(), c.thirdOfFirst);
    }
}

TEST_F(SelectContactsTest, SearchHidesRowsButKeepsTheirTicks)
{
    addContact(QStringLiteral("Ann"), QStringLiteral("+6140011"));
    addContact(QStringLiteral("Bob"), QStringLiteral("+6140022"));
    qm::ContactSelection selection;
    selection.insert(QStringLiteral("Ann"));
    CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
    // The text is found inside a phone number: "+6140022" contains it and "+6140011" does not. Ann
    // is therefore hidden while ticked, and Bob is visible but unticked, so Select must go by
    // ticks and not by visible rows.
    typeInto(&dialog, "contactSearch", QStringLiteral("40022"));
    EXPECT_EQ(rows(dialog), QStringList { "Bob" });
    click(&dialog, "selectButton");
    EXPECT_EQ(selection.names(), QStringList { "Ann" });
}

TEST_F(SelectContactsTest, AContactDeletedWhileSelectedIsDroppedSafely)
{
    addContact(QStringLiteral("Ann"));
    addContact(QStringLiteral("Bob"));
    addGroup(QStringLiteral("Team"), { QStringLiteral("Ann"), QStringLiteral("Bob") });
    qm::ContactSelection selection;
    {
        CSelectContactsDlg dialog(book(), selection, QStringLiteral("SMS"));
        toggleGroup(dialog, QStringLiteral("Team"));
        click(&dialog, "selectButton");
    }
    ASSERT_EQ(selection.names(), (QStringList { "Ann", "Bob" }));

    // Deleted through the Contacts tab, as the user would.
    CAddressBookDlg tab(book());
    tab.groupTree()->setCurrentItem(tab.letterNode(u'A'));
    tab.contactList()->selectionModel()->select(
        tab.contactList()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The answer has to be in place before the click, because the question is asked while the
    // click is being handled.
    rec.answer(qm::IDYES);
    click(&tab, "deleteButton");
    ASSERT_FALSE(app.contacts().contains(QStringLiteral("Ann")));

    QStringList offered;
    // Registered before exec(), which blocks until the dialog closes. The callback runs inside it,
    // copies the rows out and ends it with Cancel.
    onNextModal<CSelectContactsDlg>([&offered](CSelectContactsDlg* dialog) {
        offered = rows(*dialog);
        click(dialog, "cancelButton");
    });
    CSelectContactsDlg(book(), selection, QStringLiteral("SMS")).exec();
    EXPECT_EQ(offered, QStringList { "Bob*" });

    // The rebuild of a tab's recipients from the set.
    QStringList recipients;
    // Each entry pairs the stored name with the contact found for it now, so a deleted contact
    // yields no entry. Bob was added without a phone and shows the default of addContact.
    for (const qm::ContactSelection::Entry& entry : selection.resolve(app.contacts()))
        recipients << entry.name + QStringLiteral(" [") + entry.contact->Phone + QStringLiteral("]");
    EXPECT_EQ(recipients, QStringList { "Bob [+6140011]" });
    // The set itself has lost Ann by now, although the picker was cancelled.
    EXPECT_EQ(selection.names(), QStringList { "Bob" });

    // A new contact under the old name is found again by name.
    addContact(QStringLiteral("Ann"), QStringLiteral("+6140099"));
    selection.insert(QStringLiteral("Ann"));
    EXPECT_EQ(selection.resolve(app.contacts()).size(), 2);
}

using SelectByExtraTest = AddressBookUiTest;

TEST_F(SelectByExtraTest, ValuesOfOneAttributeAreAlternativesAndAttributesAreAllRequired)
{
    const struct
    {
        const char* name;
        const char* extra1;
        const char* extra2;
    } contacts[] = {
        { "p", "North", "Acme" }, { "q", "South", "Acme" }, { "r", "North", "Other" }, { "s", "East", "Acme" },
        { "t", "north", "Acme" }, // same value as North with case ignored: one entry only
    };
    for (const auto& c : contacts) {
        // The extra fields are set on the returned record before the dialog is built, as its lists
        // are read straight after construction.
        ContactRecord* contact = addContact(QString::fromLatin1(c.name));
        contact->Extra1 = QString::fromLatin1(c.extra1);
        contact->Extra2 = QString::fromLatin1(c.extra2);
    }
    CSelectByExtraDlg dialog(book());
    auto* extra1 = child<QListWidget>(&dialog, "extra1List");
    auto* extra2 = child<QListWidget>(&dialog, "extra2List");
    // Five contacts give East, North and South, with "north" folded into North. Fatal, because the
    // entries are fetched by position below.
    ASSERT_EQ(extra1->count(), 3);
    EXPECT_EQ(extra1->item(0)->text(), QStringLiteral("East"));
    EXPECT_EQ(extra1->item(1)->text().toLower(), QStringLiteral("north"));
    EXPECT_EQ(extra2->count(), 2);

    // With nothing chosen the button shows a message and the dialog is not accepted, so the same
    // dialog can be used again below.
    click(&dialog, "selectButton");
    EXPECT_EQ(rec.texts(), QStringList { AddressBookUiText::kNoExtraChosen });
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    extra1->findItems(QStringLiteral("South"), Qt::MatchExactly).first()->setSelected(true);
    extra1->item(1)->setSelected(true); // the North entry, in the case first met
    extra2->findItems(QStringLiteral("Acme"), Qt::MatchExactly).first()->setSelected(true);
    const QString north = extra1->item(1)->text();
    click(&dialog, "selectButton");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // South or North in the first attribute must come with Acme in the second. That rules out r,
    // which has Other, and s, which is East. Of p and t only the one spelled like the chosen entry
    // stays, next to q.
    QStringList names;
    for (const ContactRecord* contact : dialog.matchingContacts())
        names << contact->Name;
    names.sort();
    // Only the exact case of the chosen North value matches.
    QStringList expected { north == QStringLiteral("North") ? QStringLiteral("p") : QStringLiteral("t"),
        QStringLiteral("q") };
    expected.sort();
    EXPECT_EQ(names, expected);
}

} // namespace
