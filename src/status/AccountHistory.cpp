/*
 * Splits the gateway's history text into rows, first into records at "\r\n" and then into up to
 * four fields at tabs.
 */
#include "status/AccountHistory.h"

namespace qm {

namespace {

const QString kRecordEnd = QStringLiteral("\r\n");
constexpr QChar kFieldSeparator = u'\t';
constexpr int kFieldCount = 4;

// For example, "7", two tabs, "5.00", a tab and "Fee" give id 7, date 5.00, amount Fee and no
// description. A line of tabs alone is not empty, so it still yields a row, with four empty
// fields.
AccountHistoryRow parseRecord(QStringView line)
{
    QString fields[kFieldCount];
    int field = 0;
    qsizetype at = 0;
    while (field < kFieldCount) {
        while (at < line.size() && line[at] == kFieldSeparator)
            ++at;
        if (at >= line.size())
            break;
        qsizetype end = line.indexOf(kFieldSeparator, at);
        if (end < 0)
            end = line.size();
        fields[field++] = line.sliced(at, end - at).toString();
        at = end;
    }
    return { fields[0], fields[1], fields[2], fields[3] };
}

} // namespace

QList<AccountHistoryRow> parseAccountHistory(const QString& text)
{
    QList<AccountHistoryRow> rows;
    qsizetype at = 0;
    for (qsizetype end = text.indexOf(kRecordEnd, at); end >= 0; end = text.indexOf(kRecordEnd, at)) {
        const QStringView line = QStringView(text).sliced(at, end - at);
        if (!line.isEmpty())
            rows.append(parseRecord(line));
        at = end + kRecordEnd.size();
    }
    return rows;
}

} // namespace qm
