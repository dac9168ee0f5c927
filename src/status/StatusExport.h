#pragma once

#include <QList>
#include <QString>

class StatusRecord;

namespace qm {

// Whether record is among those the Status tab's search finds: its number,
// receipt or status holds text, ignoring case. An empty text finds all.
bool matchesStatusSearch(const StatusRecord& record, const QString& text);

// The rows as a CSV document (RFC 4180): a header line with the Status
// tab's column titles, then Date, Receipt, Phone and Status of each record;
// lines end with CR LF, and a field holding a comma, a double quote or a
// line break is quoted with its quotes doubled. A field that a spreadsheet
// would take for a formula ("=", "@", or "+" or "-" not followed by a plain
// number) starts with an apostrophe, so that opening the file runs nothing.
QString statusCsv(const QList<const StatusRecord*>& rows);

// One field as statusCsv writes it.
QString csvField(const QString& text);

} // namespace qm
