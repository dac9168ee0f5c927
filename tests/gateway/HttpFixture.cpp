/*
 * Plays an HTTP server on a loopback port: one thread accepts a connection, reads its request,
 * records it and sends the next queued response. The test and that thread share the queue and the
 * recorded requests under m_mutex, and the atomic m_stop ends the thread's waits. Responses are
 * queued before the client connects, since a connection that finds the queue empty gets the
 * fallback. Afterwards CapturedRequest takes the recorded bytes apart with Qt's XML reader,
 * independent of the client's own SOAP code.
 */
#include "HttpFixture.h"

#include <QXmlStreamReader>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits in slices of 50 ms, so that a stop is noticed soon even on a silent socket. A true result
// also covers a peer that closed; the recv that follows then returns 0.
bool waitReadable(int socket, const std::atomic<bool>& stop)
{
    while (!stop) {
        pollfd p { socket, POLLIN, 0 };
        const int ready = ::poll(&p, 1, 50);
        if (ready > 0)
            return true;
        if (ready < 0)
            return false;
    }
    return false;
}

} // namespace

HttpFixture::HttpFixture()
{
    m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several fixtures can live side by side;
    // getsockname below reads back which one it was.
    address.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listen, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // Started last, because serve() uses the listening socket from its first step.
    m_thread = std::thread([this] { serve(); });
}

HttpFixture::~HttpFixture()
{
    // The flag comes first, or the join would wait on a thread that still polls. The socket is
    // closed after the join, so the thread never polls a closed descriptor.
    m_stop = true;
    m_thread.join();
    ::close(m_listen);
}

QString HttpFixture::endpoint() const
{
    return QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(m_port);
}

void HttpFixture::addResponse(const QByteArray& raw)
{
    std::lock_guard lock(m_mutex);
    m_responses.append({ raw });
}

void HttpFixture::addHang()
{
    std::lock_guard lock(m_mutex);
    // The flag is what tells this from an empty response: both have no bytes, but without it
    // handle() would end the connection at once.
    m_responses.append({ {}, true });
}

void HttpFixture::addTrickle(const QByteArray& raw, int byteDelayMs)
{
    std::lock_guard lock(m_mutex);
    m_responses.append({ raw, false, byteDelayMs });
}

QList<QByteArray> HttpFixture::requests() const
{
    // The copy is made under the lock, so the caller can read it while the thread goes on
    // appending.
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int HttpFixture::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_requests.size());
}

void HttpFixture::serve()
{
    // Connections are served strictly one after another; a second one waits in the listen backlog
    // until handle() returns, which a hanging response can delay until its client gives up.
    while (waitReadable(m_listen, m_stop)) {
        const int socket = ::accept(m_listen, nullptr, nullptr);
        if (socket < 0)
            continue;
        handle(socket);
        ::close(socket);
    }
}

