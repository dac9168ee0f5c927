#include "messaging/SmsCharacters.h"

#include "messaging/MessageCost.h"

#include <gtest/gtest.h>

namespace {

using qm::SmsEncoding;
using qm::SmsMark;
using qm::SmsMarkKind;

QString repeat(const QString& piece, int times)
{
    return piece.repeated(times);
}

std::string show(const QList<SmsMark>& marks)
{
    std::string text;
    for (const SmsMark& m : marks)
        text += std::to_string(m.position) + "+" + std::to_string(m.length) + " "
            + (m.kind == SmsMarkKind::CountsDouble ? "double" : "foreign") + " " + m.tip.toStdString() + "\n";
    return text;
}

constexpr SmsMarkKind kDouble = SmsMarkKind::CountsDouble;
constexpr SmsMarkKind kForeign = SmsMarkKind::NotInStandardSet;

TEST(SmsMarksTest, MarksWhatCountsDoubleAndWhatTheStandardSetCannotSend)
{
    struct Case
    {
        const char* name;
        QString box;
        SmsEncoding encoding;
        QList<SmsMark> marks;
    };
    const QString doubled = QStringLiteral("%1 counts as two characters in the standard character set.");
    const Case cases[] = {
        { "standard text: nothing", QStringLiteral("Hello, see you at 5! Grüße"), SmsEncoding::Standard, {} },
        { "extension characters count double", QStringLiteral("a{b}~"), SmsEncoding::Standard,
            { { 1, 1, U'{', kDouble, doubled.arg("{") }, { 3, 1, U'}', kDouble, doubled.arg("}") },
                { 4, 1, U'~', kDouble, doubled.arg("~") } } },
        { "the euro counts double", QStringLiteral("5€"), SmsEncoding::Standard,
            { { 1, 1, U'€', kDouble, doubled.arg("€") } } },
        { "a form feed is named by its code point", QStringLiteral("a\fb"), SmsEncoding::Standard,
            { { 1, 1, U'\f', kDouble, doubled.arg("U+000C") } } },
        { "typographic quotes are not in the set and have a plain sign", QStringLiteral("“Hi”"), SmsEncoding::Standard,
            { { 0, 1, U'“', kForeign,
                  QStringLiteral("“ is not in the standard character set: it cannot be sent unless you switch to "
                                 "Unicode, or replace it with \"") },
                { 3, 1, U'”', kForeign,
                    QStringLiteral("” is not in the standard character set: it cannot be sent unless you switch to "
                                   "Unicode, or replace it with \"") } } },
        { "an emoji is one mark over both halves", QStringLiteral("ok😀"), SmsEncoding::Standard,
            { { 2, 2, U'\x1F600', kForeign,
                QStringLiteral("😀 is not in the standard character set: it cannot be sent unless you switch to "
                               "Unicode") } } },
        { "a thin space becomes a plain one", QStringLiteral("a\u2009b"), SmsEncoding::Standard,
            { { 1, 1, U'\x2009', kForeign,
                QStringLiteral("U+2009 is not in the standard character set: it cannot be sent unless you switch "
                               "to Unicode, or replace it with a plain space") } } },
        { "a zero-width space can go", QStringLiteral("a\u200Bb"), SmsEncoding::Standard,
            { { 1, 1, U'\x200B', kForeign,
                QStringLiteral("U+200B is not in the standard character set: it cannot be sent unless you switch "
                               "to Unicode, or remove it") } } },
        { "a letter the set lacks names its plain letter", QStringLiteral("Łódź"), SmsEncoding::Standard,
            { { 0, 1, U'Ł', kForeign,
                  QStringLiteral("Ł is not in the standard character set: it cannot be sent unless you switch to "
                                 "Unicode, or replace it with L") },
                { 3, 1, U'ź', kForeign,
                    QStringLiteral("ź is not in the standard character set: it cannot be sent unless you switch to "
                                   "Unicode, or replace it with z") } } },
        { "Unicode marks nothing", QStringLiteral("“{€}” 😀"), SmsEncoding::Unicode, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<SmsMark> marks = qm::smsMarks(c.box, c.encoding);
        EXPECT_EQ(marks, c.marks) << show(marks);
    }
}

TEST(SmsCostLineTest, SaysWhatTheTextCostsAndWhichCharactersNeedUnicode)
{
    struct Case
    {
        const char* name;
        QString box;
        SmsEncoding encoding;
        int recipients;
        QString line;
    };
    QString tenForeign;
    for (char16_t c = 0x4E00; c < 0x4E0A; ++c)
        tenForeign += QChar(c);
    const Case cases[] = {
        { "empty", QString(), SmsEncoding::Standard, 120, QString() },
        { "standard", QStringLiteral("Hello"), SmsEncoding::Standard, 120,
            QStringLiteral("1 SMS per recipient × 120 recipients = 120 SMS") },
        { "extension characters push it to two parts",
            repeat(QStringLiteral("a"), 150) + repeat(QStringLiteral("{"), 10), SmsEncoding::Standard, 120,
            QStringLiteral("2 SMS per recipient × 120 recipients = 240 SMS") },
        { "80 euros still fit one", repeat(QStringLiteral("€"), 80), SmsEncoding::Standard, 1,
            QStringLiteral("1 SMS per recipient × 1 recipient = 1 SMS") },
        { "81 euros take two", repeat(QStringLiteral("€"), 81), SmsEncoding::Standard, 1,
            QStringLiteral("2 SMS per recipient × 1 recipient = 2 SMS") },
        { "no recipients yet", repeat(QStringLiteral("a"), 161), SmsEncoding::Standard, 0,
            QStringLiteral("2 SMS per recipient") },
        { "not in the standard set: which ones", QStringLiteral("“Hi” 😀 “again”"), SmsEncoding::Standard, 3,
            QStringLiteral("1 SMS per recipient × 3 recipients = 3 SMS. Needs Unicode: “ ” 😀") },
        { "invisible ones by code point", QStringLiteral("a\u2009b"), SmsEncoding::Standard, 2,
            QStringLiteral("1 SMS per recipient × 2 recipients = 2 SMS. Needs Unicode: U+2009") },
        { "at most eight named", tenForeign, SmsEncoding::Standard, 2,
            QStringLiteral(
                "1 SMS per recipient × 2 recipients = 2 SMS. Needs Unicode: 一 丁 丂 七 丄 丅 丆 万 and 2 more") },
        { "Unicode needs nothing more", QStringLiteral("“Hi” 😀"), SmsEncoding::Unicode, 3,
            QStringLiteral("1 SMS per recipient × 3 recipients = 3 SMS") },
        { "71 Unicode units take two", repeat(QStringLiteral("ж"), 71), SmsEncoding::Unicode, 10,
            QStringLiteral("2 SMS per recipient × 10 recipients = 20 SMS") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The parts are the counters' own: the cost line adds nothing to the counting.
        const qm::SmsComposition composition = qm::composeSmsText(c.box, c.encoding);
        EXPECT_EQ(qm::smsCostLine(c.box, c.encoding, composition.totalSms, c.recipients), c.line);
    }
}

TEST(MessageCostTest, CountsNumbersAndAsksOnlyAboveTheLimit)
{
    EXPECT_EQ(qm::countNumbers(QString()), 0);
    EXPECT_EQ(qm::countNumbers(QStringLiteral("+61400111222")), 1);
    EXPECT_EQ(qm::countNumbers(QStringLiteral("+61400111222,+61400111223, +61400111224")), 3);

    EXPECT_FALSE(qm::largeSendQuestion({ 2, 50 }, 100));
    EXPECT_FALSE(qm::largeSendQuestion({ 1, 100 }, 100));
    EXPECT_EQ(qm::largeSendQuestion({ 2, 120 }, 100),
        QStringLiteral("This send takes 2 SMS per recipient × 120 recipients = 240 SMS, more than the 100 set on "
                       "the Settings tab.\r\n\r\nSend it?"));
    EXPECT_EQ(qm::largeSendQuestion({ 1, 150, QStringLiteral("message"), QStringLiteral("messages") }, 100),
        QStringLiteral("This send takes 1 message per recipient × 150 recipients = 150 messages, more than the 100 "
                       "set on the Settings tab.\r\n\r\nSend it?"));
    // One recipient, one part: the singular throughout.
    EXPECT_EQ(qm::largeSendQuestion({ 3, 1 }, 1),
        QStringLiteral("This send takes 3 SMS per recipient × 1 recipient = 3 SMS, more than the 1 set on the "
                       "Settings tab.\r\n\r\nSend it?"));
}

TEST(PlainCharactersTest, ReplacesTypographicAndSpecialCharactersByPlainOnes)
{
    struct Case
    {
        const char* name;
        QString input;
        QString output;
    };
    const Case cases[] = {
        { "quotes, dashes and the ellipsis", QStringLiteral("“Hello,” she said – ‘it’s late…’ — «ok» „ja“ ‚so‘"),
            QStringLiteral("\"Hello,\" she said - 'it's late...' - \"ok\" \"ja\" 'so'") },
        { "special spaces", QStringLiteral("a\u00A0b\u2009c\u202Fd\u2003e\u3000f"), QStringLiteral("a b c d e f") },
        { "invisible characters go", QStringLiteral("zero\u200Bwidth\u00ADsoft\uFEFF"),
            QStringLiteral("zerowidthsoft") },
        { "letters with diacritics the set lacks", QStringLiteral("Łódź Dvořák Ştefan Ærø"),
            QStringLiteral("Lódz Dvorák Stefan Ærø") },
        { "a diacritic the set has stays on", QStringLiteral("ǘ"), QStringLiteral("ü") },
        { "ligatures", QStringLiteral("ﬁne ĳs"), QStringLiteral("fine ijs") },
        { "the minus sign and the non-breaking hyphen", QStringLiteral("−5 e‑mail"), QStringLiteral("-5 e-mail") },
        { "the standard set stays as it is", QStringLiteral("Grüße € {x} ~ ñ"), QStringLiteral("Grüße € {x} ~ ñ") },
        { "what has no plain equivalent stays", QStringLiteral("你好 😀 Жж"), QStringLiteral("你好 😀 Жж") },
        { "line breaks stay", QStringLiteral("a…\nb"), QStringLiteral("a...\nb") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qm::PlainCharacters plain = qm::plainCharacters(c.input);
        EXPECT_EQ(plain.text, c.output);
        EXPECT_EQ(plain.changes.isEmpty(), c.input == c.output);
        // The edits, made on the input from the last one back, give the output.
        QString edited = c.input;
        for (auto e = plain.edits.crbegin(); e != plain.edits.crend(); ++e)
            edited.replace(e->position, e->length, e->replacement);
        EXPECT_EQ(edited, c.output);
    }
}

TEST(PlainCharactersTest, ThePreviewCountsEachReplacement)
{
    const qm::PlainCharacters plain = qm::plainCharacters(QStringLiteral("“a” “b”… x\u200By"));
    ASSERT_EQ(plain.changes.size(), 4);
    EXPECT_EQ(plain.changes[0].from, U'“');
    EXPECT_EQ(plain.changes[0].count, 2);
    EXPECT_EQ(qm::plainCharactersPreview(plain),
        QStringLiteral("Use plain characters? These characters will be replaced:\r\n\r\n"
                       "“  →  \"   (2×)\r\n"
                       "”  →  \"   (2×)\r\n"
                       "…  →  ...   (1×)\r\n"
                       "U+200B  →  nothing   (1×)\r\n\r\n"
                       "Ctrl+Z takes the change back."));
}

TEST(FitToRoomTest, NeverSplitsASurrogatePair)
{
    struct Case
    {
        const char* name;
        QString text;
        int room;
        QString fitted;
    };
    const Case cases[] = {
        { "fits", QStringLiteral("abc"), 5, QStringLiteral("abc") },
        { "cut", QStringLiteral("abcdef"), 3, QStringLiteral("abc") },
        { "no room", QStringLiteral("abc"), 0, QString() },
        { "less than none", QStringLiteral("abc"), -2, QString() },
        { "an emoji that does not fit is left out", QStringLiteral("😀"), 1, QString() },
        { "the cut falls inside the emoji", QStringLiteral("a😀"), 2, QStringLiteral("a") },
        { "the emoji fits whole", QStringLiteral("a😀b"), 3, QStringLiteral("a😀") },
        { "two emoji, room for one and a half", QStringLiteral("😀😀"), 3, QStringLiteral("😀") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qm::fitToRoom(c.text, c.room), c.fitted);
    }
}

} // namespace
