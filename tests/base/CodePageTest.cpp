/*
 * Checks the conversion between QString and the one-byte Latin-9 code page in both directions.
 * Each byte must survive decoding and encoding, while a character without a byte becomes "?" and
 * is reported through the ok flag. The query functions must agree with encode about such
 * characters and name the first of them. The functions are called with nothing to set up, so the
 * tests do not depend on each other.
 */
#include "base/CodePage.h"

#include <gtest/gtest.h>

using namespace qm::codepage;

TEST(CodePage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decode(all);
    // One character for each byte, control bytes included. Without this the round trip could hide
    // a byte that was dropped or widened.
    ASSERT_EQ(text.size(), 256);
    bool ok = false;
    EXPECT_EQ(encode(text, &ok), all);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(canEncode(text));
}

TEST(CodePage, Latin9Differences)
{
    struct Case
    {
        unsigned char byte;
        char16_t unicode;
    };
    // The first eight pairs are the places where Latin-9 departs from Latin-1, such as 0xA4, which
    // is the euro sign U+20AC. In the last three the byte equals the code point.
    const Case cases[] = { { 0xA4, 0x20AC }, { 0xA6, 0x0160 }, { 0xA8, 0x0161 }, { 0xB4, 0x017D }, { 0xB8, 0x017E },
        { 0xBC, 0x0152 }, { 0xBD, 0x0153 }, { 0xBE, 0x0178 }, { 0xA3, 0x00A3 }, { 0xE9, 0x00E9 }, { 0x41, 0x0041 } };
    for (const Case& c : cases) {
        EXPECT_EQ(decode(QByteArray(1, char(c.byte))), QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(encode(QString(QChar(c.unicode))), QByteArray(1, char(c.byte))) << int(c.byte);
    }
}

TEST(CodePage, CharactersOutsideAreReportedNotMangledSilently)
{
    // The Latin-1 characters replaced in Latin-9, and characters far outside.
    for (char16_t ch : { char16_t(0x00A4), char16_t(0x00BD), char16_t(0x0416), char16_t(0x4E2D), char16_t(0x2013) }) {
        const QString text = QStringLiteral("ab") + QChar(ch) + QStringLiteral("c");
        // Starts as true, so the false expected below can only have been written by encode.
        bool ok = true;
        EXPECT_EQ(encode(text, &ok), QByteArray("ab?c")) << int(ch);
        EXPECT_FALSE(ok) << int(ch);
        EXPECT_FALSE(canEncode(text));
        EXPECT_EQ(firstUnencodable(text), QChar(ch));
    }
    EXPECT_TRUE(firstUnencodable(QStringLiteral("Grüße €")).isNull());
}

TEST(CodePage, EmptyAndEmbeddedNul)
{
    EXPECT_TRUE(encode(QString()).isEmpty());
    EXPECT_TRUE(decode(QByteArray()).isEmpty());
    // The length is passed because the constructor would otherwise stop at the NUL and keep only
    // "a".
    const QByteArray withNul("a\0b", 3);
    EXPECT_EQ(encode(decode(withNul)), withNul);
}

TEST(CodePage, ARefusedCharacterIsNamedWholeWithItsCodePoint)
{
    struct Case
    {
        const char* name;
        QString text;
        // 0 stands for a text that can be encoded completely.
        char32_t first; // firstUnencodableCodePoint
        QString named; // characterName of it
    };
    // The emoji is stored as the units D83D and DE00, which must be joined: 0x10000 + 0xF400 +
    // 0x200 = 0x1F600. A D83D with no partner is reported as its own value.
    const Case cases[] = {
        { "none", QStringLiteral("Grüße €"), 0, QString() },
        { "an emoji is one character, not half a pair", QStringLiteral("ok 😀 ok"), 0x1F600,
            QStringLiteral("😀 (U+1F600)") },
        { "a letter of the basic plane", QStringLiteral("ab中"), 0x4E2D, QStringLiteral("中 (U+4E2D)") },
        { "a quotation mark", QStringLiteral("“x”"), 0x201C, QStringLiteral("“ (U+201C)") },
        { "a space that shows nothing: the code point alone", QStringLiteral("a\u2009b"), 0x2009,
            QStringLiteral("U+2009") },
        { "a format character", QStringLiteral("a\u200Bb"), 0x200B, QStringLiteral("U+200B") },
        { "half a pair alone", QString(QChar(0xD83D)) + QStringLiteral("x"), 0xD83D, QStringLiteral("U+D83D") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstUnencodableCodePoint(c.text), c.first);
        if (c.first != 0) {
            EXPECT_EQ(characterName(c.first), c.named);
        }
    }
}

// Decoding into a text that held something else gives what decode gives:
// every byte of Latin-9, shorter and longer than before, and nothing.
TEST(CodePage, DecodeIntoReusedTextEqualsDecode)
{
    QByteArray everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += char(b);
    // The same text grows to 255 characters and then shrinks to 7, 1 and 0, so a tail left over
    // from the case before would show up as a difference.
    const QByteArray cases[] = { everyByte, QByteArray("\xA4 and \xBC", 7), QByteArray("x"), QByteArray() };
    QString reused = QStringLiteral("a text that was here before, longer than some cases");
    for (const QByteArray& bytes : cases) {
        qm::codepage::decodeInto(reused, bytes.constData(), bytes.size());
        EXPECT_EQ(reused, qm::codepage::decode(bytes)) << bytes.size();
    }
    // The same call on a text that never held anything.
    EXPECT_EQ(QString(QChar(0x20AC)), [] {
        QString text;
        qm::codepage::decodeInto(text, "\xA4", 1);
        return text;
    }());
}
