/*
 * Checks the recipient list without a window: how picked contacts become the box text and the
 * number list, what the Delete key takes out, and what template loading, clearing and the check
 * before sending do. Text, numbers and the selection of names are compared separately, as they can
 * change apart from each other. Removal is tested by tables of cases and against a plain
 * one-entry-at-a-time model that must give the same outcome on fixed and random texts. Questions
 * and notices reach the tests through a callback and a list, so no message box is expected.
 */
#include "messaging/RecipientList.h"

#include "MessageRecorder.h"
#include "addressbook/AddressBook.h"
#include "messaging/TextSplit.h"

#include <gtest/gtest.h>
#include <random>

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
        // The names go in first, since rebuild() makes the text and the numbers from the selection
        // and the address book. Its return value is the text about bad numbers, empty if there is
        // none.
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
    // A number counts as bad if it is empty or, like 0400111, lacks the leading "+". MMS and Fax
    // put two blanks before the bracket, SMS and WAP one. Bob has a phone number but no fax
    // number, so only the Fax tab names him.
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
        // A name without a contact leaves the selection during the rebuild, unlike one with a bad
        // number.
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
    // A piece goes only if its name is in the address book and the piece is a whole part of the
    // text. "nn [+6140011]" fails on the name. In "Lee, Ann [+6140044]" the comma splits the
    // entry, and its second part " Ann [+6140044]" starts with a blank that the trimmed piece
    // lacks, so it stays even though an Ann exists. The question comes only if something can go;
    // otherwise the notice takes its place and answer is never used.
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
        // Copies the address book without the contacts in gone. The list is picked from the full
        // book, so their entries are in the text, and only the removal sees them as unknown.
        for (const auto& [name, record] : contacts.items().asKeyValueRange()) {
            if (!c.gone.contains(name))
                without.put(std::make_unique<ContactRecord>(*record));
        }
        RecipientList list = picked(RecipientList::Tab::Sms, c.names);
        if (!c.gone.isEmpty())
            book = &without;
        // The range is half-open. For "the middle one" the first entry takes positions 0 to 13 and
        // its comma 14, so Bob gives start 15 and end 29.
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
            // Worked out from the expected text: in "all, one deleted since" the result is
            // Removed, yet "Bob [" is still there, so Bob must stay selected while Ann and Cy go.
            const bool removed = c.result == R::Removed && !list.text().contains(name + " [");
            EXPECT_EQ(list.selection().contains(name), !removed) << name.toStdString();
        }
    }
}

// The Delete key as the list handled it before it worked in one pass: every
// removed entry re-split and re-joined both texts. The texts it leaves are
// the ones the list must still leave.
struct OneByOne
{
    QString text;
    QString numbers;
    QStringList selection;
    RecipientList::RemoveResult result = RecipientList::RemoveResult::NothingSelected;
};

// Takes out the first equal part only and keeps the others, empty ones included, with their
// commas: "Ann [+1],Bob [+2],Ann [+1]" without "Ann [+1]" is "Bob [+2],Ann [+1]". With no equal
// part, joined is left untouched.
bool removeFirstPart(QString& joined, const QString& piece)
{
    QStringList parts;
    SplitByDelimiter(",", joined, parts);
    const qsizetype index = parts.indexOf(piece);
    if (index < 0)
        return false;
    parts.removeAt(index);
    joined = parts.join(",");
    return true;
}

OneByOne removeOneByOne(OneByOne state, int start, int end, const AllContacts& contacts, bool yes)
{
    using R = RecipientList::RemoveResult;
    if (start < 0 || end <= start)
        return state;
    // Taken once, before anything is removed, and not refreshed in the loop. A piece selected
    // twice therefore passes the check twice, even after its only whole entry has gone.
    QStringList wholeEntries;
    SplitByDelimiter(",", state.text, wholeEntries);
    bool confirmed = false;
    for (const QString& piece : TokenizeTrimmed(state.text.mid(start, end - start), ",")) {
        QString name;
        QString number;
        RecipientList::parseEntry(piece, name, number);
        if (!contacts.contains(name) || number.isEmpty() || !wholeEntries.contains(piece))
            continue;
        // Asked at the first removable piece, before any change, so a No returns the state as it
        // came in apart from the result.
        if (!confirmed) {
            if (!yes) {
                state.result = R::Declined;
                return state;
            }
            confirmed = true;
        }
        state.selection.removeOne(name);
        // Text and numbers are searched separately for their first match, so a number can go
        // without its entry. For "xAnn [+1],Ann [+1]" with everything after the x selected, "Ann
        // [+1]" comes up twice: the first time removes the entry and one "+1", the second finds no
        // entry in the text but still takes the other "+1".
        removeFirstPart(state.text, piece);
        removeFirstPart(state.numbers, number);
    }
    state.result = confirmed ? R::Removed : R::NoneRemovable;
    return state;
}

