#include "app/DesktopShutdown.h"

#include "MessageRecorder.h"
#include "StartupSteps.h"
#include "TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the desktop does to ask the program to end.
struct Trigger
{
    const char* name;
    std::function<void()> fire;
};

void sendQuitEvent()
{
    // What Qt does when the session manager says the session ends.
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
}

const Trigger kTriggers[] = {
    { "SIGTERM", [] { ::raise(SIGTERM); } },
    { "SIGINT", [] { ::raise(SIGINT); } },
    { "SIGHUP", [] { ::raise(SIGHUP); } },
    { "the session manager's quit", sendQuitEvent },
};

// A modal window like the program's, and the log of how it ended.
void runModal(const char* name, const std::function<void()>& whileOpen = {})
{
    QDialog dialog;
    dialog.setWindowTitle(QString::fromLatin1(name));
    if (whileOpen)
        QTimer::singleShot(0, &dialog, whileOpen);
    // Should nothing end it, the test fails rather than hangs.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });
    const int result = dialog.exec();
    g_log << QStringLiteral("%1 closed:%2").arg(QString::fromLatin1(name)).arg(result);
}

class DesktopShutdownTest : public StartupFixture
{
protected:
    qm::DesktopShutdown shutdown { app };
};

class EveryTrigger : public DesktopShutdownTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(EveryTrigger, ClosesEveryWindowAndRunsTheNormalShutdown)
{
    const Trigger& trigger = kTriggers[GetParam()];
    SCOPED_TRACE(trigger.name);
    app.setStatusChanged(true);
    // The main window with a message open over it when the request comes.
    steps.duringMainWindow = [&] { runModal("main", [&] { runModal("message", [&] { trigger.fire(); }); }); };
    const QStringList log = run();
    EXPECT_TRUE(shutdown.requested());
    EXPECT_EQ(exitStatus, 0);
    const QStringList expected { "mainWindow", "message closed:0", "main closed:0", "hideProgress",
        "releaseAddressBook", "saveStatus", "releaseStatus", "sessionEnd:S-1", "dropAllItemIndexes" };
    EXPECT_EQ(log.mid(log.indexOf("mainWindow")), expected);
    EXPECT_EQ(messages.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Triggers, EveryTrigger, ::testing::Range(0, int(std::size(kTriggers))),
    [](const ::testing::TestParamInfo<int>& info) {
        return QString::fromLatin1(kTriggers[info.param].name)
            .remove(QLatin1Char('\''))
            .replace(' ', '_')
            .toStdString();
    });

TEST_F(DesktopShutdownTest, ARequestAtTheLoginEndsWithoutASession)
{
    steps.duringLogin = [] {
        runModal("login", [] { ::raise(SIGTERM); });
        return false;
    };
    const QStringList log = run();
    EXPECT_TRUE(log.contains("login closed:0"));
    EXPECT_FALSE(log.contains("mainWindow"));
    EXPECT_FALSE(log.join(' ').contains("sessionEnd"));
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(DesktopShutdownTest, ARequestBetweenStartUpStepsStopsStartUp)
{
    steps.duringLoadStatus = [] {
        ::raise(SIGTERM);
        // The progress window lets events through while the steps run.
        QCoreApplication::processEvents();
    };
    const QStringList log = run();
    EXPECT_TRUE(shutdown.requested());
    EXPECT_FALSE(log.contains("locateGateway")) << log.join(',').toStdString();
    EXPECT_EQ(log.mid(log.indexOf("loadStatus") + 1),
        (QStringList { "hideProgress", "releaseAddressBook", "releaseStatus", "dropAllItemIndexes" }));
    EXPECT_EQ(exitStatus, 0);
}

TEST_F(DesktopShutdownTest, MessagesDuringTheShutdownGetTheirSafeAnswerUnseen)
{
    shutdown.request();
    EXPECT_EQ(qm::messageBox(QStringLiteral("Delete?"), qm::MB_YESNO | qm::MB_ICONQUESTION), qm::IDNO);
    EXPECT_EQ(qm::messageBox(QStringLiteral("Save?"), qm::MB_YESNOCANCEL), qm::IDCANCEL);
    EXPECT_EQ(qm::messageBox(QStringLiteral("Done."), qm::MB_OK | qm::MB_ICONINFORMATION), qm::IDOK);
    EXPECT_EQ(messages.count(), 0);
    // A second request changes nothing; the exit status of an earlier one stays.
    app.requestQuit(-1);
    shutdown.request();
    EXPECT_EQ(run().contains("locateGateway"), false);
    EXPECT_EQ(exitStatus, -1);
}

} // namespace
