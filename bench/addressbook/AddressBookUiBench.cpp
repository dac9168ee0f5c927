// The address book's windows with 50 000 contacts: opening the Select
// Contacts dialog, filling the Contacts tab, showing a group of them all, one
// keystroke of the search box, next to one pass over the records.
#include "addressbook/AddressBook.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactListModel.h"
#include "addressbook/ContactSelection.h"
#include "app/CBrevantApp.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kContacts = 50000;
const QString kEveryone = QStringLiteral("Everyone");

// The benchmark functions receive only a State, so they reach the program through this pointer.
// main owns the object, sets the pointer once the book is filled and clears it after the last run.
CBrevantApp* g_app = nullptr;

// Fills the book in memory through the app's own containers. put takes each unique_ptr and hands
// back a plain pointer, and that same pointer goes into the group, so the contact list and the
// group share one record.
void fillAddressBook(CBrevantApp& app, const QString& folder)
{
    static const char* const kFirst[]
        = { "Ann", "bob", "Cid", "dora", "Eve", "Fay", "gus", "Hal", "Ivy", "Jo", "Kim", "lee", "Max", "Ned", "Oz",
              "Pia", "Quin", "Roy", "Sue", "Tom", "Uma", "Vic", "Wes", "Xia", "Yves", "Zoe", "3M", "_x" };
    Q_UNUSED(folder);
    ContactGroup* everyone = app.groups().put(std::make_unique<ContactGroup>(kEveryone));
    for (int i = 0; i < kContacts; ++i) {
        auto fields = std::make_unique<ContactRecord>();
        // The number counts down from 50000 to 1, so no two names are equal. Contact 0 is "Ann
        // 50000", the one BM_OpenSelectContacts starts with selected.
        fields->Name = QStringLiteral("%1 %2").arg(QLatin1String(kFirst[(i * 7) % 28])).arg(kContacts - i);
        // Padded to eight digits so that all phones have the same length: contact 1 gets
        // +61400000037.
        fields->Phone = QStringLiteral("+614%1").arg(i * 37 % 100000000, 8, 10, QLatin1Char('0'));
        ContactRecord* contact = app.contacts().put(std::move(fields));
        everyone->members.insert(contact->Name, contact);
    }
}

void BM_IterateRecords(benchmark::State& state)
{
    for (auto _ : state) {
        qsizetype total = 0;
        for (const ContactRecord* contact : g_app->contacts().items())
            total += contact->Name.size() + contact->Phone.size();
        // Without a use of the sum the compiler could drop the whole walk.
        benchmark::DoNotOptimize(total);
    }
    state.counters["contacts"] = double(g_app->contacts().size());
}
BENCHMARK(BM_IterateRecords)->Unit(benchmark::kMillisecond);

void BM_OpenSelectContacts(benchmark::State& state)
{
    qm::ContactSelection selection;
    selection.insert(QStringLiteral("Ann 50000"));
    for (auto _ : state) {
        // Built and destroyed inside the loop, so each round pays for the whole life of a dialog.
        CSelectContactsDlg dialog(g_app->addressBookContext(), selection, QStringLiteral("SMS"));
        benchmark::DoNotOptimize(dialog.tickedContacts().size());
    }
}
BENCHMARK(BM_OpenSelectContacts)->Unit(benchmark::kMillisecond);

void BM_FillContactsTab(benchmark::State& state)
{
    for (auto _ : state) {
        CAddressBookDlg tab(g_app->addressBookContext());
        benchmark::DoNotOptimize(tab.contactList()->model()->rowCount());
    }
}
BENCHMARK(BM_FillContactsTab)->Unit(benchmark::kMillisecond);

void BM_ShowGroupOfAll(benchmark::State& state)
{
    // Built once outside the loop: only showGroup and the row count are timed, not the
    // construction that BM_FillContactsTab measures.
    CAddressBookDlg tab(g_app->addressBookContext());
    for (auto _ : state) {
        tab.showGroup(kEveryone);
        benchmark::DoNotOptimize(tab.contactList()->model()->rowCount());
    }
}
BENCHMARK(BM_ShowGroupOfAll)->Unit(benchmark::kMillisecond);

// The first letter typed into an empty box: every row is looked at.
void BM_SearchKeystroke(benchmark::State& state)
{
    qm::ContactListModel model(qm::ContactListModel::Layout::Pick);
    model.setContacts(g_app->contacts().items().values(), true);
    for (auto _ : state) {
        state.PauseTiming();
        // The filter is cleared with the clock stopped, so each timed call starts from the full
        // list and not from rows already narrowed to "7".
        model.setFilterText(QString());
        state.ResumeTiming();
        model.setFilterText(QStringLiteral("7"));
        benchmark::DoNotOptimize(model.rowCount());
    }
    // Rows left by the last filter, which tells how much of the list the keystroke kept.
    state.counters["shown"] = double(model.rowCount());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that. A value given by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dir;
    // Has to come before the app is made, since setPath does not affect QSettings objects that
    // already exist. User settings then live in the temporary folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    auto app = std::make_unique<CBrevantApp>(QStringLiteral("ab-ui-bench"));
    app->setContactsFolder(dir.filePath(QStringLiteral("contacts")));
    fillAddressBook(*app, app->getContactsFolder());
    g_app = app.get();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The app is destroyed when main returns, before dir and application, which are declared ahead
    // of it.
    g_app = nullptr;
    return 0;
}
