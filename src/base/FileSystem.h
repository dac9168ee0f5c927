#pragma once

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

} // namespace qm
