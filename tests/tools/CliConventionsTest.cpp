// What every command of quillmoor-cli keeps to: a command that only reads
// makes nothing, only data goes to stdout, every line on stderr carries the
// program's name, --json is JSON to Python's json.tool, and --quiet and
// --verbose say less and more.
#include "GatewaySimulator.h"
#include "TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The simulator is started with this password and cli() exports the same one as
// QUILLMOOR_PASSWORD, so both uses must stay equal or every test that logs in fails.
const QString kPassword = QStringLiteral("s3cret");

// What one finished run left behind. cli() fills it by position, so the order of the fields
// matters.
struct CliRun
{
    // A run that crashed also reports -1, which matches none of the codes the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

class CliConventionsTest : public ::testing::Test
{
protected:
    // The members below are initialised before this body runs, so bin and program already hold
    // their paths. QFile::copy makes no folders, hence the mkpath first.
    CliConventionsTest()
    {
        // A copy of its own, so that Status.xml lands in the scratch folder.
        QDir().mkpath(bin);
        // QFile::copy refuses to overwrite, so this also relies on the scratch folder being fresh
        // for each test.
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLMOOR_CLI), program));
    }

    // Runs the copied program to its end and collects its exit code and both streams. An empty
    // contactsFolder selects the test's own folder, so an empty path cannot be passed on through
    // here.
    CliRun cli(const QStringList& arguments, const QString& contactsFolder = {})
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Settings inherited from the shell that runs the tests could send requests through a
        // proxy or to another site, so they are taken out of the copied environment.
        for (const char* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "QUILLMOOR_SITE" })
            env.remove(QLatin1String(name));
        // Configuration and data go into the scratch folder, so the profile of whoever runs the
        // tests is neither read nor changed.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QUILLMOOR_USER"), QStringLiteral("demo"));
        env.insert(QStringLiteral("QUILLMOOR_PASSWORD"), kPassword);
        process.setProcessEnvironment(env);
        // The folder option goes in front of the caller's arguments, which may begin with further
        // global options or with the command itself.
        process.start(program,
            QStringList { QStringLiteral("--contacts-folder"), contactsFolder.isEmpty() ? folder : contactsFolder }
                + arguments);
        // Anything that reads stdin meets its end at once instead of waiting for input until the
        // timeout.
        process.closeWriteChannel();
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and so only
        // compile in void functions.
        EXPECT_TRUE(process.waitForFinished(30000));
        // QProcess::exitCode() means nothing after a crash, so the exit status is asked first.
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }
    // For commands that talk to the gateway. Commands on the address book go through cli()
    // directly.
    CliRun viaSite(const QStringList& arguments)
    {
        return cli(QStringList { QStringLiteral("--site"), simulator.site() } + arguments);
    }
    // The ASSERT leaves only this helper: a contact that could not be added is recorded as a
    // failure, but the calling test goes on.
    void add(const QStringList& arguments)
    {
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // What Python's json.tool, a parser this team did not write, makes of text.
    static bool jsonToolReads(const QString& text, QString* problem)
    {
        // Given no file name, json.tool parses its stdin, exits with something other than 0 when
        // the text is not JSON, and says why on stderr, which is handed back in problem.
        QProcess tool;
        tool.start(QStringLiteral(QM_PYTHON), { QStringLiteral("-m"), QStringLiteral("json.tool") });
        tool.write(text.toUtf8());
        // json.tool reads to the end of its input, so without this it would wait on and the 20
        // seconds below would run out.
        tool.closeWriteChannel();
        EXPECT_TRUE(tool.waitForFinished(20000));
        *problem = QString::fromUtf8(tool.readAllStandardError());
        return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }
    // Every line of stderr, each of which must carry the program's name.
    static void expectPrefixedLines(const CliRun& run, const std::string& what)
    {
        // Splitting "quillmoor-cli: a\n" would leave an empty piece after the newline, which is
        // skipped here. Empty stderr passes without a check, so callers that need a message test
        // for one themselves.
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& line : lines)
            EXPECT_TRUE(line.startsWith(QStringLiteral("quillmoor-cli: "))) << what << ": " << line.toStdString();
    }
    // Beside the copied program, not in the contacts folder.
    QString statusFile() const { return bin + QStringLiteral("/Status.xml"); }

    // Members are initialised in the order they are declared: dir has to come before the paths
    // built from it, and bin before program.
    TempProfile dir;
    QString bin = dir.filePath(QStringLiteral("bin"));
    QString program = bin + QStringLiteral("/quillmoor-cli");
    // Only a name at first. The folder comes into being when a run adds a contact or a test makes
    // it.
    QString folder = dir.filePath(QStringLiteral("book"));
    GatewaySimulator simulator { QStringLiteral(QUILLMOOR_GATEWAYD), {}, kPassword };
};

} // namespace

