/*
 * Runs a private copy of quillmoor-cli as a child process against a simulated or misbehaving
 * gateway and judges it from outside: by exit code, both streams, the operations the gateway
 * logged and the Status.xml beside the copy. The base fixture builds the environment, and its
 * runner checks that the password was not printed; a derived fixture adds helpers to write and
 * read Status.xml. Exit code 0 means success, 1 a failure and 2 bad usage. Some tests load the
 * same Status.xml through the desktop program's classes, so both programs have to agree on that
 * file.
 */
#include "GatewaySimulator.h"
#include "HostileGateway.h"
#include "MessageRecorder.h"
#include "OutsideXml.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/UpgradeText.h"
#include "gateway/Credentials.h"
#include "gateway/Locator.h"
#include "status/CStatusDlg.h"
#include "status/CStatusListCtrl.h"
#include "status/StatusText.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A message as quillmoor-cli prints it on stderr: every line after the
// program's name, the empty lines between paragraphs left out.
QString asPrinted(const QString& text)
{
    // "\r\n" stands first in the pattern so that it counts as one break. For example "A\r\n\r\nB"
    // becomes the lines "quillmoor-cli: A" and "quillmoor-cli: B".
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line.prepend(QStringLiteral("quillmoor-cli: "));
    // No newline follows the last line, so the result is meant for contains(), not for comparing
    // all of stderr.
    return lines.join(QLatin1Char('\n'));
}

// Used three ways: the simulator expects it, environment() exports it, and cli() searches the
// output for it. It must therefore be a text that no regular message contains.
const QString kPassword = QStringLiteral("s3cret");

// Filled by position in cli(), so the order of the fields matters.
struct CliRun
{
    // Also reported for a crash, so that a crashed run cannot pass for an expected failure with 1
    // or 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// quillmoor-cli copied into a folder of the test's own, so that its
// Status.xml lands there as the desktop program's would beside it.
class CliGatewayTest : public ::testing::Test
{
protected:
    // Runs after the members below are initialised, so the paths are set and the simulator has
    // been constructed.
    CliGatewayTest()
    {
        // QFile::copy does not create the target folder, so it has to be there first.
        QDir().mkpath(binFolder);
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUILLMOOR_CLI), cliPath));
        // Fails here with the simulator's own output, which explains more than the failed
        // connections that would follow.
        EXPECT_GT(simulator.port(), 0) << simulator.output().constData();
    }

    // Built in layers where the later one wins: the inherited environment without proxies and
    // site, the test's defaults, extraEnv, then removedEnv. A name in both arguments therefore
    // ends up unset.
    QProcessEnvironment environment(const QHash<QString, QString>& extraEnv, const QStringList& removedEnv) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "QUILLMOOR_SITE" })
            env.remove(QLatin1String(name));
        // Requests to the simulator on this machine must not take the way through a proxy.
        env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1"));
        // A profile can supply the user name, so the real one of whoever runs the tests is kept
        // out of reach. Tests that want a profile write it below this folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("QUILLMOOR_USER"), QStringLiteral("demo"));
        env.insert(QStringLiteral("QUILLMOOR_PASSWORD"), kPassword);
        // After the defaults, so that a case can replace one, such as the password by a wrong one.
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
        // Last of all, since this is how a test takes back the default user name or password.
        for (const QString& name : removedEnv)
            env.remove(name);
        return env;
    }

    // Runs the program to its end. Tests that have to act while it is still running cannot use
    // this and start their own QProcess from environment().
    CliRun cli(
        const QStringList& arguments, const QHash<QString, QString>& extraEnv = {}, const QStringList& removedEnv = {})
    {
        QProcess process;
        process.setProcessEnvironment(environment(extraEnv, removedEnv));
        process.start(cliPath, QStringList { QStringLiteral("--contacts-folder"), folder } + arguments);
        process.closeWriteChannel(); // stdin is no terminal: no prompt
        EXPECT_TRUE(process.waitForFinished(30000));
        // The exit code counts only after a normal exit; a crash is turned into -1.
        CliRun run { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
        // Whatever happened, the password is never shown.
        EXPECT_FALSE(run.out.contains(kPassword) || run.err.contains(kPassword)) << run.err.toStdString();
        return run;
    }
    // Through the simulator given on the command line.
    CliRun viaSite(const QStringList& arguments, const QHash<QString, QString>& extraEnv = {})
    {
        // The option comes first and extraEnv is still passed on, so a test can set QUILLMOOR_SITE
        // as well and see which of the two is used.
        return cli(QStringList { QStringLiteral("--site"), simulator.site() } + arguments, extraEnv);
    }
    void addContact(const QStringList& arguments)
    {
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + arguments);
        // Leaves only this helper on failure; the calling test continues with the contact missing.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    void addTeam()
    {
        // Two members who take SMS and one who does not: a send to Team reaches Ann and Bob and
        // reports Cy as left out. Tests count on exactly two receipts.
        addContact({ "Ann", "--phone", "+61400000001", "--group", "Team" });
        addContact({ "Bob", "--phone", "+61400000002", "--group", "Team" });
        addContact({ "Cy", "--phone", "+61400000003", "--sms", "N", "--group", "Team" });
    }
    // Bad usage has a fixed shape: exit code 2, one line with the reason, one pointing to --help,
    // and nothing on stdout. Messages of several lines do not fit it.
    static void expectUsage(const CliRun& run, const QString& what)
    {
        EXPECT_EQ(run.exitCode, 2) << what.toStdString();
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // An ASSERT, because both lines are indexed below.
        ASSERT_EQ(lines.size(), 2) << what.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("quillmoor-cli: "))) << run.err.toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("Try 'quillmoor-cli --help' for more information."));
        EXPECT_TRUE(run.out.isEmpty()) << what.toStdString();
    }
    QString statusFile() const { return binFolder + QStringLiteral("/Status.xml"); }
    // A file of its own in the scratch folder with size bytes.
    QString makeFile(const QString& name, qsizetype size) const
    {
        // WriteOnly truncates, so asking again for the same name replaces the file.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(size, '\0');
        // Gives 0, 7, 14 and so on, wrapping at 256: byte 36 is 252 and byte 37 is 3. The content
        // thus includes zero bytes and values beyond ASCII. A size of 0 leaves an empty file.
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i * 7);
        // The QFile's destructor writes out and closes the file as this function returns, before
        // any child process opens it.
        file.write(bytes);
        return path;
    }
    // The operations the simulator was asked for, up to and including until.
    static QByteArray operationsUntil(GatewaySimulator& gateway, const QByteArray& until)
    {
        // Starts with what output() returns and adds what still arrives. The loop gives up after
        // 100 waits of at most 100 ms, about ten seconds in all.
        QByteArray log = gateway.output();
        // The simulator names each operation before it answers, so once the
        // CLI has exited the line is written; only its arrival is awaited.
        for (int i = 0; i < 100 && !log.contains("quillmoor-gatewayd: " + until); ++i) {
            // Returns as soon as there is something to read, so a log that is already on its way
            // costs hardly any time.
            gateway.process().waitForReadyRead(100);
            log += gateway.process().readAllStandardOutput();
        }
        // Returned even when until never appeared, so a caller that depends on the operation has
        // to look for it in the log itself.
        return log;
    }

    // Declared first because all the paths below are built from it during initialisation.
    TempProfile dir;
    // Not created by the fixture. The program makes it when a contact is added.
    QString folder = dir.filePath(QStringLiteral("book"));
    QString binFolder = dir.filePath(QStringLiteral("bin"));
    QString cliPath = binFolder + QStringLiteral("/quillmoor-cli");
    GatewaySimulator simulator { QStringLiteral(QUILLMOOR_GATEWAYD), {}, kPassword };
};

