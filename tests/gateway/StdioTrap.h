#pragma once

#include <QByteArray>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

// Puts pipes in place of standard input and output while it lives, so that
// a test sees whatever the code under test writes to stdout, and code that
// reads stdin waits on a pipe the test can close instead of on the terminal.
class StdioTrap
{
public:
    StdioTrap()
    {
        std::fflush(stdout);
        if (::pipe(m_out) != 0 || ::pipe(m_in) != 0)
            return;
        ::fcntl(m_out[0], F_SETFL, O_NONBLOCK);
        m_savedOut = ::dup(STDOUT_FILENO);
        m_savedIn = ::dup(STDIN_FILENO);
        ::dup2(m_out[1], STDOUT_FILENO);
        ::dup2(m_in[0], STDIN_FILENO);
    }
    ~StdioTrap() { release(); }
    StdioTrap(const StdioTrap&) = delete;
    StdioTrap& operator=(const StdioTrap&) = delete;

    // Ends stdin (a reader gets end of file) without giving the real one back.
    void endInput()
    {
        if (m_in[1] >= 0)
            ::close(m_in[1]);
        m_in[1] = -1;
    }

    // Restores stdin and stdout; returns what was written to stdout meanwhile.
    QByteArray release()
    {
        if (m_savedOut < 0)
            return m_written;
        std::fflush(stdout);
        ::dup2(m_savedOut, STDOUT_FILENO);
        ::dup2(m_savedIn, STDIN_FILENO);
        ::close(m_savedOut);
        ::close(m_savedIn);
        m_savedOut = m_savedIn = -1;
        endInput();
        ::close(m_out[1]);
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(m_out[0], buffer, sizeof buffer)) > 0)
            m_written.append(buffer, got);
        ::close(m_out[0]);
        ::close(m_in[0]);
        return m_written;
    }

private:
    int m_out[2] = { -1, -1 };
    int m_in[2] = { -1, -1 };
    int m_savedOut = -1;
    int m_savedIn = -1;
    QByteArray m_written;
};
