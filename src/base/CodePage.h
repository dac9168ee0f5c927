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

// The first character of text that the code page cannot hold, or a null
// QChar; for messages that name it.
QChar firstUnencodable(const QString& text);

} // namespace qm::codepage
