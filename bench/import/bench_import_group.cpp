// Importing 10 000 new contacts into a group through the Contacts tab's
// Import button (the dialog, the preview, the write and the report), next to
// the raw cost of 10 000 synchronous record writes.
#include "addressbook/AddressBook.h"
#include "addressbook/CAddressBookDlg.h"
#include "addressbook/CGroupTreeCtrl.h"
#include "addressbook/RecordStore.h"
#include "app/CBrevantApp.h"
#include "base/MessageBox.h"
#include "import/CImportContactsDlg.h"
#include "import/CImportPreviewDlg.h"
#include "import/CImportReportDlg.h"
#include "import/ImportIntoGroup.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Drives the import dialogs from timers while one blocking call runs, and times that call from
// outside. main builds the application over a temporary folder and publishes both through g_app
// and g_dir, which must be set before the benchmarks run. The import case writes a CSV file, saves
// an empty group and selects it in the tab, then arms callbacks that fill in and click the dialogs
// once they open. The raw case skips the application and writes records straight to its own store
// file.
constexpr int kEntries = 10000;

CBrevantApp* g_app = nullptr;
QTemporaryDir* g_dir = nullptr;

QString writeCsv(int run)
{
    const QString path = g_dir->filePath(QStringLiteral("import-%1.csv").arg(run));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("Name,Phone,State\n");
    // The first number is the run, so a later run does not repeat a name; run 1 with i = 42 gives
    // Run1 Person 42,0412000042,NSW.
    for (int i = 0; i < kEntries; ++i)
        out.write(
            QStringLiteral("Run%1 Person %2,0412%3,NSW\n").arg(run).arg(i).arg(i, 6, 10, QLatin1Char('0')).toUtf8());
    // The QFile destructor flushes and closes the file on return, so the import finds it complete.
    return path;
}

// Clicks button of the next modal Dialog as soon as it is up.
template<typename Dialog> void answerWhenUp(const QString& button)
{
    // Polls every 10 ms from whichever event loop is running. Another active window, such as the
    // preview while the report is awaited, fails the cast and the timer is armed again.
    QTimer::singleShot(10, [button] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
            dialog->template findChild<QPushButton*>(button)->click();
        else
            answerWhenUp<Dialog>(button);
    });
}

void BM_ImportNewContactsIntoGroup(benchmark::State& state)
{
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++run;
        const QString csv = writeCsv(run);
        const QString groupName = QStringLiteral("Imported %1").arg(run);
        qm::Notices notices;
        saveGroup(g_app->getContactsFolder(), g_app->groups(), std::make_unique<ContactGroup>(groupName), notices);
        CAddressBookDlg tab(g_app->addressBookContext());
        for (int i = 0; i < tab.rootNode()->childCount(); ++i) {
            if (tab.rootNode()->child(i)->text(0) == groupName)
                tab.groupTree()->setCurrentItem(tab.rootNode()->child(i));
        }
        const qm::ContactFileChooser previous
            = qm::setContactFileChooser([csv](QWidget*, const QString&, const QString&) { return csv; });
        // Armed before the import call because that call blocks: the callback runs inside the
        // dialog's own event loop.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CImportContactsDlg*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->findChild<QComboBox*>(QStringLiteral("sourceCombo"))->setCurrentIndex(0);
            dialog->findChild<QPushButton*>(QStringLiteral("browseButton"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("loadButton"))->click();
            // Columns are picked after the file is loaded. For Name,Phone,State, the 1 for the
            // name and the 3 for the extra field count columns from one, while the 1 for the phone
            // counts from zero.
            dialog->findChild<QComboBox*>(QStringLiteral("nameCombo"))->setCurrentIndex(1);
            dialog->findChild<QComboBox*>(QStringLiteral("phoneCombo"))->setCurrentIndex(1);
            dialog->findChild<QComboBox*>(QStringLiteral("extra1Combo"))->setCurrentIndex(3);
            // Both waits are set up before the click, since click() returns only after its handler
            // has finished, and the preview and report open in the meantime.
            answerWhenUp<CImportPreviewDlg>(QStringLiteral("previewImportButton"));
            answerWhenUp<CImportReportDlg>(QStringLiteral("reportOkButton"));
            dialog->findChild<QPushButton*>(QStringLiteral("importButton"))->click();
        });
        state.ResumeTiming();
        qm::importIntoGroup(tab, g_app->addressBookContext());
        state.PauseTiming();
        qm::setContactFileChooser(previous);
        const ContactGroup* group = g_app->groups().find(groupName);
        state.counters["imported"] = group ? double(group->members.size()) : 0;
        state.ResumeTiming();
    }
    state.counters["per_entry_ms"] = benchmark::Counter(
        double(kEntries) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportNewContactsIntoGroup)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The floor under the import: one synchronous write of a 512-byte item per
// entry into a store file, nothing else.
void BM_RawRecordWrites(benchmark::State& state)
{
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = g_dir->filePath(QStringLiteral("raw-%1.all_grp").arg(++run));
        QString error;
        RecordStore::createDb(error, path);
        state.ResumeTiming();
        char item[512];
        for (int i = 0; i < kEntries; ++i) {
            // Clearing the buffer leaves zeros behind the key. The longest key, Raw Person 9999,
            // takes 15 bytes from offset 1, well inside the 512.
            std::memset(item, 0, sizeof item);
            item[0] = 1;
            const QByteArray key = QByteArrayLiteral("Raw Person ") + QByteArray::number(i);
            std::memcpy(item + 1, key.constData(), std::size_t(key.size()));
            if (!RecordStore::writeItem(error, path, 80, 512, item, RecordStore::kDefaultTimeoutSeconds))
                state.SkipWithError(error.toStdString().c_str());
        }
    }
    state.counters["per_write_ms"] = benchmark::Counter(
        double(kEntries) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawRecordWrites)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the variable when QApplication is constructed, so it is set first; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Declared before the CBrevantApp object, so it is destroyed later and the folder outlives its
    // user.
    QTemporaryDir dir;
    g_dir = &dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    auto app = std::make_unique<CBrevantApp>(QStringLiteral("import-bench"));
    app->setContactsFolder(dir.filePath(QStringLiteral("contacts")) + u'/');
    g_app = app.get();
    qm::setMessageBoxHandler([](const QString& text, unsigned) {
        fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(qm::IDNO);
    });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_app = nullptr;
    return 0;
}
