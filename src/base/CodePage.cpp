#include "base/CodePage.h"

namespace qm::codepage {

namespace {

// The eight places where Latin-9 differs from Latin-1.
struct Difference
{
    unsigned char byte;
    char16_t unicode;
    char16_t latin1;
};

constexpr Difference kDifferences[] = {
    { 0xA4, 0x20AC, 0x00A4 }, // euro sign
    { 0xA6, 0x0160, 0x00A6 }, // S caron
    { 0xA8, 0x0161, 0x00A8 }, // s caron
    { 0xB4, 0x017D, 0x00B4 }, // Z caron
    { 0xB8, 0x017E, 0x00B8 }, // z caron
    { 0xBC, 0x0152, 0x00BC }, // OE
    { 0xBD, 0x0153, 0x00BD }, // oe
    { 0xBE, 0x0178, 0x00BE }, // Y diaeresis
};

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0xA4 && byte <= 0xBE) {
        for (const Difference& d : kDifferences) {
            if (d.byte == byte)
                return d.unicode;
        }
    }
    return byte;
}

// Returns -1 when the character has no byte.
int toByte(char16_t ch)
{
    if (ch < 0xA4 || (ch > 0xBE && ch < 0x100))
        return ch;
    for (const Difference& d : kDifferences) {
        if (d.unicode == ch)
            return d.byte;
        if (d.latin1 == ch)
            return -1;
    }
    return ch < 0x100 ? ch : -1;
}

} // namespace

bool canEncode(const QString& text)
{
    return firstUnencodable(text).isNull();
}

QChar firstUnencodable(const QString& text)
{
    for (QChar ch : text) {
        if (toByte(ch.unicode()) < 0)
            return ch;
    }
    return {};
}

char32_t firstUnencodableCodePoint(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (toByte(ch.unicode()) >= 0)
            continue;
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            return QChar::surrogateToUcs4(ch, text.at(i + 1));
        return ch.unicode();
    }
    return 0;
}

int byteFor(char32_t ch)
{
    return ch < 0x10000 ? toByte(char16_t(ch)) : -1;
}

bool isVisibleCharacter(char32_t ch)
{
    if (QChar::isSurrogate(ch) || !QChar::isPrint(ch))
        return false;
    switch (QChar::category(ch)) {
    case QChar::Separator_Space:
        return ch == U' ';
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
        return false;
    default:
        return true;
    }
}

QString characterName(char32_t ch)
{
    const QString codePoint = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    if (!isVisibleCharacter(ch))
        return codePoint;
    return QString::fromUcs4(&ch, 1) + QStringLiteral(" (") + codePoint + QLatin1Char(')');
}

QByteArray encode(const QString& text, bool* ok)
{
    // Most texts are ASCII, where the code page and Latin-1 agree and Qt
    // converts in bulk.
    char16_t all = 0;
    for (const QChar ch : text)
        all |= ch.unicode();
    if (all < 0x80) {
        if (ok)
            *ok = true;
        return text.toLatin1();
    }
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bool allEncoded = true;
    char* out = bytes.data();
    for (QChar ch : text) {
        const int byte = toByte(ch.unicode());
        if (byte < 0) {
            allEncoded = false;
            *out++ = '?';
        } else {
            *out++ = static_cast<char>(byte);
        }
    }
    if (ok)
        *ok = allEncoded;
    return bytes;
}

QString decode(const char* bytes, qsizetype length)
{
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return text;
}

void decodeInto(QString& text, const char* bytes, qsizetype length)
{
    text.resize(length);
    QChar* out = text.data();
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
}

QString decode(const QByteArray& bytes)
{
    return decode(bytes.constData(), bytes.size());
}

} // namespace qm::codepage