// The folder and its parent are both missing, so a command that made either level would be noticed
// by the look at the parent after each run.
TEST_F(CliConventionsTest, ACommandThatOnlyReadsMakesNothingWhereNoFolderIs)
{
    const QString parent = dir.filePath(QStringLiteral("nonexistent"));
    const QString missing = parent + QStringLiteral("/x");
    // The two sends belong here because they read the address book for their recipients. No
    // letter.pdf is ever made, so the exact message below also shows that the missing folder is
    // reported and the missing file is not.
    const QStringList reads[] = {
        { "contacts", "list" },
        { "contacts", "list", "--group", "Team" },
        { "contacts", "list", "--json" },
        { "groups", "list" },
        { "groups", "list", "--json" },
        { "check" },
        { "check", "--json" },
        { "check", "--repair" },
        { "--site", simulator.site(), "send-sms", "--group", "Team", "Hi" },
        { "--site", simulator.site(), "send-fax", "letter.pdf", "--contact", "Ann" },
    };
    for (const QStringList& arguments : reads) {
        const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
        const CliRun run = cli(arguments, missing);
        EXPECT_EQ(run.exitCode, 1) << what;
        // Compared as a whole: a second line on stderr would fail as well.
        EXPECT_EQ(run.err, QStringLiteral("quillmoor-cli: There is no contacts folder %1/.\n").arg(missing)) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what << ": " << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(parent)) << what;
    }
    // The sends in the list left no record behind either.
    EXPECT_FALSE(QFileInfo::exists(statusFile()));
    // As the report had it, where no one made /nonexistent.
    if (!QFileInfo::exists(QStringLiteral("/nonexistent"))) {
        EXPECT_EQ(cli({ "contacts", "list" }, QStringLiteral("/nonexistent/x")).exitCode, 1);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent")));
    }
    // A folder that is there but empty is an empty address book, and stays empty.
    QDir().mkpath(folder);
    // Without the second argument cli() uses the folder just made. Missing gives exit code 1,
    // empty gives 0.
    const CliRun empty = cli({ "contacts", "list" });
    EXPECT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(CliConventionsTest, EveryLineOnStderrCarriesTheProgramsName)
{
    // Ann takes SMS and Cy does not, so one send to Team below yields both a delivery and a line
    // about who was left out.
    add({ "Ann", "--phone", "+61400000001", "--group", "Team" });
    add({ "Cy", "--phone", "+61400000003", "--sms", "N", "--group", "Team" });
    // All of these are failures with exit code 1. The balance entry relies on nothing listening on
    // port 1 of this machine.
    const QStringList failures[] = {
        { "contacts", "delete", "Nobody" },
        { "contacts", "add", "Zed", "--phone", "0400" },
        { "contacts", "add", "Ann", "--phone", "+1" },
        { "groups", "delete", "A" },
        { "contacts", "import", "--undo" },
        { "contacts", "import", "missing.csv" },
        // A message of several lines (refused numbers), a warning and a success.
        { "--verbose", "--site", simulator.site(), "send-sms", "--group", "Team", "--to", "+61400000005,+1x", "Hi" },
        { "--site", QStringLiteral("127.0.0.1:1"), "balance" },
        { "--site", simulator.site(), "status", "R-unknown" },
    };
    for (const QStringList& arguments : failures) {
        const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
        // Plain cli(), since the entries that need a gateway bring their own --site.
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 1) << what << ": " << run.err.toStdString();
        // Needed because expectPrefixedLines() accepts empty output.
        EXPECT_FALSE(run.err.isEmpty()) << what;
        // Lines are split at the newline only, so a carriage return left at the end of one would
        // slip past the prefix check.
        EXPECT_FALSE(run.err.contains(QLatin1Char('\r'))) << what;
        expectPrefixedLines(run, what);
    }
    // The continuation of a message carries the name as well: the refused number.
    const CliRun refused = viaSite({ "send-sms", "--to", "+61400000005,+1x", "Hi" });
    // The newline on either side pins the number to a line of its own.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("\nquillmoor-cli: +1x\n"))) << refused.err.toStdString();
}

