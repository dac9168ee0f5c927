#pragma once

#include <QByteArray>
#include <QProcess>

// Starts process and waits up to 10 s for the line "listening on
// 127.0.0.1:PORT" that the simulator and hostile_gateway.py print once they
// take connections; the port, or 0 when no such line came. What the process
// printed so far is added to output.
inline int startListening(QProcess& process, QByteArray& output)
{
    static const QByteArray marker = "listening on 127.0.0.1:";
    process.start();
    int port = 0;
    while (port == 0 && process.waitForReadyRead(10000)) {
        output += process.readAllStandardOutput();
        const qsizetype at = output.indexOf(marker);
        const qsizetype end = at >= 0 ? output.indexOf('\n', at) : -1;
        if (end > at)
            port = output.mid(at + marker.size(), end - at - marker.size()).toInt();
    }
    return port;
}