void HttpFixture::handle(int socket)
{
    QByteArray request;
    qsizetype headerEnd = -1;
    qsizetype total = -1;
    char buffer[4096];
    // total stays -1 until the blank line is found. With 100 bytes before it and a Content-Length
    // of 20, reading goes on to 100 + 4 + 20 = 124 bytes; without that header it stops at 104.
    while (total < 0 || request.size() < total) {
        if (!waitReadable(socket, m_stop))
            return;
        const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
        // A peer that closes early still has its partial request recorded and answered.
        if (got <= 0)
            break;
        request.append(buffer, got);
        // Searches the whole buffer again after each read, since the blank line may be split
        // between two of them.
        if (headerEnd < 0 && (headerEnd = request.indexOf("\r\n\r\n")) >= 0) {
            qsizetype length = 0;
            // Splitting at the line feed leaves a carriage return on each line, which trimmed()
            // removes; 15 is the length of "content-length:".
            for (const QByteArray& line : request.left(headerEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            total = headerEnd + 4 + length;
        }
    }
    Response response;
    {
        // One lock covers both steps, so the nth recorded request belongs to the nth response.
        // Recording before sending means that a client holding its answer finds its request in
        // requests().
        std::lock_guard lock(m_mutex);
        m_requests.append(request);
        response = m_responses.isEmpty() ? Response { httpResponse(500, {}) } : m_responses.takeFirst();
    }
    if (response.hang) {
        // Reads and drops input until the client leaves or the fixture stops; returning at once
        // would show the client a closed connection instead of silence.
        while (!m_stop && waitReadable(socket, m_stop) && ::recv(socket, buffer, sizeof buffer, 0) > 0) { }
        return;
    }
    const QByteArray& raw = response.raw;
    const qsizetype step = response.byteDelayMs > 0 ? 1 : raw.size();
    qsizetype sent = 0;
    // send may take fewer bytes than offered, so the loop goes on from sent. With a delay, each
    // round offers one byte: 3 bytes at 20 ms take about 60 ms. MSG_NOSIGNAL turns a client that
    // has left into an error return instead of a SIGPIPE that would end the test process.
    while (sent < raw.size() && !m_stop) {
        const ssize_t put = ::send(socket, raw.constData() + sent, size_t(qMin(step, raw.size() - sent)), MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += put;
        if (response.byteDelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.byteDelayMs));
    }
    ::shutdown(socket, SHUT_WR);
    // Let the peer read everything before the socket closes.
    while (waitReadable(socket, m_stop) && ::recv(socket, buffer, sizeof buffer, 0) > 0) { }
}

// The length is taken from the body, and "Connection: close" matches the one answer per connection
// that handle() gives. Codes other than 200 and 407 share a placeholder reason phrase.
QByteArray HttpFixture::httpResponse(int status, const QByteArray& body, const QByteArray& contentType)
{
    QByteArray reason = status == 200 ? "OK" : status == 407 ? "Proxy Authentication Required" : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// inner goes in unescaped, so the caller supplies well-formed XML. "getStatus" becomes the element
// ns3:getStatusResponse.
QByteArray HttpFixture::soapResponse(const QString& opName, const QByteArray& inner)
{
    const QByteArray element = "ns3:" + opName.toUtf8() + "Response";
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                            "xmlns:ns3=\"http://www.quillmoor.com/onlineCommunication/binding\">"
                            "<SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
        + QByteArray("<") + element + ">" + inner + "</" + element + ">" + "</SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return httpResponse(200, body, "text/xml; charset=utf-8");
}

QByteArray HttpFixture::soapFault()
{
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                            "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                            "<faultstring>Receipt unknown</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body>"
                            "</SOAP-ENV:Envelope>\n";
    return httpResponse(500, body, "text/xml; charset=utf-8");
}

// parse() stored the names in lower case, so any spelling of name matches. The first match wins,
// and a missing header looks like an empty one; headerCount() tells these apart and reveals
// duplicates.
QByteArray CapturedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name.toLower())
            return value;
    }
    return {};
}

int CapturedRequest::headerCount(const QByteArray& name) const
{
    int count = 0;
    for (const auto& entry : headers)
        count += entry.first == name.toLower() ? 1 : 0;
    return count;
}

CapturedRequest CapturedRequest::parse(const QByteArray& raw)
{
    CapturedRequest request;
    const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = raw.left(headerEnd).split('\n');
    request.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Splits at the first colon, so a value with colons of its own, such as a host with a
        // port, stays whole.
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0)
            request.headers.append(
                { lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed() });
    }
    request.body = headerEnd >= 0 ? raw.mid(headerEnd + 4) : QByteArray();

    QXmlStreamReader xml(request.body);
    // Depth counts open elements: Envelope is 1, Body 2, the operation 3 and its parts 4. Asking
    // for depth 2 keeps a deeper element that happens to be called Body from being taken for the
    // SOAP body.
    int depth = 0;
    int bodyDepth = -1;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (xml.name() == QLatin1String("Header"))
                request.hasSoapHeader = true;
            if (xml.name() == QLatin1String("Body") && depth == 2) {
                bodyDepth = depth;
            } else if (bodyDepth > 0 && depth == bodyDepth + 1) {
                request.bodyNamespace = xml.namespaceUri().toString();
                request.bodyName = xml.name().toString();
            } else if (bodyDepth > 0 && depth == bodyDepth + 2) {
                request.partNames.append(xml.qualifiedName().toString());
                request.partHasType.append(xml.attributes().hasAttribute(
                    QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("type")));
                // Comes after the name and attributes are read, because it moves the reader past
                // the part's end tag. The EndElement branch never sees that tag, hence the
                // decrement here. A child element inside a part is an error and leaves xmlValid
                // false.
                request.partTexts.append(xml.readElementText());
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    request.xmlValid = !xml.hasError();
    return request;
}
