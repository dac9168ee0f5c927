/*
 * Runs an import into the selected group, and its undo, from the Contacts tab, handling the
 * questions, progress and messages around the calls that change the address book. An import passes
 * from the checks to the dialog, whose plan goes to writeImport; the plan and the result then feed
 * the report. In both functions the tab is redrawn before the outcome is shown.
 */
#include "import/ImportIntoGroup.h"

#include "addressbook/AddressBook.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "base/AppServices.h"
#include "base/DesktopNotifier.h"
#include "base/MessageBox.h"
#include "base/Notice.h"
#include "base/Progress.h"
#include "controls/BusyScope.h"
#include "import/CImportContactsDlg.h"
#include "import/CImportReportDlg.h"
#include "import/ImportJournal.h"
#include "import/ImportText.h"

#include <QElapsedTimer>
#include <QTreeWidgetItem>
#include <array>
#include <vector>

namespace qm {

namespace {

constexpr int kPumpCount = 20;

// Selected contacts rule an import out, but a hidden list counts as having none. The node's text
// is read only once selectedGroup has returned a group.
bool mayImportHere(const CAddressBookDlg& tab)
{
    const QTreeWidgetItem* node = tab.groupTree()->currentItem();
    const CContactListCtrl* list = tab.contactList();
    const bool rowsSelected = !list->isHidden() && !list->selectedContacts().isEmpty();
    return !rowsSelected && tab.selectedGroup() && node->text(0) != importtext::kProtectedNodeName;
}

} // namespace

void importIntoGroup(CAddressBookDlg& tab, const AddressBookContext& book, DesktopNotifier* notes, int longMs)
{
    if (!mayImportHere(tab)) {
        messageBox(importtext::kSelectGroupForImport, MB_OK | MB_ICONSTOP);
        return;
    }
    const CContactListCtrl* list = tab.contactList();
    // Yes ends the import here; any other answer goes on. An empty or hidden list raises no
    // question.
    if (!list->isHidden() && list->model()->rowCount() > 0
        && messageBox(importtext::kGroupNotEmpty, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return;
    const QString groupName = tab.selectedGroup()->Name;
    import::ImportPlan plan;
    {
        CImportContactsDlg dialog(book.contacts, groupName, &tab);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // The plan is declared outside this block so that it outlives the dialog, which is gone
        // before writing starts.
        plan = std::move(dialog.plan());
    }
    import::ImportResult result;
    QString error;
    bool written = false;
    QElapsedTimer took;
    // Started after the dialog closes, so time spent on the preview does not count towards longMs.
    took.start();
    {
        // The block ends the busy state before any notice, message or report appears.
        BusyScope busy(importtext::kImporting, &tab);
        written = import::writeImport(
            plan, book.contactsFolder(), book.contacts, book.groups, &result, &error, [](int done, int total) {
                // Once per batch, each already on disk.
                setProgressText(importtext::kImportingCount.arg(done).arg(total));
                pumpMessages(kPumpCount);
                // Returning false would make the writer stop after this batch; here an import runs
                // through all of them.
                return true;
            });
    }
    if (notes && took.elapsed() >= longMs) {
        if (written)
            notes->notify(importtext::kImportNoteSummary,
                // One arg() for all: a % in the group's name stays as it is.
                importtext::kImportNoteBody.arg(groupName, QString::number(result.added + result.updated),
                    QString::number(result.added), QString::number(result.updated), QString::number(result.refused)));
        else
            notes->notify(importtext::kImportFailedNoteSummary, error);
    }
    // Done after a failure as well. Notices can also accompany a successful return, because a
    // batch whose contacts could not be stored leaves its notice and the next batch still runs.
    tab.showGroup(groupName);
    showNotices(result.notices);
    if (!written) {
        messageBox(error, MB_OK | MB_ICONSTOP);
        return;
    }
    // Needs the plan as well as the result, which is why the plan is kept until the end.
    CImportReportDlg report(plan, result, &tab);
    report.exec();
}

void undoLastImport(CAddressBookDlg& tab, const AddressBookContext& book)
{
    if (!askYesNo(importtext::kUndoQuestion))
        return;
    import::UndoResult result;
    QString error;
    // Puts back the store files and then the contacts and groups in memory, so the refresh below
    // needs no reload from disk.
    const bool undone = import::undoLastImport(book.contactsFolder(), book.contacts, book.groups, &result, &error);
    // Before any message: the list must not show contacts that are gone.
    tab.refresh();
    if (!undone)
        messageBox(error, MB_OK | MB_ICONSTOP);
    else
        messageBox(importtext::kUndoDone.arg(result.removed).arg(result.restored), MB_OK | MB_ICONINFORMATION);
}

} // namespace qm
