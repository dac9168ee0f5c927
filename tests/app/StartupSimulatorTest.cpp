/*
 * Takes the application object through start-up and shutdown against a simulated gateway, whose
 * options choose the versions and faults it answers with. In start() the simulator comes first,
 * because its address must be in the environment before the application is made. The dialog
 * answerer must be running before initInstance(), which returns only once the modal dialogs on its
 * way are closed. What was seen is returned in order, and the rest is left in fixture fields for
 * the tests to compare.
 */
#include "GatewaySimulator.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "app/CUpgradeDlg.h"
#include "app/DesktopStartup.h"
#include "base/Progress.h"
#include "gateway/GatewayText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers each modal dialog that start-up opens: records what it was, and
// logs in or closes it as the test says.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(bool logIn) : m_logIn(logIn)
    {
        // The timer also fires in the nested event loop of a modal dialog, which is what lets the
        // test act while start-up is blocked there.
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { act(); });
        m_timer.start();
    }
    QStringList seen;

private:
    void act()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        // Set before acting, because closing or clicking can let the timer fire again while the
        // same dialog is still active. It would then be recorded and answered twice.
        m_last = modal;
        if (auto* upgrade = qobject_cast<CUpgradeDlg*>(modal)) {
            seen << QStringLiteral("upgrade: ") + upgrade->findChild<QLabel*>("headline")->text();
            upgrade->reject();
        } else if (auto* login = qobject_cast<CLoginDlg*>(modal)) {
            seen << QStringLiteral("login");
            if (!m_logIn) {
                login->reject();
                return;
            }
            login->findChild<QLineEdit*>("userName")->setText("demo");
            login->findChild<QLineEdit*>("password")->setText("s3cret");
            QTest::mouseClick(login->findChild<QPushButton*>("loginButton"), Qt::LeftButton);
        } else {
            seen << QString::fromLatin1(modal->metaObject()->className());
            // The cast is unchecked, so every other modal window that start-up opens has to be a
            // QDialog. The main window comes through here too, recorded as "CBrevantDlg".
            static_cast<QDialog*>(modal)->reject();
        }
    }

    bool m_logIn;
    QTimer m_timer;
    // Only compared as an address, never followed, so it may outlive the dialog.
    QWidget* m_last = nullptr;
};

class StartupAgainstSimulator : public ::testing::Test
{
protected:
    StartupAgainstSimulator()
    {
        // With a proxy set, requests to the local simulator could be sent there instead.
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("all_proxy");
        qunsetenv("ALL_PROXY");
        qputenv("no_proxy", "127.0.0.1");
        // A history from an earlier run, so that start-up has nothing to warn about.
        QFile status(profile.filePath("Status.xml"));
        // An ASSERT returns from its function, which a constructor does not allow, so this is an
        // EXPECT.
        EXPECT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("<Status/>");
    }
    // The simulator is gone by now, and a later test must not find its address.
    ~StartupAgainstSimulator() override { qunsetenv("QUILLMOOR_SITE"); }

    QStringList start(const QStringList& simulatorOptions, bool logIn = false)
    {
        GatewaySimulator simulator(QStringLiteral(QM_GATEWAYD_PATH), simulatorOptions);
        EXPECT_GT(simulator.port(), 0) << simulator.output().constData();
        qputenv("QUILLMOOR_SITE", simulator.site().toLatin1());
        CBrevantApp app(QStringLiteral("simulator-test"));
        app.setModuleFolderForTesting(profile.path());
        qm::DesktopStartup startup(app);
        DialogAnswerer answerer(logIn);
        ranMainWindow = app.initInstance(startup);
        // Copied before exitInstance(), so that the tests see the session as start-up left it.
        sessionAfterLogin = app.session().sessionId;
        gatewayPort = app.session().gatewayPort;
        app.exitInstance(startup);
        return answerer.seen;
    }

    TempProfile profile;
    MessageRecorder messages;
    bool ranMainWindow = false;
    QString sessionAfterLogin;
    int gatewayPort = -1;
};

} // namespace

TEST_F(StartupAgainstSimulator, CurrentGatewayGoesStraightToLogin)
{
    EXPECT_EQ(start({}), QStringList { "login" });
    EXPECT_GT(gatewayPort, 0);
    EXPECT_FALSE(ranMainWindow);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join("|").toStdString();
}

TEST_F(StartupAgainstSimulator, OtherProtocolVersionShowsMandatoryUpgradeAndEnds)
{
    // The list is compared whole, so it also proves that no login dialog followed.
    EXPECT_EQ(start({ "--protocol-version", "104" }),
        QStringList { "upgrade: Product software version mismatch. You MUST upgrade your software!" });
    EXPECT_FALSE(ranMainWindow);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StartupAgainstSimulator, NewerClientVersionOffersUpgradeThenGoesOn)
{
    // Rejecting the offer does not stop start-up. The outer parentheses keep the comma in the list
    // from splitting the macro's arguments.
    EXPECT_EQ(start({ "--client-version", "2.25" }),
        (QStringList { "upgrade: A new version 2.25 is now available!", "login" }));
}

TEST_F(StartupAgainstSimulator, LoginOpensTheMainWindow)
{
    const QStringList seen = start({}, true);
    // Guards the index below. Other modal windows may be recorded too, so the list is not compared
    // whole.
    ASSERT_GE(seen.size(), 2);
    EXPECT_EQ(seen[0], "login");
    EXPECT_TRUE(seen.contains("CBrevantDlg")) << seen.join("|").toStdString();
    EXPECT_TRUE(ranMainWindow);
    EXPECT_FALSE(sessionAfterLogin.isEmpty());
}

TEST_F(StartupAgainstSimulator, UnreachableGatewayAtVersionShowsConnectionMessage)
{
    start({ "--fault", "getVersion" });
    EXPECT_EQ(messages.texts(), QStringList { GatewayText::kGatewayUnreachable });
    // The progress window must not be left standing after the failure.
    EXPECT_EQ(qm::currentProgressWindow(), nullptr);
}
