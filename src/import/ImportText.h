#pragma once

#include <QString>

// The messages of the contact import, in one place.
namespace qm::importtext {

inline const QString kRowOutOfRange
    = QStringLiteral("Desired row is greater than total number of rows in spreadsheet\n");

// The reader's own texts, for failures that no library names.
inline const QString kSheetNotFound = QStringLiteral("The sheet \"%1\" was not found in the workbook.");
inline const QString kFileTooLarge = QStringLiteral("The file is too large to import.");
inline const QString kNotAFile = QStringLiteral("The file is not a regular file and cannot be imported.");
inline const QString kSheetTooLarge = QStringLiteral("The sheet is too large to import.");
// liborcus 0.17 throws its zip errors without any text.
inline const QString kDamagedZip
    = QStringLiteral("The file is not a valid zip archive: it is damaged or not a workbook.");
inline const QString kNotAWorkbook = QStringLiteral("The file is damaged or not a workbook.");
inline const QString kReaderNotStarted = QStringLiteral("The spreadsheet reader %1 could not be started: %2");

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

// The dialog's own texts.
namespace qm::importtext {

inline const QString kDialogTitle = QStringLiteral("Quillmoor(TM) : Import Contacts");
inline const QString kChooseFileTitle = QStringLiteral("Select a contact file to import");
inline const QString kChooseFileFilter = QStringLiteral("Contact Files (*)");
inline const QString kHeadingsNote
    = QStringLiteral(".: Your file must contain column headings. Without it - the file can not be imported. ");
inline const QString kPhoneNote = QStringLiteral(
    ".: Phone numbers must be in an international phone number format. We have provided some tutorials on how to "
    "convert local numbers to international format online. Follow the link below:");
inline const QString kExtraNote = QStringLiteral(
    ".: Extra is a way for you to store custom information  to be associated with your contact. For example Extra 1 "
    "can map to State/Province/Area, Extra 2 can map to the Employer name etc. These fields then can be used to "
    "\"select/filter\" your contacts.");
// The help article's path as the link shows it; the link opens it with "&".
inline const QString kHelpPath = QStringLiteral("/faq/index.php?action=article&&cat_id=003&&id=37");

} // namespace qm::importtext

// The import into a group on the Contacts tab.
namespace qm::importtext {

inline const QString kSelectGroupForImport
    = QStringLiteral("You must select a \"Group\" or \"My Personal Contacts\" Folder. Contacts can only be imported "
                     "into these Folders.");
inline const QString kProtectedNodeName = QStringLiteral("Contacts");
inline const QString kGroupNotEmpty = QStringLiteral(
    "You have already have some contacts in this group. It is advised to import Contacts into a new group just in "
    "case you wish to delete all your imported Contacts. Do you wish to create a new group?");
inline const QString kImporting = QStringLiteral("Importing contacts. Please wait...");
inline const QString kImportingCount = QStringLiteral("Importing contacts (%1 / %2). Please wait...");
// The desktop note at the end of a long import: the group, the contacts
// written, of them new and updated, and the rows refused.
inline const QString kImportNoteSummary = QStringLiteral("Import finished");
inline const QString kImportNoteBody
    = QStringLiteral("%2 contacts imported into \"%1\" (%3 new, %4 updated); %5 rows refused.");
inline const QString kImportFailedNoteSummary = QStringLiteral("Import stopped");
inline const QString kImportCancelled = QStringLiteral("You have cancelled the importing proces");

// The preview, the report and the undo of an import.
inline const QString kNoSuchGroup = QStringLiteral("No group named \"%1\".");
inline const QString kJournalFailed
    = QStringLiteral("Nothing was imported: the record needed to undo the import could not be written (%1).");
inline const QString kNothingToUndo = QStringLiteral("There is no import to undo.");
inline const QString kUndoUnreadable = QStringLiteral("The record of the last import is damaged; it cannot be undone.");
inline const QString kUndoUnfinished = QStringLiteral("The last import did not finish, so it cannot be undone.");
inline const QString kUndoChanged
    = QStringLiteral("The contacts have changed since the last import, so it cannot be undone.");
inline const QString kUndoLocked = QStringLiteral("the address book is in use by another program");
inline const QString kUndoFailed = QStringLiteral("The last import could not be undone: %1");

// The preview before an import and the report after it.
inline const QString kPreviewTitle = QStringLiteral("Quillmoor(TM) : Import Preview");
inline const QString kPreviewIntro = QStringLiteral(
    "This is what the import will do to the group \"%1\". Nothing is written until you choose Import.");
inline const QString kPreviewCounts
    = QStringLiteral("%1 rows: %2 new, %3 to update, %4 to skip (%5 unchanged, %6 duplicates), %7 refused.");
inline const QString kPreviewDuplicate = QStringLiteral("Row %1 has the same name; this row is left out.");
inline const QString kPreviewUnchanged = QStringLiteral("The contact already has these details.");
inline const QString kPreviewOverwrite = QStringLiteral("Overwrite");
inline const QString kPreviewSkip = QStringLiteral("Skip");
inline const QString kReportTitle = QStringLiteral("Quillmoor(TM) : Import Report");
inline const QString kReportDone = QStringLiteral("The import into the group \"%1\" has finished.");
inline const QString kReportCounts = QStringLiteral("Added: %1\nUpdated: %2\nSkipped: %3\nRefused: %4");
inline const QString kReportNoneRefused = QStringLiteral("No row was refused.");
inline const QString kReportRefusedHeading = QStringLiteral("Refused rows:");
inline const QString kSaveRefusedTitle = QStringLiteral("Save the refused rows");
inline const QString kSaveRefusedFilter = QStringLiteral("CSV files (*.csv)");
inline const QString kSaveRefusedFailed = QStringLiteral("The refused rows could not be saved: %1");
inline const QString kUndoQuestion = QStringLiteral(
    "Undo the last import? The contacts it added are removed and the contacts it changed get their old details "
    "back.");
inline const QString kUndoDone = QStringLiteral("The last import was undone: %1 contacts removed, %2 restored.");

inline const QString kPhoneLabel = QStringLiteral("Phone Number");
inline const QString kSmsLabel = QStringLiteral("SMS Supported");
inline const QString kMediaLabel = QStringLiteral("MMS Supported");

} // namespace qm::importtext
