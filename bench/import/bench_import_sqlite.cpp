// Importing new contacts into a group (the plan and the write step, as the
// dialog and the command line run them) next to SQLite inserting the same
// rows into a contact table and a membership table in one transaction with
// synchronous=FULL, in the same folder. The ratios are printed after the
// table: the machine is shared, so only figures of one run compare.
#include "RatioReporter.h"
#include "addressbook/AddressBook.h"
#include "addressbook/RecordStore.h"
#include "base/MessageBox.h"
#include "import/ImportJournal.h"
#include "import/ImportPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>

namespace {

// Times two ways of storing the same generated rows and prints one as a multiple of the other.
// Both benchmarks take the row count as their argument, build their input through rows() and get
// an empty folder from freshFolder() with the timer paused. The import plans and writes through
// the address book code, while the reference binds each row to two prepared SQLite statements
// inside one transaction. main finds the finished timings by benchmark name, so the registrations
// and the strings it builds have to agree.
const QString kGroup = QStringLiteral("Imported");

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// A new, empty contacts folder for each run.
QString freshFolder()
{
    static int run = 0;
    const QString folder = scratch().filePath(QStringLiteral("book-%1/").arg(++run));
    QDir().mkpath(folder);
    return folder;
}

std::vector<qm::import::ConvertedRow> rows(int count)
{
    std::vector<qm::import::ConvertedRow> made(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        qm::import::ConvertedRow& r = made[std::size_t(i)];
        // Row numbers start at 2: i = 42 gives row 44, Person 000042 and +61412000042. Names
        // differ for each i, as the contact table's primary key requires.
        r.row = i + 2;
        r.entry.Name = QStringLiteral("Person %1").arg(i, 6, 10, QLatin1Char('0'));
        r.entry.Phone = QStringLiteral("+61412%1").arg(i, 6, 10, QLatin1Char('0'));
        r.entry.Extra[0] = QStringLiteral("NSW");
    }
    return made;
}

void BM_ImportIntoGroup(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshFolder();
        AllContacts contacts;
        AllGroups groups;
        qm::Notices notices;
        loadAddressBook(folder, contacts, groups, notices);
        saveGroup(folder, groups, std::make_unique<ContactGroup>(kGroup), notices);
        // Built again for each iteration, because planImport is handed the vector by move.
        std::vector<qm::import::ConvertedRow> source = rows(count);
        state.ResumeTiming();

        qm::import::ImportPlan plan = qm::import::planImport(std::move(source), contacts, {}, kGroup);
        qm::import::ImportResult result;
        QString error;
        if (!qm::import::writeImport(plan, folder, contacts, groups, &result, &error))
            state.SkipWithError(error.toStdString().c_str());

        state.PauseTiming();
        // A partial import would look fast, so a wrong count or any notice marks the run as
        // failed.
        if (result.added != count || !result.notices.isEmpty())
            state.SkipWithError("not every contact was imported");
        // Freeing 100 000 records is not the import's work.
        releaseAddressBook(contacts, groups);
        RecordStore::dropAllItemIndexes();
        QDir(folder).removeRecursively();
        // The timer has to be running when the loop comes round, since the next pass starts by
        // pausing it.
        state.ResumeTiming();
    }
    state.counters["contacts"] = double(count);
}
BENCHMARK(BM_ImportIntoGroup)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void BM_SqliteInsert(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshFolder();
        const QByteArray path = QFile::encodeName(folder + QStringLiteral("contacts.db"));
        const std::vector<qm::import::ConvertedRow> source = rows(count);
        state.ResumeTiming();

        sqlite3* db = nullptr;
        sqlite3_open(path.constData(), &db);
        bool ok = exec(db, "PRAGMA synchronous=FULL")
            && exec(db,
                "CREATE TABLE contact (name TEXT PRIMARY KEY, phone TEXT, sms TEXT, media TEXT, fax TEXT, "
                "email TEXT, extra1 TEXT, extra2 TEXT, extra3 TEXT, extra4 TEXT, extra5 TEXT, extra6 TEXT)")
            && exec(db, "CREATE TABLE membership (grp TEXT, name TEXT, PRIMARY KEY (grp, name))") && exec(db, "BEGIN");
        sqlite3_stmt* contact = nullptr;
        sqlite3_stmt* member = nullptr;
        // Twelve columns, three of them bound: the third parameter fills the seventh column,
        // extra1.
        sqlite3_prepare_v2(
            db, "INSERT INTO contact VALUES (?, ?, 'Y', 'Y', '', '', ?, '', '', '', '', '')", -1, &contact, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO membership VALUES (?, ?)", -1, &member, nullptr);
        const QByteArray group = kGroup.toUtf8();
        for (const qm::import::ConvertedRow& r : source) {
            const QByteArray name = r.entry.Name.toUtf8();
            const QByteArray phone = r.entry.Phone.toUtf8();
            const QByteArray extra = r.entry.Extra[0].toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, so the statement keeps no pointer into
            // the byte arrays, which end with the iteration.
            sqlite3_bind_text(contact, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(contact, 2, phone.constData(), int(phone.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(contact, 3, extra.constData(), int(extra.size()), SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(contact) == SQLITE_DONE;
            // A stepped statement has to be reset before new values can be bound to it for the
            // next row.
            sqlite3_reset(contact);
            sqlite3_bind_text(member, 1, group.constData(), int(group.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(member, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(member) == SQLITE_DONE;
            sqlite3_reset(member);
        }
        // Statements go before the connection, because sqlite3_close refuses to close while any
        // remain. Finalizing a null statement, as a failed prepare leaves, does nothing.
        sqlite3_finalize(contact);
        sqlite3_finalize(member);
        ok = ok && exec(db, "COMMIT");
        sqlite3_close(db);
        if (!ok)
            state.SkipWithError("the SQLite insert failed");
        // Stopped only here, so the commit's disk sync and the close count toward the insert.
        state.PauseTiming();
        QDir(folder).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["contacts"] = double(count);
}
BENCHMARK(BM_SqliteInsert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qm::setMessageBoxHandler([](const QString& text, unsigned) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return int(qm::IDOK);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nImport against SQLite's one-transaction insert, same run:\n");
    // UseRealTime adds /real_time to the name, so the first pair is
    // BM_ImportIntoGroup/10000/real_time and BM_SqliteInsert/10000/real_time.
    for (const char* size : { "10000", "100000" }) {
        const std::string figure = std::string("BM_ImportIntoGroup/") + size + "/real_time";
        const std::string reference = std::string("BM_SqliteInsert/") + size + "/real_time";
        // Prints nothing for a size without figures. 300 ms against 100 ms would read as 3.00x:
        // above 1 the import is slower.
        if (const auto times = reporter.figures(figure, reference))
            std::printf("%-26s %10.1f ms  %-24s %10.1f ms  ratio %6.2fx\n", figure.c_str(), times->first.wall,
                reference.c_str(), times->second.wall, times->first.wall / times->second.wall);
    }
    benchmark::Shutdown();
    return 0;
}
