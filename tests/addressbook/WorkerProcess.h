/*
 * Runs a helper program by fork and exec and talks to it line by line over two pipes. If a pipe or
 * the fork fails, the constructor gives no error of its own, so a test asks started() before it
 * relies on the rest. Closing the input gives the helper end of file, and the destructor kills and
 * reaps a helper nobody has waited for.
 */
#pragma once

#include <QByteArray>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A run of a helper program (ab_store_worker unless named), with a pipe to
// its stdin and one from its stdout. The helper is exec'd at once, so
// nothing of this process's Qt state is shared.
class WorkerProcess
{
public:
#ifdef AB_STORE_WORKER
    explicit WorkerProcess(const QStringList& arguments) : WorkerProcess(AB_STORE_WORKER, arguments) { }
#endif
    WorkerProcess(const char* program, const QStringList& arguments)
    {
        std::vector<std::string> words { program };
        for (const QString& argument : arguments)
            words.push_back(argument.toStdString());
        // argv points into the strings of words, so the pointers are taken only after words has
        // stopped growing: a reallocation would leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        int toChild[2];
        int fromChild[2];
        // Close-on-exec keeps these ends out of helpers started later. The copies that dup2 puts
        // at 0 and 1 lack the flag and survive the exec.
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[0]);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::close(fromChild[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // With the child's ends closed on this side, the helper's exit leaves its output without a
        // writer, and readLine() meets the end instead of blocking.
        m_stdin = toChild[1];
        m_stdout = ::fdopen(fromChild[0], "r");
    }
    ~WorkerProcess()
    {
        closeStdin();
        if (m_pid > 0 && !m_reaped) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_stdout)
            ::fclose(m_stdout);
    }
    WorkerProcess(const WorkerProcess&) = delete;
    WorkerProcess& operator=(const WorkerProcess&) = delete;

    bool started() const
    {
        return m_pid > 0 && m_stdout;
    }

    // The next line without its line feed; empty at the end of the output.
    QByteArray readLine()
    {
        // A line longer than 511 bytes comes back in pieces over several calls.
        char line[512];
        if (!m_stdout || !::fgets(line, sizeof line, m_stdout))
            return QByteArray();
        return QByteArray(line).trimmed();
    }
    void writeLine(const QByteArray& text)
    {
        const QByteArray line = text + '\n';
        if (m_stdin >= 0 && ::write(m_stdin, line.constData(), size_t(line.size())) < 0)
            closeStdin();
    }
    void closeStdin()
    {
        if (m_stdin >= 0)
            ::close(m_stdin);
        m_stdin = -1;
    }
    void kill()
    {
        ::kill(m_pid, SIGKILL);
    }
    // The raw wait status.
    int wait()
    {
        int status = 0;
        if (!m_reaped)
            ::waitpid(m_pid, &status, 0);
        m_reaped = true;
        m_status = status;
        return m_status;
    }
    int exitCode()
    {
        const int status = wait();
        // A helper ended by a signal, as after kill(), gives -1; 127 is what the child returns
        // when the exec fails.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_stdin = -1;
    FILE* m_stdout = nullptr;
    bool m_reaped = false;
    int m_status = 0;
};
