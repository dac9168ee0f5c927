/*
 * Pins two ways to cut text at a separator. TokenizeTrimmed returns a new list with white space
 * stripped from both ends of each piece, while SplitByDelimiter appends the pieces unchanged to
 * the caller's list. Empty text gives one empty piece in the first and none in the second.
 */
#include "messaging/TextSplit.h"

#include <gtest/gtest.h>

namespace {

TEST(TokenizeTrimmedTest, KeepsEveryPieceTrimmed)
{
    struct Case
    {
        const char* text;
        const char* separator;
        QStringList pieces;
    };
    // An empty separator leaves the text whole. The no-break space literals are broken before the
    // letter a, which would otherwise be read as another digit of the hex escape.
    const Case cases[] = {
        { "", ",", { "" } },
        { "a, b,", ",", { "a", "b", "" } },
        { " a ,\tb\r\n", ",", { "a", "b" } },
        { ",,", ",", { "", "", "" } },
        { "Ann [+1]{|/SEP/|}  \r\n\r\nHello\nthere ", "{|/SEP/|}", { "Ann [+1]", "Hello\nthere" } },
        { "a{|/SEP/|}b{|/SEP/|}c", "{|/SEP/|}", { "a", "b", "c" } },
        { "no separator", "{|/SEP/|}", { "no separator" } },
        { "\xC2\xA0"
          "a\xC2\xA0",
            ",",
            { "\xC2\xA0"
              "a\xC2\xA0" } }, // no-break spaces are not white space
        { "a,b", "", { "a,b" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TokenizeTrimmed(QString::fromUtf8(c.text), QString::fromUtf8(c.separator)), c.pieces);
    }
}

TEST(SplitByDelimiterTest, AppendsUntrimmedPieces)
{
    struct Case
    {
        const char* text;
        QStringList pieces;
    };
    const Case cases[] = {
        { "", {} },
        { "a,b", { "a", "b" } },
        { "a,b,", { "a", "b", "" } },
        { ",a", { "", "a" } },
        { "a,,b", { "a", "", "b" } },
        { " a , b ", { " a ", " b " } },
        { ",", { "", "" } },
        { "+61400:R1,+61401:FAIL", { "+61400:R1", "+61401:FAIL" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList list { QStringLiteral("kept") };
        // The result is the length of the whole list, earlier entries included: "a,b" gives 3.
        EXPECT_EQ(SplitByDelimiter(QStringLiteral(","), QString::fromUtf8(c.text), list), 1 + c.pieces.size());
        EXPECT_EQ(list, QStringList { QStringLiteral("kept") } + c.pieces);
    }
}

} // namespace
