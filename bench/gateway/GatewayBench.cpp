// getVersion and sendSms to 100 and to 1 000 numbers through GatewayClient,
// next to the same HTTP exchange over a plain socket, against one in-process
// loopback answerer: the difference is the cost of the client. At the end
// each client figure is printed as a ratio to its socket figure of the same
// run, wall and CPU time.
#include "RatioReporter.h"
#include "gateway/GatewayClient.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// numbers() starts each entry with this and handle() counts its occurrences to learn how many
// numbers a request carries, so it must appear once per number.
const QByteArray kNumberPrefix = "+4479";

// Content-Length is taken from the finished body, so the envelope can be edited freely.
// "Connection: close" matches handling one request per connection.
QByteArray soapAnswer(const QByteArray& operation, const QByteArray& inner)
{
    const QByteArray element = "ns3:" + operation + "Response";
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                            "xmlns:ns3=\"http://www.quillmoor.com/onlineCommunication/binding\">"
                            "<SOAP-ENV:Body><"
        + element + ">" + inner + "</" + element + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Counting up from 10000000 keeps the numbers equally long. Two with receipts give
// "+447910000000:R0,+447910000001:R1".
QByteArray numbers(int count, bool withReceipts)
{
    QList<QByteArray> list;
    for (int i = 0; i < count; ++i) {
        QByteArray entry = kNumberPrefix + QByteArray::number(10000000 + i);
        if (withReceipts)
            entry += ":R" + QByteArray::number(i);
        list.append(entry);
    }
    return list.join(',');
}

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    return address;
}

// Answers each connection's one request with the canned answer of its
// operation (a receipt per number for sendSms), then closes, as the gateway
// does. Keeps the first request of each kind so the socket benchmarks send
// the very same bytes.
class Answerer
{
public:
    // The socket is listening before the constructor returns, so a client may connect at once: the
    // connection waits in the queue until serve() accepts it.
    Answerer() : m_version(soapAnswer("getVersion", "<nVersion>103</nVersion>"))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Port 0 lets the system pick a free port, and getsockname below reads back which one it
        // was.
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 64);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, because serve() uses m_listen straight away.
        m_thread = std::thread([this] { serve(); });
    }
    ~Answerer()
    {
        // The flag is set before the shutdown that wakes the blocked accept, so serve() finds it
        // set and leaves its loop. The descriptor is closed only after the join, when the thread
        // no longer uses it.
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread.join();
        ::close(m_listen);
    }

    int port() const { return m_port; }
    // The first request of the kind: getVersion for 0, else sendSms to that many numbers.
    QByteArray firstRequest(int numbers) const
    {
        // The serving thread may be inserting at the same moment. A kind not seen yet gives an
        // empty array, which the socket benchmarks report as a failure.
        std::lock_guard lock(m_mutex);
        return m_first.value(numbers);
    }

private:
    // One thread takes one connection at a time, so a client that is slow to finish its request
    // holds up the next.
    void serve()
    {
        while (!m_stop) {
            const int socket = ::accept(m_listen, nullptr, nullptr);
            if (socket < 0)
                continue;
            handle(socket);
            ::close(socket);
        }
    }

    void handle(int socket)
    {
        QByteArray request;
        // -1 until the end of the headers has arrived; after that, the size of the whole request,
        // headers and body.
        qsizetype total = -1;
        char buffer[16384];
        while (total < 0 || request.size() < total) {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0)
                return;
            request.append(buffer, got);
            const qsizetype headerEnd = total < 0 ? request.indexOf("\r\n\r\n") : -1;
            if (headerEnd >= 0) {
                qsizetype length = 0;
                // Splitting at '\n' leaves a '\r' on the line, which trimmed() removes. 15 is the
                // length of "content-length:". Without that header the length stays 0 and the
                // request ends with its headers.
                for (const QByteArray& line : request.left(headerEnd).split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // The 4 is the blank line itself: headers ending at 200 with a body of 500 make a
                // request of 704 bytes.
                total = headerEnd + 4 + length;
            }
        }
        // The count doubles as the key of both maps; 0 stands for getVersion.
        const int count = request.contains("sendSms") ? int(request.count(kNumberPrefix)) : 0;
        QByteArray answer;
        {
            // Held for the maps only. The answer is copied out, so sending it does not keep
            // firstRequest() waiting.
            std::lock_guard lock(m_mutex);
            if (!m_first.contains(count))
                m_first.insert(count, request);
            // The answer for a count is built on its first request and reused, so later rounds do
            // not pay for building it. For count 0 found is not read.
            auto found = m_sms.find(count);
            if (count > 0 && found == m_sms.end())
                found = m_sms.insert(count,
                    soapAnswer("sendSms",
                        "<sListReciepts>" + numbers(count, true) + "</sListReciepts><nErrorCode>0</nErrorCode>"));
            answer = count > 0 ? found.value() : m_version;
        }
        // send may take only part of the answer, hence the loop. MSG_NOSIGNAL turns a peer that
        // has gone away into an error return in place of a SIGPIPE that would end the process.
        for (qsizetype sent = 0; sent < answer.size();) {
            const ssize_t put = ::send(socket, answer.constData() + sent, size_t(answer.size() - sent), MSG_NOSIGNAL);
            if (put <= 0)
                return;
            sent += put;
        }
    }

    const QByteArray m_version;
    // Guards m_sms and m_first, which the serving thread fills while benchmarks read m_first. It
    // is mutable so that the const firstRequest() can lock it.
    mutable std::mutex m_mutex;
    QHash<int, QByteArray> m_sms;
    QHash<int, QByteArray> m_first;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

