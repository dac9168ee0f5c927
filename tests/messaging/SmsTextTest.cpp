/*
 * Checks how the text typed into a message box becomes the text that is sent, how many SMS it
 * takes and how many characters remain. The table tests send each box through one shared check for
 * a given encoding. The standard set counts bytes against 760 and cuts an overlong box back, while
 * Unicode counts UTF-16 units against 335 and empties the box instead. The other tests cover
 * refused characters, the switch between the sets, and the two counting functions called directly.
 */
#include "messaging/SmsText.h"

#include "messaging/MessagingText.h"

#include <gtest/gtest.h>

namespace {

QString repeat(const char* piece, int times)
{
    // The piece is decoded before it is repeated, so the length of the result is in UTF-16 units:
    // an emoji repeated 168 times has size 336.
    return QString::fromUtf8(piece).repeated(times);
}

// One row of a table: a box and the composition expected from it. The encoding is passed to check
// and not stored here, so the same type serves both sets.
struct ComposeCase
{
    const char* name;
    QString box;
    int totalSms;
    int remaining;
    QString text; // what is sent
    // Told apart by isNull and not by isEmpty, so a case that expects an emptied box would need an
    // empty string that is not null.
    QString boxAfter; // null: the box is left alone
};

void check(const ComposeCase& c, qm::SmsEncoding encoding)
{
    // The checks below go on after a failure, so the trace is needed to tell which row of the
    // table a failed line belongs to.
    SCOPED_TRACE(c.name);
    const qm::SmsComposition result = qm::composeSmsText(c.box, encoding);
    EXPECT_EQ(result.totalSms, c.totalSms);
    EXPECT_EQ(result.charactersRemaining, c.remaining);
    EXPECT_EQ(result.text, c.text);
    // A null boxAfter stands for two expectations: the changed flag is false and the box comes
    // back exactly as given.
    EXPECT_EQ(result.boxChanged, !c.boxAfter.isNull());
    EXPECT_EQ(result.box, c.boxAfter.isNull() ? c.box : c.boxAfter);
}

// One SMS holds 160 bytes, but once a text is split each part holds 152. So 161 takes 2, 304 = 2 x
// 152 still takes 2, 305 takes 3, and 760 = 5 x 152 is the limit. What remains is counted from
// 760, not from the end of the current SMS: 160 letters leave 600.
TEST(ComposeSmsTextTest, StandardSetCountsAndCutsBack)
{
    // An extension character costs two bytes, so 150 letters and 10 braces make 170 bytes, 2 SMS
    // and 590 left. A cut removes whole characters: 758 letters and two tildes come to 762, and
    // dropping one tilde gives exactly 760. A line break costs two bytes as CR LF in the text but
    // stays a single LF in the box, which is why text and boxAfter differ in the last row.
    const ComposeCase cases[] = {
        { "empty", QString(), 1, 760, QString(), QString() },
        { "160", repeat("a", 160), 1, 600, repeat("a", 160), QString() },
        { "161", repeat("a", 161), 2, 599, repeat("a", 161), QString() },
        { "304", repeat("a", 304), 2, 456, repeat("a", 304), QString() },
        { "305", repeat("a", 305), 3, 455, repeat("a", 305), QString() },
        { "760", repeat("a", 760), 5, 0, repeat("a", 760), QString() },
        { "150 letters and 10 braces", repeat("a", 150) + repeat("{", 10), 2, 590, repeat("a", 150) + repeat("{", 10),
            QString() },
        { "every extension character counts twice", QStringLiteral("\f[\\]^{|}~€"), 1, 740,
            QStringLiteral("\f[\\]^{|}~€"), QString() },
        { "other Latin-9 letters count once", QStringLiteral("ŠšŽžŒœŸÿ"), 1, 752, QStringLiteral("ŠšŽžŒœŸÿ"),
            QString() },
        { "line breaks are sent as CR LF", QStringLiteral("a\nb"), 1, 756, QStringLiteral("a\r\nb"), QString() },
        { "760 ending in two tildes loses the last", repeat("a", 758) + QStringLiteral("~~"), 5, 0,
            repeat("a", 758) + QStringLiteral("~"), repeat("a", 758) + QStringLiteral("~") },
        { "a pasted 761 is cut to 760", repeat("a", 761), 5, 0, repeat("a", 760), repeat("a", 760) },
        { "381 braces are cut to 380", repeat("{", 381), 5, 0, repeat("{", 380), repeat("{", 380) },
        { "a cut through a line break drops all of it", repeat("a", 759) + QStringLiteral("\nb"), 5, 1,
            repeat("a", 759), repeat("a", 759) },
        { "a cut after a line break keeps it", repeat("a", 757) + QStringLiteral("\nbc"), 5, 0,
            repeat("a", 757) + QStringLiteral("\r\nb"), repeat("a", 757) + QStringLiteral("\nb") },
    };
    for (const ComposeCase& c : cases)
        check(c, qm::SmsEncoding::Standard);
}

// A character outside the code page stops the message with an empty text and a refusal, but leaves
// the box for the user to correct.
TEST(ComposeSmsTextTest, StandardSetRefusesWhatTheCodePageCannotHold)
{
    // The Chinese characters fail, and so does the currency sign, whose place in ISO 8859-15 is
    // taken by the euro sign. Only the first one in the box is reported.
    const qm::SmsComposition result = qm::composeSmsText(QStringLiteral("Hi 你好 ¤"), qm::SmsEncoding::Standard);
    EXPECT_TRUE(result.text.isEmpty());
    EXPECT_EQ(result.unencodable, U'\x4F60');
    EXPECT_EQ(result.refusal,
        QStringLiteral("The character 你 (U+4F60) cannot be sent in the standard character set. Select Unicode "
                       "(Languages support) to send it, or remove it from the message."));
    EXPECT_TRUE(result.notice.isEmpty());
    EXPECT_FALSE(result.boxChanged);
    // Counted one byte each, as they would be sent.
    EXPECT_EQ(result.charactersRemaining, 760 - 7);

    // A cut keeps the characters the user typed.
    const QString box = repeat("a", 759) + QStringLiteral("你你");
    // 759 letters and two characters of one byte each come to 761, so the cut takes the last one.
    // The one that stays is still refused: cutting and refusing happen in the same call.
    const qm::SmsComposition cut = qm::composeSmsText(box, qm::SmsEncoding::Standard);
    EXPECT_TRUE(cut.boxChanged);
    EXPECT_EQ(cut.box, repeat("a", 759) + QStringLiteral("你"));
    EXPECT_EQ(cut.unencodable, U'\x4F60');
}

// An emoji is one character of two code units: named whole, never cut in half.
TEST(ComposeSmsTextTest, StandardSetNamesAnEmojiWholeAndNeverCutsItInHalf)
{
    // The code point lies above U+FFFF, so it has to be put together from both surrogates; one
    // code unit alone would be reported as U+D83D.
    const qm::SmsComposition result = qm::composeSmsText(QStringLiteral("Hi 😀"), qm::SmsEncoding::Standard);
    EXPECT_EQ(result.unencodable, U'\x1F600');
    EXPECT_TRUE(result.refusal.startsWith(QStringLiteral("The character 😀 (U+1F600) cannot be sent")))
        << result.refusal.toStdString();

    // The cut at 760 would fall between the two halves: the whole emoji goes.
    const qm::SmsComposition cut
        = qm::composeSmsText(repeat("a", 759) + QStringLiteral("😀"), qm::SmsEncoding::Standard);
    EXPECT_TRUE(cut.boxChanged);
    EXPECT_EQ(cut.box, repeat("a", 759));
    // The emoji counts as two, one for each code unit, so 759 + 2 = 761 is over the limit. Without
    // it one byte is left unused.
    EXPECT_EQ(cut.charactersRemaining, 1);
}

// One SMS holds 70 units and each part of a split text 67: 71 takes 2, 134 = 2 x 67 still takes 2,
// 135 takes 3, and 335 = 5 x 67 is the limit.
TEST(ComposeSmsTextTest, UnicodeCountsCodeUnitsAndEncodesThemInHex)
{
    const QString hex70 = QStringLiteral("%%UNICODE%%") + repeat("0061", 70);
    // Each unit becomes four hex digits behind the marker, and the marker itself is not counted:
    // Hi leaves 335 - 2 = 333. Unlike in the standard set, a line break is a single 000D, whether
    // the box holds LF or CR LF.
    const ComposeCase cases[] = {
        { "empty", QString(), 1, 335, QString(), QString() },
        { "Hi", QStringLiteral("Hi"), 1, 333, QStringLiteral("%%UNICODE%%00480069"), QString() },
        { "70", repeat("a", 70), 1, 265, hex70, QString() },
        { "71", repeat("a", 71), 2, 264, QStringLiteral("%%UNICODE%%") + repeat("0061", 71), QString() },
        { "134", repeat("a", 134), 2, 201, QStringLiteral("%%UNICODE%%") + repeat("0061", 134), QString() },
        { "135", repeat("a", 135), 3, 200, QStringLiteral("%%UNICODE%%") + repeat("0061", 135), QString() },
        { "335", repeat("a", 335), 5, 0, QStringLiteral("%%UNICODE%%") + repeat("0061", 335), QString() },
        { "a line break is one carriage return", QStringLiteral("a\nb"), 1, 332,
            QStringLiteral("%%UNICODE%%0061000D0062"), QString() },
        { "CR LF from elsewhere is one unit too", QStringLiteral("a\r\nb"), 1, 332,
            QStringLiteral("%%UNICODE%%0061000D0062"), QString() },
        { "upper-case hex, four digits", QStringLiteral("ÿ€你"), 1, 332, QStringLiteral("%%UNICODE%%00FF20AC4F60"),
            QString() },
        { "a surrogate pair is two units", QStringLiteral("😀"), 1, 333, QStringLiteral("%%UNICODE%%D83DDE00"),
            QString() },
        { "percent signs in the text are hex too", QStringLiteral("%s"), 1, 333, QStringLiteral("%%UNICODE%%00250073"),
            QString() },
    };
    for (const ComposeCase& c : cases)
        check(c, qm::SmsEncoding::Unicode);
}

TEST(ComposeSmsTextTest, UnicodeOverTheLimitEmptiesTheBoxWithTheMessage)
{
    // Both boxes hold 336 units, one too many: 336 letters, or 168 emoji of two units each. The
    // counts afterwards are those of an empty box, not of the text that was turned down.
    for (const QString& box : { repeat("a", 336), repeat("😀", 168) }) {
        const qm::SmsComposition result = qm::composeSmsText(box, qm::SmsEncoding::Unicode);
        EXPECT_EQ(result.notice, QStringLiteral("Unicode text is too long for message, we can not send this!"));
        EXPECT_TRUE(result.boxChanged);
        EXPECT_TRUE(result.box.isEmpty());
        EXPECT_TRUE(result.text.isEmpty());
        EXPECT_EQ(result.totalSms, 1);
        EXPECT_EQ(result.charactersRemaining, 335);
    }
    // 167 emoji are 334 units and pass, so the limit applies to units and not to characters.
    EXPECT_TRUE(qm::composeSmsText(repeat("😀", 167), qm::SmsEncoding::Unicode).notice.isEmpty());
}

// The switch does not shorten a text: the box is either kept or cleared whole. So 761 letters are
// cleared here, whereas composing them in the standard set cuts them to 760.
TEST(SwitchSmsCharacterSetTest, ClearsOnlyWhatExceedsTheNewLimit)
{
    struct Case
    {
        const char* name;
        QString box;
        qm::SmsEncoding to;
        bool clear;
    };
    // 333 letters, CR LF and b are 336 code units in the box, but the line break counts once, so
    // the text is exactly 335 long and stays.
    const Case cases[] = {
        { "400 to Unicode", repeat("a", 400), qm::SmsEncoding::Unicode, true },
        { "400 to standard", repeat("a", 400), qm::SmsEncoding::Standard, false },
        { "335 to Unicode", repeat("a", 335), qm::SmsEncoding::Unicode, false },
        { "336 to Unicode", repeat("a", 336), qm::SmsEncoding::Unicode, true },
        { "a line break is one character", repeat("a", 333) + QStringLiteral("\r\n") + QStringLiteral("b"),
            qm::SmsEncoding::Unicode, false },
        { "761 to standard", repeat("a", 761), qm::SmsEncoding::Standard, true },
        { "short text", QStringLiteral("Hi"), qm::SmsEncoding::Unicode, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qm::SmsCharsetSwitch result = qm::switchSmsCharacterSet(c.box, c.to);
        EXPECT_EQ(result.inputLimit, c.to == qm::SmsEncoding::Standard ? 760 : 335);
        EXPECT_EQ(result.clearBox, c.clear);
        // QString equality treats null and empty alike, so either passes when nothing is cleared.
        EXPECT_EQ(result.notice,
            c.clear ? QStringLiteral("You have entered too much text for messaging. Clearing text to send")
                    : QString());
    }
}

TEST(SmsCountTest, ExtensionBytesOfTheCodePage)
{
    EXPECT_EQ(qm::countStandardBytes(QByteArray("\xA4")), 2); // euro sign in ISO 8859-15
    // 0xA6 and 0xFF are letters of the code page, and CR and LF count one each, so nothing is
    // doubled here. The form feed below is an extension character and counts twice.
    EXPECT_EQ(qm::countStandardBytes(QByteArray("\xA6\xFF\x0D\x0A")), 4);
    EXPECT_EQ(qm::countStandardBytes(QByteArray("\x0C")), 2);
    EXPECT_EQ(qm::smsTotal(152 * 5, qm::SmsEncoding::Standard), 5);
    // 336 units need a sixth part, so this function does not cap its result at the five that
    // composing allows.
    EXPECT_EQ(qm::smsTotal(67 * 5 + 1, qm::SmsEncoding::Unicode), 6);
}

} // namespace
