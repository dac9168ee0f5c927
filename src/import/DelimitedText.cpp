#include "import/DelimitedText.h"

#include <limits>

namespace qm::delimited {

namespace {

constexpr QChar kQuote = u'"';

// Reads one field at a time. The same rules serve the whole text (where a
// line end ends a record) and one record (where it cannot occur outside
// quotes), so records found in a text split the same way on their own.
class Scanner
{
public:
    enum class Stop { Separator, LineEnd, End };

    Scanner(QStringView text, QStringView separator, bool lineEnds)
        : m_text(text)
        , m_separator(separator)
        , m_lineEnds(lineEnds)
        // The shortcut below reasons about runs of quotes, which a separator
        // with a quote in it would break up.
        , m_useShortcut(!separator.contains(kQuote))
    {
    }

    // Reads the field at pos into *out (when given); returns where it ends,
    // which is at its separator, its line end or the end.
    qsizetype field(qsizetype pos, QString* out)
    {
        if (pos < m_text.size() && m_text[pos] == kQuote) {
            const qsizetype end = quotedField(pos, out);
            if (end >= 0)
                return end;
            if (out)
                out->clear();
        }
        return plainField(pos, out);
    }

    Stop stopAt(qsizetype pos) const
    {
        if (pos >= m_text.size())
            return Stop::End;
        if (isSeparatorAt(pos))
            return Stop::Separator;
        return Stop::LineEnd;
    }

    qsizetype separatorSize() const { return m_separator.size(); }

private:
    bool isSeparatorAt(qsizetype pos) const
    {
        return !m_separator.isEmpty() && m_text.sliced(pos).startsWith(m_separator);
    }

    bool isLineEndAt(qsizetype pos) const
    {
        if (!m_lineEnds || pos >= m_text.size())
            return false;
        return m_text[pos] == u'\n' || (m_text[pos] == u'\r' && pos + 1 < m_text.size() && m_text[pos + 1] == u'\n');
    }

    bool closesAt(qsizetype afterQuote) const
    {
        return afterQuote >= m_text.size() || isSeparatorAt(afterQuote) || isLineEndAt(afterQuote);
    }

    // The end of the quoted field opening at pos, or -1 when no quote closes it.
    qsizetype quotedField(qsizetype pos, QString* out)
    {
        qsizetype i = pos + 1;
        while (i < m_text.size()) {
            const qsizetype quote = m_text.indexOf(kQuote, i);
            const qsizetype stop = quote < 0 ? m_text.size() : quote;
            if (out)
                out->append(m_text.sliced(i, stop - i));
            if (quote < 0)
                break;
            i = quote;
            // A run of quotes that begins after the opening one gives the same
            // answer whichever field's scan reaches it; an earlier scan that
            // found no closing quote from here on has already answered.
            if (m_useShortcut && i >= m_noClosingQuoteFrom && m_text[i - 1] != kQuote)
                break;
            if (i + 1 < m_text.size() && m_text[i + 1] == kQuote) {
                if (out)
                    out->append(kQuote);
                i += 2;
                continue;
            }
            if (closesAt(i + 1))
                return i + 1;
            if (out)
                out->append(kQuote);
            ++i;
        }
        m_noClosingQuoteFrom = std::min(m_noClosingQuoteFrom, pos + 1);
        return -1;
    }

    qsizetype plainField(qsizetype pos, QString* out)
    {
        const QChar first = m_separator.isEmpty() ? QChar() : m_separator.front();
        qsizetype i = pos;
        for (; i < m_text.size(); ++i) {
            const QChar c = m_text[i];
            if (c == u'\n' && m_lineEnds) {
                if (i > pos && m_text[i - 1] == u'\r')
                    --i;
                break;
            }
            if (c == first && !first.isNull() && isSeparatorAt(i))
                break;
        }
        if (out)
            out->append(m_text.sliced(pos, i - pos));
        return i;
    }

    QStringView m_text;
    QStringView m_separator;
    bool m_lineEnds;
    bool m_useShortcut;
    qsizetype m_noClosingQuoteFrom = std::numeric_limits<qsizetype>::max();
};

} // namespace

std::vector<Span> recordSpans(QStringView text, QStringView separator)
{
    std::vector<Span> spans;
    Scanner scanner(text, separator, true);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype start = pos;
        for (;;) {
            const qsizetype end = scanner.field(pos, nullptr);
            const Scanner::Stop stop = scanner.stopAt(end);
            if (stop == Scanner::Stop::Separator) {
                pos = end + scanner.separatorSize();
                if (pos < text.size())
                    continue;
                spans.push_back({ start, text.size() - start });
            } else if (stop == Scanner::Stop::End) {
                spans.push_back({ start, text.size() - start });
                pos = text.size();
            } else {
                spans.push_back({ start, end - start });
                pos = end + (text[end] == u'\r' ? 2 : 1);
            }
            break;
        }
    }
    return spans;
}

QStringList splitRecord(QStringView record, QStringView separator)
{
    QStringList fields;
    Scanner scanner(record, separator, false);
    qsizetype pos = 0;
    for (;;) {
        QString field;
        const qsizetype end = scanner.field(pos, &field);
        fields.append(std::move(field));
        if (scanner.stopAt(end) != Scanner::Stop::Separator)
            break;
        pos = end + scanner.separatorSize();
    }
    return fields;
}

QString quoted(const QString& field, QStringView separator)
{
    const bool needsQuotes = field.startsWith(kQuote) || field.contains(u'\n') || field.contains(u'\r')
        || (!separator.isEmpty() && field.contains(separator)) || field.contains(kQuote);
    if (!needsQuotes)
        return field;
    QString text = field;
    text.replace(kQuote, QStringLiteral("\"\""));
    return kQuote + text + kQuote;
}

} // namespace qm::delimited
