#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

// A loopback HTTP peer for wire tests: it keeps the raw bytes of every
// request and answers each connection with the next hand-written response,
// so that no test trusts our own serializers.
class HttpFixture
{
public:
    HttpFixture();
    ~HttpFixture();
    HttpFixture(const HttpFixture&) = delete;
    HttpFixture& operator=(const HttpFixture&) = delete;

    int port() const { return m_port; }
    QString endpoint() const;

    // Raw response bytes for the next connection; when the queue is empty a
    // connection gets a 500 without a body. An empty response closes the
    // connection without answering; a "hang" one never answers.
    void addResponse(const QByteArray& raw);
    void addHang();
    // raw, one byte every byteDelayMs milliseconds.
    void addTrickle(const QByteArray& raw, int byteDelayMs);
    QList<QByteArray> requests() const;
    int requestCount() const;

    // A complete HTTP 200 answer carrying a SOAP body element opName + "Response" with inner as its children.
    static QByteArray soapResponse(const QString& opName, const QByteArray& inner);
    static QByteArray httpResponse(int status, const QByteArray& body, const QByteArray& contentType = "text/xml");
    static QByteArray soapFault();

private:
    void serve();
    void handle(int socket);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    mutable std::mutex m_mutex;
    struct Response
    {
        QByteArray raw;
        bool hang = false;
        int byteDelayMs = 0;
    };
    QList<Response> m_responses;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};

// The parts of a captured SOAP request.
struct CapturedRequest
{
    QByteArray requestLine;
    QList<QPair<QByteArray, QByteArray>> headers; // name lower-cased
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
    int headerCount(const QByteArray& name) const;

    // Parsed body: the body element and its children in order.
    QString bodyNamespace;
    QString bodyName;
    QStringList partNames;
    QStringList partTexts;
    QList<bool> partHasType; // an xsi:type attribute on the part
    bool hasSoapHeader = false;
    bool xmlValid = false;

    static CapturedRequest parse(const QByteArray& raw);
};
