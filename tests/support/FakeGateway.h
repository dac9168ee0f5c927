#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A gateway on 127.0.0.1 that answers each operation with a canned SOAP
// response, so that dialogs can be driven through their real gateway calls.
// An operation without an answer gets HTTP 500.
class FakeGateway
{
public:
    FakeGateway();
    ~FakeGateway();
    FakeGateway(const FakeGateway&) = delete;
    FakeGateway& operator=(const FakeGateway&) = delete;

    int port() const { return m_port; }
    QString endpoint() const;

    // parts: the inner XML of the response element, e.g.
    // "<sSession>S1</sSession><nErrorCode>0</nErrorCode>".
    void answer(const QString& operation, const QString& parts);
    // Holds each answer to operation back for ms milliseconds after the
    // request has arrived (and been counted in calls()).
    void delay(const QString& operation, int ms);
    // The operations called so far, in order.
    QStringList calls() const;
    // The raw body of the last request for operation.
    QByteArray lastRequest(const QString& operation) const;

private:
    void serve();
    void handle(int client);

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QHash<QString, QString> m_answers;
    QHash<QString, int> m_delays;
    QStringList m_calls;
    QHash<QString, QByteArray> m_requests;
};
