/*
 * Starts the program from the constructor and owns its pid until the child has been reaped.
 * finished() polls and wait() blocks, and both pass the status to record(), from which exitCode()
 * and killed() answer. out() and err() read their files anew at each call, so they also show the
 * output of a run still going on. Copying is off, since two objects with one pid would both try to
 * kill and reap it.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// One run of quillmoor-cli as its own process, with its output in files, so
// that a test can stop, continue or kill it at any moment and many can run
// at once without pipes filling up.
class CliProcess
{
public:
    // home holds the profile (XDG folders) and the output files.
    CliProcess(const QString& home, const QStringList& arguments, const QString& outputName)
        : m_out(home + QStringLiteral("/") + outputName + QStringLiteral(".out"))
        , m_err(home + QStringLiteral("/") + outputName + QStringLiteral(".err"))
    {
        // The strings own the text that argv points into. They are all in place before the first
        // pointer is taken, because a growing vector moves its strings and would leave earlier
        // pointers dangling.
        std::vector<std::string> words { QUILLMOOR_CLI };
        for (const QString& argument : arguments)
            words.push_back(argument.toStdString());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        // The two folders are set here and the inherited settings of the same names are left out
        // below. With both in the list, it would be unclear which one the child reads.
        std::vector<std::string> variables { "XDG_CONFIG_HOME=" + (home + QStringLiteral("/config")).toStdString(),
            "XDG_DATA_HOME=" + (home + QStringLiteral("/data")).toStdString() };
        for (char** entry = environ; *entry; ++entry) {
            const std::string variable(*entry);
            // rfind with position 0 looks at the start of the string only, so this is a test for a
            // prefix.
            if (variable.rfind("XDG_CONFIG_HOME=", 0) != 0 && variable.rfind("XDG_DATA_HOME=", 0) != 0)
                variables.push_back(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        const QByteArray out = QFile::encodeName(m_out);
        const QByteArray err = QFile::encodeName(m_err);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // With /dev/null as its input, the child reads an end of file at once and does not wait
        // for a terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // An output name used again under the same home empties the earlier file, so runs that
        // overlap need names of their own.
        posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        posix_spawn_file_actions_addopen(&actions, 2, err.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        // posix_spawn returns an error number and does not search PATH. After a failure the pid
        // has no defined value, hence the -1 that started() tests.
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~CliProcess()
    {
        // A reaped pid may already belong to another process, so it must not be signalled any
        // more. The wait() at the end leaves no zombie.
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            ::kill(m_pid, SIGCONT);
            wait();
        }
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    void signal(int number) const { ::kill(m_pid, number); }

    // Whether it has ended, without waiting.
    bool finished()
    {
        if (m_reaped)
            return true;
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs. A stopped child counts as running
        // too, since WUNTRACED is not given.
        if (::waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        record(status);
        return true;
    }
    // Blocks until the child ends, so a stopped one has to be continued first. Once the child is
    // reaped, further calls return at once.
    void wait()
    {
        int status = 0;
        if (!m_reaped && ::waitpid(m_pid, &status, 0) == m_pid)
            record(status);
    }
    // The exit status, or -1 when a signal ended it.
    int exitCode() const { return m_exitCode; }
    // Has a meaning only after wait(), or after finished() has returned true: the status is also
    // -1 before that.
    bool killed() const { return m_exitCode < 0; }
    QByteArray out() const { return read(m_out); }
    QByteArray err() const { return read(m_err); }

private:
    void record(int status)
    {
        m_reaped = true;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static QByteArray read(const QString& path)
    {
        // A file that cannot be opened reads as empty, the same as a run that printed nothing.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString m_out;
    QString m_err;
    pid_t m_pid = -1;
    bool m_reaped = false;
    int m_exitCode = -1;
};
