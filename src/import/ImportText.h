/*
 * Holds the texts the contact import shows, from reading the source through preview and report to
 * undo, so that code elsewhere names a constant instead of spelling out a message. Texts to be
 * translated are UiText constants made of a context and a source text; plain QString constants
 * stay the same in every language. Numbered places such as %1 are filled by the code that shows
 * the text, and their numbers, not their position, decide which value goes where.
 */
#pragma once

#include "base/UiText.h"

#include <QString>

// The messages of the contact import, in one place.
namespace qm::importtext {

// QT_TRANSLATE_NOOP only marks the text for lupdate and yields the source text unchanged, so the
// context has to be written again as the first member. Qt finds a translation by context and
// source text: changing even a space or the closing newline here parts the text from its
// translations.
inline constexpr qm::UiText kRowOutOfRange { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Desired row is greater than total number of rows in spreadsheet\n") };

// The reader's own texts, for failures that no library names.
inline constexpr qm::UiText kSheetNotFound { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The sheet \"%1\" was not found in the workbook.") };
inline constexpr qm::UiText kFileTooLarge { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The file is too large to import.") };
inline constexpr qm::UiText kNotAFile { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The file is not a regular file and cannot be imported.") };
inline constexpr qm::UiText kSheetTooLarge { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The sheet is too large to import.") };
// liborcus 0.17 throws its zip errors without any text.
inline constexpr qm::UiText kDamagedZip { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The file is not a valid zip archive: it is damaged or not a workbook.") };
inline constexpr qm::UiText kNotAWorkbook { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The file is damaged or not a workbook.") };
// %1 is the reader, %2 the cause of the failure.
inline constexpr qm::UiText kReaderNotStarted { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The spreadsheet reader %1 could not be started: %2") };

// Not marked for translation, so it can be compared with an entry whatever the language.
inline const QString kNoneEntry = QStringLiteral("<<none>>");
// The number replaces %1: 7 gives "Name 7". The pattern is not translated, so the same number
// gives the same name in every language, which matters because planImport matches contacts by
// name.
inline const QString kGeneratedName = QStringLiteral("Name %1");

} // namespace qm::importtext

namespace qm::importtext {

inline constexpr qm::UiText kCsvSeparatorLabel { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Separators to use:") };
inline constexpr qm::UiText kSheetNameLabel { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Sheet name to use:") };
inline constexpr qm::UiText kNoSheetName { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "You must specify the name of the spreadsheet tab to import from") };
// Row 1 is the heading row in the plan's row numbers as well, so the first contact is row 2.
inline constexpr qm::UiText kNoSheetHeadings { "ImportText",
    QT_TRANSLATE_NOOP(
        "ImportText", "No column headings was found on the row 1 of given spreadsheet on the given tab") };
// The separators are mentioned because they decide how the first line is split into headings.
inline constexpr qm::UiText kNoTextHeadings { "ImportText",
    QT_TRANSLATE_NOOP(
        "ImportText", "No column headings was found on the first line the file using the current separator list") };

} // namespace qm::importtext

// The dialog's own texts.
namespace qm::importtext {

inline constexpr qm::UiText kDialogTitle { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Quillmoor(TM) : Import Contacts") };
inline constexpr qm::UiText kChooseFileTitle { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Select a contact file to import") };
// The part in parentheses is the pattern a Qt file dialog filters by, and a translation must keep
// it. With * any file can be picked, so the choice says nothing about whether it can be read.
inline constexpr qm::UiText kChooseFileFilter { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Contact Files (*)") };
inline constexpr qm::UiText kHeadingsNote { "ImportText",
    QT_TRANSLATE_NOOP(
        "ImportText", ".: Your file must contain column headings. Without it - the file can not be imported. ") };
// The text ends by pointing at a link, so the link has to stand below it.
inline constexpr qm::UiText kPhoneNote { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        ".: Phone numbers must be in an international phone number format. We have provided some tutorials on how to "
        "convert local numbers to international format online. Follow the link below:") };
// Adjacent literals are joined as they stand, so the space at the end of each piece is what keeps
// the words apart: "Extra ", "1 " and "can map" become "Extra 1 can map".
inline constexpr qm::UiText kExtraNote { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        ".: Extra is a way for you to store custom information  to be associated with your contact. For example Extra "
        "1 "
        "can map to State/Province/Area, Extra 2 can map to the Employer name etc. These fields then can be used to "
        "\"select/filter\" your contacts.") };
// The help article's path as the link shows it; the link opens it with "&".
inline const QString kHelpPath = QStringLiteral("/faq/index.php?action=article&&cat_id=003&&id=37");

} // namespace qm::importtext

// The import into a group on the Contacts tab.
namespace qm::importtext {

inline constexpr qm::UiText kSelectGroupForImport { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        "You must select a \"Group\" or \"My Personal Contacts\" Folder. Contacts can only be imported "
        "into these Folders.") };
// A fixed name, not a text for translation, so it is the same in every language.
inline const QString kProtectedNodeName = QStringLiteral("Contacts");
// Yes to this question means a new group, not consent to import into the present one.
inline constexpr qm::UiText kGroupNotEmpty { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        "You have already have some contacts in this group. It is advised to import Contacts into a new group just in "
        "case you wish to delete all your imported Contacts. Do you wish to create a new group?") };
inline constexpr qm::UiText kImporting { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Importing contacts. Please wait...") };
// %1 is the rows done and %2 the rows to write, the two numbers WriteProgress passes: 200 of 1000
// reads "Importing contacts (200 / 1000). Please wait...".
inline constexpr qm::UiText kImportingCount { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Importing contacts (%1 / %2). Please wait...") };
// The desktop note at the end of a long import: the group, the contacts
// written, of them new and updated, and the rows refused.
inline constexpr qm::UiText kImportNoteSummary { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Import finished") };
// The group is %1 although the count %2 comes first in the sentence. Friends, 12, 9, 3 and 1 give:
// 12 contacts imported into "Friends" (9 new, 3 updated); 1 rows refused.
inline constexpr qm::UiText kImportNoteBody { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "%2 contacts imported into \"%1\" (%3 new, %4 updated); %5 rows refused.") };
inline constexpr qm::UiText kImportFailedNoteSummary { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Import stopped") };
inline constexpr qm::UiText kImportCancelled { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "You have cancelled the importing proces") };

// The preview, the report and the undo of an import.
inline constexpr qm::UiText kNoSuchGroup { "ImportText", QT_TRANSLATE_NOOP("ImportText", "No group named \"%1\".") };
// True only for a failure before the first contact is written, which is when the journal is made.
// %1 is the cause.
inline constexpr qm::UiText kJournalFailed { "ImportText",
    QT_TRANSLATE_NOOP(
        "ImportText", "Nothing was imported: the record needed to undo the import could not be written (%1).") };
inline constexpr qm::UiText kNothingToUndo { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "There is no import to undo.") };
inline constexpr qm::UiText kUndoUnreadable { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The record of the last import is damaged; it cannot be undone.") };
inline constexpr qm::UiText kUndoUnfinished { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The last import did not finish, so it cannot be undone.") };
// Undo cuts the files back to their old length, which would also drop whatever was added after the
// import; hence the refusal.
inline constexpr qm::UiText kUndoChanged { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The contacts have changed since the last import, so it cannot be undone.") };
// Starts in lower case and has no full stop because it reads as the cause put into %1 of
// kUndoFailed.
inline constexpr qm::UiText kUndoLocked { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "the address book is in use by another program") };
inline constexpr qm::UiText kUndoFailed { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The last import could not be undone: %1") };

// The preview before an import and the report after it.
inline constexpr qm::UiText kPreviewTitle { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Quillmoor(TM) : Import Preview") };
// %1 is the group. The promise holds because planning takes the contacts as const and the choices
// change only the plan.
inline constexpr qm::UiText kPreviewIntro { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        "This is what the import will do to the group \"%1\". Nothing is written until you choose Import.") };
// The values are rows, add, update, skip, unchanged, duplicate and refused from PlanCounts. The
// two numbers in parentheses may add up to less than the skipped rows, as updates the user left
// out are skipped too: 10 rows can be 4 new, 2 to update, 3 to skip (1 unchanged, 1 duplicates)
// and 1 refused.
inline constexpr qm::UiText kPreviewCounts { "ImportText",
    QT_TRANSLATE_NOOP(
        "ImportText", "%1 rows: %2 new, %3 to update, %4 to skip (%5 unchanged, %6 duplicates), %7 refused.") };
// %1 is the earlier row that keeps the name, not the row the text is shown on: if row 5 repeats
// row 3, row 5 says "Row 3 has the same name".
inline constexpr qm::UiText kPreviewDuplicate { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Row %1 has the same name; this row is left out.") };
inline constexpr qm::UiText kPreviewUnchanged { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The contact already has these details.") };
// This and kPreviewSkip stand beside the check box in the preview, for ticked and not ticked.
inline constexpr qm::UiText kPreviewOverwrite { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Overwrite") };
inline constexpr qm::UiText kPreviewSkip { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Skip") };
inline constexpr qm::UiText kReportTitle { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Quillmoor(TM) : Import Report") };
inline constexpr qm::UiText kReportDone { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The import into the group \"%1\" has finished.") };
// One count to a line, so it needs a place that shows line breaks. The order is that of the fields
// in ImportResult.
inline constexpr qm::UiText kReportCounts { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Added: %1\nUpdated: %2\nSkipped: %3\nRefused: %4") };
inline constexpr qm::UiText kReportNoneRefused { "ImportText", QT_TRANSLATE_NOOP("ImportText", "No row was refused.") };
inline constexpr qm::UiText kReportRefusedHeading { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Refused rows:") };
inline constexpr qm::UiText kSaveRefusedTitle { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "Save the refused rows") };
// As in kChooseFileFilter, the pattern in parentheses must survive translation.
inline constexpr qm::UiText kSaveRefusedFilter { "ImportText", QT_TRANSLATE_NOOP("ImportText", "CSV files (*.csv)") };
inline constexpr qm::UiText kSaveRefusedFailed { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The refused rows could not be saved: %1") };
inline constexpr qm::UiText kUndoQuestion { "ImportText",
    QT_TRANSLATE_NOOP("ImportText",
        "Undo the last import? The contacts it added are removed and the contacts it changed get their old details "
        "back.") };
// %1 and %2 are removed and restored from UndoResult: added contacts taken out, and changed
// contacts given their old details.
inline constexpr qm::UiText kUndoDone { "ImportText",
    QT_TRANSLATE_NOOP("ImportText", "The last import was undone: %1 contacts removed, %2 restored.") };

// The lines of changed fields in the preview do not use these labels: changedFields writes its own
// "Phone", "SMS" and "Media", so a new wording here does not reach them.
inline constexpr qm::UiText kPhoneLabel { "ImportText", QT_TRANSLATE_NOOP("ImportText", "Phone Number") };
inline constexpr qm::UiText kSmsLabel { "ImportText", QT_TRANSLATE_NOOP("ImportText", "SMS Supported") };
inline constexpr qm::UiText kMediaLabel { "ImportText", QT_TRANSLATE_NOOP("ImportText", "MMS Supported") };

} // namespace qm::importtext
