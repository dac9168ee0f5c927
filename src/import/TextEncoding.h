#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// The encodings a delimited text file may be read in, and how the reader
// tells them apart when the user leaves the choice to it.
namespace qm::import {

enum class TextEncoding { Automatic, Utf8, Utf16, Windows1252, Latin9 };

// What the text looks like: UTF-16 with its byte order mark, UTF-8 (with or
// without a byte order mark), else Windows-1252. Never Automatic.
TextEncoding detectEncoding(QByteArrayView bytes);

// The bytes as text in encoding (Automatic: the detected one, given back in
// *used). A byte order mark of the encoding is dropped. Bytes that are not
// valid in the encoding become U+FFFD, which no contact field can store.
QString decodeText(QByteArrayView bytes, TextEncoding encoding, TextEncoding* used = nullptr);

// Windows-1252 on its own: 0x80 to 0x9F are the typographic characters of
// that code page; its five unassigned bytes stay control characters.
QString decodeWindows1252(QByteArrayView bytes);

// Names as the dialog lists them, in the order of the enum.
QString encodingName(TextEncoding encoding);
QStringList encodingNames();

// A name as the command line takes it ("auto", "utf-8", "utf-16",
// "windows-1252" or "cp1252", "iso-8859-15" or "latin-9"; case ignored).
std::optional<TextEncoding> encodingFromName(const QString& name);

} // namespace qm::import
