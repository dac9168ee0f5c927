/*
 * Runs the sheet reader as a child process and turns the frames it writes to standard output into
 * rows or sheet names. readSheet and listSheets both go through runReader, which starts a
 * ReaderProcess, lets its run loop feed a FrameReader, and sorts the frames in one callback.
 * Success needs a Done frame with nothing behind it; any other outcome gives false and an error
 * text. The path set by setReaderProgram is the only state that outlives a call.
 */
#include "import/SheetProcess.h"

#include "base/FileSystem.h"
#include "import/ImportText.h"
#include "import/SheetWire.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace qm::sheetprocess {

namespace {

// Built at first use, so it exists even for a caller that runs during static initialisation. Empty
// means that no override is set.
QString& programOverride()
{
    static QString path;
    return path;
}

// A pipe end that closes itself.
struct Fd
{
    // -1 means that nothing is held. Each descriptor belongs to one Fd, since the destructor
    // closes it.
    int fd = -1;
    ~Fd() { reset(); }
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        // Forgetting the number matters: the system may hand it out again, and a second close
        // would then hit somebody else's file.
        fd = -1;
    }
};

// Owns the child and the read end of its pipe: start once, then run once. m_out closes only after
// the destructor body, so a reader blocked on a full pipe is ended by the kill and not by a
// SIGPIPE.
class ReaderProcess
{
public:
    ~ReaderProcess()
    {
        if (m_pid <= 0)
            return;
        // A reader that sent its last frame is let end by itself, so that a
        // sanitizer build can finish its checks; any other is ended now.
        for (int waited = 0; m_ended && waited < 5000; waited += 10) {
            int status = 0;
            // WNOHANG gives 0 while the reader still runs; 500 rounds of 10 ms make the grace
            // about five seconds.
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            // An error other than EINTR, such as ECHILD, means that there is no child left to wait
            // for, so the pid must not be signalled.
            if (done == m_pid || (done < 0 && errno != EINTR))
                return;
            ::usleep(10000);
        }
        ::kill(m_pid, SIGKILL);
        reap();
    }

    bool start(const QStringList& arguments, QString* error)
    {
        const QString program = readerProgram();
        int fds[2];
        // O_CLOEXEC keeps both ends out of other programs that this process starts meanwhile; a
        // stray copy of the write end would hold back the end of the pipe.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        m_out.fd = fds[0];
        // Closes when start returns. The child then holds the only write end, and its death shows
        // up in run as the end of the pipe.
        Fd writeEnd { fds[1] };

        // argv will point into words, so words has to stay alive and unchanged until the spawn is
        // done. The arguments go as UTF-8 because the reader decodes them so.
        std::vector<QByteArray> words { QFile::encodeName(program) };
        for (const QString& argument : arguments)
            words.push_back(argument.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, writeEnd.fd, 1);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
        // The libraries' complaints about a damaged file are not ours to show;
        // a sanitizer build keeps them, for its reports.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#endif
        // The actions run in the order they were added: this one also closes the pipe's original
        // descriptor, so it must follow the dup2 onto 1.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        const int spawned = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself, so errno is not consulted here.
        if (spawned != 0) {
            // After a failed spawn the pid is unspecified; -1 keeps the destructor from waiting
            // for it or killing it.
            m_pid = -1;
            *error = importtext::kReaderNotStarted.arg(program, QString::fromLocal8Bit(std::strerror(spawned)));
            return false;
        }
        return true;
    }

    // Reads frames until the last one, the end of the pipe or the deadline.
    // handle gets each frame and returns false to stop.
    template<typename Handle> bool run(const Options& options, Handle handle)
    {
        QElapsedTimer clock;
        clock.start();
        // One budget for the whole run, time spent in handle included: 180 seconds give 180000 ms.
        // Widening first keeps the product from overflowing an int.
        const qint64 deadline = qint64(options.limits.wallSeconds) * 1000;
        sheetwire::FrameReader frames;
        std::vector<char> buffer(1 << 16);
        QStringList cells;
        QString text;
        for (;;) {
            // One read can bring many frames, so all complete ones are handled before the next
            // poll.
            for (;;) {
                const sheetwire::FrameReader::Next next = frames.next(&cells, &text);
                if (next == sheetwire::FrameReader::Next::NeedMore)
                    break;
                // Broken is passed on as well, and handle must refuse it: next does not move past
                // a broken frame, so accepting it would loop here for ever.
                if (!handle(next, cells, text))
                    return false;
                if (next == sheetwire::FrameReader::Next::Done || next == sheetwire::FrameReader::Next::Error)
                    return m_ended = finish(frames);
            }
            const qint64 left = deadline - clock.elapsed();
            if (left <= 0)
                return false;
            pollfd poller { m_out.fd, POLLIN, 0 };
            // Waits 100 ms at most, or less near the deadline, so that waiting is called even when
            // the reader is silent.
            const int ready = ::poll(&poller, 1, int(std::min<qint64>(left, 100)));
            if (options.waiting)
                options.waiting();
            if (ready < 0 && errno != EINTR)
                return false;
            if (ready <= 0)
                continue;
            const ssize_t got = ::read(m_out.fd, buffer.data(), buffer.size());
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0)
                return false; // the pipe ended before the last frame
            frames.feed(buffer.data(), got);
        }
    }

