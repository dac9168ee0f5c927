#pragma once

#include "messaging/SmsText.h"

#include <QList>
#include <QString>
#include <optional>

namespace qm {

// Why the SMS tab marks a character of its message box.
enum class SmsMarkKind {
    CountsDouble, // a GSM extension character or the euro: two of the 760
    NotInStandardSet, // no byte in the standard set: refused unless sent as Unicode
};

struct SmsMark
{
    int position = 0; // UTF-16 index into the box text
    int length = 1; // 2 for a character of a surrogate pair
    char32_t character = 0;
    SmsMarkKind kind = SmsMarkKind::CountsDouble;
    QString tip; // the tooltip: why it is marked

    bool operator==(const SmsMark&) const = default;
};

// The characters of box worth a mark in the encoding. Unicode sends every
// character as it is and counts none double, so it marks nothing.
QList<SmsMark> smsMarks(const QString& box, SmsEncoding encoding);

// The distinct characters of box that the standard set cannot send, in the
// order they first appear.
QList<char32_t> charactersNeedingUnicode(const QString& box);

// A character in a list or a preview: itself when it shows, else "U+2009".
QString shownCharacter(char32_t ch);

// What "Use plain characters" puts in place of ch: nothing for an invisible
// one (zero-width space, soft hyphen), a plain space, "'", "\"", "-", "..."
// or the letter without the diacritic the standard set lacks; nullopt when
// ch stays as it is.
std::optional<QString> plainEquivalent(char32_t ch);

// One replacement in the box: [position, position + length) becomes replacement.
struct PlainEdit
{
    int position = 0;
    int length = 1;
    QString replacement;
};

// One kind of replacement for the preview: from becomes to, count times.
struct PlainChange
{
    char32_t from = 0;
    QString to;
    int count = 0;
};

struct PlainCharacters
{
    QString text; // the box after every replacement
    QList<PlainEdit> edits; // in text order, against the box before
    QList<PlainChange> changes; // in the order each first appears
};

PlainCharacters plainCharacters(const QString& box);

// The question that shows the changes before they are made.
QString plainCharactersPreview(const PlainCharacters& plain);
// One line of it: "“  →  \"   (2×)".
QString plainChangeText(const PlainChange& change);

// The longest start of text of at most room code units that splits no
// surrogate pair: a character that does not fit whole is left out.
QString fitToRoom(const QString& text, int room);

} // namespace qm
