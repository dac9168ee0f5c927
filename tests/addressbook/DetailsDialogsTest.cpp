#include "AddressBookUi.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/CContactDetailsDlg.h"
#include "addressbook/CContactView.h"
#include "addressbook/CGroupDetailsDlg.h"
#include "addressbook/ContactGroup.h"

#include <QItemSelectionModel>

namespace {

// One row of typed input with the message expected after OK. Rows are filled by position, so the
// order of the fields matters: four of them are neighbouring strings and a swap would still
// compile.
struct ContactCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* label;
    QString name;
    QString email;
    QString phone;
    QString fax;
    QString message; // empty: accepted
};

class ContactDetailsTest : public AddressBookUiTest, public ::testing::WithParamInterface<ContactCase>
{
};

// The Phone edit takes 20 characters; longer numbers are the checks' own tests.
const QString k19Digits = QString(19, QLatin1Char('1'));

const ContactCase kContactCases[] = {
    { "phone_11_digits", "Ann", "", "+61400111222", "", "" },
    { "phone_fills_the_edit", "Ann", "", "+" + k19Digits, "", "" },
    { "phone_with_blanks", "Ann", "", "+61 400 111 222", "", AddressBookText::kInvalidPhone },
    { "phone_without_plus", "Ann", "", "61400111222", "", AddressBookText::kInvalidPhone },
    { "phone_plus_alone", "Ann", "", "+", "", AddressBookText::kInvalidPhone },
    { "phone_cut_at_the_limit", "Ann", "", "+1" + k19Digits + "x", "", "" },
    { "email_good", "Ann", "ann@mail.example.org", "+6140011", "", "" },
    { "email_no_dot_in_domain", "Ann", "ann@example", "+6140011", "", AddressBookText::kInvalidEmail },
    { "email_one_letter_end", "Ann", "ann@example.c", "+6140011", "", AddressBookText::kInvalidEmail },
    { "email_five_letter_end", "Ann", "ann@example.comau", "+6140011", "", AddressBookText::kInvalidEmail },
    { "email_checked_before_phone", "Ann", "bad", "bad", "", AddressBookText::kInvalidEmail },
    { "phone_checked_before_fax", "Ann", "", "bad", "bad", AddressBookText::kInvalidPhone },
    { "fax_only", "Ann", "", "", "+6129876543", "" },
    { "fax_bad", "Ann", "", "", "12", AddressBookText::kInvalidFax },
    { "blank_name", "   ", "", "+6140011", "", AddressBookText::kNoContactName },
    { "no_number", "Ann", "", "", "", AddressBookText::kPhoneOrFaxRequired },
    { "existing_name", "Bob", "", "+6140011", "", AddressBookText::kContactExists },
    { "unstorable_name", QStringLiteral("Ann \u2713"), "", "+6140011", "",
        QStringLiteral("Name contains the character \u2713 (U+2713), which cannot be stored.") },
    { "unstorable_emoji_named_whole", QStringLiteral("Ann \U0001F600"), "", "+6140011", "",
        QStringLiteral("Name contains the character \U0001F600 (U+1F600), which cannot be stored.") },
    { "line_break_in_name", QStringLiteral("New\nLine"), "", "+6140011", "",
        QStringLiteral("Name contains a tab, a line break or another control character, which cannot be stored.") },
    // The e-mail pattern itself lets a tab through.
    { "tab_in_email", "Ann", QStringLiteral("ann\t@example.com"), "+6140011", "",
        QStringLiteral("Email contains a tab, a line break or another control character, which cannot be stored.") },
};

TEST_P(ContactDetailsTest, OkChecksInOrderAndChangesTheRecordOnlyWhenAccepted)
{
    const ContactCase& c = GetParam();
    addContact(QStringLiteral("Bob"));
    ContactRecord record;
    CContactDetailsDlg dialog(book(), record);
    ASSERT_TRUE(dialog.isAddMode());
    typeInto(&dialog, "nameEdit", c.name);
    typeInto(&dialog, "emailEdit", c.email);
    typeInto(&dialog, "phoneEdit", c.phone);
    typeInto(&dialog, "faxEdit", c.fax);
    click(&dialog, "okButton");

    if (c.message.isEmpty()) {
        EXPECT_EQ(rec.count(), 0) << rec.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(record.Name, c.name.trimmed());
        EXPECT_EQ(record.Phone, c.phone.left(ContactRecord::kPhoneWidth));
        EXPECT_EQ(record.Fax, c.fax);
    } else {
        ASSERT_EQ(rec.count(), 1);
        EXPECT_EQ(rec.messages()[0].text, c.message);
        EXPECT_EQ(rec.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(record.Name.isEmpty());
        EXPECT_TRUE(record.Phone.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactDetailsTest, ::testing::ValuesIn(kContactCases),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.label); });

using ContactDetailsModifyTest = AddressBookUiTest;

TEST_F(ContactDetailsModifyTest, CancelAfterAFailedCheckLeavesTheRecordAsItWas)
{
    ContactRecord* bob = addContact(QStringLiteral("Bob"), QStringLiteral("+6140022"));
    CContactDetailsDlg dialog(book(), *bob);
    EXPECT_FALSE(dialog.isAddMode());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "nameEdit")->isReadOnly());
    typeInto(&dialog, "phoneEdit", QStringLiteral("0400 111"));
    typeInto(&dialog, "extra1Edit", QStringLiteral("North"));
    click(&dialog, "okButton");
    ASSERT_EQ(rec.texts(), QStringList { AddressBookText::kInvalidPhone });
    click(&dialog, "cancelButton");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(bob->Phone, QStringLiteral("+6140022"));
    EXPECT_TRUE(bob->Extra1.isEmpty());
}

