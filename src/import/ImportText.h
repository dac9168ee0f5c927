#pragma once

#include <QString>

// The messages of the contact import, in one place.
namespace qm::importtext {

inline const QString kRowOutOfRange
    = QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n");

// The reader's own texts, for failures that no library names.
inline const QString kSheetNotFound = QStringLiteral("The sheet \"%1\" was not found in the workbook.");
inline const QString kFileTooLarge = QStringLiteral("The file is too large to import.");
inline const QString kSheetTooLarge = QStringLiteral("The sheet is too large to import.");
// liborcus 0.17 throws its zip errors without any text.
inline const QString kDamagedZip
    = QStringLiteral("The file is not a valid zip archive: it is damaged or not a workbook.");
inline const QString kNotAWorkbook = QStringLiteral("The file is damaged or not a workbook.");

inline const QString kNoneEntry = QStringLiteral("<<none>>");
inline const QString kGeneratedName = QStringLiteral("Name %1");

} // namespace qm::importtext

namespace qm::importtext {

inline const QString kCsvSeparatorLabel = QStringLiteral("Separators to use:");
inline const QString kSheetNameLabel = QStringLiteral("Sheet name to use:");
inline const QString kNoSheetName = QStringLiteral("You must specify the name of the spreadsheet tab to import from");
inline const QString kNoSheetHeadings
    = QStringLiteral("No column headings was found on the row 1 of given spreadsheet on the given tab");
inline const QString kNoTextHeadings
    = QStringLiteral("No column headings was found on the first line the file using the current separator list");

} // namespace qm::importtext
