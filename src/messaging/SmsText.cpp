/*
 * Turns the text of the message box into what is sent, together with the counts and notices shown
 * beside it. composeSmsText brings the line breaks to one form, then takes one of two paths that
 * fill the same SmsComposition. The standard path cuts an overlong text and refuses a character
 * without a byte, while the Unicode path drops an overlong text whole. switchSmsCharacterSet
 * checks the length but counts nothing for display, so composeSmsText has to run after it.
 */
#include "messaging/SmsText.h"

#include "base/CodePage.h"
#include "messaging/MessagingText.h"

namespace qm {

namespace {

const QString kUnicodePrefix = QStringLiteral("%%UNICODE%%");
constexpr char kEuroByte = char(0xA4); // ISO 8859-15

bool isExtensionByte(char byte)
{
    switch (byte) {
    case '\f':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '{':
    case '|':
    case '}':
    case '~':
    case kEuroByte:
        return true;
    default:
        return false;
    }
}

// The box with each line break as one line feed, whatever the editor gave.
QString boxLines(const QString& box)
{
    QString lines = box;
    // The pair goes first: with the lone "\r" replaced first, "\r\n" would end up as two line
    // feeds.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

void composeStandard(const QString& lines, SmsComposition& result)
{
    const SmsLimits limits = smsLimits(SmsEncoding::Standard);
    QString text = lines;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    // One byte per character, a character without a byte included ('?'),
    // so a cut at byte i is a cut at character i and keeps what was typed.
    QByteArray bytes = qm::codepage::encode(text);
    int counted = countStandardBytes(bytes);
    if (counted > limits.maxLength) {
        // A byte counts at least one, so nothing past byte 760 can fit. The loop then drops bytes
        // until the doubled ones fit too: 760 bytes of "[" count 1520 and shrink to 380.
        bytes.truncate(limits.maxLength);
        counted = countStandardBytes(bytes);
        while (counted > limits.maxLength) {
            bytes.chop(1);
            counted = countStandardBytes(bytes);
        }
        // Half a line break cannot stand in the box, nor half a surrogate pair.
        if (bytes.endsWith('\r')) {
            bytes.chop(1);
            // Neither "\r" nor the byte of a surrogate half is an extension byte, so dropping it
            // lowers the count by exactly one.
            --counted;
        } else if (text.at(bytes.size() - 1).isHighSurrogate()) {
            bytes.chop(1);
            --counted;
        }
        text.truncate(bytes.size());
        result.box = text;
        result.box.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        result.boxChanged = true;
    }

    // Looks at the text after the cut, so a character that was cut away cannot cause a refusal.
    result.unencodable = qm::codepage::firstUnencodableCodePoint(text);
    if (result.unencodable == 0)
        result.text = text;
    else
        result.refusal = MessagingText::kNotInStandardSet.arg(qm::codepage::characterName(result.unencodable));
    result.totalSms = smsTotal(counted, SmsEncoding::Standard);
    result.charactersRemaining = limits.maxLength - counted;
}

void composeUnicode(const QString& lines, SmsComposition& result)
{
    const SmsLimits limits = smsLimits(SmsEncoding::Unicode);
    QString text = lines;
    // One unit replaces one unit, so a line break costs one here and two in the standard set.
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    if (text.size() > limits.maxLength) {
        result.notice = MessagingText::kUnicodeTooLong;
        result.box.clear();
        result.boxChanged = true;
        // The lines below then see an empty text: nothing to send, one SMS and all 335 characters
        // remaining.
        text.clear();
    }
    const int length = int(text.size());
    result.text = encodeUnicodeSms(text);
    result.totalSms = smsTotal(length, SmsEncoding::Unicode);
    result.charactersRemaining = limits.maxLength - length;
}

} // namespace

int countStandardBytes(const QByteArray& bytes)
{
    int counted = int(bytes.size());
    for (char byte : bytes) {
        if (isExtensionByte(byte))
            ++counted;
    }
    return counted;
}

bool countsTwiceInStandardSet(char32_t ch)
{
    const int byte = qm::codepage::byteFor(ch);
    return byte >= 0 && isExtensionByte(char(byte));
}

int smsTotal(int counted, SmsEncoding encoding)
{
    const SmsLimits limits = smsLimits(encoding);
    if (counted <= limits.singleLength)
        return 1;
    // Rounds up to whole parts: 161 gives (161 + 151) / 152 = 2, and 305 gives 3.
    return (counted + limits.partLength - 1) / limits.partLength;
}

QString encodeUnicodeSms(const QString& text)
{
    if (text.isEmpty())
        return {};
    // Not passed through any formatter: the doubled percent signs are sent as they stand.
    QString encoded = kUnicodePrefix;
    encoded.reserve(kUnicodePrefix.size() + 4 * text.size());
    // Four digits per UTF-16 unit: "A" becomes 0041, and a surrogate pair becomes two groups.
    for (QChar unit : text)
        encoded += QStringLiteral("%1").arg(unit.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return encoded;
}

SmsComposition composeSmsText(const QString& box, SmsEncoding encoding)
{
    SmsComposition result;
    result.box = box;
    const QString lines = boxLines(box);
    if (encoding == SmsEncoding::Standard)
        composeStandard(lines, result);
    else
        composeUnicode(lines, result);
    return result;
}

// Extension characters count once here, so a text that passes may still be cut by composeSmsText:
// 760 characters with one "[" count 761 there.
SmsCharsetSwitch switchSmsCharacterSet(const QString& box, SmsEncoding encoding)
{
    SmsCharsetSwitch result;
    result.inputLimit = smsInputLimit(encoding);
    // The box counts a line break as one character.
    if (boxLines(box).size() > result.inputLimit) {
        result.clearBox = true;
        result.notice = MessagingText::kTooMuchText;
    }
    return result;
}

} // namespace qm