private:
    // After the last frame nothing else may come, and the process must end.
    bool finish(sheetwire::FrameReader& frames)
    {
        QStringList cells;
        QString text;
        // With the last frame taken, an empty buffer gives Done or NeedMore and leftover bytes
        // give Broken.
        if (frames.next(&cells, &text) == sheetwire::FrameReader::Next::Broken)
            return false;
        char extra = 0;
        pollfd poller { m_out.fd, POLLIN, 0 };
        // A closed pipe wakes the poll and reads 0 bytes, which passes. Two seconds of silence
        // pass too; the destructor then deals with a reader that is still running.
        if (::poll(&poller, 1, 2000) > 0 && ::read(m_out.fd, &extra, 1) > 0) {
            frames.feed(&extra, 1);
            return false;
        }
        return true;
    }

    void reap()
    {
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
        m_pid = -1;
    }

    pid_t m_pid = -1;
    bool m_ended = false;
    Fd m_out;
};

// The address space goes over in whole MiB, so 2 << 30 bytes become 2048. Less than 1 MiB becomes
// 0, which the reader takes as no limit. wallSeconds is not sent, since run keeps it on this side.
QStringList limitArguments(const Limits& limits)
{
    return { QStringLiteral("--address-space-mb"), QString::number(limits.addressSpaceBytes >> 20),
        QStringLiteral("--cpu-seconds"), QString::number(limits.cpuSeconds) };
}

using Next = sheetwire::FrameReader::Next;

} // namespace

QString readerProgram()
{
    if (!programOverride().isEmpty())
        return programOverride();
    return qm::executableFolder() + u'/' + QLatin1String(kReaderName);
}

void setReaderProgram(const QString& path)
{
    programOverride() = path;
}

namespace {

// One run of the reader: rows go to sink, sheet names to names (a frame that
// this mode does not expect is nonsense). False with the error text.
bool runReader(
    const QStringList& arguments, const Options& options, const RowSink& sink, QStringList* names, QString* error)
{
    ReaderProcess reader;
    if (!reader.start(arguments + limitArguments(options.limits), error))
        return false;
    QString failure;
    bool tooLarge = false;
    const bool ended = reader.run(options, [&](Next next, const QStringList& cells, const QString& text) {
        switch (next) {
        case Next::Row:
            if (!sink)
                return false;
            // Remembered apart from the return value, because run answers false for a refused row
            // and for a broken pipe alike.
            tooLarge = !sink(cells);
            return !tooLarge;
        case Next::SheetName:
            if (names)
                names->append(text);
            return names != nullptr;
        case Next::Error:
            // failure must not stay empty, since that is how an Error frame is told from Done
            // after the run.
            failure = text.isEmpty() ? importtext::kNotAWorkbook : text;
            return true;
        case Next::Done:
            return true;
        default:
            return false;
        }
    });
    // ended is true after Error as well as after Done. An Error frame followed by a stray byte
    // leaves it false, so the reader's own text gives way to kNotAWorkbook.
    if (ended && failure.isEmpty())
        return true;
    *error = tooLarge ? importtext::kSheetTooLarge : ended ? failure : importtext::kNotAWorkbook;
    return false;
}

} // namespace

// Rows reach sink as they arrive, so a read that ends in false may already have delivered some.
bool readSheet(
    const QString& path, const QString& sheetName, const RowSink& sink, QString* error, const Options& options)
{
    return runReader({ QStringLiteral("read"), path, sheetName }, options, sink, nullptr, error);
}

bool listSheets(const QString& path, QStringList* names, QString* error, const Options& options)
{
    // Collected aside, so that *names stays untouched when the run fails halfway.
    QStringList found;
    if (!runReader({ QStringLiteral("sheets"), path }, options, RowSink(), &found, error))
        return false;
    *names = found;
    return true;
}

} // namespace qm::sheetprocess
