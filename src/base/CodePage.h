#pragma once

#include <QByteArray>
#include <QString>

// The program's 8-bit code page is ISO 8859-15 (Latin-9): the bytes kept in
// record-store and template files and sent to the gateway as 8-bit text.
// This is the one place that converts between it and QString.
namespace qm::codepage {

// True when every character of text has a byte in the code page.
bool canEncode(const QString& text);

// The code-page bytes of text. A character without a byte becomes '?' and
// clears *ok; callers that take user input check canEncode() first.
QByteArray encode(const QString& text, bool* ok = nullptr);

// Every byte has a character, so decoding never fails.
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype length);
// Into text, reusing its memory: for loops that decode one field after another.
void decodeInto(QString& text, const char* bytes, qsizetype length);

// The first character of text that the code page cannot hold, or a null
// QChar; for messages that name it.
QChar firstUnencodable(const QString& text);

// The same as a whole code point (a surrogate pair read as one character);
// 0 when every character has a byte.
char32_t firstUnencodableCodePoint(const QString& text);

// A character as messages name it: itself and its code point, "😀 (U+1F600)";
// one that shows nothing on screen (a space other than the plain one, a
// control or format character, half a surrogate pair) by its code point alone.
QString characterName(char32_t ch);

// The byte of ch in the code page, or -1 when it has none.
int byteFor(char32_t ch);

// True when ch shows as a sign of its own, so that naming it alone is clear.
bool isVisibleCharacter(char32_t ch);

} // namespace qm::codepage
