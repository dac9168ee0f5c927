#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace qm {

// Creates every missing folder along path, the last one included, like
// `mkdir -p`. Failures are ignored: whoever writes into it reports them.
void makeFolderPath(const QString& path);

// The full file name of the running executable, or an empty text with
// *error set to the system's error number.
QString executablePath(int* error = nullptr);

// The folder of the running executable without a trailing separator, or an
// empty text with *error set to the system's error number.
QString executableFolder(int* error = nullptr);

// True when files can be created in folder (it exists and is writable).
bool isWritableFolder(const QString& folder);

// True for the folders that packages install programs into (/usr/..., /bin,
// /opt/...): data never goes there, even for a user who could write there.
bool isSystemFolder(const QString& folder);

// File names are bytes to the system, and another client may have written
// them in the code page instead of UTF-8. So that such a file can still be
// opened through a QString path, each byte that is not part of valid UTF-8 is
// held as the lone surrogate U+DC00 + byte (as Python's "surrogateescape"
// does); nativePath turns it back into that byte.
QByteArray nativePath(const QString& path);
QString pathFromNative(const QByteArray& bytes);
// True when bytes are valid UTF-8.
bool isValidUtf8(const QByteArray& bytes);

// The names of the files in folder (links to files included, folders left
// out), as the bytes the system holds, in the order the system returns them.
QList<QByteArray> fileNamesIn(const QString& folder);

// Whether a file (or folder) exists at path.
bool pathExists(const QString& path);

} // namespace qm
