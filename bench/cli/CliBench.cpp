// quillmoor-cli as a script runs it, on 100 000 contacts in 50 groups. Each
// iteration runs the command and, right beside it, a plain process that does
// the least the same work needs (process start included in both), so the
// ratio stays readable on a shared, noisy machine:
//   contacts add / delete  against dd making one 512-byte O_DSYNC append
//   contacts list          against cat of every file of the book
// Run: build-rel/bench/cli_bench (Release build); the counters cli_ms and
// ref_ms are medians over the iterations, ratio is cli_ms / ref_ms.
#include "BenchBook.h"
#include "addressbook/AddressBook.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kContacts = 100000;
constexpr int kGroups = 50;

// Mixed case and accents, so that the sort has folding to do.
QString nameOf(int i)
{
    return QStringLiteral("%1ontact %2 %3")
        .arg(i % 3 ? QLatin1Char('c') : QLatin1Char('C'))
        .arg((i * 7919) % kContacts, 6, 10, QLatin1Char('0'))
        .arg(i % 5 ? QStringLiteral("M\u00fcller") : QStringLiteral("muller"));
}

struct Book
{
    QTemporaryDir dir;
    QString folder;
    std::vector<std::string> files;
    std::vector<std::string> environment;

    Book() : folder(dir.path() + QStringLiteral("/contacts/"))
    {
        const BenchBook made(folder, kContacts, kGroups, [](int i, ContactRecord& contact) {
            contact.Name = nameOf(i);
            contact.Email = QStringLiteral("contact%1@example.com").arg(i);
        });
        for (const QString& file : made.files)
            files.push_back(file.toStdString());

        // A profile of its own, so that no user's settings are read.
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable(*entry);
            if (variable.rfind("XDG_CONFIG_HOME=", 0) != 0 && variable.rfind("XDG_DATA_HOME=", 0) != 0)
                environment.push_back(variable);
        }
        environment.push_back("XDG_CONFIG_HOME=" + (dir.path() + QStringLiteral("/config")).toStdString());
        environment.push_back("XDG_DATA_HOME=" + (dir.path() + QStringLiteral("/data")).toStdString());
    }
    std::vector<std::string> cli(std::vector<std::string> words) const
    {
        words.insert(words.begin(), { QUILLMOOR_CLI, "--contacts-folder", folder.toStdString() });
        return words;
    }
    // One 512-byte append, written through, as a new contact is.
    std::vector<std::string> dsyncAppend() const
    {
        return { "/usr/bin/dd", "if=/dev/zero", "of=" + (dir.path() + QStringLiteral("/probe")).toStdString(), "bs=512",
            "count=1", "oflag=dsync,append", "conv=notrunc", "status=none" };
    }
};

Book& book()
{
    static Book instance;
    return instance;
}

struct Run
{
    double ms = 0;
    int status = -1;
};

// Starts words as a process with stdout to /dev/null and stderr to errPath,
// and waits for it to end.
Run runProcess(const std::vector<std::string>& words, const std::string& errPath = "/dev/null")
{
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& word : copy)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = book().environment;
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    Run run;
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.status = WEXITSTATUS(status);
    }
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Times command(i) and reference, one after the other, once per iteration.
template<typename Command>
void compare(benchmark::State& state, const Command& command, const std::vector<std::string>& reference)
{
    const std::string errPath = (book().dir.path() + QStringLiteral("/cli.err")).toStdString();
    std::vector<double> cliMs;
    std::vector<double> refMs;
    int i = 0;
    for (auto _ : state) {
        const Run ref = runProcess(reference);
        const Run cli = runProcess(command(i++), errPath);
        if (ref.status != 0 || cli.status != 0) {
            QFile err(QString::fromStdString(errPath));
            err.open(QIODevice::ReadOnly);
            state.SkipWithError((ref.status != 0 ? std::string("the reference failed")
                                                 : "quillmoor-cli failed: " + err.readAll().toStdString())
                                    .c_str());
            break;
        }
        cliMs.push_back(cli.ms);
        refMs.push_back(ref.ms);
        state.SetIterationTime(cli.ms / 1000.0);
    }
    const double cli = median(cliMs);
    const double ref = median(refMs);
    state.counters["cli_ms"] = cli;
    state.counters["ref_ms"] = ref;
    state.counters["ratio"] = ref > 0 ? cli / ref : 0;
}

void BM_CliAddOneContact_vs_DsyncAppend(benchmark::State& state)
{
    book();
    compare(
        state,
        [](int i) {
            return book().cli({ "contacts", "add", QStringLiteral("Added %1").arg(i).toStdString(), "--phone",
                QStringLiteral("+61499%1").arg(i, 6, 10, QLatin1Char('0')).toStdString() });
        },
        book().dsyncAppend());
}
BENCHMARK(BM_CliAddOneContact_vs_DsyncAppend)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

void BM_CliAddOneContactToAGroup_vs_DsyncAppend(benchmark::State& state)
{
    book();
    compare(
        state,
        [](int i) {
            return book().cli({ "contacts", "add", QStringLiteral("Grouped %1").arg(i).toStdString(), "--phone",
                QStringLiteral("+61498%1").arg(i, 6, 10, QLatin1Char('0')).toStdString(), "--group", "Group 7" });
        },
        book().dsyncAppend());
}
BENCHMARK(BM_CliAddOneContactToAGroup_vs_DsyncAppend)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

// Every group file is searched for the member, so this one is not a point
// write; shown for what it costs.
void BM_CliDeleteOneContact_vs_DsyncAppend(benchmark::State& state)
{
    book();
    compare(
        state,
        [](int i) {
            return book().cli({ "contacts", "delete", nameOf(i * 2 + 1).toStdString() });
        },
        book().dsyncAppend());
}
BENCHMARK(BM_CliDeleteOneContact_vs_DsyncAppend)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

void BM_CliListAll_vs_Cat(benchmark::State& state)
{
    std::vector<std::string> cat { "/usr/bin/cat" };
    cat.insert(cat.end(), book().files.begin(), book().files.end());
    compare(
        state,
        [](int) {
            return book().cli({ "contacts", "list" });
        },
        cat);
}
BENCHMARK(BM_CliListAll_vs_Cat)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
