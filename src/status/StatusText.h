#pragma once

#include <QString>

// The texts the status subsystem shows, word for word.
namespace StatusText {
inline const QString kDeliveredToGateway = QStringLiteral("Delivered to Gateway");
inline const QString kModuleNameFailed = QStringLiteral("GetModuleFileName failed (%1)\r\n");
inline const QString kStatusFileMissing = QStringLiteral("Could not locate the status file.");
inline const QString kErrorLoadingXmlCaption = QStringLiteral("Error Loading XML");
// Filled with the error code (eight upper-case hex digits), line, position and reason.
inline const QString kErrorLoadingXml = QStringLiteral("Error 0x%1 on line %2, position %3\r\nReason: %4");
// Filled with the path and the system's reason.
inline const QString kStatusFileNotSaved
    = QStringLiteral("Could not save the status file %1.\r\nReason: %2\r\n\r\nThe file keeps its previous content.");
inline const QString kHistoryFailed = QStringLiteral("Could not successfully obtain history details. Error: %1");
} // namespace StatusText