// Both texts come from a template text, laid out by hand, so that they can
// hold what no rebuild makes: duplicates, blanks, empty parts.
class RemoveAgainstOneByOne : public RecipientListTest
{
protected:
    void SetUp() override
    {
        // Ann and Twin share "+1" to test equal numbers. Zed and Old, used in the texts, are left
        // out and count as unknown.
        for (const Person& person : { Person { "Ann", "+1", "" }, Person { "Bob", "+2", "" }, Person { "Cy", "+3", "" },
                 Person { "Twin", "+1", "" }, Person { "Lee, Ann", "+4", "" } })
            add(person);
    }
    RecipientList laidOut(const QString& text, const QStringList& picked)
    {
        RecipientList list(RecipientList::Tab::Sms);
        for (const QString& name : picked)
            list.selection().insert(name);
        // No rebuild() is called, as it would replace the text and drop names without a contact;
        // Zed can therefore be selected though the address book does not know him.
        list.loadTemplate(text);
        return list;
    }
    // The new removal next to the old one on the same list; the new one's
    // result is returned.
    OneByOne both(const QString& text, const QStringList& picked, int start, int end, bool yes, int* asked = nullptr)
    {
        RecipientList list = laidOut(text, picked);
        const OneByOne before { list.text(), list.numbers(), list.selection().names() };
        int questions = 0;
        const qm::Confirm confirm = [&questions, yes](const QString&) {
            ++questions;
            return yes;
        };
        qm::Notices notices;
        OneByOne now;
        now.result = list.removeSelected(start, end, contacts, confirm, notices);
        now.text = list.text();
        now.numbers = list.numbers();
        now.selection = list.selection().names();
        const OneByOne old = removeOneByOne(before, start, end, contacts, yes);
        EXPECT_EQ(now.text, old.text);
        EXPECT_EQ(now.numbers, old.numbers);
        EXPECT_EQ(now.selection, old.selection);
        EXPECT_EQ(now.result, old.result);
        EXPECT_LE(questions, 1);
        EXPECT_EQ(notices.size(), now.result == RecipientList::RemoveResult::NoneRemovable ? 1 : 0);
        if (asked)
            *asked = questions;
        return now;
    }
};

