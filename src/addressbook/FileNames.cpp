/*
 * Turns names into file names and back by replacing special characters with "-" and a code, and
 * offers small path helpers. Both directions use one table, so changing a code makes existing
 * files decode differently.
 */
#include "addressbook/FileNames.h"

#include <QFile>
#include <unistd.h>

namespace {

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
    // For example "a-b.c" becomes "a--b-9c"; the extension is added afterwards so that its dot
    // stays unescaped.
    for (const Escape& escape : kEscapes)
        encoded.replace(escape.character, QString(QLatin1Char('-')) + escape.code);
    return encoded + extension;
}

QString decodeFileName(const QString& fileName, const QString& extension)
{
    QString text = fileName;
    if (!extension.isEmpty() && text.endsWith(extension, Qt::CaseSensitive))
        text.chop(extension.size());
    QString name;
    name.reserve(text.size());
    // One pass from left to right takes escapes in pairs: "--1" gives "-" and then "1", where
    // replacing code by code could misread "-1" as "%".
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
        // A "-" at the end or before an unknown code is kept as it is.
        name += text[i];
    }
    return name;
}

QString normalizeFolder(const QString& path)
{
    QString folder = path.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool removeFile(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0;
}
