/*
 * Cuts text at a separator and strips white space from its ends. Both splitters scan from left to
 * right and resume after each match; one returns trimmed pieces in a new list, the other appends
 * raw pieces to the caller's list.
 */
#include "messaging/TextSplit.h"

namespace {
bool isWhiteSpace(QChar ch)
{
    const char16_t c = ch.unicode();
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}
} // namespace

QString trimWhiteSpace(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // For text that is all white space this loop reaches end, the next one does not run, and the
    // result is empty.
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QStringList TokenizeTrimmed(const QString& text, const QString& separator)
{
    QStringList pieces;
    qsizetype at = 0;
    // An empty separator would be found everywhere; the text is then one piece.
    if (!separator.isEmpty()) {
        for (qsizetype found = text.indexOf(separator, at); found >= 0; found = text.indexOf(separator, at)) {
            pieces.append(trimWhiteSpace(text.sliced(at, found - at)));
            at = found + separator.size();
        }
    }
    pieces.append(trimWhiteSpace(text.sliced(at)));
    return pieces;
}

int SplitByDelimiter(const QString& separator, const QString& text, QStringList& list)
{
    qsizetype at = 0;
    if (!separator.isEmpty()) {
        for (qsizetype found = text.indexOf(separator, at); found >= 0; found = text.indexOf(separator, at)) {
            list.append(text.sliced(at, found - at));
            at = found + separator.size();
            // Adds the last piece of "a;" as an empty string, since the check after the loop skips
            // an empty remainder.
            if (at == text.size())
                list.append(QString());
        }
    }
    if (at < text.size())
        list.append(text.sliced(at));
    return int(list.size());
}
