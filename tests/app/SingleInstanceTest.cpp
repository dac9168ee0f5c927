/*
 * Runs the claim to a data folder across real processes: the tests start a probe program on a
 * folder and compare the lines it prints. All starts of one test share a runtime folder inside a
 * temporary profile, so they meet each other there and stay apart from the user's own session. The
 * line of the first probe is read before the next one starts, which settles who came first. The
 * last test holds the lock in the test process itself.
 */
#include "app/SingleInstance.h"

#include "TempDir.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A start of the probe for folder, in a runtime folder of the test's own.
class Probe
{
public:
    Probe(const QString& folder, const QString& runtime)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        // The child gets its environment when it is launched, so this has to come before start().
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(SINGLE_INSTANCE_PROBE), { folder });
    }
    ~Probe()
    {
        // Closing stdin makes a waiting first instance quit by itself. One that does not react
        // within five seconds is killed, and the second wait lets it end before m_process is
        // destroyed.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    // The next line it prints, or empty after the time-out.
    QString line(int timeoutMs = 10000)
    {
        // Output without a line end only starts another wait, so the limit holds for each wait,
        // not for the whole call.
        while (!m_process.canReadLine() && m_process.waitForReadyRead(timeoutMs)) { }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    bool endsWithZero()
    {
        return m_process.waitForFinished(10000) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

class SingleInstanceTest : public ::testing::Test
{
protected:
    SingleInstanceTest()
    {
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(folder);
        QDir().mkpath(otherFolder);
    }

    // Comes first because the paths below are built from it in declaration order.
    TempProfile dir;
    QString runtime = dir.filePath(QStringLiteral("runtime"));
    QString folder = dir.filePath(QStringLiteral("data"));
    QString otherFolder = dir.filePath(QStringLiteral("other"));
};

TEST_F(SingleInstanceTest, ALaterStartRaisesTheFirstAndEnds)
{
    Probe first(folder, runtime);
    ASSERT_EQ(first.line(), QStringLiteral("first"));
    // The second round shows that the first instance still listens after it has answered one
    // request.
    for (int i = 0; i < 2; ++i) {
        Probe second(folder, runtime);
        EXPECT_EQ(second.line(), QStringLiteral("other-raised"));
        EXPECT_TRUE(second.endsWithZero());
        EXPECT_EQ(first.line(), QStringLiteral("raised"));
    }
    // The same folder by another spelling of its path.
    Probe third(folder + QStringLiteral("/../data/"), runtime);
    EXPECT_EQ(third.line(), QStringLiteral("other-raised"));
    EXPECT_EQ(first.line(), QStringLiteral("raised"));
}

TEST_F(SingleInstanceTest, AnotherDataFolderRunsOnItsOwn)
{
    Probe first(folder, runtime);
    ASSERT_EQ(first.line(), QStringLiteral("first"));
    Probe other(otherFolder, runtime);
    // The runtime folder is shared, so only the data folder keeps the two claims apart.
    EXPECT_EQ(other.line(), QStringLiteral("first"));
}

TEST_F(SingleInstanceTest, AKilledFirstDoesNotBlockTheNextStart)
{
    {
        Probe first(folder, runtime);
        ASSERT_EQ(first.line(), QStringLiteral("first"));
        // kill() gives the process no chance to clean up, which leaves its files behind for the
        // check below.
        first.process().kill();
        ASSERT_TRUE(first.process().waitForFinished(5000));
    }
    // Its lock and socket are still there.
    EXPECT_FALSE(QDir(runtime).entryList({ QStringLiteral("quillmoor-*") }, QDir::Files | QDir::System).isEmpty());
    Probe next(folder, runtime);
    EXPECT_EQ(next.line(), QStringLiteral("first"));
    Probe later(folder, runtime);
    EXPECT_EQ(later.line(), QStringLiteral("other-raised"));
    EXPECT_EQ(next.line(), QStringLiteral("raised"));
}

TEST_F(SingleInstanceTest, ABusyFirstStillHearsTheRequest)
{
    Probe first(folder, runtime);
    ASSERT_EQ(first.line(), QStringLiteral("first"));
    // Stopped, as a window busy with a long step is: the request waits for it.
    ::kill(pid_t(first.process().processId()), SIGSTOP);
    Probe second(folder, runtime);
    // The first cannot run at all here, so the claim must succeed without waiting for a reply from
    // it.
    EXPECT_EQ(second.line(), QStringLiteral("other-raised"));
    EXPECT_TRUE(second.endsWithZero());
    ::kill(pid_t(first.process().processId()), SIGCONT);
    EXPECT_EQ(first.line(), QStringLiteral("raised"));
}

TEST_F(SingleInstanceTest, ALockWithoutAListenerIsReportedAfterAWhile)
{
    // A live program holds the lock but listens nowhere.
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    // Only asked for its lock path and never claims. The variable set above must match the one the
    // probe gets, or the two would use different locks.
    SingleInstance here(folder);
    QLockFile held(here.lockPath());
    ASSERT_TRUE(held.tryLock(0));
    Probe second(folder, runtime);
    // Waits longer than the default because the probe reports only after trying for a while.
    EXPECT_EQ(second.line(20000), QStringLiteral("other-unreachable"));
    EXPECT_TRUE(second.endsWithZero());
}

} // namespace
