#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/StartupServices.h"
#include "base/Progress.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every step, and every show and hide of the progress window, lands in one
// log so that the order of the whole sequence can be compared at once.
QStringList g_log;

class LoggingProgress : public qm::ProgressWindow
{
public:
    explicit LoggingProgress(const QString& text) : m_text(text) { g_log << QStringLiteral("progress:") + text; }
    ~LoggingProgress() override { g_log << QStringLiteral("hideProgress"); }
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    void showOnTop() override { }

private:
    QString m_text;
};

class FakeSteps : public qm::StartupServices
{
public:
    explicit FakeSteps(CBrevantApp& app) : m_app(app) { }

    bool addressBookOk = true;
    bool locatorOk = true;
    QString locatorClientVersion = QStringLiteral("2.24");
    int versionStatus = 0;
    int version = 103;
    bool loginOk = true;
    QString sessionAfterLogin = QStringLiteral("S-1");

    bool loadAddressBook() override { return log("loadAddressBook"), addressBookOk; }
    void loadStatus() override { log("loadStatus"); }
    bool locateGateway() override
    {
        log("locateGateway");
        m_app.session().locatorClientVersion = locatorClientVersion;
        return locatorOk;
    }
    int getVersion(int* v) override
    {
        log("getVersion");
        *v = version;
        return versionStatus;
    }
    void showUpgrade(const QString& v) override { g_log << QStringLiteral("upgrade:") + v; }
    bool runLogin() override
    {
        log("login");
        if (loginOk)
            m_app.session().sessionId = sessionAfterLogin;
        return loginOk;
    }
    void runMainWindow() override { log("mainWindow"); }
    void releaseAddressBook() override { log("releaseAddressBook"); }
    void saveStatus() override { log("saveStatus"); }
    void releaseStatus() override { log("releaseStatus"); }
    void endSession(const QString& id) override { g_log << QStringLiteral("sessionEnd:") + id; }
    void dropAllItemIndexes() override { log("dropAllItemIndexes"); }

private:
    void log(const char* step) { g_log << QString::fromLatin1(step); }
    CBrevantApp& m_app;
};

class StartupTest : public ::testing::Test
{
protected:
    StartupTest() : app(QStringLiteral("startup-test")), steps(app)
    {
        g_log.clear();
        qm::setProgressWindowFactory([](const QString& text, QWidget*) -> std::unique_ptr<qm::ProgressWindow> {
            return std::make_unique<LoggingProgress>(text);
        });
    }
    ~StartupTest() override { qm::setProgressWindowFactory({}); }

    QStringList run()
    {
        app.initInstance(steps);
        exitStatus = app.exitInstance(steps);
        return g_log;
    }

    TempProfile profile;
    MessageRecorder messages;
    CBrevantApp app;
    FakeSteps steps;
    int exitStatus = 0;
};

const QStringList kShutdown = { "hideProgress", "releaseAddressBook", "releaseStatus", "dropAllItemIndexes" };

} // namespace

TEST_F(StartupTest, FullRunFollowsTheOrderAndEndsTheSession)
{
    const QStringList expected
        = QStringList { "progress:Loading Contacts from Database...", "loadAddressBook", "loadStatus", "locateGateway",
              "getVersion", "hideProgress", "login", "progress:Connecting to the Quillmoor gateway.", "mainWindow",
              "hideProgress", "releaseAddressBook", "releaseStatus", "sessionEnd:S-1", "dropAllItemIndexes" };
    EXPECT_EQ(run(), expected);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(StartupTest, LocatorFailureShowsItsMessageAndEnds)
{
    steps.locatorOk = false;
    const QStringList expected = QStringList {
        "progress:Loading Contacts from Database...", "loadAddressBook", "loadStatus", "locateGateway", "hideProgress"
    } + kShutdown.mid(1);
    EXPECT_EQ(run(), expected);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages()[0].text,
        "Could not connect to the Quillmoor internet to determine the location of the gateway server.\r\n\r\n"
        "Please make sure you have internet connectivity, your firewall allows gateway connection or try again "
        "later.");
    EXPECT_EQ(messages.messages()[0].style, unsigned(qm::MB_OK | qm::MB_ICONSTOP));
}

TEST_F(StartupTest, UnreachableGatewayAtVersionShowsConnectionMessage)
{
    steps.versionStatus = 28;
    const QStringList log = run();
    EXPECT_FALSE(log.contains("login"));
    EXPECT_EQ(log.indexOf("hideProgress"), log.indexOf("getVersion") + 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages()[0].text,
        "Could not connect to the Quillmoor gateway server.\r\n\r\nPlease make sure you have internet connectivity, "
        "your firewall allows gateway connection or try again later.");
    EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONSTOP));
}

TEST_F(StartupTest, OtherProtocolVersionShowsMandatoryUpgradeAndEnds)
{
    for (int version : { 102, 104, 0 }) {
        g_log.clear();
        steps.version = version;
        const QStringList log = run();
        EXPECT_TRUE(log.contains("upgrade:")) << version;
        EXPECT_FALSE(log.contains("login")) << version;
        EXPECT_FALSE(log.contains("mainWindow")) << version;
        EXPECT_EQ(log.indexOf("upgrade:"), log.indexOf("hideProgress") + 1) << version;
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StartupTest, OtherClientVersionOffersOptionalUpgradeAndGoesOn)
{
    struct Case
    {
        QString version;
        bool offered;
    };
    for (const Case& c : { Case { "2.23", true }, Case { "2.25", true }, Case { "2.24", false }, Case { "2.24 ", true },
             Case { "", true } }) {
        g_log.clear();
        steps.locatorClientVersion = c.version;
        const QStringList log = run();
        EXPECT_EQ(log.contains("upgrade:" + c.version), c.offered) << c.version.toStdString();
        EXPECT_TRUE(log.contains("mainWindow")) << c.version.toStdString();
        if (c.offered) {
            EXPECT_LT(log.indexOf("upgrade:" + c.version), log.indexOf("login"));
        }
    }
}

TEST_F(StartupTest, CancelledLoginEndsWithoutSessionEnd)
{
    steps.loginOk = false;
    const QStringList log = run();
    EXPECT_FALSE(log.contains("mainWindow"));
    EXPECT_TRUE(log.filter("sessionEnd").isEmpty());
    EXPECT_EQ(log.mid(log.indexOf("login") + 1), kShutdown.mid(1));
}

TEST_F(StartupTest, EmptySessionIsNotEnded)
{
    steps.sessionAfterLogin.clear();
    EXPECT_TRUE(run().filter("sessionEnd").isEmpty());
}

TEST_F(StartupTest, StatusSavedOnlyWhenChanged)
{
    EXPECT_FALSE(run().contains("saveStatus"));

    g_log.clear();
    app.setStatusChanged(true);
    const QStringList log = run();
    ASSERT_TRUE(log.contains("saveStatus"));
    EXPECT_EQ(log.indexOf("saveStatus"), log.indexOf("releaseAddressBook") + 1);
    EXPECT_LT(log.indexOf("saveStatus"), log.indexOf("releaseStatus"));
}

TEST_F(StartupTest, FailedAddressBookReadEndsBeforeTheLocatorWithStatusMinusOne)
{
    steps.addressBookOk = false;
    const QStringList log = run();
    EXPECT_EQ(log.first(), "progress:Loading Contacts from Database...");
    EXPECT_FALSE(log.contains("locateGateway"));
    EXPECT_EQ(log.mid(2), kShutdown);
    EXPECT_EQ(exitStatus, -1);
    EXPECT_TRUE(app.quitRequested());
}