TEST_F(RemoveAgainstOneByOne, LeavesTheTextsTheOneByOneRemovalLeft)
{
    using R = RecipientList::RemoveResult;
    struct Case
    {
        const char* what;
        QString text;
        QString selected; // the selected part of text, its occurrence given by skip; "*" = all
        int skip;
        bool yes;
        R result;
        QString afterText;
        QString afterNumbers;
    };
    const QString abc = "Ann [+1],Bob [+2],Cy [+3]";
    // Parts are split at each comma and empty ones count: removing both entries of "Ann [+1],,Bob
    // [+2]," leaves two empty parts, joined as ",", while ",Ann [+1]" leaves one, which is "". An
    // entry with empty brackets or no closing bracket has no number and can't be removed.
    const Case cases[] = {
        { "at the start", abc, "Ann [+1]", 0, true, R::Removed, "Bob [+2],Cy [+3]", "+2,+3" },
        { "at the start with its comma", abc, "Ann [+1],", 0, true, R::Removed, "Bob [+2],Cy [+3]", "+2,+3" },
        { "in the middle", abc, "Bob [+2]", 0, true, R::Removed, "Ann [+1],Cy [+3]", "+1,+3" },
        { "at the end with the comma before", abc, ",Cy [+3]", 0, true, R::Removed, "Ann [+1],Bob [+2]", "+1,+2" },
        { "everything", abc, "*", 0, true, R::Removed, "", "" },
        { "answered No", abc, "*", 0, false, R::Declined, abc, "+1,+2,+3" },
        { "partial first entry", abc, "nn [+1],Bob [+2]", 0, true, R::Removed, "Ann [+1],Cy [+3]", "+1,+3" },
        { "partial last entry", abc, "Bob [+2],Cy [+", 0, true, R::Removed, "Ann [+1],Cy [+3]", "+1,+3" },
        { "only part of one entry", abc, "nn [+1", 0, true, R::NoneRemovable, abc, "+1,+2,+3" },
        { "a name not in the address book stays", "Zed [+9],Ann [+1],Old [+8]", "*", 0, true, R::Removed,
            "Zed [+9],Old [+8]", "+9,+8" },
        { "only names not in the address book", "Zed [+9],Old [+8]", "*", 0, true, R::NoneRemovable,
            "Zed [+9],Old [+8]", "+9,+8" },
        { "a duplicate entry, both selected", "Ann [+1],Ann [+1],Bob [+2]", "Ann [+1],Ann [+1]", 0, true, R::Removed,
            "Bob [+2]", "+2" },
        { "the second of a duplicate takes the first", "Ann [+1],Bob [+2],Ann [+1]", "Ann [+1]", 1, true, R::Removed,
            "Bob [+2],Ann [+1]", "+2,+1" },
        { "two contacts with one number", "Ann [+1],Twin [+1]", "Twin [+1]", 0, true, R::Removed, "Ann [+1]", "+1" },
        { "the number goes even where the entry was not whole", "xAnn [+1],Ann [+1]", "Ann [+1],Ann [+1]", 0, true,
            R::Removed, "xAnn [+1]", "" },
        { "empty parts stay", "Ann [+1],,Bob [+2],", "*", 0, true, R::Removed, ",", "" },
        { "a leading comma", ",Ann [+1]", "*", 0, true, R::Removed, "", "" },
        { "blanks around an entry keep it", "Ann [+1] , Bob [+2]", "*", 0, true, R::NoneRemovable,
            "Ann [+1] , Bob [+2]", "+1,+2" },
        { "two blanks before the bracket", "Ann  [+1],Bob [+2]", "Ann  [+1]", 0, true, R::Removed, "Bob [+2]", "+2" },
        { "no number in the brackets", "Ann [],Bob [+2]", "*", 0, true, R::Removed, "Ann []", "" },
        { "a name with a comma", "Lee, Ann [+4],Bob [+2]", "*", 0, true, R::Removed, "Lee, Ann [+4]", "+4" },
        { "no closing bracket", "Ann [+1,Bob [+2]", "Ann [+1", 0, true, R::NoneRemovable, "Ann [+1,Bob [+2]", "+2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qsizetype start = 0;
        qsizetype end = c.text.size();
        if (c.selected != "*") {
            start = -1;
            // Searches on from one past the last hit. With skip 1 in "Ann [+1],Bob [+2],Ann [+1]"
            // the hits are 0 and then 18, so the range is 18 to 26; the removal still takes the
            // entry at 0.
            for (int i = 0; i <= c.skip; ++i)
                start = c.text.indexOf(c.selected, start + 1);
            ASSERT_GE(start, 0);
            end = start + c.selected.size();
        }
        const QStringList picked { "Ann", "Bob", "Cy", "Twin", "Lee, Ann", "Zed" };
        int asked = 0;
        const OneByOne now = both(c.text, picked, int(start), int(end), c.yes, &asked);
        EXPECT_EQ(now.result, c.result);
        EXPECT_EQ(now.text, c.afterText);
        EXPECT_EQ(now.numbers, c.afterNumbers);
        EXPECT_EQ(asked, c.result == R::Removed || c.result == R::Declined ? 1 : 0);
    }
}

TEST_F(RemoveAgainstOneByOne, AgreesOnRandomTextsAndSelections)
{
    // Pieces that combine into entries, duplicates, unknown names, partial
    // brackets, blanks and empty parts.
    const QStringList pieces { "Ann [+1]", "Bob [+2]", "Cy [+3]", "Twin [+1]", "Zed [+9]", "xAnn [+1]", "Ann  [+1]",
        "Bob [ +2 ]", "Ann []", "Cy [+3", "", " ", "Lee", " Ann [+4]" };
    const QStringList picked { "Ann", "Bob", "Cy", "Twin", "Zed" };
    // A fixed seed: the standard defines the output of mt19937, and plain remainders are used in
    // place of library distributions, so the same rounds come up on each run and a failure can be
    // repeated.
    std::mt19937 random(18);
    for (int round = 0; round < 3000; ++round) {
        const int count = int(random() % 7);
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << pieces[int(random() % pieces.size())];
        const QString text = parts.join(",");
        const int size = int(text.size());
        // Normally 0 to size. Every 50th round shifts it down by one, so that a start of -1 can
        // occur; an empty text gets the range 0 to 1, which reaches past its end.
        const int start = size == 0 ? 0 : int(random() % (size + 1)) - (round % 50 == 0 ? 1 : 0);
        // The length is drawn from 0 up to what is left: with size 10 and start 4 it is 0 to 6, so
        // end lies between 4 and 10 and empty ranges come up too.
        const int end = size == 0 ? 1 : start + int(random() % (size - std::max(start, 0) + 1));
        SCOPED_TRACE(text.toStdString() + " [" + std::to_string(start) + ", " + std::to_string(end) + ")");
        both(text, picked, start, end, round % 7 != 0);
        if (HasFailure())
            return;
    }
}

TEST_F(RecipientListTest, DeleteKeyWithoutSelectionDoesNothing)
{
    add({ "Ann", "+6140011", "" });
    RecipientList list = picked(RecipientList::Tab::Sms, { "Ann" });
    qm::Notices notices;
    int asked = 0;
    // Counts the call and answers Yes, so a wrongly asked question shows in the count and would
    // also let the removal go on.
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
    // The last bracket pair of a part counts: "[+1] [+2]" gives "+2". "]x[" has no closing bracket
    // after the opening one and gives nothing, like empty brackets or a part without any. Blanks
    // inside the brackets are dropped. The numbers may thus hold fewer parts than the text.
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
        // Starts with Ann's number in the list, so the expected numbers also show that loading
        // replaces and does not append; the selection is left alone.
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
    // A template replaces text and numbers but not the selection, so the later rebuild brings back
    // Ann, and the Bob of the template is gone.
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
    // A name unknown to the address book will do, since the check isn't given one. Passing adds no
    // notice, which keeps the count at the 1 from before.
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
