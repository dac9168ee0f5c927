/*
 * Decodes the bytes of a text into a QString, in a given encoding or a detected one, and maps
 * encodings to and from names. decodeText is the centre: for Automatic it looks for a UTF-16 byte
 * order mark, then tries strict UTF-8, then falls back on Windows-1252, while a fixed encoding
 * goes straight to its decoder. detectEncoding takes the same path and keeps only the encoding, so
 * the two cannot disagree. Latin9 is used only on request, never detected.
 */
#include "import/TextEncoding.h"

#include "base/CodePage.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <array>
#include <optional>

namespace qm::import {

namespace {

// 0x80 to 0x9F of Windows-1252; 0 marks the five bytes it leaves unassigned.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

// The size test has to come first, as first() may not be asked for more bytes than there are.
// Input shorter than the prefix is simply no match.
bool startsWith(QByteArrayView bytes, const char* prefix, qsizetype size)
{
    return bytes.size() >= size && bytes.first(size) == QByteArrayView(prefix, size);
}

// Text that is valid UTF-8, or nothing.
std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xef\xbb\xbf", 3))
        bytes = bytes.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // A single invalid sequence rejects the whole text: 0xE9 before a plain letter, as
    // Windows-1252 writes an accented e, is enough. Pure ASCII and empty input pass.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeUtf16(QByteArrayView bytes)
{
    // Holds when there is no mark, which happens only if the caller asked for UTF-16, since
    // detection requires one. A big-endian mark overrides it.
    QStringDecoder::Encoding order = QStringDecoder::Utf16LE;
    if (startsWith(bytes, "\xfe\xff", 2)) {
        order = QStringDecoder::Utf16BE;
        bytes = bytes.sliced(2);
    } else if (startsWith(bytes, "\xff\xfe", 2)) {
        bytes = bytes.sliced(2);
    }
    QStringDecoder decoder(order, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // A lone last byte is half a character.
    if (bytes.size() % 2 != 0 && !text.endsWith(QChar::ReplacementCharacter))
        text += QChar::ReplacementCharacter;
    return text;
}

// The lenient counterpart of strictUtf8: invalid bytes become replacement characters and the text
// is returned all the same.
QString decodeUtf8(QByteArrayView bytes)
{
    if (startsWith(bytes, "\xef\xbb\xbf", 3))
        bytes = bytes.sliced(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

// Costs a full decode of the input, and a second one when strict UTF-8 fails. The result is never
// Automatic, and empty input counts as UTF-8.
TextEncoding detectEncoding(QByteArrayView bytes)
{
    TextEncoding used = TextEncoding::Automatic;
    (void)decodeText(bytes, TextEncoding::Automatic, &used);
    return used;
}

QString decodeWindows1252(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the size is known beforehand and the loop fills
    // every place left uninitialised here.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        // char may be signed, and 0x80 would then be negative and miss the range test below.
        const auto byte = static_cast<unsigned char>(c);
        // 0x80 takes entry 0 and becomes U+20AC, the euro sign. 0x81 finds a 0 and stays U+0081,
        // and 0xE9 lies outside the table and stays U+00E9.
        const char16_t high = byte >= 0x80 && byte <= 0x9f ? kWindows1252High[byte - 0x80] : 0;
        *out++ = QChar(high ? high : char16_t(byte));
    }
    return text;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding, TextEncoding* used)
{
    if (encoding == TextEncoding::Automatic) {
        // FF and FE never occur in valid UTF-8, so without this test such a text would fall
        // through to Windows-1252 and begin with two stray letters.
        if (startsWith(bytes, "\xff\xfe", 2) || startsWith(bytes, "\xfe\xff", 2)) {
            encoding = TextEncoding::Utf16;
        } else if (std::optional<QString> text = strictUtf8(bytes)) {
            if (used)
                *used = TextEncoding::Utf8;
            // Returned at once, as the check has already decoded the text.
            return *std::move(text);
        } else {
            // A UTF-8 byte order mark before text that is not UTF-8 is read
            // as UTF-8 all the same: the mark says what the writer meant.
            encoding = startsWith(bytes, "\xef\xbb\xbf", 3) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        }
    }
    // Set only after Automatic has been resolved, so the caller learns the encoding really
    // applied. used may be null.
    if (used)
        *used = encoding;
    switch (encoding) {
    case TextEncoding::Utf16:
        return decodeUtf16(bytes);
    case TextEncoding::Windows1252:
        return decodeWindows1252(bytes);
    case TextEncoding::Latin9:
        return qm::codepage::decode(bytes.data(), bytes.size());
    case TextEncoding::Utf8:
    // Automatic was replaced above and does not get here; the label keeps the switch complete.
    case TextEncoding::Automatic:
        break;
    }
    return decodeUtf8(bytes);
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Automatic:
        return QCoreApplication::translate("TextEncoding", "Detect automatically");
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16:
        return QStringLiteral("UTF-16");
    case TextEncoding::Windows1252:
        return QCoreApplication::translate("TextEncoding", "Windows-1252 (Western European)");
    case TextEncoding::Latin9:
        return QStringLiteral("ISO 8859-15 (Latin-9)");
    }
    // Reached only by a value that is none of the enumerators.
    return QString();
}

QStringList encodingNames()
{
    QStringList names;
    // The list is written out by hand, so a new encoding has to be added here as well as in
    // encodingName.
    for (TextEncoding e : { TextEncoding::Automatic, TextEncoding::Utf8, TextEncoding::Utf16, TextEncoding::Windows1252,
             TextEncoding::Latin9 })
        names.append(encodingName(e));
    return names;
}

// Takes the short aliases below, not everything encodingName returns: "ISO 8859-15 (Latin-9)"
// finds no match.
std::optional<TextEncoding> encodingFromName(const QString& name)
{
    // Underscores are dropped, not turned into hyphens: " UTF_8 " becomes "utf8". An alias must
    // therefore be in lower case and free of underscores, or it could never match.
    const QString key = name.trimmed().toLower().remove(u'_');
    struct Alias
    {
        const char* name;
        TextEncoding encoding;
    };
    static const Alias kAliases[] = {
        { "auto", TextEncoding::Automatic },
        { "utf-8", TextEncoding::Utf8 },
        { "utf8", TextEncoding::Utf8 },
        { "utf-16", TextEncoding::Utf16 },
        { "utf16", TextEncoding::Utf16 },
        { "windows-1252", TextEncoding::Windows1252 },
        { "cp1252", TextEncoding::Windows1252 },
        { "iso-8859-15", TextEncoding::Latin9 },
        { "latin-9", TextEncoding::Latin9 },
        { "latin9", TextEncoding::Latin9 },
    };
    for (const Alias& alias : kAliases) {
        if (key == QLatin1String(alias.name))
            return alias.encoding;
    }
    // An unknown or empty name is kept apart from Automatic, which has to be asked for as "auto".
    return std::nullopt;
}

} // namespace qm::import
