/*
 * Runs the given program as a child process, with a constructor that blocks until the port is
 * known or startListening() gives up.
 */
#pragma once

#include "ListeningProcess.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// quillmoor-gatewayd on a free loopback port for one test; stopped when the
// object goes.
class GatewaySimulator
{
public:
    explicit GatewaySimulator(const QString& program, const QStringList& extraArguments = {},
        const QString& password = QStringLiteral("s3cret"))
    {
        m_process.setProgram(program);
        m_process.setArguments(
            QStringList { QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--password"), password }
            + extraArguments);
        // Stays 0 when no port was reported, so site() is usable only after port() has been
        // checked.
        m_port = startListening(m_process, m_output);
    }
    ~GatewaySimulator()
    {
        // A test may already have ended the process through process().
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }
    GatewaySimulator(const GatewaySimulator&) = delete;
    GatewaySimulator& operator=(const GatewaySimulator&) = delete;

    int port() const { return m_port; }
    QString site() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QProcess& process() { return m_process; }
    // Only what was read until the port was known; later output is still in process().
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};
