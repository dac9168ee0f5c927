#include "import/ImportIntoGroup.h"

#include "addressbook/AddressBook.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "base/AppServices.h"
#include "base/MessageBox.h"
#include "base/Notice.h"
#include "base/Progress.h"
#include "controls/BusyScope.h"
#include "import/CImportContactsDlg.h"
#include "import/ContactUpdate.h"
#include "import/ImportText.h"

#include <QTreeWidgetItem>
#include <array>
#include <vector>

namespace qm {

namespace {

constexpr int kPumpCount = 20;

bool mayImportHere(const CAddressBookDlg& tab)
{
    const QTreeWidgetItem* node = tab.groupTree()->currentItem();
    const CContactListCtrl* list = tab.contactList();
    const bool rowsSelected = !list->isHidden() && !list->selectedContacts().isEmpty();
    return !rowsSelected && tab.selectedGroup() && node->text(0) != importtext::kProtectedNodeName;
}

void importEntries(CAddressBookDlg& tab, const AddressBookContext& book, const std::vector<ImportEntry>& entries,
    const import::ExtraHeadings& headings, const QString& groupName)
{
    const QString folder = book.contactsFolder();
    const int total = int(entries.size());
    for (int count = 1; count <= total; ++count) {
        if (count % kPumpCount == 0) {
            setProgressText(importtext::kImportingCount.arg(count).arg(total));
            pumpMessages(kPumpCount);
        }
        const ImportEntry& entry = entries[std::size_t(count - 1)];
        // Looked up again each time: the pumps above let other code run.
        ContactGroup* group = book.groups.find(groupName);
        if (!group)
            return;
        // An unnamed contact could never be found or edited again.
        if (entry.Name.trimmed().isEmpty())
            continue;
        ContactRecord* existing = book.contacts.find(entry.Name);
        if (!existing) {
            // The group is shown afresh once the import ends.
            const ContactRecord fields = import::newContact(entry);
            tab.contactList()->addNewContact(group, &fields, false);
            continue;
        }
        if (import::sameDetails(*existing, entry))
            continue;
        const import::ContactUpdate update = import::contactUpdate(*existing, entry, headings);
        if (!update.report.isEmpty()) {
            const int answer
                = messageBox(import::overwriteQuestion(entry.Name, update.report), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL) {
                messageBox(importtext::kImportCancelled, MB_OK | MB_ICONSTOP);
                return;
            }
            if (answer != IDYES)
                continue;
            existing = book.contacts.find(entry.Name);
            if (!existing)
                continue;
        }
        import::applyUpdate(*existing, update);
        Notices notices;
        writeContact(folder, *existing, notices);
        showNotices(notices);
        pumpMessages(kPumpCount);
    }
}

} // namespace

void importIntoGroup(CAddressBookDlg& tab, const AddressBookContext& book)
{
    if (!mayImportHere(tab)) {
        messageBox(importtext::kSelectGroupForImport, MB_OK | MB_ICONSTOP);
        return;
    }
    const CContactListCtrl* list = tab.contactList();
    if (!list->isHidden() && list->model()->rowCount() > 0
        && messageBox(importtext::kGroupNotEmpty, MB_YESNO | MB_ICONQUESTION) == IDYES)
        return;
    const QString groupName = tab.selectedGroup()->Name;
    std::vector<ImportEntry> entries;
    import::ExtraHeadings headings;
    {
        CImportContactsDlg dialog(&tab);
        if (dialog.exec() != QDialog::Accepted)
            return;
        entries = dialog.entries();
        headings = dialog.extraHeadings();
    }
    {
        BusyScope busy(importtext::kImporting, &tab);
        importEntries(tab, book, entries, headings, groupName);
    }
    tab.showGroup(groupName);
}

} // namespace qm