// Three runs: the option alone, the environment alone, and both at odds with each other.
TEST_F(CliGatewayTest, BalanceFromTheSiteOptionOrTheEnvironment)
{
    const CliRun option = viaSite({ QStringLiteral("balance") });
    EXPECT_EQ(option.exitCode, 0) << option.err.toStdString();
    // The simulator's opening balance, and the whole of stdout: a bare number that a script can
    // use as it is.
    EXPECT_EQ(option.out, QStringLiteral("25.00\n"));

    // Here cli() is given no --site, so the site can only come from the variable.
    const CliRun environment = cli({ QStringLiteral("balance") }, { { "QUILLMOOR_SITE", simulator.site() } });
    EXPECT_EQ(environment.exitCode, 0) << environment.err.toStdString();
    EXPECT_EQ(environment.out, QStringLiteral("25.00\n"));

    // The option wins over the environment.
    const CliRun both = viaSite({ QStringLiteral("balance") }, { { "QUILLMOOR_SITE", "127.0.0.1:1" } });
    // The environment points to a port where nothing is expected to listen, so a balance can only
    // have come through the option.
    EXPECT_EQ(both.out, QStringLiteral("25.00\n")) << both.err.toStdString();
}

TEST_F(CliGatewayTest, LoginAndLocatorFailuresExitWithOne)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        QHash<QString, QString> env;
        // Names taken out of the environment; cli() applies them after env.
        QStringList removed;
        QString message;
    };
    const QString site = simulator.site();
    // The wrong password differs from the right one only in case. The case without a password gets
    // an error instead of a prompt because cli() closes stdin.
    const Case cases[] = {
        { "wrong password", { "--site", site, "balance" }, { { "QUILLMOOR_PASSWORD", "S3CRET" } }, {},
            QStringLiteral("Invalid Username or Password. Passwords are case sensitive") },
        { "no password and no terminal", { "--site", site, "balance" }, {}, { "QUILLMOOR_PASSWORD" },
            QStringLiteral("No password: set QUILLMOOR_PASSWORD") },
        { "no user anywhere", { "--site", site, "balance" }, {}, { "QUILLMOOR_USER" }, QStringLiteral("No user name") },
        { "no locator there", { "--site", "127.0.0.1:1", "balance" }, {}, {},
            QStringLiteral("Could not connect to the Quillmoor internet to determine the location of the gateway "
                           "server.") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = cli(c.arguments, c.env, c.removed);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // stdout stays empty on failure, so a script never takes an error text for a balance.
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// The profile is written where XDG_CONFIG_HOME leads the program.
TEST_F(CliGatewayTest, TheUserNameComesFromTheProfileWhenTheEnvironmentHasNone)
{
    QDir().mkpath(dir.filePath(QStringLiteral("config/Quillmoor")));
    QFile profile(dir.filePath(QStringLiteral("config/Quillmoor/quillmoor.conf")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[Login]\nUser=demo\n");
    // Closed before the run, so that the child process finds the complete text.
    profile.close();
    // The environment would supply the same name, demo, and hide whether the profile was read, so
    // the variable has to go.
    const CliRun run = cli({ QStringLiteral("--site"), simulator.site(), QStringLiteral("balance") }, {},
        { QStringLiteral("QUILLMOOR_USER") });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("25.00\n"));
}

// Follows one Status.xml through three readers and writers: a send from the command line, a start
// of the desktop program, and a status request from the command line.
TEST_F(CliGatewayTest, SendToAGroupPrintsReceiptsAndTheNextStartListsThem)
{
    addTeam();
    // --verbose, because the success message looked for below is not printed without it.
    const CliRun sent = viaSite({ "--verbose", "send-sms", "--group", "Team", "Hello from the script" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QStringList lines = sent.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << sent.out.toStdString();
    QStringList receipts;
    // The receipts are printed in the order the members were added. Cy, who takes no SMS, has no
    // line.
    const QStringList numbers { "+61400000001", "+61400000002" };
    for (int i = 0; i < 2; ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
        EXPECT_EQ(fields[0], numbers[i]);
        EXPECT_FALSE(fields[1].isEmpty());
        receipts << fields[1];
    }
    EXPECT_TRUE(sent.err.contains(QStringLiteral("SMS message successfully delivered to the server.")));
    EXPECT_TRUE(sent.err.contains(QStringLiteral("Left out of group \"Team\", they do not take SMS: Cy")));
    ASSERT_TRUE(QFile::exists(statusFile()));

    // The desktop program's next start.
    {
        // The recorder is in place before the app loads anything, so that every message is
        // counted. The block ends both before the next run changes the file.
        MessageRecorder messages;
        CBrevantApp app(QStringLiteral("quillmoor"));
        // Makes statusFilePath() lead to the Status.xml beside the copied program.
        app.setModuleFolderForTesting(binFolder);
        // An empty result means there was nothing to tell about the file.
        EXPECT_TRUE(app.status().loadStatus(app.statusFilePath()).isEmpty());
        EXPECT_EQ(messages.count(), 0) << messages.texts().join('\n').toStdString();
        CStatusDlg tab(app.accountContext());
        const CStatusListCtrl* list = tab.statusList();
        ASSERT_EQ(list->topLevelItemCount(), 2);
        QStringList shown;
        for (int i = 0; i < 2; ++i) {
            shown << list->topLevelItem(i)->text(CStatusListCtrl::ReceiptColumn);
            EXPECT_EQ(list->topLevelItem(i)->text(CStatusListCtrl::StatusColumn), "Delivered to Gateway");
        }
        // The list may show the records in another order than stdout, so both sides are sorted.
        // From here on receipts[0] is the first in sorting order, not necessarily Ann's.
        shown.sort();
        receipts.sort();
        EXPECT_EQ(shown, receipts);
    }

    // Asking about one receipt prints its status and keeps it in Status.xml.
    const CliRun status = viaSite({ QStringLiteral("status"), receipts[0] });
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
    // The simulator's first answer about a fresh receipt.
    EXPECT_EQ(status.out, QStringLiteral("Queued\n"));
    // A new store sees only what the run saved to disk. The receipt not asked about must have kept
    // its old status.
    StatusStore store;
    store.loadStatus(statusFile());
    ASSERT_NE(store.find(receipts[0]), nullptr);
    EXPECT_EQ(store.find(receipts[0])->Status, "Queued");
    EXPECT_EQ(store.find(receipts[1])->Status, "Delivered to Gateway");
}

// All the send options in one command, with the recipients given in two ways.
TEST_F(CliGatewayTest, SendWithEveryOptionToNumbersAndAContact)
{
    addContact({ "Ann", "--phone", "+61400000001" });
    // The space after the comma in --to is deliberate: it must not become part of the number.
    const CliRun sent = viaSite({ "send-sms", "--unicode", "--flash", "--at", "2030/01/02 03:04:05", "--sender-id",
        "+61400000099", "--to", "+61400000007, +61400000008", "--contact", "Ann", "Grüße 中文" });
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    // Two numbers and one contact make three receipts.
    EXPECT_EQ(sent.out.count(QLatin1Char('\n')), 3) << sent.out.toStdString();
    // The contact's number is printed first although --contact stands after --to.
    EXPECT_TRUE(sent.out.startsWith(QStringLiteral("+61400000001\t"))) << sent.out.toStdString();
    EXPECT_TRUE(sent.out.contains(QStringLiteral("+61400000008\t"))) << sent.out.toStdString();
}

// The cases share one Status.xml that is never cleared between them, so the count at the end shows
// which of them wrote records.
TEST_F(CliGatewayTest, GatewayRefusalsAndTheSendChecksExitWithOne)
{
    addTeam();
    struct Case
    {
        const char* name;
        QStringList simulatorOptions;
        QStringList arguments;
        QString message;
        // True where part of the send went through: the accepted number still gets its receipt on
        // stdout although the exit code is 1.
        bool anyOutput;
    };
    // A "{" takes two places in the standard SMS character set, so 759 letters and one brace count
    // as 761, one more than the 760 allowed, though the text has only 760 characters.
    const Case cases[] = {
        { "zero balance", { "--balance", "0" }, { "send-sms", "--group", "Team", "Hi" },
            QStringLiteral("Your account balance is zero."), false },
        { "expired session", { "--error", "sendSms=7" }, { "send-sms", "--group", "Team", "Hi" },
            QStringLiteral("Your Session has expired. Please log back in"), false },
        { "sender ID refused", { "--error", "setSmsSenderId=5" },
            { "send-sms", "--sender-id", "+1234", "--group", "Team", "Hi" },
            QStringLiteral("Error setting your Sender Id."), false },
        { "a refused number", {}, { "send-sms", "--to", "+61400000005,+1x", "Hi" },
            QStringLiteral("Warning - The server was unable to send your message to the following numbers\n"
                           "quillmoor-cli: +1x"),
            true },
        { "status error", {}, { "status", "R-unknown" },
            QStringLiteral("An error occured while getting the status of the message.\nquillmoor-cli: Error code: 2"),
            false },
        { "unknown group", {}, { "send-sms", "--group", "Nobody", "Hi" }, QStringLiteral("No group named \"Nobody\"."),
            false },
        { "contact without SMS", {}, { "send-sms", "--contact", "Cy", "Hi" },
            QStringLiteral("The contact \"Cy\" does not take SMS."), false },
        { "Unicode too long", {}, { "send-sms", "--unicode", "--to", "+61400000005", QString(336, u'x') },
            QStringLiteral("Unicode text is too long for message, we can not send this!"), false },
        { "standard too long", {}, { "send-sms", "--to", "+61400000005", QString(759, u'x') + "{" },
            QStringLiteral("longer than 760 counted characters"), false },
        { "not in the standard set", {}, { "send-sms", "--to", "+61400000005", QStringLiteral("中") },
            QStringLiteral("中"), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A simulator of its own only where the case needs other answers.
        std::unique_ptr<GatewaySimulator> own;
        if (!c.simulatorOptions.isEmpty())
            own = std::make_unique<GatewaySimulator>(QStringLiteral(QUILLMOOR_GATEWAYD), c.simulatorOptions, kPassword);
        // own lives until the end of the round, so its port remains open while the command runs.
        const QString site = own ? own->site() : simulator.site();
        const CliRun run = cli(QStringList { QStringLiteral("--site"), site } + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // Compares two truth values, so output where none is expected fails just like missing
        // output.
        EXPECT_EQ(!run.out.isEmpty(), c.anyOutput) << run.out.toStdString();
    }
    // Only the send with an answer wrote records: both of its numbers.
    StatusStore store;
    // Read once, after all the cases have run.
    store.loadStatus(statusFile());
    int sms = 0;
    for (const auto& [receipt, record] : store.records())
        sms += record->Type == QStringLiteral("SMS") ? 1 : 0;
    // The accepted number and the refused one. A record from any other case would raise the count.
    EXPECT_EQ(sms, 2);
}

// The send comes first so that there is a transaction besides the opening balance.
TEST_F(CliGatewayTest, HistoryPrintsAHeaderAndOneLinePerTransaction)
{
    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000001,+61400000002", "Hi" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const CliRun run = viaSite({ QStringLiteral("history") });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // Empty pieces are kept in this split: the header, two transactions and the empty rest after
    // the last newline make four. A missing final newline would make it three.
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("ID\tDate\tAmount\tDescription"));
    const QStringList opening = lines[1].split(QLatin1Char('\t'));
    const QStringList sms = lines[2].split(QLatin1Char('\t'));
    // Asserted before indexing. It also shows that no field brings a tab of its own.
    ASSERT_EQ(opening.size(), 4) << lines[1].toStdString();
    ASSERT_EQ(sms.size(), 4) << lines[2].toStdString();
    EXPECT_EQ(opening[0], QStringLiteral("T1"));
    EXPECT_EQ(opening[2], QStringLiteral("25.00"));
    EXPECT_EQ(opening[3], QStringLiteral("Opening balance"));
    EXPECT_EQ(sms[0], QStringLiteral("T2"));
    // Two numbers for 0.20, so 0.10 each, negative because it is a charge.
    EXPECT_EQ(sms[2], QStringLiteral("-0.20"));
    EXPECT_EQ(sms[3], QStringLiteral("SMS to 2 number(s)"));
    // The day depends on when the test runs, so only the form of the date is checked.
    EXPECT_TRUE(QDate::fromString(sms[1], QStringLiteral("yyyy-MM-dd")).isValid()) << sms[1].toStdString();
    EXPECT_TRUE(lines[3].isEmpty());
}

TEST_F(CliGatewayTest, HistoryFailuresShowTheCode)
{
    struct Case
    {
        const char* name;
        QStringList simulatorOptions;
        QString message;
    };
    // --error makes the simulator answer a call with that code, while --fault makes the call
    // itself fail, which is shown as 0. For the history code 7 has no text of its own, unlike in a
    // send.
    const Case cases[] = {
        { "error code 3", { "--error", "getAccountHistory=3" },
            QStringLiteral("quillmoor-cli: Could not successfully obtain history details. Error: 3\n") },
        { "expired session", { "--error", "getAccountHistory=7" },
            QStringLiteral("quillmoor-cli: Could not successfully obtain history details. Error: 7\n") },
        { "failed call", { "--fault", "getAccountHistory" },
            QStringLiteral("quillmoor-cli: Could not successfully obtain history details. Error: 0\n") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One simulator for each case, since the options are fixed when it starts.
        GatewaySimulator own(QStringLiteral(QUILLMOOR_GATEWAYD), c.simulatorOptions, kPassword);
        const CliRun run = cli({ QStringLiteral("--site"), own.site(), QStringLiteral("history") });
        EXPECT_EQ(run.exitCode, 1);
        // The whole of stderr. Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(run.err.toStdString(), c.message.toStdString());
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST_F(CliGatewayTest, AFileAtTheLimitIsSentAndOneByteMoreRefusedWithTheTabsText)
{
    // Each tab its own locator value: the fax limit differs from the media one.
    GatewaySimulator limited(QStringLiteral(QUILLMOOR_GATEWAYD),
        { "--max-file-size", "102400", "--max-file-size-mobile", "51200" }, kPassword);
    struct Case
    {
        const char* command;
        qsizetype size;
        // Carries the complete stderr, the program's name and the newline included.
        QString refusal; // empty: sent
    };
    // The limits are inclusive: 51200 is 50 × 1024 and goes through, 51201 does not. The wording
    // is fixed and not worked out from the limit: the fax text says 2MB while the limit here is
    // 102400 bytes. Empty files are sent as well.
    const Case cases[] = {
        { "send-mms", 51200, QString() },
        { "send-mms", 51201, QStringLiteral("quillmoor-cli: Error media files must be 50Kb or less\n") },
        { "send-wap", 51200, QString() },
        { "send-wap", 51201, QStringLiteral("quillmoor-cli: WAP files must be 50Kb or less\n") },
        { "send-fax", 102400, QString() },
        { "send-fax", 102401, QStringLiteral("quillmoor-cli: Fax files must be 2MB or less\n") },
        { "send-mms", 0, QString() },
        { "send-fax", 0, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.size));
        // Named after its size, so the commands that use the same size simply write the same file
        // again.
        const QString path = makeFile(QStringLiteral("file-%1").arg(c.size), c.size);
        const CliRun run = cli({ "--site", limited.site(), c.command, path, "--to", "+61400000001" });
        // An empty refusal selects the checks for a successful send.
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            // The R is the beginning of a receipt from the simulator.
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("+61400000001\tR"))) << run.out.toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_EQ(run.err.toStdString(), c.refusal.toStdString());
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        }
    }
}

// One send of each kind, then the stored records are compared with what stdout said.
TEST_F(CliGatewayTest, AFaxAndAnMmsGoOutWithTheirRecordsUnderTheirTypes)
{
    addContact({ "Ann", "--phone", "+61400000001", "--group", "Team" });
    // Fred has only a fax number and Gus only a phone, so a fax to Office reaches one of them and
    // reports the other.
    addContact({ "Fred", "--fax", "+61290000001", "--group", "Office" });
    addContact({ "Gus", "--phone", "+61400000003", "--group", "Office" });
    const QString picture = makeFile(QStringLiteral("logo.gif"), 300);
    const QString document = makeFile(QStringLiteral("letter.pdf"), 2000);

    // A group and single numbers may be combined; the group's members come first in the output.
    const CliRun mms = viaSite({ "--verbose", "send-mms", picture, "--description", "Our new logo", "--group", "Team",
        "--to", "+61400000009" });
    ASSERT_EQ(mms.exitCode, 0) << mms.err.toStdString();
    EXPECT_TRUE(mms.err.contains(QStringLiteral("Media message successfully delivered to the server.")));
    // Here the file follows the options, while the MMS above has it in front. Both orders are
    // accepted.
    const CliRun fax = viaSite({ "--verbose", "send-fax", "--group", "Office", document });
    ASSERT_EQ(fax.exitCode, 0) << fax.err.toStdString();
    EXPECT_TRUE(fax.err.contains(QStringLiteral("Fax message successfully delivered to the server.")));
    EXPECT_TRUE(fax.err.contains(QStringLiteral("Left out of group \"Office\", they do not take faxes: Gus")));

    struct Expected
    {
        // A reference, so the run must outlive the table. mms and fax are declared above it in the
        // same scope.
        const CliRun& run;
        QStringList numbers;
        QString type;
    };
    const Expected expected[] = {
        { mms, { "+61400000001", "+61400000009" }, QStringLiteral("MMS") },
        { fax, { "+61290000001" }, QStringLiteral("Fax") },
    };
    StatusStore store;
    store.loadStatus(statusFile());
    // Two from the MMS and one from the fax. Gus, who was left out, has no record.
    EXPECT_EQ(store.records().size(), 3u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.type.toStdString());
        const QStringList lines = e.run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The loop below indexes numbers by line, so the lengths must agree first.
        ASSERT_EQ(lines.size(), e.numbers.size()) << e.run.out.toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QStringList fields = lines[i].split(QLatin1Char('\t'));
            ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
            EXPECT_EQ(fields[0], e.numbers[i]);
            const StatusRecord* record = store.find(fields[1]);
            // find() gives a null pointer for an unknown receipt, and the checks below dereference
            // it.
            ASSERT_NE(record, nullptr) << fields[1].toStdString();
            EXPECT_EQ(record->Type, e.type);
            EXPECT_EQ(record->Phone, e.numbers[i]);
            EXPECT_EQ(record->Status, QStringLiteral("Delivered to Gateway"));
        }
    }
}

// Judged by the gateway's log, because stdout looks the same with or without a sender ID.
TEST_F(CliGatewayTest, OnlyMmsAndFaxSendTheSenderId)
{
    const QString file = makeFile(QStringLiteral("clip.gif"), 10);
    struct Case
    {
        QStringList arguments;
        QByteArray operation;
        bool sendsSenderId;
    };
    // The WAP case goes without --sender-id, which that command refuses as bad usage, and uses its
    // own --message instead.
    const Case cases[] = {
        { { "send-mms", file, "--sender-id", "+61400000099" }, "sendMms", true },
        { { "send-fax", file, "--sender-id", "+61400000099" }, "sendFax", true },
        { { "send-wap", file, "--message", "From the team" }, "sendWap", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation.constData());
        // A fresh simulator for each case keeps an earlier case's setSmsSenderId out of this log.
        GatewaySimulator own(QStringLiteral(QUILLMOOR_GATEWAYD), {}, kPassword);
        const CliRun run
            = cli(QStringList { "--site", own.site() } + c.arguments + QStringList { "--to", "+61400000001" });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The sender ID is set ahead of the send, so once the send itself is in the log, the
        // absence of setSmsSenderId means something.
        const QByteArray log = operationsUntil(own, c.operation);
        // operationsUntil() also returns when its time is up, so the arrival of the operation is
        // checked separately.
        EXPECT_TRUE(log.contains("quillmoor-gatewayd: " + c.operation)) << log.constData();
        EXPECT_EQ(log.contains("quillmoor-gatewayd: setSmsSenderId"), c.sendsSenderId) << log.constData();
    }
}

TEST_F(CliGatewayTest, AFileThatCannotBeOpenedGivesTheTabsOpenError)
{
    // Only a path; nothing is ever created there.
    const QString missing = dir.filePath(QStringLiteral("gone.pdf"));
    struct Case
    {
        const char* command;
        QString message;
    };
    // The system's reason is appended to each tab's own words. The spacing around the colon
    // differs between them and is compared exactly.
    const Case cases[] = {
        { "send-mms", QStringLiteral("quillmoor-cli: Error opening media file :No such file or directory\n") },
        { "send-wap", QStringLiteral("quillmoor-cli: Error opening WAP file :No such file or directory\n") },
        { "send-fax", QStringLiteral("quillmoor-cli: Error opening Fax file:No such file or directory\n") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const CliRun run = viaSite({ c.command, missing, "--to", "+61400000001" });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.toStdString(), c.message.toStdString());
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // A file that cannot be opened leaves no trace in the history.
    EXPECT_FALSE(QFile::exists(statusFile()));
}

// Covers failures of the gateway as well as checks made before anything is sent. None of them may
// print a receipt or write a record.
TEST_F(CliGatewayTest, MediaSendRefusalsExitWithOne)
{
    // Ann has a phone number, but --media N rules her out for MMS.
    addContact({ "Ann", "--phone", "+61400000001", "--media", "N" });
    const QString file = makeFile(QStringLiteral("clip.gif"), 10);
    struct Case
    {
        const char* name;
        QStringList simulatorOptions;
        QStringList arguments;
        QString message;
    };
    // The lengths are one past each limit: 41 characters for a note of at most 40, and 10241 for a
    // description of 10Kb, which is 10 × 1024 = 10240.
    const Case cases[] = {
        { "fax call failed", { "--fault", "sendFax" }, { "send-fax", file, "--to", "+61290000001" },
            QStringLiteral("Error sending fax file.") },
        { "MMS call failed", { "--fault", "sendMms" }, { "send-mms", file, "--to", "+61400000001" },
            QStringLiteral("Could not connect to the Quillmoor gateway server.") },
        { "WAP error code", { "--error", "sendWap=5" }, { "send-wap", file, "--to", "+61400000001" },
            QStringLiteral("An error occured while sending the WAP file. Error code: 5") },
        { "contact without media", {}, { "send-mms", file, "--contact", "Ann" },
            QStringLiteral("The contact \"Ann\" does not take MMS.") },
        { "sender note too long", {}, { "send-wap", file, "--message", QString(41, u'x'), "--to", "+61400000001" },
            QStringLiteral("The sender note is longer than 40 characters") },
        { "description too long", {},
            { "send-mms", file, "--description", QString(10241, u'x'), "--to", "+61400000001" },
            QStringLiteral("Description must be 10Kb or less") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<GatewaySimulator> own;
        if (!c.simulatorOptions.isEmpty())
            own = std::make_unique<GatewaySimulator>(QStringLiteral(QUILLMOOR_GATEWAYD), c.simulatorOptions, kPassword);
        // Cases without options of their own share the fixture's simulator.
        const QString site = own ? own->site() : simulator.site();
        const CliRun run = cli(QStringList { QStringLiteral("--site"), site } + c.arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(statusFile()));
}

TEST_F(CliGatewayTest, ThePasswordIsNeverTakenFromTheCommandLine)
{
    // The option is tried before the command, after it, and among a command's own options, since
    // each place could be parsed differently.
    const QStringList attempts[] = {
        { "--password", kPassword, "--site", simulator.site(), "balance" },
        { "--site", simulator.site(), "balance", "--password", kPassword },
        { "--site", simulator.site(), "send-sms", "--password", kPassword, "--to", "+61400000001", "Hi" },
    };
    for (const QStringList& arguments : attempts) {
        // Without the environment's password: an option must not stand in for it.
        const CliRun run = cli(arguments, {}, { QStringLiteral("QUILLMOOR_PASSWORD") });
        // Exit code 2 shows that the option was refused, not ignored. cli() also checks that the
        // refused value is not repeated in the error message.
        expectUsage(run, arguments.join(QLatin1Char(' ')));
    }
    EXPECT_FALSE(QFile::exists(statusFile()));
}

// Exit code 2 sets these apart from failures, which give 1.
TEST_F(CliGatewayTest, BadUsageExitsWithTwoBeforeAnyLogin)
{
    const QString site = simulator.site();
    // Among the finer cases: port 70000 lies above 65535; " , " holds separators but no number;
    // 2030/02/30 has the right form but is no real day. No a.gif or a.pdf exists, yet the result
    // is bad usage and not an open error, so the arguments are checked before the file.
    const QStringList cases[] = {
        { "--site" },
        { "--site", "", "balance" },
        { "--site", "host:0", "balance" },
        { "--site", "host:port", "balance" },
        { "--site", "host:70000", "balance" },
        { "balance", "now" },
        { "status" },
        { "status", "R1", "R2" },
        { "history", "all" },
        { "send-sms" },
        { "send-sms", "Hi" },
        { "send-sms", "--to", "+61400000001" },
        { "send-sms", "--to", "0400000001", "Hi" },
        { "send-sms", "--to", " , ", "Hi" },
        { "send-sms", "--at", "2030-01-02 03:04:05", "--to", "+61400000001", "Hi" },
        { "send-sms", "--at", "2030/02/30 03:04:05", "--to", "+61400000001", "Hi" },
        { "send-sms", "--sender-id", "12345", "--to", "+61400000001", "Hi" },
        { "send-sms", "--colour", "red", "--to", "+61400000001", "Hi" },
        { "send-sms", "--to", "+61400000001", "--flash" },
        { "send-mms" },
        { "send-mms", "--to", "+61400000001" },
        { "send-mms", "a.gif" },
        { "send-mms", "a.gif", "b.gif", "--to", "+61400000001" },
        { "send-mms", "a.gif", "--to" },
        { "send-mms", "a.gif", "--message", "x", "--to", "+61400000001" },
        { "send-mms", "a.gif", "--flash", "--to", "+61400000001" },
        { "send-mms", "a.gif", "--at", "tomorrow", "--to", "+61400000001" },
        { "send-wap", "a.gif", "--sender-id", "+61400000099", "--to", "+61400000001" },
        { "send-wap", "a.gif", "--description", "x", "--to", "+61400000001" },
        { "send-fax", "a.pdf", "--description", "x", "--to", "+61290000001" },
        { "send-fax", "a.pdf", "--to", "0290000001" },
    };
    for (const QStringList& arguments : cases)
        expectUsage(cli(arguments), arguments.join(QLatin1Char(' ')));
    // No case got as far as keeping a record.
    EXPECT_FALSE(QFile::exists(statusFile()));
}

TEST_F(CliGatewayTest, HelpNamesTheNewCommandsAndOptions)
{
    struct Case
    {
        QStringList arguments;
        QString mustContain;
    };
    // The spaces and the newline around history pin it to a line of its own in the list of
    // commands. The proxy variables are looked for in the help of a single command.
    const Case cases[] = {
        { { "--help" }, QStringLiteral("--site HOST[:PORT]") },
        { { "--help" }, QStringLiteral("send-sms [--unicode] [--flash]") },
        { { "balance", "--help" }, QStringLiteral("usage: quillmoor-cli balance") },
        { { "status", "--help" }, QStringLiteral("usage: quillmoor-cli status RECEIPT") },
        { { "history", "--help" }, QStringLiteral("usage: quillmoor-cli history") },
        { { "--help" }, QStringLiteral("  history\n") },
        { { "send-sms", "--help" }, QStringLiteral("--to NUMBERS") },
        { { "send-sms", "--help" }, QStringLiteral("QUILLMOOR_PASSWORD") },
        { { "--help" }, QStringLiteral("send-fax FILE") },
        { { "send-mms", "--help" }, QStringLiteral("--description TEXT") },
        { { "send-wap", "--help" }, QStringLiteral("--message TEXT") },
        { { "send-fax", "--help" }, QStringLiteral("usage: quillmoor-cli send-fax FILE") },
        { { "balance", "--help" }, QStringLiteral("$QUILLMOOR_PROXY_USER and $QUILLMOOR_PROXY_PASSWORD") },
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.contains(c.mustContain)) << run.out.toStdString();
        // Help that was asked for is data and goes to stdout with exit code 0. Only bad usage
        // speaks on stderr.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

// The history through the command line: what the gateway says is kept
// whatever its bytes, a damaged file is kept aside, the limit is told, and a
// desktop program's later save keeps what the command line wrote.
class CliHistoryTest : public CliGatewayTest
{
protected:
    // Replaces the whole file with the given bytes, which need not be valid XML. It is closed on
    // return, so the next run sees all of it.
    void writeStatusFile(const QByteArray& bytes) const
    {
        QFile file(statusFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The file is well-formed for parsers of others; their view of it.
    QList<OutsideXml::Message> outsideMessages() const { return OutsideXml::checkedMessages(statusFile()); }
    // The receipt on the given output line, counted from 0. A missing line or one without a tab
    // gives an empty string, which is why tests check for that before using it.
    static QString receiptOf(const CliRun& sent, int line = 0)
    {
        return sent.out.split(QLatin1Char('\n')).value(line).section(QLatin1Char('\t'), 1);
    }
    // Builds a status file with the receipts OLD0, OLD1 and so on, each one second later than the
    // one before: record 75 is dated 00:01:15. OLD0 is thus the oldest. The scheme holds for up to
    // 3600 records, after which the minutes would pass 59.
    static QByteArray history(int records)
    {
        QByteArray text = "<Status>\n";
        for (int i = 0; i < records; ++i)
            text += "<Message Date=\"01/01/2011 00:" + QByteArray::number(i / 60).rightJustified(2, '0') + ":"
                + QByteArray::number(i % 60).rightJustified(2, '0') + "\" Type=\"SMS\" Phone=\"+1\" Status=\"old\">OLD"
                + QByteArray::number(i) + "</Message>\n";
        return text + "</Status>";
    }
};

// The same status is looked at in three places: on stdout, in the file as a foreign parser sees
// it, and in the store that reads it back.
TEST_F(CliHistoryTest, AStatusWithControlCharactersIsKeptAndTheFileStaysReadable)
{
    GatewaySimulator careless { QStringLiteral(QUILLMOOR_GATEWAYD), { "--status", "bad\x01 and \x0b." }, kPassword };
    // An earlier record, so that the test also shows it surviving the rewrite.
    writeStatusFile(history(1));
    const CliRun sent = cli({ "--site", careless.site(), "send-sms", "--to", "+61400000001", "Hi" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QString receipt = receiptOf(sent);
    ASSERT_FALSE(receipt.isEmpty()) << sent.out.toStdString();

    const CliRun asked = cli({ "--site", careless.site(), "status", receipt });
    EXPECT_EQ(asked.exitCode, 0) << asked.err.toStdString();
    // stdout gets the gateway's characters unchanged.
    EXPECT_EQ(asked.out, QStringLiteral("bad\x01 and \x0b.\n"));
    EXPECT_FALSE(asked.err.contains(QStringLiteral("Error 0x"))) << asked.err.toStdString();

    const QList<OutsideXml::Message> messages = outsideMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].receipt, QStringLiteral("OLD0"));
    EXPECT_EQ(messages[1].receipt, receipt);
    // XML 1.0 has no way to write these control characters, not even as references. The file holds
    // their visible symbols instead, found at U+2400 plus the code: 0x01 becomes U+2401 and 0x0B
    // becomes U+240B.
    EXPECT_EQ(messages[1].status, QStringLiteral("bad\u2401 and \u240b."));
    StatusStore back;
    back.loadStatus(statusFile());
    ASSERT_NE(back.find(receipt), nullptr);
    // Reading turns the symbols back into the control characters, so nothing is lost for the
    // programs that use StatusStore.
    EXPECT_EQ(back.find(receipt)->Status, QStringLiteral("bad\x01 and \x0b."));
}

// Two sends in a row: the first meets the damaged file, the second the new one that the first left
// behind.
TEST_F(CliHistoryTest, ADamagedFileIsKeptAsideAndToldOnce)
{
    // One complete record, then a tag that breaks off in a byte that is not valid UTF-8.
    const QByteArray damaged = "<Status>\n<Message Date=\"01/01/2011 00:00:00\">R1</Message>\n<Mess\xff";
    writeStatusFile(damaged);
    const CliRun first = viaSite({ "send-sms", "--to", "+61400000001", "Hi" });
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The copy's name ends in something that varies, so it is found by pattern.
    const QStringList copies = QDir(binFolder).entryList({ "Status.xml.damaged-*" }, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = binFolder + QLatin1Char('/') + copies[0];
    EXPECT_EQ(first.err.count(QStringLiteral("is damaged and could not be read")), 1) << first.err.toStdString();
    // The message has several lines and each is printed after the program's name, so the expected
    // text takes the same way through asPrinted().
    EXPECT_TRUE(first.err.contains(asPrinted(StatusText::kStatusFileDamaged.arg(statusFile(), copy))))
        << first.err.toStdString();
    QFile kept(copy);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Byte for byte, the broken end included.
    EXPECT_EQ(kept.readAll(), damaged);
    // Just the new send: R1, although readable, is left in the copy and not carried over.
    ASSERT_EQ(outsideMessages().size(), 1);

    const CliRun second = viaSite({ "send-sms", "--to", "+61400000002", "Hi" });
    EXPECT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains(QStringLiteral("damaged"))) << second.err.toStdString();
    EXPECT_EQ(outsideMessages().size(), 2);
    // Still the one copy from the first run.
    EXPECT_EQ(QDir(binFolder).entryList({ "Status.xml.damaged-*" }, QDir::Files).size(), 1);
}

// 999 old records and 3 new ones make 1002. With room for 1000, the two oldest have to go.
TEST_F(CliHistoryTest, TheLimitTellsHowManyOldRecordsWent)
{
    writeStatusFile(history(999));
    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000001,+61400000002,+61400000003", "Hi" });
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    // The text takes the limit first and then the number of records dropped.
    EXPECT_TRUE(sent.err.contains(StatusText::kOlderRecordsDropped.arg(1000).arg(2))) << sent.err.toStdString();
    const QList<OutsideXml::Message> messages = outsideMessages();
    EXPECT_EQ(messages.size(), 1000);
    // A set, because only membership matters here and not the order in the file.
    QSet<QString> receipts;
    for (const OutsideXml::Message& message : messages)
        receipts.insert(message.receipt);
    // The new records must not be the ones that gave way.
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(receipts.contains(receiptOf(sent, line))) << line;
    // The two oldest went.
    EXPECT_FALSE(receipts.contains(QStringLiteral("OLD0")));
    EXPECT_FALSE(receipts.contains(QStringLiteral("OLD1")));
    // The first one past the cut: a third record dropped would show here.
    EXPECT_TRUE(receipts.contains(QStringLiteral("OLD2")));
}

// Two programs hold the same history, and the one that saves later must not wipe out what the
// other wrote in between.
TEST_F(CliHistoryTest, ACommandLineSendSurvivesTheDesktopsLaterSave)
{
    writeStatusFile(history(2));
    MessageRecorder messages;
    CBrevantApp app(QStringLiteral("quillmoor"));
    app.setModuleFolderForTesting(binFolder);
    // Loaded before the command line runs, so the app's copy in memory does not know the new
    // record. Loading later would make the test pointless.
    EXPECT_TRUE(app.status().loadStatus(app.statusFilePath()).isEmpty());

    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000001", "Hi" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    const QString receipt = receiptOf(sent);
    // Meanwhile the desktop program refreshed one of its records and sent one.
    app.status().setStatus(*app.status().find(QStringLiteral("OLD0")), QStringLiteral("Delivered to Handset"));
    // A receipt known only to the desktop side, so that both sides have something new.
    app.status().addStatus(std::make_unique<StatusRecord>(QStringLiteral("+61400000009"), QStringLiteral("DESK1"),
        StatusText::kDeliveredToGateway, QStringLiteral("SMS"), QStringLiteral("02/01/2011 00:00:00")));
    // The save has to bring together the file as it is now and the changes in memory.
    const StatusStore::SaveOutcome saved = app.status().saveStatus();
    EXPECT_TRUE(saved.saved);
    // Neither damage nor dropped records: there is nothing to tell the user.
    EXPECT_TRUE(saved.notices.isEmpty());

    QHash<QString, QString> statuses;
    for (const OutsideXml::Message& message : outsideMessages())
        statuses.insert(message.receipt, message.status);
    // OLD0, OLD1, DESK1 and the one sent from the command line.
    EXPECT_EQ(statuses.size(), 4);
    EXPECT_EQ(statuses.value(receipt), QStringLiteral("Delivered to Gateway"));
    EXPECT_EQ(statuses.value(QStringLiteral("OLD0")), QStringLiteral("Delivered to Handset"));
    EXPECT_EQ(statuses.value(QStringLiteral("OLD1")), QStringLiteral("old"));
    EXPECT_TRUE(statuses.contains(QStringLiteral("DESK1")));

    // And the other way round: a status the command line fetched is kept by the desktop's next save.
    const CliRun asked = viaSite({ "status", receipt });
    ASSERT_EQ(asked.exitCode, 0) << asked.err.toStdString();
    // Another record is changed, so the save has something to write while the fetched status is
    // known only from the file.
    app.status().setStatus(*app.status().find(QStringLiteral("OLD1")), QStringLiteral("Expired"));
    EXPECT_TRUE(app.status().saveStatus().saved);
    // The app's own copy has taken over the fetched status, not just the file. find() can be
    // relied on here because the earlier save brought the record into memory.
    EXPECT_EQ(app.status().find(receipt)->Status, asked.out.trimmed());
    // Read again from disk by a fresh store, so that memory and file are both covered.
    StatusStore back;
    back.loadStatus(statusFile());
    EXPECT_EQ(back.find(receipt)->Status, asked.out.trimmed());
    EXPECT_EQ(back.find(QStringLiteral("OLD1"))->Status, QStringLiteral("Expired"));
    EXPECT_EQ(messages.count(), 0);
}

// What a signal does depends on how far the command has come. A send under way is finished and
// recorded; before it, nothing goes out. In both cases the session with the gateway is closed.
TEST_F(CliHistoryTest, ATerminationSignalLetsASendInProgressFinishAndEndsTheSession)
{
    struct Case
    {
        const char* name;
        const char* delayed; // the call under way when the signal comes
        int signalNumber;
        int exitCode;
        // Selects the checks at the end: a receipt and its record, or neither.
        bool sent;
    };
    // A completed send counts as success despite the signal, hence 0. An interrupted login gives
    // 1.
    const Case cases[] = {
        { "SIGTERM during the send", "sendSms", SIGTERM, 0, true },
        { "SIGHUP during the send", "sendSms", SIGHUP, 0, true },
        { "SIGINT during the login", "sessionStart", SIGINT, 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's folder, so a record from the previous round would upset
        // the checks on the file.
        QFile::remove(statusFile());
        // Holds back the answer to the one named call, which leaves time for the signal to arrive
        // while it is under way.
        GatewaySimulator slow { QStringLiteral(QUILLMOOR_GATEWAYD),
            { "--delay", QStringLiteral("%1=1").arg(c.delayed) }, kPassword };
        // Started by hand, because cli() returns only after the program has ended.
        QProcess process;
        process.setProcessEnvironment(environment({}, {}));
        process.start(
            cliPath, { "--contacts-folder", folder, "--site", slow.site(), "send-sms", "--to", "+61400000001", "Hi" });
        process.closeWriteChannel();
        // The simulator logs a call before it answers, so once the name appears the program is
        // waiting inside that very call.
        ASSERT_TRUE(operationsUntil(slow, c.delayed).contains(c.delayed));
        ::kill(pid_t(process.processId()), c.signalNumber);
        ASSERT_TRUE(process.waitForFinished(30000));
        // A program that does not handle these signals is ended by them, which QProcess reports as
        // a crash.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // The text after << is evaluated only when the check fails, so stderr is still unread for
        // the look at it further down.
        EXPECT_EQ(process.exitCode(), c.exitCode) << process.readAllStandardError().constData();
        const QByteArray operations = operationsUntil(slow, "sessionEnd");
        EXPECT_TRUE(operations.contains("quillmoor-gatewayd: sessionEnd")) << operations.constData();
        if (c.sent) {
            const QString receipt = QString::fromUtf8(process.readAllStandardOutput()).section('\t', 1).trimmed();
            ASSERT_FALSE(receipt.isEmpty());
            const QList<OutsideXml::Message> messages = outsideMessages();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].receipt, receipt);
        } else {
            EXPECT_FALSE(operations.contains("sendSms")) << operations.constData();
            // The user is told that the message did not go out and can be sent again without
            // doubling it.
            EXPECT_TRUE(process.readAllStandardError().contains("before sending; nothing was sent."));
            EXPECT_FALSE(QFile::exists(statusFile()));
        }
    }
}

TEST_F(CliHistoryTest, ARefusedNumberIsKeptAsRefused)
{
    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000005,+1x", "Hi" });
    EXPECT_EQ(sent.exitCode, 1) << sent.err.toStdString();
    // Keyed by phone, because a refused number has no receipt of its own to be found by.
    QHash<QString, OutsideXml::Message> byPhone;
    for (const OutsideXml::Message& message : outsideMessages())
        byPhone.insert(message.phone, message);
    ASSERT_EQ(byPhone.size(), 2);
    // A fixed word takes the place of the receipt, and the status says why.
    EXPECT_EQ(byPhone.value("+1x").receipt, "FAIL");
    EXPECT_EQ(byPhone.value("+1x").status, "Refused by Gateway");
    EXPECT_EQ(byPhone.value("+61400000005").status, "Delivered to Gateway");
}

// The program asks for the version first. When it does not match, it must stop before the user
// name and password are sent.
TEST_F(CliGatewayTest, AGatewayOfAnotherProtocolAsksForTheUpgradeAndNoLogin)
{
    GatewaySimulator newer(QStringLiteral(QUILLMOOR_GATEWAYD), { "--protocol-version", "104" }, kPassword);
    const CliRun run = cli({ QStringLiteral("--site"), newer.site(), QStringLiteral("balance") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(UpgradeText::kMandatoryHeadline)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("/messagingclient.php"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    const QByteArray log = operationsUntil(newer, "getVersion");
    EXPECT_TRUE(log.contains("quillmoor-gatewayd: getVersion")) << log.constData();
    // cli() has returned by now, so the program can make no further call that would still turn up.
    EXPECT_FALSE(log.contains("sessionStart")) << log.constData();
}

// Each misbehaviour against the command line: the right outcome, stdout
// holding only what balance prints, and an end well within the bound.
TEST_F(CliGatewayTest, AHostileGatewayNeverLeaksHangsOrMisleads)
{
    // Shared by the cases in which the gateway's answer is unusable.
    const QString unreachable = QStringLiteral("Could not connect to the Quillmoor gateway server.");
    struct Case
    {
        const char* mode;
        QHash<QString, QString> env;
        int exitCode;
        QString out;
        QString err; // a line the messages must hold; empty: none at all
        // Below the 30 seconds of cli(), so a slow end is told apart from one that was cut off.
        qint64 boundMs;
    };
    // The cases with exit code 0 wrap a good answer in different ways, and each has to give the
    // same balance. The others must fail without printing any number.
    const Case cases[] = {
        { "correct", {}, 0, QStringLiteral("25.50\n"), {}, 20000 },
        { "ipv6", {}, 0, QStringLiteral("25.50\n"), {}, 20000 },
        { "chunked", {}, 0, QStringLiteral("25.50\n"), {}, 20000 },
        { "bare-lf", {}, 0, QStringLiteral("25.50\n"), {}, 20000 },
        // One byte a second would take minutes; the deadline ends it.
        { "trickle", { { "QUILLMOOR_CALL_DEADLINE", "2" } }, 1, {}, unreachable, 15000 },
        { "wrong-namespace", {}, 1, {}, unreachable, 20000 },
        { "proxy-407", { { "QUILLMOOR_PROXY_USER", "proxyuser" }, { "QUILLMOOR_PROXY_PASSWORD", "proxy-s3cret" } }, 1,
            {}, LocatorText::kNoProxyForCredentials, 20000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        HostileGateway gateway(QString::fromLatin1(c.mode));
        ASSERT_GT(gateway.port(), 0);
        QElapsedTimer timer;
        timer.start();
        const CliRun run = cli({ QStringLiteral("--site"), gateway.site(), QStringLiteral("balance") }, c.env);
        EXPECT_LT(timer.elapsed(), c.boundMs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, c.out);
        // A success has to be silent, so here an empty text means nothing at all on stderr and not
        // that anything is allowed.
        if (c.err.isEmpty()) {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        }
        // This value contains kPassword, so cli() has already searched both streams for it. The
        // line keeps the check should either value change.
        EXPECT_FALSE(run.err.contains(QStringLiteral("proxy-s3cret")));
        // Proxy credentials never went anywhere: there was no proxy.
        EXPECT_EQ(gateway.requestsWithHeader(QStringLiteral("proxy-authorization")), 0);
        // The first 407 ends the command; it does not try again.
        if (QLatin1String(c.mode) == QLatin1String("proxy-407")) {
            EXPECT_EQ(gateway.requests().size(), 1);
        }
        if (QLatin1String(c.mode) == QLatin1String("ipv6")) {
            const QList<QJsonObject> requests = gateway.requests();
            // The last request is read below. At least two are needed for it to come after the
            // locator's.
            ASSERT_GE(requests.size(), 2);
            const QString host = requests.last().value("headers").toObject().value("host").toString();
            // An IPv6 address stands in brackets in a Host header, which keeps its colons apart
            // from the one before the port.
            EXPECT_TRUE(host.startsWith(QStringLiteral("[::1]:"))) << host.toStdString();
        }
    }
}

// Credentials the code page cannot hold stop the command before the first
// request, so the gateway never sees them, mangled or not.
TEST_F(CliGatewayTest, CredentialsTheCodePageCannotHoldAreRefusedBeforeAnyRequest)
{
    struct Case
    {
        const char* name;
        QHash<QString, QString> env;
        const char* mode;
        QString message;
        int requests; // what the gateway sees: the 407 of the first locator request at most
    };
    // The message for the user name names the character at fault, while the password texts take no
    // argument and so name none. A proxy password is needed only after a 407, so that case cannot
    // stop before the first request.
    const Case cases[] = {
        { "password", { { "QUILLMOOR_PASSWORD", QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c\u20ac") } },
            "correct", CredentialsText::kPasswordNotSendable, 0 },
        { "user name", { { "QUILLMOOR_USER", QStringLiteral("d\u0113mo") } }, "correct",
            CredentialsText::kUserNameNotSendable.arg(QStringLiteral("\u0113")), 0 },
        { "proxy password",
            { { "QUILLMOOR_PROXY_USER", "proxyuser" },
                { "QUILLMOOR_PROXY_PASSWORD", QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c") } },
            "proxy-407", CredentialsText::kProxyPasswordNotSendable, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostileGateway gateway(QString::fromLatin1(c.mode));
        const CliRun run = cli({ QStringLiteral("--site"), gateway.site(), QStringLiteral("balance") }, c.env);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        // Exact, so a request sent before the check would be noticed.
        EXPECT_EQ(gateway.requests().size(), c.requests);
        EXPECT_EQ(gateway.requestsWithHeader(QStringLiteral("proxy-authorization")), 0);
    }
}

// The same text is sent without and with --plain, then one that --plain cannot help.
TEST_F(CliGatewayTest, PlainCharactersMakeATypographicTextSendableAndARefusalNamesTheWholeCharacter)
{
    // Curly quotes, a dash, an apostrophe and an ellipsis, none of them in the standard SMS
    // character set.
    const QString typographic = QStringLiteral("“Hi” – it’s 5…");
    const CliRun refused = viaSite({ "send-sms", "--to", "+61400000005", typographic });
    EXPECT_EQ(refused.exitCode, 1);
    // Only the first character that does not fit is looked for, with its code point, since many of
    // these look like their plain forms.
    EXPECT_TRUE(refused.err.contains(QStringLiteral("The character “ (U+201C) cannot be sent")))
        << refused.err.toStdString();

    const CliRun sent = viaSite({ "send-sms", "--plain", "--to", "+61400000005", typographic });
    EXPECT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    EXPECT_TRUE(sent.out.startsWith(QStringLiteral("+61400000005\t"))) << sent.out.toStdString();
    // Each replacement is told even without --verbose, because the recipient gets another text
    // than the one typed. One character may become several, as the ellipsis does.
    for (const QString& line :
        { QStringLiteral("Replaced: “  →  \"   (1×)"), QStringLiteral("Replaced: –  →  -   (1×)"),
            QStringLiteral("Replaced: ’  →  '   (1×)"), QStringLiteral("Replaced: …  →  ...   (1×)") })
        EXPECT_TRUE(sent.err.contains(line)) << sent.err.toStdString();

    // An emoji has no plain equivalent: it stays, and is named whole.
    const CliRun emoji = viaSite({ "send-sms", "--plain", "--to", "+61400000005", QStringLiteral("Hi 😀") });
    EXPECT_EQ(emoji.exitCode, 1);
    EXPECT_TRUE(
        emoji.err.contains(QStringLiteral("The character 😀 (U+1F600) cannot be sent in the standard character set.")))
        << emoji.err.toStdString();
    EXPECT_TRUE(emoji.out.isEmpty());
}

// Uses three records: two fresh SMS the gateway knows, and an old fax with a final status that is
// added by hand.
TEST_F(CliGatewayTest, StatusAllRefreshesWhatIsNotFinalAndPrintsEveryRecord)
{
    const CliRun sent = viaSite({ "send-sms", "--to", "+61400000001,+61400000002", "Hi" });
    ASSERT_EQ(sent.exitCode, 0) << sent.err.toStdString();
    {
        // An old message already delivered: printed, never asked about.
        StatusStore store;
        // The records of the send are loaded first, so that saving keeps them beside the new one.
        store.loadStatus(statusFile());
        store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+61400000003"), QStringLiteral("OLD1"),
            QStringLiteral("Delivered to Handset"), QStringLiteral("Fax"), QStringLiteral("01/02/2020 09:00:00")));
        ASSERT_TRUE(store.saveStatus().saved);
    }
    const CliRun first = viaSite({ "status", "--all" });
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    QStringList lines = first.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The header and three records.
    ASSERT_EQ(lines.size(), 4) << first.out.toStdString();
    EXPECT_EQ(lines[0], "Date\tType\tReceipt\tPhone\tStatus");
    for (int i = 1; i <= 2; ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 5) << lines[i].toStdString();
        EXPECT_EQ(fields[1], "SMS");
        // The simulator moves a message on with each request: the first answer is Queued, the
        // second, further down, Sent to Network.
        EXPECT_EQ(fields[4], "Queued");
    }
    // Newest first: the old fax comes last, as it was.
    EXPECT_EQ(lines[3], "01/02/2020 09:00:00\tFax\tOLD1\t+61400000003\tDelivered to Handset");

    // The answers are kept; the next run asks again and prints JSON.
    StatusStore kept;
    // Loaded from disk again to show that the run saved the answers it printed.
    kept.loadStatus(statusFile());
    int queued = 0;
    for (const auto& [receipt, record] : kept.records())
        queued += record->Status == QStringLiteral("Queued") ? 1 : 0;
    EXPECT_EQ(queued, 2);
    // The date leaves out the fax from 2020, so two of three records remain. --since accepts this
    // dashed form.
    const CliRun json = viaSite({ "status", "--all", "--json", "--since", "2021-01-01" });
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    ASSERT_TRUE(document.isArray());
    const QJsonArray array = document.array();
    ASSERT_EQ(array.size(), 2);
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        // QJsonObject::keys() comes sorted, so the expected names are in alphabetical order
        // whatever order the program printed them in.
        EXPECT_EQ(object.keys(), (QStringList { "date", "phone", "receipt", "status", "type" }));
        EXPECT_EQ(object.value("status").toString(), "Sent to Network");
        // The part the two numbers have in common, since their order is not fixed here.
        EXPECT_TRUE(object.value("phone").toString().startsWith("+6140000000"));
    }

    // A date after every record: only the header.
    const CliRun none = viaSite({ "status", "--all", "--since", "2099/01/01 00:00:00" });
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, "Date\tType\tReceipt\tPhone\tStatus\n");
    // A date that cannot be read, a missing date, and --all together with a receipt.
    for (const QStringList& bad : { QStringList { "status", "--all", "--since", "yesterday" },
             QStringList { "status", "--all", "--since" }, QStringList { "status", "--all", "R1" } }) {
        const CliRun run = viaSite(bad);
        EXPECT_EQ(run.exitCode, 2) << bad.join(' ').toStdString();
    }
}

TEST_F(CliGatewayTest, StatusAllCountsTheRecordsTheGatewayHasNoStatusFor)
{
    {
        // The block writes the file and is done with it before the command runs.
        StatusStore store;
        store.loadStatus(statusFile());
        // Receipts the simulator never gave out. Their status is not final, so the command has to
        // ask about both.
        for (const char* receipt : { "GONE1", "GONE2" })
            store.addStatus(std::make_unique<StatusRecord>(QStringLiteral("+61400000003"), QLatin1String(receipt),
                QStringLiteral("Delivered to Gateway"), QStringLiteral("SMS"), QStringLiteral("01/02/2031 09:00:00")));
        ASSERT_TRUE(store.saveStatus().saved);
    }
    const CliRun run = viaSite({ "status", "--all" });
    // Missing answers make the run a failure, yet the listing below is printed in full.
    EXPECT_EQ(run.exitCode, 1);
    // One message counts both records instead of one message for each. asPrinted() turns the
    // "\r\n" into two lines that both carry the program's name.
    EXPECT_TRUE(
        run.err.contains(asPrinted("The gateway gave no status for 2 of the listed messages.\r\nError code: 2")))
        << run.err.toStdString();
    // The header and the two records.
    EXPECT_EQ(run.out.count(QLatin1Char('\n')), 3) << run.out.toStdString();
}

} // namespace