TEST_F(CliConventionsTest, EveryListingPrintsJsonThatPythonReadsWithTheSameData)
{
    // Quotes in the name and characters beyond ASCII in the extra field put the escaping and the
    // UTF-8 output to the test.
    add({ "Ann \"Q\" Lee", "--phone", "+61400000001", "--email", "ann@example.com", "--extra", "6=Zürich €", "--group",
        "Team" });
    add({ "Bob", "--fax", "+61290000002", "--sms", "N" });
    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000001", "Hi" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    // stdout holds "number, tab, receipt". After trimming the newline, section 1 to the end is all
    // that follows the first tab.
    const QString receipt = sent.out.trimmed().section(QLatin1Char('\t'), 1);
    ASSERT_FALSE(receipt.isEmpty()) << sent.out.toStdString();

    // The gateway entries depend on the send above, which gives them a receipt to ask about and a
    // record to list.
    const QStringList listings[] = {
        { "contacts", "list", "--json" },
        { "contacts", "list", "--group", "Team", "--json" },
        { "groups", "list", "--json" },
        { "check", "--json" },
        { "--site", simulator.site(), "history", "--json" },
        { "--site", simulator.site(), "status", receipt, "--json" },
        { "--site", simulator.site(), "status", "--all", "--json" },
    };
    for (const QStringList& arguments : listings) {
        const std::string what = arguments.join(QLatin1Char(' ')).toStdString();
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err.toStdString();
        QString problem;
        EXPECT_TRUE(jsonToolReads(run.out, &problem)) << what << ": " << problem.toStdString() << run.out.toStdString();
    }

    const QJsonArray contacts = QJsonDocument::fromJson(cli({ "contacts", "list", "--json" }).out.toUtf8()).array();
    // An ASSERT, because the elements are indexed right below.
    ASSERT_EQ(contacts.size(), 2);
    const QJsonObject ann = contacts[0].toObject();
    EXPECT_EQ(ann.value("name").toString(), QStringLiteral("Ann \"Q\" Lee"));
    EXPECT_EQ(ann.value("phone").toString(), QStringLiteral("+61400000001"));
    EXPECT_EQ(ann.value("email").toString(), QStringLiteral("ann@example.com"));
    // What was given as "6=" with --extra comes back under the key extra6.
    EXPECT_EQ(ann.value("extra6").toString(), QStringLiteral("Zürich €"));
    EXPECT_EQ(contacts[1].toObject().value("sms").toString(), QStringLiteral("N"));
    const QJsonArray groups = QJsonDocument::fromJson(cli({ "groups", "list", "--json" }).out.toUtf8()).array();
    const QString tsv = cli({ "groups", "list" }).out;
    // The header's own newline matters to the loop below, which looks for a newline in front of
    // every row, the first included.
    EXPECT_TRUE(tsv.startsWith(QStringLiteral("Name\tMembers\n"))) << tsv.toStdString();
    // One newline belongs to the header: a single group gives two newlines and one JSON element.
    EXPECT_EQ(groups.size(), tsv.count(QLatin1Char('\n')) - 1);
    for (const QJsonValue& group : groups) {
        const QJsonObject object = group.toObject();
        // Anchored on both sides, so a group cannot match the tail of a longer name, nor 1 member
        // the start of 12.
        EXPECT_TRUE(tsv.contains(
            QStringLiteral("\n%1\t%2\n").arg(object.value("name").toString()).arg(object.value("members").toInt())))
            << tsv.toStdString();
    }
    // One receipt gives a JSON object, where the listings of contacts and groups give arrays.
    const QJsonObject status = QJsonDocument::fromJson(viaSite({ "status", receipt, "--json" }).out.toUtf8()).object();
    EXPECT_EQ(status.value("receipt").toString(), receipt);
    EXPECT_FALSE(status.value("status").toString().isEmpty());
}