TEST_F(ContactDetailsModifyTest, ExtraWithALineBreakIsRefusedAndTheRecordStaysAsItWas)
{
    ContactRecord* bob = addContact(QStringLiteral("Bob"));
    CContactDetailsDlg dialog(book(), *bob);
    typeInto(&dialog, "extra4Edit", QStringLiteral("two\nlines"));
    click(&dialog, "okButton");
    EXPECT_EQ(rec.texts(),
        QStringList { QStringLiteral(
            "Extra 4 contains a tab, a line break or another control character, which cannot be stored.") });
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(bob->Extra4.isEmpty());
}

TEST_F(ContactDetailsModifyTest, ModifyModeMakesNoDuplicateCheckAndWritesTheFlags)
{
    ContactRecord* bob = addContact(QStringLiteral("Bob"));
    CContactDetailsDlg dialog(book(), *bob);
    child<QAbstractButton>(&dialog, "smsCheck")->setChecked(false);
    typeInto(&dialog, "extra2Edit", QStringLiteral("  Acme  "));
    click(&dialog, "okButton");
    EXPECT_EQ(rec.count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(bob->SMS, QStringLiteral("N"));
    EXPECT_EQ(bob->Media, QStringLiteral("Y"));
    EXPECT_EQ(bob->Extra2, QStringLiteral("Acme"));
}

class GroupDetailsTest : public AddressBookUiTest
{
protected:
    void selectRows(qm::CContactView* list, const QList<int>& rows)
    {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(
                list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(GroupDetailsTest, RemovingTheFirstTwoOfThreeMembersLeavesTheThirdOnlyOnOk)
{
    for (const char* name : { "Cid", "ann", "Bob" })
        addContact(QString::fromLatin1(name));
    ContactGroup* group
        = addGroup(QStringLiteral("Team"), { QStringLiteral("Cid"), QStringLiteral("ann"), QStringLiteral("Bob") });
    CGroupDetailsDlg dialog(book(), *group);
    EXPECT_TRUE(child<QLineEdit>(&dialog, "groupNameEdit")->isReadOnly());
    auto* list = child<qm::CContactView>(&dialog, "memberList");
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("ann")); // sorted, case ignored
    selectRows(list, { 0, 1 });
    rec.answer(qm::IDYES);
    click(&dialog, "removeButton");
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.messages()[0].text, AddressBookUiText::kConfirmRemoveMember);
    EXPECT_EQ(rec.messages()[0].style, unsigned(qm::MB_YESNO | qm::MB_ICONEXCLAMATION));
    EXPECT_EQ(group->members.size(), 3); // nothing changes before OK
    click(&dialog, "okButton");
    EXPECT_EQ(group->members.keys(), QStringList { QStringLiteral("Cid") });
}

TEST_F(GroupDetailsTest, RemoveWithoutSelectionAsksAndRemovesNothing)
{
    addContact(QStringLiteral("Ann"));
    ContactGroup* group = addGroup(QStringLiteral("Team"), { QStringLiteral("Ann") });
    CGroupDetailsDlg dialog(book(), *group);
    child<qm::CContactView>(&dialog, "memberList")->clearSelection();
    rec.answer(qm::IDYES);
    click(&dialog, "removeButton");
    EXPECT_EQ(rec.texts(), QStringList { AddressBookUiText::kConfirmRemoveMember });
    EXPECT_EQ(dialog.workingMembers().size(), 1);
}

TEST_F(GroupDetailsTest, AddModeRefusesBlankAndExistingNamesAndKeepsBlanks)
{
    addGroup(QStringLiteral("Team"));
    const struct
    {
        QString typed;
        QString message;
    } cases[] = {
        { QString(), AddressBookUiText::kGroupNameBlank },
        { QStringLiteral("Team"), AddressBookUiText::kGroupExists },
        { QStringLiteral("Line\nBreak"), AddressBookUiText::kControlCharacter.arg(QStringLiteral("Group Name")) },
        { QStringLiteral(" Team "), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        rec.clear();
        ContactGroup group;
        CGroupDetailsDlg dialog(book(), group);
        ASSERT_TRUE(dialog.isAddMode());
        typeInto(&dialog, "groupNameEdit", c.typed);
        click(&dialog, "okButton");
        if (c.message.isEmpty()) {
            EXPECT_EQ(rec.count(), 0);
            EXPECT_EQ(group.Name, c.typed);
        } else {
            EXPECT_EQ(rec.texts(), QStringList { c.message });
            EXPECT_TRUE(group.Name.isEmpty()); // unchanged for a Cancel
        }
    }
}

} // namespace
