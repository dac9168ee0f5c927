#pragma once

#include <QString>
#include <QStringList>

// The texts of the Status tab, word for word.
namespace StatusTabText {
inline const QString kMessageTypeLabel = QStringLiteral("Message Type:");
// The type selector's entries, in this order.
inline const QStringList kMessageTypes = { QStringLiteral("Fax"), QStringLiteral("MMS"), QStringLiteral("SMS"),
    QStringLiteral("Voice"), QStringLiteral("WAP") };
inline const QString kGetStatus = QStringLiteral("Get &Status");
inline const QString kStatusMenuItem = QStringLiteral("Status");
inline const QString kDateColumn = QStringLiteral("Date");
inline const QString kReceiptColumn = QStringLiteral("Receipt");
inline const QString kPhoneColumn = QStringLiteral("Phone");
inline const QString kStatusColumn = QStringLiteral("Status");
inline const QString kSessionExpired = QStringLiteral("Your Session has expired. Please log back in");
// Filled with the error code.
inline const QString kGetStatusError
    = QStringLiteral("An error occured while getting the status of the message.\r\nError code: %1");
// The search, the refresh of every listed row and the export.
inline const QString kSearchLabel = QStringLiteral("&Find:");
inline const QString kSearchHint = QStringLiteral("Number, receipt or status");
inline const QString kRefreshAll = QStringLiteral("Refresh &All");
inline const QString kExport = QStringLiteral("E&xport to CSV...");
inline const QString kExportTitle = QStringLiteral("Export the listed messages");
inline const QString kExportFilter = QStringLiteral("CSV files (*.csv)");
// Filled with the message type.
inline const QString kExportName = QStringLiteral("%1 status.csv");
// Filled with the path and the system's reason.
inline const QString kExportFailed = QStringLiteral("Could not write %1.\r\nReason: %2");
// Filled with the message number and the count.
inline const QString kRefreshing = QStringLiteral("Refreshing the status of message %1 of %2.");
// Filled with the count and the last error code.
inline const QString kSomeStatusRefused
    = QStringLiteral("The gateway gave no status for %1 of the listed messages.\r\nError code: %2");
inline const QString kFollowPaused
    = QStringLiteral("Delivery is followed again once you log in: the session has expired.");
} // namespace StatusTabText
