#include "messaging/SmsCharacters.h"

#include "base/CodePage.h"
#include "messaging/MessagingText.h"

#include <QHash>

namespace qm {

namespace {

// Typographic signs and special spaces with the plain sign they stand for.
struct Plain
{
    char32_t from;
    const char* to;
};

constexpr Plain kPlainSigns[] = {
    { 0x2018, "'" }, // left single quotation mark
    { 0x2019, "'" }, // right single quotation mark, apostrophe
    { 0x201A, "'" }, // single low-9 quotation mark
    { 0x201B, "'" }, // single high-reversed-9 quotation mark
    { 0x2032, "'" }, // prime
    { 0x2039, "'" }, // single left-pointing angle quotation mark
    { 0x203A, "'" }, // single right-pointing angle quotation mark
    { 0x201C, "\"" }, // left double quotation mark
    { 0x201D, "\"" }, // right double quotation mark
    { 0x201E, "\"" }, // double low-9 quotation mark
    { 0x201F, "\"" }, // double high-reversed-9 quotation mark
    { 0x2033, "\"" }, // double prime
    { 0x00AB, "\"" }, // left-pointing double angle quotation mark
    { 0x00BB, "\"" }, // right-pointing double angle quotation mark
    { 0x2010, "-" }, // hyphen
    { 0x2011, "-" }, // non-breaking hyphen
    { 0x2012, "-" }, // figure dash
    { 0x2013, "-" }, // en dash
    { 0x2014, "-" }, // em dash
    { 0x2015, "-" }, // horizontal bar
    { 0x2212, "-" }, // minus sign
    { 0x2026, "..." }, // horizontal ellipsis
    { 0x00A0, " " }, // no-break space
    { 0x2000, " " }, // en quad
    { 0x2001, " " }, // em quad
    { 0x2002, " " }, // en space
    { 0x2003, " " }, // em space
    { 0x2004, " " }, // three-per-em space
    { 0x2005, " " }, // four-per-em space
    { 0x2006, " " }, // six-per-em space
    { 0x2007, " " }, // figure space
    { 0x2008, " " }, // punctuation space
    { 0x2009, " " }, // thin space
    { 0x200A, " " }, // hair space
    { 0x202F, " " }, // narrow no-break space
    { 0x205F, " " }, // medium mathematical space
    { 0x3000, " " }, // ideographic space
    { 0x00AD, "" }, // soft hyphen
    { 0x200B, "" }, // zero width space
    { 0x2060, "" }, // word joiner
    { 0xFEFF, "" }, // zero width no-break space
};

// Letters that have no decomposition but a plain letter all the same.
constexpr Plain kPlainLetters[] = {
    { 0x0141, "L" }, // L with stroke
    { 0x0142, "l" }, { 0x0110, "D" }, // D with stroke
    { 0x0111, "d" }, { 0x0126, "H" }, // H with stroke
    { 0x0127, "h" }, { 0x0166, "T" }, // T with stroke
    { 0x0167, "t" }, { 0x0131, "i" }, // dotless i
    { 0x0138, "k" }, // kra
    { 0x0192, "f" }, // f with hook
    { 0x017F, "s" }, // long s
};

const QHash<char32_t, QString>& plainTable()
{
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> t;
        for (const Plain& p : kPlainSigns)
            t.insert(p.from, QString::fromLatin1(p.to));
        for (const Plain& p : kPlainLetters)
            t.insert(p.from, QString::fromLatin1(p.to));
        return t;
    }();
    return table;
}

// The letter with the marks the standard set cannot hold taken off, last
// first, so that "ǘ" keeps its diaeresis and becomes "ü".
std::optional<QString> withoutForeignMarks(char32_t ch)
{
    QString decomposed = QString::fromUcs4(&ch, 1).normalized(QString::NormalizationForm_KD);
    while (!decomposed.isEmpty()) {
        const QString composed = decomposed.normalized(QString::NormalizationForm_C);
        if (qm::codepage::canEncode(composed)) {
            bool hasLetter = false;
            for (QChar c : composed)
                hasLetter = hasLetter || c.isLetter();
            if (hasLetter)
                return composed;
            return std::nullopt;
        }
        if (!decomposed.back().isMark())
            return std::nullopt;
        decomposed.chop(1);
    }
    return std::nullopt;
}

// The character at i of text as a whole code point and its length in units.
char32_t codePointAt(const QString& text, qsizetype i, int& length)
{
    const QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(ch, text.at(i + 1));
    }
    length = 1;
    return ch.unicode();
}

