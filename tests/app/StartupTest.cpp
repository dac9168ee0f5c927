/*
 * Checks the order of start-up and shutdown with steps that only write to one shared log. A test
 * sets the results of the steps, calls run() and compares the log, the recorded messages and the
 * exit status. The log grows over all runs, so a test that runs the application again clears it
 * first; otherwise indexOf() would find the entries of the earlier run.
 */
#include "MessageRecorder.h"
#include "StartupSteps.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using StartupTest = StartupFixture;

// The shutdown when there is neither a changed status to save nor a session to end. Tests in which
// the progress window has gone earlier leave out the first entry with mid(1).
const QStringList kShutdown = { "hideProgress", "releaseAddressBook", "releaseStatus", "dropAllItemIndexes" };

} // namespace

TEST_F(StartupTest, FullRunFollowsTheOrderAndEndsTheSession)
{
    // There are two progress windows: one goes before the login, the other stays until the main
    // window has returned. The session ends after the status is released but before the item
    // indexes are dropped.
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
    // The version itself stays at the accepted 103, so the nonzero status alone must stop
    // start-up.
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
    // Lower, higher and zero: whatever differs from 103 is refused.
    for (int version : { 102, 104, 0 }) {
        g_log.clear();
        steps.version = version;
        const QStringList log = run();
        // contains() matches a whole entry, so this is the upgrade without a version, not an
        // optional offer such as "upgrade:2.25".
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
    // The comparison is for equality with "2.24", not for a newer version: the older "2.23", the
    // empty string and even "2.24 " with a trailing space bring the offer.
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
    // filter() matches parts of entries, so this rules out the end of a session with any id.
    EXPECT_TRUE(log.filter("sessionEnd").isEmpty());
    EXPECT_EQ(log.mid(log.indexOf("login") + 1), kShutdown.mid(1));
}

TEST_F(StartupTest, EmptySessionIsNotEnded)
{
    // The login still succeeds here; only the id it leaves is empty.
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
    // After the progress text and loadAddressBook the shutdown follows at once, so loadStatus is
    // skipped as well.
    EXPECT_EQ(log.mid(2), kShutdown);
    EXPECT_EQ(exitStatus, -1);
    EXPECT_TRUE(app.quitRequested());
}
