#pragma once

#include "base/UiText.h"

#include <QString>
#include <QStringList>

// The texts of the Status tab, word for word.
namespace StatusTabText {
inline constexpr qm::UiText kMessageTypeLabel { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Message Type:") };
// The type selector's entries, in this order.
inline const QStringList kMessageTypes = { QStringLiteral("Fax"), QStringLiteral("MMS"), QStringLiteral("SMS"),
    QStringLiteral("Voice"), QStringLiteral("WAP") };
inline constexpr qm::UiText kGetStatus { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Get &Status") };
inline constexpr qm::UiText kStatusMenuItem { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Status") };
inline constexpr qm::UiText kDateColumn { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Date") };
inline constexpr qm::UiText kReceiptColumn { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Receipt") };
inline constexpr qm::UiText kPhoneColumn { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Phone") };
inline constexpr qm::UiText kStatusColumn { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Status") };
inline constexpr qm::UiText kSessionExpired { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Your Session has expired. Please log back in") };
// Filled with the error code.
inline constexpr qm::UiText kGetStatusError { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "An error occured while getting the status of the message.\r\nError code: %1") };
// The search, the refresh of every listed row and the export.
inline constexpr qm::UiText kSearchLabel { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "&Find:") };
inline constexpr qm::UiText kSearchHint { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Number, receipt or status") };
inline constexpr qm::UiText kRefreshAll { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "Refresh &All") };
inline constexpr qm::UiText kExport { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "E&xport to CSV...") };
inline constexpr qm::UiText kExportTitle { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Export the listed messages") };
inline constexpr qm::UiText kExportFilter { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "CSV files (*.csv)") };
// Filled with the message type.
inline constexpr qm::UiText kExportName { "StatusTabText", QT_TRANSLATE_NOOP("StatusTabText", "%1 status.csv") };
// Filled with the path and the system's reason.
inline constexpr qm::UiText kExportFailed { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Could not write %1.\r\nReason: %2") };
// Filled with the message number and the count.
inline constexpr qm::UiText kRefreshing { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Refreshing the status of message %1 of %2.") };
// Filled with the count and the last error code.
inline constexpr qm::UiText kSomeStatusRefused { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "The gateway gave no status for %1 of the listed messages.\r\nError code: %2") };
inline constexpr qm::UiText kFollowPaused { "StatusTabText",
    QT_TRANSLATE_NOOP("StatusTabText", "Delivery is followed again once you log in: the session has expired.") };
} // namespace StatusTabText
