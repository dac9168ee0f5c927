#pragma once

#include <QString>

// File-name and folder helpers shared by the address book and the templates.

// name with its special characters escaped ("-" first), then extension.
QString encodeFileName(const QString& name, const QString& extension);
// The name encodeFileName turned into fileName; the extension is removed only
// when fileName ends with it exactly.
QString decodeFileName(const QString& fileName, const QString& extension);
// Trimmed, ending in "/" unless empty.
QString normalizeFolder(const QString& path);
// False when the file could not be deleted.
bool removeFile(const QString& path);
