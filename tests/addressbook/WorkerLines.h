#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

// What a worker process tells the test that drives it: one line at a time,
// flushed at once, so that a kill right after a line leaves it read.
inline void say(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] inline void failWith(const QString& text)
{
    say("error " + text.toUtf8());
    std::exit(1);
}
