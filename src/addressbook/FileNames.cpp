/*
 * Turns names into file names and back, and finds the files that stand for them. Encoding and
 * decoding share one escape table, so changing a row changes which existing files a name leads to.
 * As a file may be named in UTF-8 or in the code page, listFolderFiles reads both forms and
 * folderFilePath decides between them for a given name.
 */
#include "addressbook/FileNames.h"

#include "base/CodePage.h"
#include "base/FileSystem.h"

#include <unistd.h>

namespace {

// One row of the table: character as it stands in a name, and code as it follows "-" in the file
// name. No value may occur twice in either column, or decoding would become ambiguous.
struct Escape
{
    QChar character;
    QChar code;
};

// "-" must come first: every "-" of an encoded name then starts an escape.
const Escape kEscapes[] = {
    { u'-', u'-' },
    { u'%', u'1' },
    { u'\\', u'2' },
    { u':', u'3' },
    { u'/', u'4' },
    { u'*', u'5' },
    { u'?', u'6' },
    { u'"', u'7' },
    { u'\'', u'8' },
    { u'.', u'9' },
    { u'<', u'A' },
    { u'>', u'B' },
};

} // namespace

QString encodeFileName(const QString& name, const QString& extension)
{
    QString encoded = name;
    // For "A/B-C" the first round gives "A/B--C" and a later one "A-4B--C". Were "-" replaced
    // after "/", the "-" of "-4" would be doubled too.
    for (const Escape& escape : kEscapes)
        encoded.replace(escape.character, QString(QLatin1Char('-')) + escape.code);
    // Added after the escaping, so that a dot in the extension does not become "-9".
    return encoded + extension;
}

QString decodeFileName(const QString& fileName, const QString& extension)
{
    QString text = fileName;
    if (!extension.isEmpty() && text.endsWith(extension, Qt::CaseSensitive))
        text.chop(extension.size());
    QString name;
    name.reserve(text.size());
    // Reads from left to right and skips the code together with its "-", so "--4" gives "-4" and
    // not "-/". A "-" at the end or before an unknown code is kept as it is, so a file name that
    // encodeFileName did not make still yields a name.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'-' && i + 1 < text.size()) {
            const QChar code = text[i + 1];
            bool decoded = false;
            for (const Escape& escape : kEscapes) {
                if (escape.code == code) {
                    name += escape.character;
                    decoded = true;
                    break;
                }
            }
            if (decoded) {
                ++i;
                continue;
            }
        }
        name += text[i];
    }
    return name;
}

QString normalizeFolder(const QString& path)
{
    QString folder = path.trimmed();
    // An empty path stays empty, since adding "/" would turn it into the root folder.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool removeFile(const QString& path)
{
    return ::unlink(qm::nativePath(path).constData()) == 0;
}

QList<FolderFile> listFolderFiles(const QString& folder, const QString& extension)
{
    const QString prefix = normalizeFolder(folder);
    const QByteArray ending = extension.toUtf8();
    QList<FolderFile> files;
    for (const QByteArray& fileName : qm::fileNamesIn(prefix)) {
        if (!fileName.endsWith(ending))
            continue;
        const QString text = qm::isValidUtf8(fileName) ? QString::fromUtf8(fileName) : qm::codepage::decode(fileName);
        // The path comes from the file name as found, because encoding the decoded name again need
        // not give the same file name.
        files.append({ decodeFileName(text, extension), prefix + qm::pathFromNative(fileName) });
    }
    return files;
}

QString folderFilePath(const QString& folder, const QString& name, const QString& extension)
{
    const QString prefix = normalizeFolder(folder);
    const QString fileName = encodeFileName(name, extension);
    const QString utf8Path = prefix + fileName;
    bool encodable = true;
    const QByteArray codePageName = qm::codepage::encode(fileName, &encodable);
    // The code page form is worth a look only if it can hold the whole name and differs from
    // UTF-8. A plain ASCII name has the same bytes in both, while the single byte for "é" is not
    // valid UTF-8. If neither file exists, the UTF-8 path is returned, so new files get that form.
    if (!encodable || qm::isValidUtf8(codePageName) || qm::pathExists(utf8Path))
        return utf8Path;
    const QString codePagePath = prefix + qm::pathFromNative(codePageName);
    return qm::pathExists(codePagePath) ? codePagePath : utf8Path;
}
