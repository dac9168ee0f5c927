// The real desktop keyring, run by with_keyring.sh: GNOME Keyring's Secret
// Service on a session bus of its own (QM_KEYRING=running), a bus without
// any keyring (no-service), or no bus (no-bus).
#include "FakeGateway.h"
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "app/KeyringVault.h"
#include "base/SiteOverride.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// An unset variable gives an empty string, which SetUp takes as a reason to skip. The tests
// compare the rest with "running" alone, so no-service and no-bus take the same path.
QString mode()
{
    return qEnvironmentVariable("QM_KEYRING");
}

// What secret-tool, a client this team did not write, finds under the
// entry's attributes in the running Secret Service.
QString lookUp(const QString& userName)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
        { QStringLiteral("lookup"), QStringLiteral("user"), userName, QStringLiteral("server"),
            qm::KeyringVault::service() });
    // A program that fails to start ends here too, as a failed expectation and an empty result. An
    // entry that does not exist also reads as empty, which is how the tests check that a password
    // is gone.
    EXPECT_TRUE(tool.waitForFinished(20000));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the command line's balance command to its end and collects the exit code and both streams.
// The child uses the given profile and site and always the user demo, so the password source is
// what differs between runs.
CliRun cliBalance(const TempProfile& profile, const QString& site, const QStringList& extraEnvironment)
{
    QProcess process;
    // Starting from the test's own environment hands the child the same session bus, or the lack
    // of one, that with_keyring.sh set up.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A password from the caller's shell would win over the keyring, and a proxy could draw the
    // request away from the local simulator. This comes before extraEnvironment is applied, so
    // that a test can put QUILLMOOR_PASSWORD back on purpose.
    for (const char* name : { "QUILLMOOR_PASSWORD", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY" })
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QUILLMOOR_USER"), QStringLiteral("demo"));
    // Split at the first equals sign only: "QUILLMOOR_PASSWORD=wrong" gives the name
    // QUILLMOOR_PASSWORD and the value "wrong", and a value may itself contain "=".
    for (const QString& variable : extraEnvironment)
        env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice()); // no terminal to ask on
    process.start(QStringLiteral(QUILLMOOR_CLI),
        { QStringLiteral("--contacts-folder"), profile.filePath(QStringLiteral("book")), QStringLiteral("--site"),
            site, QStringLiteral("balance") });
    EXPECT_TRUE(process.waitForFinished(30000));
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

class KeyringTest : public ::testing::Test
{
protected:
    // A skip during set-up keeps the test body from running, so an ordinary test run never touches
    // the developer's own keyring.
    void SetUp() override
    {
        if (mode().isEmpty())
            GTEST_SKIP() << "runs under with_keyring.sh";
    }
};

} // namespace

TEST_F(KeyringTest, APasswordRoundTripsThroughTheSecretService)
{
    if (mode() != QLatin1String("running"))
        GTEST_SKIP();
    qm::KeyringVault vault(qm::KeyringVault::Reach::Running);
    ASSERT_TRUE(vault.available());
    // The umlauts, the space and the euro sign show a wrong encoding on either side, which a plain
    // ASCII password would let through.
    const QString password = QStringLiteral("pässwörd €1");
    QString error;
    ASSERT_TRUE(vault.store(QStringLiteral("ann"), password, &error)) << error.toStdString();
    // Reading back through the vault alone would also pass if store and read shared the same
    // mistake, so an independent client looks first.
    EXPECT_EQ(lookUp(QStringLiteral("ann")), password);
    QString read;
    ASSERT_TRUE(vault.read(QStringLiteral("ann"), read));
    EXPECT_EQ(read, password);
    // Kept per web site: another site's program does not get it.
    qm::setSiteOverride(qm::parseSite(QStringLiteral("elsewhere.test")));
    EXPECT_FALSE(vault.read(QStringLiteral("ann"), read));
    // The override is global to the process. It is lifted before forget, which has to address the
    // same site that store wrote under.
    qm::setSiteOverride({});
    vault.forget(QStringLiteral("ann"));
    EXPECT_FALSE(vault.read(QStringLiteral("ann"), read));
    EXPECT_TRUE(lookUp(QStringLiteral("ann")).isEmpty());
}

TEST_F(KeyringTest, TheLoginRemembersAndTheCommandLineLogsInWithIt)
{
    if (mode() != QLatin1String("running"))
        GTEST_SKIP();
    TempProfile profile;
    MessageRecorder messages;
    GatewaySimulator simulator(QStringLiteral(QUILLMOOR_GATEWAYD), {}, QStringLiteral("demo-pw"));
    ASSERT_GT(simulator.port(), 0);
    qm::KeyringVault vault(qm::KeyringVault::Reach::Activatable);
    qm::setPasswordVault(&vault);
    // The vault keeps entries per site, so the site is set before the login stores anything. The
    // command line is later given the same site and so finds the same entry.
    qm::setSiteOverride(qm::parseSite(simulator.site()));
    {
        // The dialog talks to this fake gateway, while the command line below logs in at the
        // simulator. The block ends the dialogs and the application before the profile is
        // searched, so what they write on closing is searched too.
        FakeGateway gateway;
        gateway.answer("sessionStart", "<sSession>S-1</sSession><nErrorCode>0</nErrorCode>");
        CBrevantApp app(QStringLiteral("quillmoor"));
        app.session().endpoint = gateway.endpoint();
        CLoginDlg login(app.session(), app);
        login.show();
        auto* box = login.findChild<QCheckBox*>("rememberPassword");
        ASSERT_TRUE(box->isVisible());
        EXPECT_FALSE(box->isChecked());
        QTest::keyClicks(login.findChild<QLineEdit*>("userName"), "demo");
        QTest::keyClicks(login.findChild<QLineEdit*>("password"), "demo-pw");
        box->setChecked(true);
        QTest::mouseClick(login.findChild<QPushButton*>("loginButton"), Qt::LeftButton);
        ASSERT_EQ(login.result(), QDialog::Accepted) << messages.texts().join(", ").toStdString();
        EXPECT_EQ(lookUp(QStringLiteral("demo")), "demo-pw");
        // This dialog is never shown: the constructor alone fills in the password and ticks the
        // box.
        CLoginDlg again(app.session(), app);
        EXPECT_EQ(again.findChild<QLineEdit*>("password")->text(), "demo-pw");
        EXPECT_TRUE(again.findChild<QCheckBox*>("rememberPassword")->isChecked());
    }
    // Nothing of it on disk outside the keyring's own file.
    QDirIterator files(profile.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // A file that cannot be opened has to stop the test, or it would pass as one without the
        // password.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("demo-pw")) << file.fileName().toStdString();
    }

    // No QUILLMOOR_PASSWORD and no terminal: the keyring's password logs in.
    const CliRun remembered = cliBalance(profile, simulator.site(), {});
    EXPECT_EQ(remembered.exitCode, 0) << remembered.err.toStdString();
    EXPECT_FALSE(remembered.out.isEmpty());
    // QUILLMOOR_PASSWORD comes first.
    const CliRun overridden = cliBalance(profile, simulator.site(), { QStringLiteral("QUILLMOOR_PASSWORD=wrong") });
    EXPECT_EQ(overridden.exitCode, 1);
    // Forgotten, there is nothing to log in with.
    vault.forget(QStringLiteral("demo"));
    const CliRun forgotten = cliBalance(profile, simulator.site(), {});
    EXPECT_EQ(forgotten.exitCode, 1);
    EXPECT_TRUE(forgotten.err.contains("No password")) << forgotten.err.toStdString();
    qm::setSiteOverride({});
    // The vault is a local object, so the global pointer to it is cleared before it goes out of
    // scope.
    qm::setPasswordVault(nullptr);
}

TEST_F(KeyringTest, WithoutAKeyringNothingIsOfferedOrAsked)
{
    if (mode() == QLatin1String("running"))
        GTEST_SKIP();
    for (const auto reach : { qm::KeyringVault::Reach::Running, qm::KeyringVault::Reach::Activatable }) {
        qm::KeyringVault vault(reach);
        EXPECT_FALSE(vault.available());
        QString password;
        EXPECT_FALSE(vault.read(QStringLiteral("demo"), password));
    }
    TempProfile profile;
    MessageRecorder messages;
    qm::KeyringVault vault(qm::KeyringVault::Reach::Activatable);
    // The vault is installed although it is not available, so the dialog itself has to find that
    // out and hide the box.
    qm::setPasswordVault(&vault);
    CBrevantApp app(QStringLiteral("quillmoor"));
    CLoginDlg login(app.session(), app);
    login.show();
    EXPECT_FALSE(login.findChild<QCheckBox*>("rememberPassword")->isVisible());
    qm::setPasswordVault(nullptr);
    GatewaySimulator simulator(QStringLiteral(QUILLMOOR_GATEWAYD), {}, QStringLiteral("demo-pw"));
    const CliRun run = cliBalance(profile, simulator.site(), {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("No password")) << run.err.toStdString();
}
