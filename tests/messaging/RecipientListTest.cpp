#include "messaging/RecipientList.h"

#include "MessageRecorder.h"
#include "addressbook/AddressBook.h"

#include <gtest/gtest.h>

namespace {

struct Person
{
    QString name;
    QString phone;
    QString fax;
};

// An address book in memory only (nothing is written).
class RecipientListTest : public ::testing::Test
{
protected:
    void add(const Person& person)
    {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = person.name;
        contact->Phone = person.phone;
        contact->Fax = person.fax;
        contacts.put(std::move(contact));
    }
    // The list of tab after picking names and the rebuild.
    RecipientList picked(RecipientList::Tab tab, const QStringList& names, QString* message = nullptr)
    {
        RecipientList list(tab);
        for (const QString& name : names)
            list.selection().insert(name);
        const QString shown = list.rebuild(contacts);
        if (message)
            *message = shown;
        return list;
    }

    AllContacts contacts;
    MessageRecorder messages;
};

TEST_F(RecipientListTest, RebuildFormatsEachTabAndNamesBadNumbers)
{
    struct Case
    {
        RecipientList::Tab tab;
        QStringList names;
        QString text;
        QString numbers;
        QString message; // empty: none
    };
    const QString bad = QStringLiteral("The following Contacts had bad phone numbers and were removed:");
    const Case cases[] = {
        { RecipientList::Tab::Sms, { "Ann" }, "Ann [+6140011]", "+6140011", "" },
        { RecipientList::Tab::Wap, { "Ann" }, "Ann [+6140011]", "+6140011", "" },
        { RecipientList::Tab::Mms, { "Ann" }, "Ann  [+6140011]", "+6140011", "" },
        { RecipientList::Tab::Fax, { "Ann" }, "Ann  [+6190011]", "+6190011", "" },
        { RecipientList::Tab::Sms, { "Ann Lee", "Bob" }, "Ann Lee [+6140011],Bob [+6140022]", "+6140011,+6140022", "" },
        { RecipientList::Tab::Sms, {}, "", "", "" },
        { RecipientList::Tab::Sms, { "Local", "Empty" }, "", "", bad + "Local, Empty" },
        { RecipientList::Tab::Sms, { "Local", "Ann", "Empty" }, "Ann [+6140011]", "+6140011", bad + "Local, Empty" },
        // The fax tab takes the fax number, and names bad ones with the same text.
        { RecipientList::Tab::Fax, { "Ann", "Bob" }, "Ann  [+6190011]", "+6190011", bad + "Bob" },
        // A picked name whose contact left the address book drops out silently.
        { RecipientList::Tab::Sms, { "Gone", "Bob" }, "Bob [+6140022]", "+6140022", "" },
    };
    add({ "Ann", "+6140011", "+6190011" });
    add({ "Ann Lee", "+6140011", "" });
    add({ "Bob", "+6140022", "" });
    add({ "Local", "0400111", "" });
    add({ "Empty", "", "" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join('|').toStdString() + " tab " + std::to_string(int(c.tab)));
        QString message;
        RecipientList list = picked(c.tab, c.names, &message);
        EXPECT_EQ(list.text(), c.text);
        EXPECT_EQ(list.numbers(), c.numbers);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(messages.count(), 0); // the tab shows it
        EXPECT_FALSE(list.selection().contains("Gone"));
    }
}

TEST_F(RecipientListTest, BadNumbersStayInTheSelectionAndAreNamedAgain)
{
    add({ "Local", "0400111", "" });
    RecipientList list = picked(RecipientList::Tab::Sms, { "Local" });
    EXPECT_TRUE(list.selection().contains("Local"));
    EXPECT_FALSE(list.rebuild(contacts).isEmpty());
}

TEST_F(RecipientListTest, DeleteKeyRemovesWholeEntriesOfKnownContacts)
{
    struct Case
    {
        const char* what;
        QStringList names;
        QString selected; // the selected part of the box text; "*" = all
        QStringList gone; // contacts deleted from the address book since picking
        int answer;
        RecipientList::RemoveResult result;
        QString text;
        QString numbers;
        QStringList messages;
    };
    const QString ask = QStringLiteral("Are you sure you want to delete the selected contacts?");
    const QString cannot
        = QStringLiteral("Can't delete the selected contacts as you have not selected one or more contacts");
    using R = RecipientList::RemoveResult;
    const Case cases[] = {
        { "all", { "Ann", "Bob", "Cy" }, "*", {}, qm::IDYES, R::Removed, "", "", { ask } },
        { "all, one deleted since", { "Ann", "Bob", "Cy" }, "*", { "Bob" }, qm::IDYES, R::Removed, "Bob [+6140022]",
            "+6140022", { ask } },
        { "answer No", { "Ann", "Bob" }, "*", {}, qm::IDNO, R::Declined, "Ann [+6140011],Bob [+6140022]",
            "+6140011,+6140022", { ask } },
        { "part of a name", { "Ann", "Bob" }, "nn [+6140011]", {}, qm::IDYES, R::NoneRemovable,
            "Ann [+6140011],Bob [+6140022]", "+6140011,+6140022", { cannot } },
        { "the last of several", { "Ann", "Bob" }, "Bob [+6140022]", {}, qm::IDYES, R::Removed, "Ann [+6140011]",
            "+6140011", { ask } },
        { "the first of several", { "Ann", "Bob" }, "Ann [+6140011],", {}, qm::IDYES, R::Removed, "Bob [+6140022]",
            "+6140022", { ask } },
        { "the middle one", { "Ann", "Bob", "Cy" }, "Bob [+6140022]", {}, qm::IDYES, R::Removed,
            "Ann [+6140011],Cy [+6140033]", "+6140011,+6140033", { ask } },
        { "the only one", { "Ann" }, "*", {}, qm::IDYES, R::Removed, "", "", { ask } },
        { "same number twice", { "Ann", "Twin" }, "Twin [+6140011]", {}, qm::IDYES, R::Removed, "Ann [+6140011]",
            "+6140011", { ask } },
        { "a name with a comma", { "Lee, Ann", "Bob" }, "Lee, Ann [+6140044]", {}, qm::IDYES, R::NoneRemovable,
            "Lee, Ann [+6140044],Bob [+6140022]", "+6140044,+6140022", { cannot } },
    };
    add({ "Ann", "+6140011", "" });
    add({ "Bob", "+6140022", "" });
    add({ "Cy", "+6140033", "" });
    add({ "Twin", "+6140011", "" });
    add({ "Lee, Ann", "+6140044", "" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        QStringList told;
        const qm::Confirm confirm = [&told, &c](const QString& question) {
            told << question;
            return c.answer == qm::IDYES;
        };
        qm::Notices notices;
        AllContacts* book = &contacts;
        AllContacts without;
        for (const auto& [name, record] : contacts.items().asKeyValueRange()) {
            if (!c.gone.contains(name))
                without.put(std::make_unique<ContactRecord>(*record));
        }
        RecipientList list = picked(RecipientList::Tab::Sms, c.names);
        if (!c.gone.isEmpty())
            book = &without;
        const qsizetype start = c.selected == "*" ? 0 : list.text().indexOf(c.selected);
        ASSERT_GE(start, 0);
        const qsizetype end = c.selected == "*" ? list.text().size() : start + c.selected.size();
        EXPECT_EQ(list.removeSelected(int(start), int(end), *book, confirm, notices), c.result);
        EXPECT_EQ(list.text(), c.text);
        EXPECT_EQ(list.numbers(), c.numbers);
        EXPECT_EQ(told + qm::noticeTexts(notices), c.messages);
        for (const qm::Notice& notice : std::as_const(notices))
            EXPECT_EQ(notice.kind, qm::Notice::Kind::Error);
        EXPECT_EQ(recorder.count(), 0);
        // Only a removal takes names out of the selection set.
        for (const QString& name : c.names) {
            const bool removed = c.result == R::Removed && !list.text().contains(name + " [");
            EXPECT_EQ(list.selection().contains(name), !removed) << name.toStdString();
        }
    }
}

TEST_F(RecipientListTest, DeleteKeyWithoutSelectionDoesNothing)
{
    add({ "Ann", "+6140011", "" });
    RecipientList list = picked(RecipientList::Tab::Sms, { "Ann" });
    qm::Notices notices;
    int asked = 0;
    const qm::Confirm confirm = [&asked](const QString&) { return ++asked > 0; };
    for (auto [start, end] : { std::pair { -1, 3 }, std::pair { 4, 4 }, std::pair { 5, 2 } })
        EXPECT_EQ(
            list.removeSelected(start, end, contacts, confirm, notices), RecipientList::RemoveResult::NothingSelected);
    EXPECT_EQ(list.text(), "Ann [+6140011]");
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(notices.size(), 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(RecipientListTest, TemplateLoadKeepsTheTextAndTakesTheBracketedNumbers)
{
    struct Case
    {
        QString contacts;
        QString numbers;
    };
    const Case cases[] = {
        { "", "" },
        { "Ann [+6140011],Bob  [+6140022]", "+6140011,+6140022" },
        { "Ann [+6140011], just a name ,Bob [ +6140022 ]", "+6140011,+6140022" },
        { "odd ]x[ , [+1] [+2]", "+2" },
        { "Ann [],Bob [+3]", "+3" },
    };
    add({ "Ann", "+6140011", "" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contacts.toStdString());
        RecipientList list = picked(RecipientList::Tab::Sms, { "Ann" });
        list.loadTemplate(c.contacts);
        EXPECT_EQ(list.text(), c.contacts);
        EXPECT_EQ(list.numbers(), c.numbers);
        EXPECT_TRUE(list.selection().contains("Ann"));
    }
}

TEST_F(RecipientListTest, ClearKeepsTheSelectionForTheNextRebuild)
{
    add({ "Ann", "+6140011", "" });
    RecipientList list = picked(RecipientList::Tab::Sms, { "Ann" });
    list.loadTemplate("Bob [+6140022]");
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.numbers(), "");
    list.rebuild(contacts);
    EXPECT_EQ(list.text(), "Ann [+6140011]");
}

TEST_F(RecipientListTest, SendCheckRefusesAnEmptyList)
{
    RecipientList list;
    qm::Notices notices;
    EXPECT_FALSE(list.checkForSend(notices));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, "The contacts list is blank. Select contacts to send message to.");
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
    list.loadTemplate("x [+1]");
    EXPECT_TRUE(list.checkForSend(notices));
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST(RecipientKindTest, EachTabAsksForItsKindOfContact)
{
    EXPECT_EQ(RecipientList(RecipientList::Tab::Sms).contactKind(), "SMS");
    EXPECT_EQ(RecipientList(RecipientList::Tab::Wap).contactKind(), "Media");
    EXPECT_EQ(RecipientList(RecipientList::Tab::Mms).contactKind(), "Media");
    EXPECT_EQ(RecipientList(RecipientList::Tab::Fax).contactKind(), "Fax");
}

} // namespace
