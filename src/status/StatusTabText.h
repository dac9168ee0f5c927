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
} // namespace StatusTabText