// Damages the book, checks it, repairs it and checks again. Each step needs the state the one
// before it left.
TEST_F(CliConventionsTest, AFolderWithProblemsChecksAsJsonAndRepairsWithABackup)
{
    add({ "Ann", "--phone", "+61400000001" });
    // An append cut short: a partial item at the end of the all-contacts file.
    QFile all(folder + QStringLiteral("/All Contacts.all_grp"));
    ASSERT_TRUE(all.open(QIODevice::Append));
    all.write(QByteArray(100, 'x'));
    // The bytes may still sit in QFile's buffer, so the file is closed before another process
    // reads it.
    all.close();
    const CliRun checked = cli({ "check", "--json" });
    // Problems found mean exit code 1, yet stdout still holds the complete report.
    EXPECT_EQ(checked.exitCode, 1);
    QString problem;
    EXPECT_TRUE(jsonToolReads(checked.out, &problem)) << problem.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(checked.out.toUtf8()).object();
    ASSERT_EQ(report.value("problems").toArray().size(), 1) << checked.out.toStdString();
    EXPECT_EQ(report.value("problems").toArray()[0].toObject().value("file").toString(),
        QStringLiteral("All Contacts.all_grp"));
    // The repair is judged by its report and by the check that follows it.
    const CliRun repaired = cli({ "check", "--repair", "--json" });
    const QJsonObject repair = QJsonDocument::fromJson(repaired.out.toUtf8()).object();
    EXPECT_TRUE(QFileInfo(repair.value("backup").toString()).isDir()) << repaired.out.toStdString();
    EXPECT_EQ(repair.value("changes").toArray().size(), 1);
    EXPECT_EQ(cli({ "check", "--json" }).exitCode, 0);
}

// The same send runs under each option. Only stderr may differ, and it is compared as a whole, so
// the order of the two lines counts too.
TEST_F(CliConventionsTest, QuietSaysOnlyWhatFailedAndVerboseAlsoWhatSucceeded)
{
    add({ "Ann", "--phone", "+61400000001", "--group", "Team" });
    add({ "Cy", "--phone", "+61400000003", "--sms", "N", "--group", "Team" });
    const QString delivered = QStringLiteral("quillmoor-cli: SMS message successfully delivered to the server.\n");
    const QString leftOut = QStringLiteral("quillmoor-cli: Left out of group \"Team\", they do not take SMS: Cy\n");
    struct Case
    {
        const char* option; // nullptr: none
        QString err;
    };
    // The warning about Cy is said by default, the success only when asked for, and neither under
    // --quiet.
    const Case cases[] = {
        { nullptr, leftOut },
        { "--verbose", leftOut + delivered },
        { "-v", leftOut + delivered },
        { "--quiet", QString() },
        { "-q", QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(none)");
        QStringList arguments { "--site", simulator.site() };
        // Placed before --site, and so before the command, where the global options belong.
        if (c.option)
            arguments.prepend(QLatin1String(c.option));
        const CliRun run = cli(arguments + QStringList { "send-sms", "--group", "Team", "Hi" });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, c.err);
        // The receipts are data: the same whatever is said about them.
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("+61400000001\t"))) << run.out.toStdString();
        // One receipt line: Cy is in the group but was sent nothing.
        EXPECT_EQ(run.out.count(QLatin1Char('\n')), 1);
    }
    // A failure is said even under --quiet.
    const CliRun failed = cli({ "--quiet", "contacts", "delete", "Nobody" });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.err, QStringLiteral("quillmoor-cli: No contact named \"Nobody\".\n"));
}
