#pragma once

#include <QList>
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

// A file found in a folder: the name it stands for (decodeFileName of its
// file name) and the path that opens it.
struct FolderFile
{
    QString name;
    QString path;
};
// The files of folder whose names end in extension, in the order the system
// lists them. A file name is read as UTF-8, and where it is not valid UTF-8
// as the code page, in which other clients may write it.
QList<FolderFile> listFolderFiles(const QString& folder, const QString& extension);
// The path of name's file in folder: the UTF-8 file name, unless only a file
// whose name is in the code page exists, which is then the name's file.
QString folderFilePath(const QString& folder, const QString& name, const QString& extension);