bool inStandardSet(char32_t ch)
{
    return qm::codepage::byteFor(ch) >= 0;
}

QString notInSetTip(char32_t ch)
{
    const QString name = shownCharacter(ch);
    const std::optional<QString> plain = plainEquivalent(ch);
    if (!plain)
        return MessagingText::kNotInSet.arg(name);
    if (plain->isEmpty())
        return MessagingText::kNotInSetRemove.arg(name);
    if (*plain == QLatin1String(" "))
        return MessagingText::kNotInSetReplace.arg(name, MessagingText::kPlainSpace);
    return MessagingText::kNotInSetReplace.arg(name, *plain);
}

} // namespace

QString shownCharacter(char32_t ch)
{
    if (qm::codepage::isVisibleCharacter(ch))
        return QString::fromUcs4(&ch, 1);
    return QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
}

QList<SmsMark> smsMarks(const QString& box, SmsEncoding encoding)
{
    QList<SmsMark> marks;
    if (encoding != SmsEncoding::Standard)
        return marks;
    for (qsizetype i = 0; i < box.size();) {
        int length = 1;
        const char32_t ch = codePointAt(box, i, length);
        if (!inStandardSet(ch))
            marks.append({ int(i), length, ch, SmsMarkKind::NotInStandardSet, notInSetTip(ch) });
        else if (countsTwiceInStandardSet(ch))
            marks.append({ int(i), length, ch, SmsMarkKind::CountsDouble,
                MessagingText::kCountsDouble.arg(shownCharacter(ch)) });
        i += length;
    }
    return marks;
}

QList<char32_t> charactersNeedingUnicode(const QString& box)
{
    QList<char32_t> found;
    for (qsizetype i = 0; i < box.size();) {
        int length = 1;
        const char32_t ch = codePointAt(box, i, length);
        if (!inStandardSet(ch) && !found.contains(ch))
            found.append(ch);
        i += length;
    }
    return found;
}

std::optional<QString> plainEquivalent(char32_t ch)
{
    const auto known = plainTable().constFind(ch);
    if (known != plainTable().constEnd())
        return *known;
    if (inStandardSet(ch) || !QChar::isLetter(ch))
        return std::nullopt;
    return withoutForeignMarks(ch);
}

PlainCharacters plainCharacters(const QString& box)
{
    PlainCharacters plain;
    plain.text.reserve(box.size());
    for (qsizetype i = 0; i < box.size();) {
        int length = 1;
        const char32_t ch = codePointAt(box, i, length);
        const std::optional<QString> replacement = plainEquivalent(ch);
        if (!replacement) {
            plain.text += QStringView(box).mid(i, length);
            i += length;
            continue;
        }
        plain.text += *replacement;
        plain.edits.append({ int(i), length, *replacement });
        auto change = std::find_if(
            plain.changes.begin(), plain.changes.end(), [ch](const PlainChange& c) { return c.from == ch; });
        if (change == plain.changes.end())
            plain.changes.append({ ch, *replacement, 1 });
        else
            ++change->count;
        i += length;
    }
    return plain;
}

QString plainChangeText(const PlainChange& change)
{
    QString to = change.to;
    if (to.isEmpty())
        to = MessagingText::kPlainNothing;
    else if (to == QLatin1String(" "))
        to = MessagingText::kPlainSpace;
    return MessagingText::kPlainPreviewLine.arg(shownCharacter(change.from), to).arg(change.count);
}

QString plainCharactersPreview(const PlainCharacters& plain)
{
    QStringList lines { MessagingText::kPlainPreviewStart, QString() };
    for (const PlainChange& change : plain.changes)
        lines << plainChangeText(change);
    lines << QString() << MessagingText::kPlainPreviewEnd;
    return lines.join(QStringLiteral("\r\n"));
}

QString fitToRoom(const QString& text, int room)
{
    if (room <= 0)
        return QString();
    if (text.size() <= room)
        return text;
    qsizetype end = room;
    // A cut between the halves of a pair leaves the whole character out.
    if (text.at(end - 1).isHighSurrogate() && text.at(end).isLowSurrogate())
        --end;
    return text.left(end);
}

} // namespace qm
