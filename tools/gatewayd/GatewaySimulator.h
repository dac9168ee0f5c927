#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <chrono>
#include <csignal>

struct soap;

namespace qm {

// What the simulator's operator chose on the command line.
struct SimulatorOptions
{
    int port = 8090;
    QByteArray password;
    int protocolVersion = 103;
    QByteArray clientVersion = "2.24";
    int idleTimeoutSeconds = 900;
    double balance = 25.0;
    int maxFileSize = 2 * 1024 * 1024;
    int maxFileSizeMobile = 300 * 1024;
    // Per operation name: an error code to answer, a SOAP fault, a delay in
    // seconds before answering, or a body that is not XML.
    QHash<QByteArray, int> errorCodes;
    QHash<QByteArray, bool> faults;
    QHash<QByteArray, int> delays;
    QHash<QByteArray, bool> malformed;
    // When set, what getStatus answers for every known receipt, byte for
    // byte: control characters go out raw, as a careless gateway sends them.
    QByteArray statusText;
};

// The gateway's state for one run: the demo account, its sessions, receipts,
// settings and history.
class GatewaySimulator
{
public:
    static constexpr const char* kDemoUser = "demo";

    explicit GatewaySimulator(SimulatorOptions options);

    // Binds 127.0.0.1 and serves until *stop is set. Returns the exit status.
    int run(volatile std::sig_atomic_t* stop);
    int boundPort() const { return m_boundPort; }

    // The service functions reach the one simulator through this.
    static GatewaySimulator* instance() { return s_instance; }

    // Builds and sends one answer, applying the chosen faults for op.
    class Reply
    {
    public:
        Reply& text(const char* name, const QByteArray& value);
        // The same with control characters left in.
        Reply& rawText(const char* name, const QByteArray& value);
        Reply& number(const char* name, int value);
        Reply& real(const char* name, double value);
        Reply& flag(const char* name, bool value);
        QByteArray children;
    };
    int answer(struct soap* soap, const char* op, const Reply& reply);
    int errorCode(const char* op, int normal) const;

    // 0 for a live session (its idle time restarts), 7 otherwise.
    int checkSession(const char* session);
    QByteArray startSession(const char* user, const char* password, int& errorCode);
    void endSession(const char* session);
    QByteArray send(const char* kind, const char* numbers, int& errorCode);
    QByteArray receiptStatus(const char* receipt, int& errorCode);

    QByteArray locatorDocument() const;

    SimulatorOptions options;
    double balance = 0;
    QByteArray history; // "id\tdate\tamount\tdescription\r\n" lines
    QByteArray schedule;
    QByteArray senderId;
    struct EmailMessaging
    {
        bool enable = false;
        QByteArray code;
        bool filter = false;
        QByteArray filter1, filter2, filter3;
        bool smsSplit = false, endDoubleLine = false, endStop = false;
    } email;

private:
    bool waitOrStop(int seconds) const;

    static inline GatewaySimulator* s_instance = nullptr;
    volatile std::sig_atomic_t* m_stop = nullptr;
    int m_boundPort = 0;
    QHash<QByteArray, std::chrono::steady_clock::time_point> m_sessions;
    QMap<QByteArray, int> m_receipts; // receipt -> times asked
    int m_nextReceipt = 1000;
    int m_nextTransaction = 1;
};

} // namespace qm
