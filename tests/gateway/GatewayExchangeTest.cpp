#include "HttpFixture.h"
#include "gateway/GatewayClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket that the test itself accepts on, so that it sees when
// each call connects and answers each when it chooses.
class HeldPeer
{
public:
    HeldPeer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~HeldPeer() { ::close(m_listen); }
    HeldPeer(const HeldPeer&) = delete;
    HeldPeer& operator=(const HeldPeer&) = delete;

    QString endpoint() const { return QStringLiteral("http://127.0.0.1:%1/ccx/onlineCommunication").arg(m_port); }

    // The next connection within waitMs, its request read whole; -1 when none came.
    int accept(int waitMs)
    {
        pollfd p { m_listen, POLLIN, 0 };
        if (::poll(&p, 1, waitMs) <= 0)
            return -1;
        const int socket = ::accept(m_listen, nullptr, nullptr);
        QByteArray request;
        char buffer[4096];
        while (!request.contains("Envelope>")) {
            const ssize_t got = ::recv(socket, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, got);
        }
        return socket;
    }
    static void answer(int socket, const QByteArray& status)
    {
        const QByteArray raw = HttpFixture::soapResponse(
            QStringLiteral("getStatus"), "<nErrorCode>0</nErrorCode><sStatus>" + status + "</sStatus>");
        ::send(socket, raw.constData(), size_t(raw.size()), MSG_NOSIGNAL);
        ::close(socket);
    }

private:
    int m_listen = -1;
    int m_port = 0;
};

struct Outcome
{
    int status = -1;
    StatusResponse response;
};

// A refresh in the background and a call of the user, on two threads: the
// second never reaches the gateway while the first is under way.
TEST(GatewayExchangeTest, TwoCallsOnTwoThreadsNeverOverlap)
{
    HeldPeer peer;
    GatewaySession session;
    session.endpoint = peer.endpoint();
    session.sessionId = QStringLiteral("S-1");
    EXPECT_EQ(GatewayClient::liveClients(), 0);

    Outcome first;
    std::thread background([&] {
        GatewayClient client(session);
        first.status = client.getStatus(session.sessionId, QStringLiteral("R1"), first.response);
    });
    const int firstSocket = peer.accept(5000);
    ASSERT_GE(firstSocket, 0);

    Outcome second;
    std::thread user([&] {
        GatewayClient client(session);
        second.status = client.getStatus(session.sessionId, QStringLiteral("R2"), second.response);
    });
    while (GatewayClient::liveClients() < 2)
        std::this_thread::yield();
    // The second call waits: nothing connects while the first is held.
    EXPECT_LT(peer.accept(400), 0);

    HeldPeer::answer(firstSocket, "Queued");
    const int secondSocket = peer.accept(5000);
    ASSERT_GE(secondSocket, 0);
    HeldPeer::answer(secondSocket, "Sent to Network");
    background.join();
    user.join();
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.response.sStatus, "Queued");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.response.sStatus, "Sent to Network");
    EXPECT_EQ(GatewayClient::liveClients(), 0);
}

} // namespace
