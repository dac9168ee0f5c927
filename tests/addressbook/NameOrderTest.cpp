/*
 * Checks that sorting on names folded in advance gives the order of Qt's case-insensitive compare,
 * down to the sequence of names that tie. comparedOrder supplies the reference and foldedOrder the
 * result under test, and both get the same input because ties keep their incoming order. The
 * inputs go from a table with known answers through single code units to random names. The last
 * test follows the order into the contact list, the Extra values and the groups, where groups
 * break ties by character instead.
 */
#include "addressbook/NameOrder.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookNodes.h"
#include "addressbook/ContactListModel.h"
#include "addressbook/ContactPicking.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

// The order the lists had while every comparison folded both names: Qt's
// own comparison with case ignored, equal names in their order.
QStringList comparedOrder(QStringList names)
{
    // The comparison leaves "bob" and "Bob" equal, so the sort has to be stable for them to stay
    // in the order they came in.
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList foldedOrder(QStringList names)
{
    // No tie-break is requested here, so names that fold alike are expected to keep their incoming
    // order, as in comparedOrder.
    qm::sortByFoldedName(names, [](const QString& name) { return QStringView(name); });
    return names;
}

std::string shown(const QStringList& names)
{
    // The hexadecimal units tell apart names that look alike or cannot be printed: bob is shown as
    // bob(62 6f 62).
    QStringList codes;
    for (const QString& name : names) {
        QStringList units;
        for (QChar ch : name)
            units << QString::number(ch.unicode(), 16);
        codes << name + "(" + units.join(' ') + ")";
    }
    return codes.join(", ").toStdString();
}

TEST(NameOrderTest, SortsAsTheComparisonWithCaseIgnored)
{
    const struct
    {
        const char* what;
        QStringList names;
        QStringList sorted;
    } cases[] = {
        { "names equal but for case keep their order", { "bob", "Bob", "BOB", "adam", "Adam" },
            { "adam", "Adam", "bob", "Bob", "BOB" } },
        { "a prefix first, the empty name before all", { "Anna", "Ann", "", "ann" }, { "", "Ann", "ann", "Anna" } },
        { "accented letters after every plain one", { "Zoë", "zoe", "Émile", "emile", "Eve", "Ärger", "Arne", "arne" },
            { "Arne", "arne", "emile", "Eve", "zoe", "Zoë", "Ärger", "Émile" } },
        { "accents fold with their case", { "éa", "Éb", "ÉA" }, { "éa", "ÉA", "Éb" } },
        { "sharp s is no pair of s", { "ß", "ss", "SS", "ẞ", "st" }, { "ss", "SS", "st", "ß", "ẞ" } },
        { "every sigma folds alike", { "Σb", "σa", "ςc" }, { "σa", "Σb", "ςc" } },
        { "the Kelvin sign is a k", { "\u212Ax", "ka", "Kb" }, { "ka", "Kb", "\u212Ax" } },
        { "dotted and dotless i stay apart", { "ı", "I", "i", "İ" }, { "I", "i", "İ", "ı" } },
        { "title-case digraphs", { "ǅc", "ǆb", "Ǆa" }, { "Ǆa", "ǆb", "ǅc" } },
        { "characters beyond 16 bits", { "😀", "𐐨", "z", "𐐀" }, { "z", "𐐨", "𐐀", "😀" } },
        { "digits, then the underscore, then letters", { "b", "_x", "3M", "A" }, { "3M", "_x", "A", "b" } },
        { "a long shared beginning", { "Contact number 0002", "contact number 0001", "CONTACT NUMBER 0001" },
            { "contact number 0001", "CONTACT NUMBER 0001", "Contact number 0002" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Checking the reference first separates a wrong table row from a wrong folded sort.
        EXPECT_EQ(comparedOrder(c.names), c.sorted) << shown(comparedOrder(c.names));
        EXPECT_EQ(foldedOrder(c.names), c.sorted) << shown(foldedOrder(c.names));
    }
}

// Every unit of the basic plane alone, and characters beyond it (cased and
// not), lone surrogates and surrogates out of order.
TEST(NameOrderTest, FoldsEveryUnitAsTheComparisonDoes)
{
    QStringList names;
    // The counter is wider than 16 bits, since a char16_t could never exceed 0xFFFF and the loop
    // would not end.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit)
        names << QString(QChar(char16_t(unit)));
    for (char32_t first : { 0x10400, 0x104B0, 0x10C80, 0x118A0, 0x16E40, 0x1E900, 0x1F600 }) {
        for (char32_t code = first; code < first + 0x60; ++code)
            names << QString::fromUcs4(&code, 1);
    }
    const QChar high(char16_t(0xD801));
    const QChar low(char16_t(0xDC00));
    // The + binds before <<, so four names are added: a reversed pair, a lone high before a pair,
    // a pair before a lone low, and a letter before a lone low.
    names << QString(low) + high << QString(high) + high + low << QString(high) + low + low << QString(u'a') + low;
    std::mt19937 random(6);
    std::shuffle(names.begin(), names.end(), random);
    const QStringList compared = comparedOrder(names);
    const QStringList folded = foldedOrder(names);
    ASSERT_EQ(folded.size(), compared.size());
    // Comparing one by one stops at the first difference instead of printing two lists of over
    // 66,000 names.
    for (qsizetype i = 0; i < compared.size(); ++i)
        ASSERT_EQ(folded[i], compared[i]) << "at " << i << ": " << shown({ folded[i], compared[i] });
}

TEST(NameOrderTest, ComparesAsTheComparisonOnRandomNames)
{
    const QString pool = QString::fromUtf8("aAbBzZ _0ßẞsSéÉëÄäΣσςKkı iIİǅǆǄ") + QChar(char16_t(0x212A))
        + QString::fromUtf8("𐐀𐐨😀") + QChar(char16_t(0xD801)) + QChar(char16_t(0xDC00));
    std::mt19937 random(18);
    qm::FoldedNames folded;
    QStringList names;
    for (int i = 0; i < 3000; ++i) {
        QString name;
        for (int n = int(random() % 6); n > 0; --n)
            name += pool[int(random() % pool.size())];
        names << name;
        // Appending in step with names keeps the indexes equal, which the comparisons by a and b
        // below rely on.
        folded.append(name);
    }
    for (int i = 0; i < 20000; ++i) {
        const int a = int(random() % names.size());
        const int b = int(random() % names.size());
        const int want = names[a].compare(names[b], Qt::CaseInsensitive);
        const int got = folded.compare(a, b);
        // The size of a compare result carries no meaning, so both are reduced to -1, 0 or 1
        // before they are matched.
        ASSERT_EQ((got > 0) - (got < 0), (want > 0) - (want < 0)) << shown({ names[a], names[b] });
    }
    EXPECT_EQ(foldedOrder(names), comparedOrder(names));
}

TEST(NameOrderTest, TheWindowsListsSortOnFoldedNames)
{
    AllContacts contacts;
    QList<ContactRecord*> records;
    const QStringList names { "Émile", "bob", "ẞ", "adam", "Bob", "ss", "zoe", "Zoë", "𐐀", "emile" };
    for (const QString& name : names) {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = name;
        contact->Extra1 = name;
        records << contacts.put(std::move(contact));
    }
    // The contact list, as it is given its rows and sorted again.
    qm::ContactListModel model(qm::ContactListModel::Layout::Details);
    model.setContacts(records, true);
    QStringList listed;
    for (const ContactRecord* contact : model.contacts())
        listed << contact->Name;
    EXPECT_EQ(listed, comparedOrder(names));
    model.setContacts(records, false);
    model.sortByName();
    listed.clear();
    for (const ContactRecord* contact : model.contacts())
        listed << contact->Name;
    EXPECT_EQ(listed, comparedOrder(names));

    // The values of an Extra list box: each once with case ignored (which of
    // bob and Bob depends on the collection's order).
    const QStringList values = extraValues(contacts, 1);
    // Of the ten names just "bob" and "Bob" are equal with case ignored, so nine values remain.
    // "Zoë" and "zoe" differ by more than case, as do "ẞ" and "ss".
    EXPECT_EQ(values.size(), names.size() - 1);
    // Sorting the values again must change nothing. This avoids having to know which spelling of
    // bob was kept.
    EXPECT_EQ(values, comparedOrder(values));

    // Groups: names equal but for case by their characters.
    AllGroups groups;
    for (const char* name : { "team", "Team", "TEAM", "alpha", "Zulu", "Ärzte" })
        groups.put(std::make_unique<ContactGroup>(QString::fromUtf8(name)));
    QStringList grouped;
    for (const ContactGroup* group : groupsByName(groups))
        grouped << group->Name;
    // The three teams fold alike and follow their character codes, capitals first. "Ärzte" comes
    // after "Zulu" because the folded ä has a higher code than z.
    EXPECT_EQ(grouped, (QStringList { "alpha", "TEAM", "Team", "team", "Zulu", "Ärzte" }));
    releaseAddressBook(contacts, groups);
}

} // namespace
