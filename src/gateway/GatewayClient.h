#pragma once

#include "gateway/AnswerScan.h"
#include "gateway/GatewaySession.h"
#include "gateway/GatewayTypes.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>

struct soap;

// One gateway exchange (or a short row of them): a SOAP context of its own,
// bound to the session's endpoint with its proxy applied. Make it on the
// stack for the call and let it go; nothing the gateway sent outlives it.
//
// Every method returns the call status: 0 when the response element came and
// decoded, anything else when no answer is usable (no context, or an endpoint
// without a host; connection or HTTP failure, SOAP fault, an answer that is
// undecodable, oversized, too deep, in another namespace, or not complete
// before the call's deadline).
// On a non-zero status the response record keeps its starting values; on 0 a
// part that the answer lacks keeps its starting value too.
//
// Exchanges never overlap: one that starts while another is under way, on
// any thread, waits for it to end.
class GatewayClient
{
public:
    static constexpr int kNoContext = -1;

    explicit GatewayClient(const GatewaySession& session);
    ~GatewayClient();
    GatewayClient(const GatewayClient&) = delete;
    GatewayClient& operator=(const GatewayClient&) = delete;

    bool isValid() const { return m_soap != nullptr; }

    // The clients alive in the process now, on any thread: nonzero while
    // someone is in a gateway operation.
    static int liveClients();

    int sessionStart(const QString& sUser, const QString& sPassword, SessionResponse& response);
    int sessionEnd(const QString& sSession, ErrorCodeResponse& response);
    int sendSms(const QString& sSession, const QString& sMessage, bool bFlash, const QString& sListPhoneNumbers,
        ReceiptsResponse& response);
    int getVersion(VersionResponse& response);
    int sendMms(const QString& sSession, const QString& sDescription, const QString& sFileName, const QByteArray& oData,
        const QString& sListPhoneNumbers, ReceiptsResponse& response);
    int sendFax(const QString& sSession, const QString& sFileName, const QByteArray& oData,
        const QString& sListPhoneNumbers, ReceiptsResponse& response);
    int sendVoice_Text(const QString& sSession, const QString& sMessage, bool bPress1Key, bool bWaitForSilence,
        bool bAllowRepeat, const QString& sListPhoneNumbers, ReceiptsResponse& response);
    int sendVoice_File(const QString& sSession, const QString& sFileName, const QByteArray& oData, bool bPress1Key,
        bool bWaitForSilence, bool bAllowRepeat, const QString& sListPhoneNumbers, ReceiptsResponse& response);
    int getAccountBalance(const QString& sSession, BalanceResponse& response);
    int getStatus(const QString& sSession, const QString& sReciept, StatusResponse& response);
    int sendWap(const QString& sSession, const QString& sMessage, const QString& sFileName, const QByteArray& oData,
        const QString& sListPhoneNumbers, ReceiptsResponse& response);
    int scheduleMessageEnable(const QString& sDateTimeGmt, const QString& sSession, ErrorCodeResponse& response);
    int scheduleMessageDisable(const QString& sSession, ErrorCodeResponse& response);
    int getNews(NewsResponse& response);
    int getAccountHistory(const QString& sSession, AccountHistoryResponse& response);
    int setAccountPassword(
        const QString& sSession, const QString& sOldPassword, const QString& sNewPassword, ErrorCodeResponse& response);
    int partnerAddUser(
        const QString& sSession, const QString& sUser, const QString& sEmail, ErrorCodeResponse& response);
    int partnerAddEvent(const QString& sSession, const QString& sUser, const QString& sEventType,
        const QString& sPackageType, double dAmount, const QString& sDescription, ErrorCodeResponse& response);
    int partnerGetCostByCountry(const QString& sSession, const QString& sCountry, bool bMobileNumber,
        const QString& sPackageType, const QString& sCurrency, const QString& sServiceType, CostResponse& response);
    int partnerGetCostByPhoneNumber(const QString& sSession, const QString& sPhoneNumber, const QString& sPackageType,
        const QString& sCurrency, const QString& sServiceType, CostResponse& response);
    int partnerEditUser(
        const QString& sSession, const QString& sUser, const QString& sEmail, ErrorCodeResponse& response);
    int partnerEditEmailMessaging(const QString& sSession, const QString& sUser, bool bEmailEnable,
        const QString& sEmailCode, bool bEmailFilter, const QString& sEmailFilter1, const QString& sEmailFilter2,
        const QString& sEmailFilter3, bool bEmailSmsSplit, bool bEmailEndDoubleLine, bool bEmailEndStop,
        ErrorCodeResponse& response);
    int partnerGetEmailMessaging(const QString& sSession, const QString& sUser, EmailMessagingResponse& response);
    int getEmailMessaging(const QString& sSession, EmailMessagingResponse& response);
    int editEmailMessaging(const QString& sSession, bool bEmailEnable, const QString& sEmailCode, bool bEmailFilter,
        const QString& sEmailFilter1, const QString& sEmailFilter2, const QString& sEmailFilter3, bool bEmailSmsSplit,
        bool bEmailEndStop, bool bEmailDoubleLine, ErrorCodeResponse& response);
    int partnerStartSessionForSubUser(
        const QString& sUser, const QString& sPassword, const QString& sSubUser, SessionResponse& response);
    int partnerEndSessionForSubUser(const QString& sSession, ErrorCodeResponse& response);
    int setSmsSenderId(const QString& sSession, const QString& sSenderId, ErrorCodeResponse& response);

private:
    const char* endpoint() const { return m_endpoint.constData(); }
    bool begin();
    int checked(int status, const char* answerElement) const;
    int finish(int status);
    // An idle time-out cut to what is left of the call's deadline, in
    // gSOAP's microseconds form (negative); 0 once the deadline has passed.
    int timeoutWithin(int idleSeconds) const;

    // gSOAP's socket steps (a socket is an int here), wrapped for the
    // deadline and the answer scan.
    static int openHook(struct soap* soap, const char* endpoint, const char* host, int port);
    static int sendHook(struct soap* soap, const char* data, std::size_t length);
    static std::size_t receiveHook(struct soap* soap, char* buffer, std::size_t length);
    static int parseHook(struct soap* soap);
    static int prepareReceiveHook(struct soap* soap, const char* data, std::size_t length);

    struct soap* m_soap = nullptr;
    QByteArray m_endpoint;
    QByteArray m_proxyHost;
    QByteArray m_proxyUser;
    QByteArray m_proxyPassword;
    QByteArray m_serviceNamespace;

    qm::GatewayLimits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    // The HTTP header has been read: what arrives now is the decoded XML.
    bool m_inBody = false;
    AnswerScan m_scan;

    int (*m_baseOpen)(struct soap*, const char*, const char*, int) = nullptr;
    int (*m_baseSend)(struct soap*, const char*, std::size_t) = nullptr;
    std::size_t (*m_baseReceive)(struct soap*, char*, std::size_t) = nullptr;
    int (*m_baseParse)(struct soap*) = nullptr;
};
