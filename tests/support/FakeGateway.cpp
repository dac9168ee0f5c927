/*
 * Answers SOAP calls over a loopback socket from one background thread, which the constructor
 * starts and the destructor joins. serve() accepts a connection and handle() reads one request,
 * records it, waits out its delay and replies, so a delayed answer also holds up the connections
 * behind it. The test's thread and the serving thread share the answers, delays, calls and
 * requests under m_mutex.
 */
#include "FakeGateway.h"

#include <QStringList>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

FakeGateway::FakeGateway()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel pick a free port, which getsockname() reads back below.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

FakeGateway::~FakeGateway()
{
    // Set before the join, since serve() runs until it sees the flag; the listener is closed only
    // once the thread no longer polls it.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

QString FakeGateway::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(m_port);
}

void FakeGateway::answer(const QString& operation, const QString& parts)
{
    std::lock_guard lock(m_mutex);
    m_answers.insert(operation, parts);
}

void FakeGateway::delay(const QString& operation, int ms)
{
    std::lock_guard lock(m_mutex);
    m_delays.insert(operation, ms);
}

QStringList FakeGateway::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

QByteArray FakeGateway::lastRequest(const QString& operation) const
{
    std::lock_guard lock(m_mutex);
    return m_requests.value(operation);
}

void FakeGateway::serve()
{
    while (!m_stop) {
        pollfd fd { m_listener, POLLIN, 0 };
        // The timeout makes the loop look at m_stop again even when nobody connects.
        if (::poll(&fd, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0) {
            handle(client);
            ::close(client);
        }
    }
}

void FakeGateway::handle(int client)
{
    QByteArray request;
    qsizetype headerEnd = -1;
    qsizetype contentLength = 0;
    char buffer[4096];
    for (;;) {
        pollfd fd { client, POLLIN, 0 };
        // A client silent for 5 s is dropped without a reply and does not appear in calls().
        if (::poll(&fd, 1, 5000) <= 0)
            return;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
        if (headerEnd < 0 && (headerEnd = request.indexOf("\r\n\r\n")) >= 0) {
            for (const QByteArray& line : request.left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    contentLength = line.mid(15).trimmed().toLongLong();
            }
        }
        // With headers ending at 120 and a Content-Length of 300, the request is whole at 424
        // bytes; without that header it ends at the blank line.
        if (headerEnd >= 0 && request.size() >= headerEnd + 4 + contentLength)
            break;
    }
    QString operation;
    for (const QByteArray& line : request.left(headerEnd).split('\n')) {
        if (line.toLower().startsWith("soapaction:")) {
            const QByteArray value = line.mid(11).trimmed();
            // "urn:x#sendSms" in quotes gives sendSms; without a '#', lastIndexOf() is -1 and the
            // whole value stays, less its quotes.
            operation = QString::fromLatin1(value.mid(value.lastIndexOf('#') + 1)).remove(QLatin1Char('"'));
        }
    }
    QString parts;
    bool known = false;
    int delayMs = 0;
    {
        // Copies are taken so that the lock is free during the delay and a test can see the call
        // in calls() while its answer is held back.
        std::lock_guard lock(m_mutex);
        m_calls.append(operation);
        m_requests.insert(operation, request.mid(headerEnd + 4));
        known = m_answers.contains(operation);
        parts = m_answers.value(operation);
        delayMs = m_delays.value(operation);
    }
    // Short steps let the destructor cut a long delay off; 25 ms becomes three steps.
    for (int waited = 0; waited < delayMs && !m_stop; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    QByteArray body;
    QByteArray statusLine = "HTTP/1.1 200 OK\r\n";
    if (known) {
        body = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                              "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                              "xmlns:ns3=\"http://www.quillmoor.com/onlineCommunication/binding\">"
                              "<SOAP-ENV:Body><ns3:%1Response>%2</ns3:%1Response></SOAP-ENV:Body>"
                              "</SOAP-ENV:Envelope>")
                   .arg(operation, parts)
                   .toUtf8();
    } else {
        statusLine = "HTTP/1.1 500 Internal Server Error\r\n";
    }
    const QByteArray response = statusLine + "Content-Type: text/xml; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    ::send(client, response.constData(), response.size(), MSG_NOSIGNAL);
}
