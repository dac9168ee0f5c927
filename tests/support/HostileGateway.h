#pragma once

#include "ListeningProcess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>

// hostile_gateway.py in one of its modes on a free loopback port for one
// test, stopped when the object goes. It keeps every request it gets.
class HostileGateway
{
public:
    explicit HostileGateway(const QString& mode)
    {
        m_process.setProgram(QStringLiteral(QM_PYTHON));
        m_process.setArguments(
            { QStringLiteral(QM_HOSTILE_GATEWAY), QStringLiteral("--mode"), mode, QStringLiteral("--log"), logPath() });
        m_port = startListening(m_process, m_output);
    }
    ~HostileGateway()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }
    HostileGateway(const HostileGateway&) = delete;
    HostileGateway& operator=(const HostileGateway&) = delete;

    int port() const { return m_port; }
    QString site() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Every request so far: "method", "path" and "headers" (names in lower case).
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> list;
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly))
            return list;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.isEmpty())
                list.append(QJsonDocument::fromJson(line).object());
        }
        return list;
    }
    int requestsWithHeader(const QString& name) const
    {
        int count = 0;
        for (const QJsonObject& request : requests())
            count += request.value(QStringLiteral("headers")).toObject().contains(name) ? 1 : 0;
        return count;
    }

private:
    QString logPath() const { return m_dir.filePath(QStringLiteral("requests.log")); }

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_output;
    int m_port = 0;
};