Answerer& answerer()
{
    // The first call starts the listening thread; the destructor at program exit stops and joins
    // it.
    static Answerer instance;
    return instance;
}

GatewaySession session()
{
    GatewaySession s;
    s.endpoint = QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(answerer().port());
    return s;
}

int getVersionOnce(GatewayClient& client)
{
    VersionResponse response;
    const int status = client.getVersion(response);
    // 103 is the version in the canned answer, so 0 means that the reply was also parsed
    // correctly.
    return status == 0 && response.nVersion == 103 ? 0 : 1;
}

int sendSmsOnce(GatewayClient& client, const QString& list, int count)
{
    ReceiptsResponse response;
    const int status
        = client.sendSms(QStringLiteral("S1"), QStringLiteral("Meet at the pier at six."), false, list, response);
    // A receipt such as "+447910000000:R0" has at least 16 characters, so a complete list is well
    // over 10 per number: 100 receipts come to 1789 characters. An empty or badly cut list fails.
    return status == 0 && response.sListReciepts.size() > count * 10 ? 0 : 1;
}

// The same request bytes over a plain socket: connect, send, read to the end.
qsizetype rawExchange(const QByteArray& request)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(answerer().port());
    if (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    for (qsizetype sent = 0; sent < request.size();) {
        const ssize_t put = ::send(s, request.constData() + sent, size_t(request.size() - sent), MSG_NOSIGNAL);
        if (put <= 0)
            break;
        sent += put;
    }
    char buffer[16384];
    qsizetype total = 0;
    ssize_t got = 0;
    // The answer's length is not parsed: the answerer closes after each reply, and that close ends
    // the loop.
    while ((got = ::recv(s, buffer, sizeof buffer, 0)) > 0)
        total += got;
    ::close(s);
    return total;
}

void BM_GetVersion_Client(benchmark::State& state)
{
    const GatewaySession s = session();
    for (auto _ : state) {
        // A new client each round, so its construction and teardown are part of the figure;
        // BM_GetVersion_ClientReused leaves them out.
        GatewayClient client(s);
        if (getVersionOnce(client) != 0) {
            state.SkipWithError("getVersion failed");
            break;
        }
    }
}
BENCHMARK(BM_GetVersion_Client);

void BM_GetVersion_ClientReused(benchmark::State& state)
{
    const GatewaySession s = session();
    GatewayClient client(s);
    for (auto _ : state) {
        if (getVersionOnce(client) != 0) {
            state.SkipWithError("getVersion failed");
            break;
        }
    }
}
BENCHMARK(BM_GetVersion_ClientReused);

void BM_GetVersion_RawSocket(benchmark::State& state)
{
    {
        // One untimed call makes sure the answerer has a getVersion request to replay, even when a
        // filter runs this benchmark alone.
        GatewayClient client(session());
        getVersionOnce(client);
    }
    const QByteArray request = answerer().firstRequest(0);
    for (auto _ : state) {
        if (request.isEmpty() || rawExchange(request) <= 0) {
            state.SkipWithError("raw exchange failed");
            break;
        }
    }
    state.counters["request_bytes"] = double(request.size());
}
BENCHMARK(BM_GetVersion_RawSocket);

void BM_SendSms_Client(benchmark::State& state)
{
    const int count = int(state.range(0));
    const GatewaySession s = session();
    // Built before the loop so that only the client's work on the list is timed, not the making of
    // it.
    const QString list = QString::fromLatin1(numbers(count, false));
    for (auto _ : state) {
        GatewayClient client(s);
        if (sendSmsOnce(client, list, count) != 0) {
            state.SkipWithError("sendSms failed");
            break;
        }
    }
}
BENCHMARK(BM_SendSms_Client)->Arg(100)->Arg(1000);

void BM_SendSms_RawSocket(benchmark::State& state)
{
    const int count = int(state.range(0));
    {
        GatewayClient client(session());
        sendSmsOnce(client, QString::fromLatin1(numbers(count, false)), count);
    }
    // Fetched by the same count that handle() stored it under, so the runs for 100 and 1000 each
    // replay their own request.
    const QByteArray request = answerer().firstRequest(count);
    for (auto _ : state) {
        if (request.isEmpty() || rawExchange(request) <= 0) {
            state.SkipWithError("raw exchange failed");
            break;
        }
    }
    state.counters["request_bytes"] = double(request.size());
}
BENCHMARK(BM_SendSms_RawSocket)->Arg(100)->Arg(1000);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nClient against the plain socket, same run:\n");
    // These must equal the registered names, with the argument after the slash. A pair whose
    // figures are missing, for example under a filter, prints nothing.
    const std::pair<const char*, const char*> pairs[] = { { "BM_GetVersion_Client", "BM_GetVersion_RawSocket" },
        { "BM_GetVersion_ClientReused", "BM_GetVersion_RawSocket" },
        { "BM_SendSms_Client/100", "BM_SendSms_RawSocket/100" },
        { "BM_SendSms_Client/1000", "BM_SendSms_RawSocket/1000" } };
    for (const auto& [client, socket] : pairs) {
        // Client time over socket time: 300 against 100 prints 3.00x, so 1.00x would mean that the
        // client adds nothing.
        if (const auto times = reporter.figures(client, socket))
            std::printf("%-28s %6.2fx wall %6.2fx CPU of %s\n", client, times->first.wall / times->second.wall,
                times->first.cpu / times->second.cpu, socket);
    }
    benchmark::Shutdown();
    return 0;
}
