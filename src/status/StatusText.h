#pragma once

#include "base/UiText.h"

#include <QString>

// The texts the status subsystem shows, word for word.
namespace StatusText {
inline const QString kDeliveredToGateway = QStringLiteral("Delivered to Gateway");
// The status of a record whose number the gateway refused at the send.
inline const QString kRefusedByGateway = QStringLiteral("Refused by Gateway");
inline const QString kModuleNameFailed = QStringLiteral("GetModuleFileName failed (%1)\r\n");
inline constexpr qm::UiText kStatusFileMissing { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Could not locate the status file.") };
inline constexpr qm::UiText kErrorLoadingXmlCaption { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Error Loading XML") };
// Filled with the error code (eight upper-case hex digits), line, position and reason.
inline constexpr qm::UiText kErrorLoadingXml { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Error 0x%1 on line %2, position %3\r\nReason: %4") };
// Filled with the path and the system's reason.
inline constexpr qm::UiText kStatusFileNotSaved { "StatusText",
    QT_TRANSLATE_NOOP(
        "StatusText", "Could not save the status file %1.\r\nReason: %2\r\n\r\nThe file keeps its previous content.") };
// Filled with the path and the system's or the parser's reason.
inline constexpr qm::UiText kStatusFileUnreadable { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "Could not read the status file %1.\r\nReason: %2\r\n\r\nThe history of sent messages starts empty in this "
        "run, and the file is not changed.") };
// Filled with the path of the file and the path it was moved to.
inline constexpr qm::UiText kStatusFileDamaged { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "The history of sent messages in %1 is damaged and could not be read.\r\n\r\nThe damaged file has been kept, "
        "unchanged, as %2. The history starts empty.") };
// Filled with the path and the system's reason.
inline constexpr qm::UiText kStatusFileDamagedNotMoved { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "The history of sent messages in %1 is damaged and could not be read, and the damaged file could not be moved "
        "aside.\r\nReason: %2\r\n\r\nThe file is left as it is, so messages sent now are not kept in the history "
        "until it is moved away.") };
// Filled with the path of the file and the path it was moved to.
inline constexpr qm::UiText kStatusFileDamagedOnSave { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "The history of sent messages in %1 had been damaged since it was read.\r\n\r\nThe damaged file has been "
        "kept, unchanged, as %2, and the history of this program was saved in its place.") };
// Filled with the limit and the number of records.
inline constexpr qm::UiText kOlderRecordsDropped { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "The history of sent messages keeps only the newest %1 messages, so the %2 oldest were removed from it.") };
inline constexpr qm::UiText kOneOlderRecordDropped { "StatusText",
    QT_TRANSLATE_NOOP("StatusText",
        "The history of sent messages keeps only the newest %1 messages, so the oldest one was removed from it.") };
inline constexpr qm::UiText kStatusFileBusy { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "another program keeps it locked") };
inline constexpr qm::UiText kHistoryFailed { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Could not successfully obtain history details. Error: %1") };
// The desktop notes of the delivery followed in the background.
inline constexpr qm::UiText kNoteSummary { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Quillmoor Messaging Client") };
// Filled with the number, then the status.
inline constexpr qm::UiText kNoteDelivered { "StatusText", QT_TRANSLATE_NOOP("StatusText", "Delivered to %1") };
inline constexpr qm::UiText kNoteNotDelivered { "StatusText",
    QT_TRANSLATE_NOOP("StatusText", "Not delivered to %1: %2") };
inline const QString kNoteStatus = QStringLiteral("%1: %2");
} // namespace StatusText
