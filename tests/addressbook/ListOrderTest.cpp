// The command line's lists with names folded once against the comparison
// they made before: Qt's own case-insensitive compare in every step of the
// sort, names equal but for case by their case-sensitive order.
#include "addressbook/NameOrder.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <random>

namespace {

// Ignoring case decides first, and names that tie there fall back to plain code unit order, so two
// different names never compare equal. "BOB", "Bob" and "bob" tie on the first compare and then
// come out in that order, because capital letters have the lower codes.
bool qtLess(const QString& a, const QString& b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order != 0 ? order < 0 : a < b;
}

QStringList sortedAsBefore(QStringList names)
{
    // std::sort may reorder equal elements. That cannot show here, since qtLess ties nothing but
    // identical strings.
    std::sort(names.begin(), names.end(), qtLess);
    return names;
}

QStringList sortedFoldedOnce(QStringList names)
{
    // The last argument asks for case-sensitive order among names that fold alike, the counterpart
    // of the a < b in qtLess. The spelled-out return type matters, as without it the lambda would
    // return a copy of the name.
    qm::sortByFoldedName(
        names, [](const QString& name) -> const QString& { return name; }, true);
    return names;
}

QString fromUcs4(std::initializer_list<char32_t> points)
{
    // A point above U+FFFF becomes two QChars, so the text can be longer than the list of points:
    // 0x10400 gives the pair D801 DC00.
    QString text;
    for (const char32_t point : points)
        text += QString::fromUcs4(&point, 1);
    return text;
}

struct Case
{
    const char* label;
    QStringList names;
    QStringList expected; // empty: only the same order as before
};

const QString kDeseretUpper = fromUcs4({ 0x10400 }); // folds to U+10428
const QString kDeseretLower = fromUcs4({ 0x10428 });
// These are the two halves of kDeseretLower. High followed by low is that letter again, while low
// followed by high stays two lone surrogates.
const QString kLoneHigh = QString(QChar(char16_t(0xD801)));
const QString kLoneLow = QString(QChar(char16_t(0xDC28)));

// The strings defined above must stay ahead of this table, since globals in one source file are
// initialized in order. Rows with an empty expected list rest on Qt's compare alone. In the
// underscore row the direction of folding matters: '_' lies between 'Z' and 'a', so "a_" precedes
// "AZ" once the latter is folded to "az".
const Case kCases[] = {
    { "case only", { QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("BOB"), QStringLiteral("ann") },
        { QStringLiteral("ann"), QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("bob") } },
    { "prefix first", { QStringLiteral("Anna"), QStringLiteral("ann"), QStringLiteral("ANN B"), QStringLiteral("an") },
        { QStringLiteral("an"), QStringLiteral("ann"), QStringLiteral("ANN B"), QStringLiteral("Anna") } },
    { "empty names", { QStringLiteral("b"), QString(), QStringLiteral(" "), QStringLiteral("A") },
        { QString(), QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("b") } },
    { "accents after the letters",
        { QStringLiteral("\u00e9mile"), QStringLiteral("Emile"), QStringLiteral("\u00c9mile"), QStringLiteral("Zoe"),
            QStringLiteral("emile") },
        { QStringLiteral("Emile"), QStringLiteral("emile"), QStringLiteral("Zoe"), QStringLiteral("\u00c9mile"),
            QStringLiteral("\u00e9mile") } },
    { "underscore and brackets between the cases",
        { QStringLiteral("a_"), QStringLiteral("A["), QStringLiteral("a{"), QStringLiteral("AZ"),
            QStringLiteral("a^") },
        {} },
    { "sharp s, dotted I, final sigma, Kelvin sign",
        { QStringLiteral("stra\u00dfe"), QStringLiteral("STRASSE"), QStringLiteral("\u0130stanbul"),
            QStringLiteral("istanbul"), QStringLiteral("\u03a3\u03bf\u03c6\u03b9\u03b1"),
            QStringLiteral("\u03c3\u03bf\u03c6\u03b9\u03b1"), QStringLiteral("\u03c2\u03bf\u03c6\u03b9\u03b1"),
            QStringLiteral("\u212a"), QStringLiteral("k"), QStringLiteral("K") },
        {} },
    { "euro sign and the code page's letters",
        { QStringLiteral("\u20ac 5"), QStringLiteral("\u0160imon"), QStringLiteral("\u0161imon"),
            QStringLiteral("\u0178vonne"), QStringLiteral("\u00ffvonne"), QStringLiteral("\u0152uvre"),
            QStringLiteral("\u0153uvre") },
        {} },
    { "supplementary letters fold as pairs",
        { kDeseretUpper + QStringLiteral("x"), kDeseretLower + QStringLiteral("a"), QStringLiteral("\ue000"),
            QStringLiteral("\uffff"), kDeseretLower },
        {} },
    { "lone surrogates",
        { kLoneHigh, kLoneLow, kLoneLow + kLoneHigh, kLoneHigh + QStringLiteral("a"), QStringLiteral("z"),
            kDeseretUpper },
        {} },
    { "digits and blanks", { QStringLiteral("Contact 10"), QStringLiteral("contact 9"), QStringLiteral("Contact  1") },
        { QStringLiteral("Contact  1"), QStringLiteral("Contact 10"), QStringLiteral("contact 9") } },
};

// GoogleTest finds this by argument-dependent lookup and prints the label where it would otherwise
// dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

class ListOrderTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(ListOrderTest, SortsAsTheComparisonInEveryStepDid)
{
    const Case& c = GetParam();
    const QStringList before = sortedAsBefore(c.names);
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(before, c.expected) << "the table itself";
    }
    // Every order the names may come in gives the same result.
    QStringList shuffled = c.names;
    std::mt19937 random(7);
    // The shuffle comes after the check, so round 0 tries the order of the table and the later
    // rounds try shuffled ones. The fixed seed makes a failing round repeatable.
    for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(sortedFoldedOnce(shuffled), before) << "round " << round;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ListOrderTest, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may hold just letters, digits and underscores, so "case only" becomes
        // "case_only". Labels must still differ after this replacement. The cast keeps a negative
        // char from reaching std::isalnum, which is undefined for it.
        std::string name;
        for (const char* p = info.param.label; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Names drawn from the characters where folding differs most, compared with
// Qt's compare over many random lists.
TEST(ListOrderRandomTest, RandomNamesSortAsBefore)
{
    // Names are drawn by code unit, so a supplementary letter can be split and its halves can meet
    // other characters.
    const QString alphabet
        = QStringLiteral("aAbB_[ \u00e9\u00c9\u00df\u0130i\u03a3\u03c3\u03c2\u212akK\u20ac\u0160\u0161") + kDeseretUpper
        + kDeseretLower + kLoneHigh + kLoneLow + QStringLiteral("\ue000\uffff");
    std::mt19937 random(12345);
    for (int list = 0; list < 200; ++list) {
        QStringList names;
        const int count = 1 + int(random() % 60);
        for (int n = 0; n < count; ++n) {
            QString name;
            // Lengths run from 0 to 6, which lets the empty name take part.
            const int length = int(random() % 7);
            for (int i = 0; i < length; ++i)
                name += alphabet[qsizetype(random() % unsigned(alphabet.size()))];
            if (!names.contains(name))
                names << name;
        }
        ASSERT_EQ(sortedFoldedOnce(names), sortedAsBefore(names)) << "list " << list;
    }
}

// Records sorted through their names keep their own identity.
TEST(ListOrderRandomTest, SortsPointersByTheirNames)
{
    struct Named
    {
        QString Name;
    };
    // "Alpha" and "alpha" fold alike, so the capital decides and b comes before c, with "beta"
    // last. Comparing addresses shows that the pointers moved and not the texts inside the
    // records.
    Named a { QStringLiteral("beta") }, b { QStringLiteral("Alpha") }, c { QStringLiteral("alpha") };
    QList<Named*> items { &a, &b, &c };
    qm::sortByFoldedName(
        items, [](const Named* n) -> const QString& { return n->Name; }, true);
    EXPECT_EQ(items, (QList<Named*> { &b, &c, &a }));
}

} // namespace
