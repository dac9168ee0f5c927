#pragma once

#include <QString>
#include <QStringList>

// The text helpers the sending tabs share.

// The pieces of text between separators, each trimmed of white space at both
// ends and kept even when empty: always one more than there are separators.
QStringList TokenizeTrimmed(const QString& text, const QString& separator);

// Appends the pieces of text between separators to list, untrimmed, and
// returns the list's new size. An empty text appends nothing; a separator at
// the end appends an empty last piece.
int SplitByDelimiter(const QString& separator, const QString& text, QStringList& list);

// text without the white space (blank, tab, line breaks, vertical tab, form
// feed) at its ends; other characters, such as the no-break space, stay.
QString trimWhiteSpace(const QString& text);
