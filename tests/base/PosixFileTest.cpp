/*
 * Checks the POSIX file helpers on real temporary files: how error numbers are sorted, how waiting
 * for a lock ends, and how file names that are not UTF-8 pass through QString. The lock tests open
 * one file twice, so that two descriptors compete within a single process. lockWholeFile reports a
 * conflict at once, while waitLockWholeFile keeps trying up to a limit in milliseconds. The path
 * tests compare raw bytes, because the file system compares names that way.
 */
#include "base/FileSystem.h"
#include "base/PosixFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace qm::posix;

namespace {

TEST(PosixFile, LockAndOpenErrorsWorthWaitingFor)
{
    struct Case
    {
        int error;
        LockOutcome lock;
        bool openConflict;
    };
    // The two verdicts are independent. EACCES can mean a lock held by someone else, but from open
    // it is a plain refusal that waiting would not change. EBUSY is the reverse: worth waiting for
    // on open, a failure for a lock.
    const Case cases[] = {
        { EAGAIN, LockOutcome::Conflict, true },
        { EACCES, LockOutcome::Conflict, false },
        // A network folder whose lock service is unavailable for the moment.
        { ENOLCK, LockOutcome::Conflict, false },
        // A sharing violation on an SMB share.
        { EBUSY, LockOutcome::Failed, true },
        { ETXTBSY, LockOutcome::Failed, true },
        { EBADF, LockOutcome::Failed, false },
        { EINVAL, LockOutcome::Failed, false },
        { EIO, LockOutcome::Failed, false },
        { ENOENT, LockOutcome::Failed, false },
        { EISDIR, LockOutcome::Failed, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lockOutcomeOf(c.error), c.lock) << c.error;
        EXPECT_EQ(isSharingConflict(c.error), c.openConflict) << c.error;
    }
}

class LockWaitTest : public ::testing::Test
{
protected:
    // Each call makes an open file description of its own. A duplicated descriptor would share the
    // lock and never conflict with it.
    int openFile() { return ::open(QFile::encodeName(dir.filePath(QStringLiteral("f"))), O_RDWR | O_CREAT, 0666); }
    QTemporaryDir dir;
};

// Open file description locks of two opens conflict even in one process.
TEST_F(LockWaitTest, WaitEndsWithConflictWhenTheHolderKeepsTheLock)
{
    const int holder = openFile();
    const int waiter = openFile();
    // The holder locks with true and the waiter asks with false. The next test swaps the two, and
    // both mixtures must conflict.
    ASSERT_EQ(lockWholeFile(holder, true), LockOutcome::Locked);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitLockWholeFile(waiter, false, 200), LockOutcome::Conflict);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound is 50 ms under the limit to allow for timer slack, and the upper one catches
    // a wait that ignores its limit.
    EXPECT_GE(waited, std::chrono::milliseconds(150)) << "it waited instead of failing at once";
    EXPECT_LT(waited, std::chrono::seconds(5));
    // Nothing of the wait is left behind: the next lock attempt is as usual.
    EXPECT_EQ(lockWholeFile(waiter, false), LockOutcome::Conflict);
    ::close(holder);
    // Closing the holder's only descriptor released its lock, so the call that has just failed now
    // succeeds.
    EXPECT_EQ(lockWholeFile(waiter, false), LockOutcome::Locked);
    ::close(waiter);
}

TEST_F(LockWaitTest, WaiterGetsTheLockWhenTheHolderLetsGo)
{
    const int holder = openFile();
    const int waiter = openFile();
    ASSERT_EQ(lockWholeFile(holder, false), LockOutcome::Locked);
    // The thread's close is the release. It happens after 100 ms, when the main thread should
    // already be waiting.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::close(holder);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitLockWholeFile(waiter, true, 30000), LockOutcome::Locked);
    // The limit was 30 seconds, so returning within 10 means that the release ended the wait and
    // not the timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "woken by the release";
    // A thread that is still joinable when it is destroyed ends the program, so it is joined
    // first.
    release.join();
    ::close(waiter);
}

TEST_F(LockWaitTest, FreeLockIsTakenAtOnceAndABadDescriptorFails)
{
    const int fd = openFile();
    EXPECT_EQ(waitLockWholeFile(fd, true, 1000), LockOutcome::Locked);
    ::close(fd);
    // The descriptor has just been closed, which is an error (EBADF) and not a conflict, so no
    // retry could help.
    EXPECT_EQ(waitLockWholeFile(fd, true, 1000), LockOutcome::Failed);
}

TEST(NativePath, EveryByteStringRoundTripsThroughAPath)
{
    const QByteArray cases[] = {
        "plain.grp",
        "Caf\xc3\xa9.grp", // UTF-8
        "Caf\xe9.grp", // the code page
        "\xa4uro", // the euro sign in the code page
        "\xff\xfe",
        "\x80",
        "\xc0\xaf", // an overlong "/"
        "\xed\xa0\x80", // an encoded surrogate
        "\xf4\x90\x80\x80", // beyond U+10FFFF
        "\xe2\x82", // cut short
        "\xf0\x9f\x98\x80 and \xe9", // a valid 4-byte sequence beside a stray byte
    };
    for (const QByteArray& bytes : cases) {
        const QString path = qm::pathFromNative(bytes);
        EXPECT_EQ(qm::nativePath(path), bytes) << bytes.toHex().constData();
        // Valid UTF-8 must also decode in the ordinary way, so the special treatment is confined
        // to byte strings that are not valid.
        if (qm::isValidUtf8(bytes)) {
            EXPECT_EQ(path, QString::fromUtf8(bytes));
        }
    }
    EXPECT_TRUE(qm::isValidUtf8("Caf\xc3\xa9"));
    EXPECT_FALSE(qm::isValidUtf8("Caf\xe9"));
    EXPECT_FALSE(qm::isValidUtf8("\xed\xa0\x80"));
    // A real surrogate pair is UTF-8 as usual, not two escaped bytes.
    EXPECT_EQ(qm::nativePath(QString::fromUtf8("\xf0\x9f\x98\x80")), QByteArray("\xf0\x9f\x98\x80"));
}

TEST(NativePath, FileNamesAreListedAsTheirBytes)
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // Created with raw bytes through open, so that no conversion of Qt's can alter the names on
    // their way to disk.
    for (const QByteArray& name : { QByteArray("a.grp"), QByteArray("Caf\xe9.grp"), QByteArray(".hidden") })
        ::close(::open(folder + name, O_WRONLY | O_CREAT, 0666));
    ::mkdir(folder + "sub.grp", 0777);
    ::symlink("a.grp", folder + "link.grp");
    QList<QByteArray> names = qm::fileNamesIn(dir.path());
    // A directory lists its entries in no fixed order. Sorted by byte, "." (0x2E) comes before "C"
    // (0x43), and that before the small letters.
    std::sort(names.begin(), names.end());
    // The hidden file and the link to a file are listed, the folder sub.grp is not, although its
    // name ends like the others.
    EXPECT_EQ(names, (QList<QByteArray> { ".hidden", "Caf\xe9.grp", "a.grp", "link.grp" }));
    // The name with the single byte E9 exists, but the same letter spelled in UTF-8 is a different
    // name and must not be found.
    EXPECT_TRUE(qm::pathExists(qm::pathFromNative(folder + "Caf\xe9.grp")));
    EXPECT_FALSE(qm::pathExists(QString::fromUtf8(folder + "Caf\xc3\xa9.grp")));
}

} // namespace
