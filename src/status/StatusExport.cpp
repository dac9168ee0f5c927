/*
 * Filters status records by a search text and turns rows into CSV text. Each cell, titles
 * included, goes through csvField(), which marks formulas first and quotes second. Rows come out
 * in the order given, and their pointers must not be null.
 */
#include "status/StatusExport.h"

#include "status/StatusRecord.h"
#include "status/StatusTabText.h"

#include <QRegularExpression>
#include <QStringList>

namespace qm {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "+61400111222", "-3.5": what a spreadsheet reads as a number, not a formula.
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    return number.match(text).hasMatch();
}

bool looksLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first == u'=' || first == u'@')
        return true;
    // "-3.5" stays as it is, while "+1+2" or a lone "-" is no plain number and counts as a
    // formula.
    return (first == u'+' || first == u'-') && !isPlainNumber(text);
}

} // namespace

bool matchesStatusSearch(const StatusRecord& record, const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return true;
    return record.Phone.contains(wanted, Qt::CaseInsensitive) || record.Receipt.contains(wanted, Qt::CaseInsensitive)
        || record.Status.contains(wanted, Qt::CaseInsensitive);
}

QString csvField(const QString& text)
{
    // The apostrophe is added before the quoting, so it ends up inside the quotes: =A,1 becomes
    // "'=A,1".
    const QString field = looksLikeFormula(text) ? QLatin1Char('\'') + text : text;
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\r'))
        && !field.contains(QLatin1Char('\n')))
        return field;
    // replace() works in place, so it gets a copy of the constant field.
    return QLatin1Char('"') + QString(field).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString statusCsv(const QList<const StatusRecord*>& rows)
{
    QString csv = QStringList { csvField(StatusTabText::kDateColumn), csvField(StatusTabText::kReceiptColumn),
        csvField(StatusTabText::kPhoneColumn), csvField(StatusTabText::kStatusColumn) }
                      .join(QLatin1Char(','))
        + kCrLf;
    for (const StatusRecord* record : rows) {
        csv += QStringList { csvField(record->Date), csvField(record->Receipt), csvField(record->Phone),
            csvField(record->Status) }
                   .join(QLatin1Char(','))
            + kCrLf;
    }
    return csv;
}

} // namespace qm
