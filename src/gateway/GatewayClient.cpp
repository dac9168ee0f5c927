#include "gateway/GatewayClient.h"

#include "base/CodePage.h"
#include "gateway/GatewayEndpoint.h"
#include "soapH.h"

// The one place that defines the namespace table.
#include "onlineCommunication.nsmap"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>
#include <type_traits>

static_assert(std::is_same_v<SOAP_SOCKET, int>, "the hooks declare gSOAP's sockets as int");

namespace {

constexpr int kDefaultCallDeadlineSeconds = 600;

// One exchange with the gateway at a time in the whole process: a call on
// another thread (a refresh in the background) waits for the one under way.
std::mutex g_exchange;
std::atomic<int> g_liveClients { 0 };
// Sends are cut into slices so that a peer that reads slowly meets the deadline too.
constexpr std::size_t kSendSlice = 64 * 1024;
const char* const kServicePrefix = "ns3";

// Text parts go out as code-page bytes; the runtime writes each byte above
// 127 as the character of that value, which the gateway reads as Latin-1.
class WireText
{
public:
    explicit WireText(const QString& text) : m_bytes(qm::codepage::encode(text)) { }
    // Lets the object stand in for the char* a stub takes. The pointer reaches into m_bytes, so
    // the calls keep each WireText as a local until the stub has returned. QByteArray::data() is
    // never null: an empty text reaches the stub as "" and not as a null pointer.
    operator char*() { return m_bytes.data(); }

private:
    QByteArray m_bytes;
};

// A whole file, Base64-encoded inline by the runtime.
class WireBinary
{
public:
    explicit WireBinary(const QByteArray& data) : m_bytes(data)
    {
        // The non-const data() detaches from the caller's array, so the runtime works on a private
        // copy. The pointer holds only while m_bytes lives and is not modified.
        value.__ptr = reinterpret_cast<unsigned char*>(m_bytes.data());
        value.__size = int(m_bytes.size());
    }
    // Owns nothing itself: the bytes belong to m_bytes, so this object must outlive the stub call
    // that uses the value.
    xsd__base64Binary value {};

private:
    QByteArray m_bytes;
};

// Each byte's character in the code page, by byte value.
const QString& codePageCharacters()
{
    static const QString characters = [] {
        QByteArray bytes(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        return qm::codepage::decode(bytes);
    }();
    return characters;
}

enum class Unholdable { Replace, Keep };

// Answer texts arrive as UTF-8 (the runtime's UTF-8 string mode). The
// gateway speaks Latin-1, so a character up to U+00FF stands for the byte of
// its value, as in requests; above that, a character the code page holds
// (the euro sign, OE, S caron ...) is itself, and any other one becomes "?"
// or, in a text only shown on screen, stays.
QString fromWire(const char* utf8, Unholdable unholdable)
{
    const qsizetype length = qsizetype(std::strlen(utf8));
    if (std::all_of(utf8, utf8 + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(utf8, length);
    const QString wide = QString::fromUtf8(utf8, length);
    QString text;
    text.reserve(wide.size());
    for (qsizetype i = 0; i < wide.size(); ++i) {
        const QChar ch = wide.at(i);
        if (ch.unicode() < 0x100) {
            text += codePageCharacters().at(ch.unicode());
            continue;
        }
        const bool pair = ch.isHighSurrogate() && i + 1 < wide.size() && wide.at(i + 1).isLowSurrogate();
        const QString character = wide.mid(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
        if (unholdable == Unholdable::Keep || qm::codepage::canEncode(character))
            text += character;
        else
            text += QLatin1Char('?');
    }
    return text;
}

// A text kept or sent back: in the code page.
void take(const char* part, QString& field)
{
    if (part)
        field = fromWire(part, Unholdable::Replace);
}

// A text only shown, or kept in the UTF-8 history at most (news, status
// texts, account history): every character stays.
void takeShown(const char* part, QString& field)
{
    if (part)
        field = fromWire(part, Unholdable::Keep);
}

// The same rule for numbers and flags, which the answer structures also hold as pointers: null
// means absent and keeps the old value. Texts go to the overload above, because T cannot be both
// char and QString.
template<typename T> void take(const T* part, T& field)
{
    if (part)
        field = *part;
}

void wipe(QByteArray& secret)
{
    // The order matters: after clear() the old bytes could no longer be reached to overwrite them.
    secret.fill('\0');
    secret.clear();
}

} // namespace

int qm::defaultCallDeadlineSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QUILLMOOR_CALL_DEADLINE", &ok);
    return ok && seconds > 0 ? seconds : kDefaultCallDeadlineSeconds;
}

int GatewayClient::liveClients()
{
    return g_liveClients.load();
}

GatewayClient::GatewayClient(const GatewaySession& session)
    : m_endpoint(session.endpoint.toUtf8()), m_limits(session.limits)
{
    ++g_liveClients;
    // Without an endpoint the stubs would fall back to the operator's host;
    // without a host, gSOAP would fall back to standard input and output.
    if (!isUsableEndpoint(m_endpoint))
        return;
    m_soap = soap_new();
    if (!m_soap)
        return;
    // And should it ever try, there is nothing to read or write there.
    m_soap->recvfd = -1;
    m_soap->sendfd = -1;
    if (!m_soap->namespaces)
        soap_set_namespaces(m_soap, namespaces);
    for (const Namespace* entry = m_soap->namespaces; entry && entry->id; ++entry) {
        if (std::strcmp(entry->id, kServicePrefix) == 0)
            m_serviceNamespace = entry->ns;
    }
    // Every part inline: SOAP encoding would otherwise share equal texts
    // (all empty ones, for a start) through href and a typed id element.
    soap_set_omode(m_soap, SOAP_XML_TREE);
    // Answer texts as UTF-8, so that no character is cut to its low byte.
    soap_set_imode(m_soap, SOAP_C_UTFSTRING);

    m_soap->recv_maxlength = m_limits.maxResponseBytes;
    m_soap->maxlevel = unsigned(m_limits.maxResponseDepth);
    // maxlevel does not reach elements the parser skips, so the depth is
    // also followed on the decoded XML.
    m_scan.setDepthLimit(m_limits.maxResponseDepth);
    m_soap->user = this;
    m_baseOpen = m_soap->fopen;
    m_soap->fopen = &GatewayClient::openHook;
    m_baseSend = m_soap->fsend;
    m_soap->fsend = &GatewayClient::sendHook;
    m_baseReceive = m_soap->frecv;
    m_soap->frecv = &GatewayClient::receiveHook;
    m_baseParse = m_soap->fparse;
    m_soap->fparse = &GatewayClient::parseHook;
    m_soap->fpreparerecv = &GatewayClient::prepareReceiveHook;

    // Proxy credentials go to a proxy only, never to the gateway itself.
    if (!session.proxyHost.isEmpty()) {
        m_proxyHost = session.proxyHost.toUtf8();
        m_soap->proxy_host = m_proxyHost.constData();
        m_soap->proxy_port = session.proxyPort;
        if (!session.proxyUserName.isEmpty() && !session.proxyPassword.isEmpty()) {
            m_proxyUser = qm::codepage::encode(session.proxyUserName);
            m_proxyPassword = qm::codepage::encode(session.proxyPassword);
            m_soap->proxy_userid = m_proxyUser.constData();
            m_soap->proxy_passwd = m_proxyPassword.constData();
        }
    }
}

GatewayClient::~GatewayClient()
{
    if (m_soap) {
        soap_destroy(m_soap);
        soap_end(m_soap);
        soap_free(m_soap);
    }
    wipe(m_proxyPassword);
    --g_liveClients;
}

bool GatewayClient::begin()
{
    if (!m_soap)
        return false;
    // Held until finish(); the deadline starts once it is this call's turn.
    g_exchange.lock();
    m_scan.reset();
    m_inBody = false;
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(m_limits.callDeadlineSeconds);
    return true;
}

int GatewayClient::checked(int status, const char* answerElement) const
{
    if (status != SOAP_OK)
        return status;
    if (m_scan.exceeded())
        return SOAP_LEVEL;
    // The stubs take any element as the answer; the gateway must name it, in
    // the service's namespace.
    const AnswerScan::Element answer = m_scan.answerElement();
    if (answer.localName != answerElement || answer.namespaceUri != m_serviceNamespace)
        return SOAP_TAG_MISMATCH;
    return SOAP_OK;
}

int GatewayClient::finish(int status)
{
    // Frees every text of the answer; the records hold copies.
    soap_destroy(m_soap);
    soap_end(m_soap);
    g_exchange.unlock();
    return status;
}

int GatewayClient::timeoutWithin(int idleSeconds) const
{
    using namespace std::chrono;
    const long long left = duration_cast<microseconds>(m_deadline - steady_clock::now()).count();
    if (left <= 0)
        return 0;
    const long long idle = idleSeconds > 0 ? idleSeconds * 1000000LL : LLONG_MAX;
    return -int(std::min({ left, idle, static_cast<long long>(INT_MAX) }));
}

int GatewayClient::openHook(struct soap* soap, const char* endpoint, const char* host, int port)
{
    auto* self = static_cast<GatewayClient*>(soap->user);
    const int timeout = self->timeoutWithin(self->m_limits.connectTimeoutSeconds);
    if (timeout == 0) {
        soap->error = SOAP_TCP_ERROR;
        return SOAP_INVALID_SOCKET;
    }
    soap->connect_timeout = timeout;
    return self->m_baseOpen(soap, endpoint, host, port);
}

int GatewayClient::sendHook(struct soap* soap, const char* data, std::size_t length)
{
    auto* self = static_cast<GatewayClient*>(soap->user);
    while (length > 0) {
        const int timeout = self->timeoutWithin(self->m_limits.sendTimeoutSeconds);
        if (timeout == 0)
            return SOAP_EOF;
        soap->send_timeout = timeout;
        const std::size_t slice = std::min(length, kSendSlice);
        if (const int error = self->m_baseSend(soap, data, slice))
            return error;
        data += slice;
        length -= slice;
    }
    return SOAP_OK;
}

std::size_t GatewayClient::receiveHook(struct soap* soap, char* buffer, std::size_t length)
{
    auto* self = static_cast<GatewayClient*>(soap->user);
    const int timeout = self->timeoutWithin(self->m_limits.receiveTimeoutSeconds);
    if (timeout == 0)
        return 0; // ends the answer here, so it does not decode
    soap->recv_timeout = timeout;
    return self->m_baseReceive(soap, buffer, length);
}

int GatewayClient::parseHook(struct soap* soap)
{
    auto* self = static_cast<GatewayClient*>(soap->user);
    const int status = self->m_baseParse(soap);
    // Should a second header follow (after a 100 Continue), its body is the answer.
    self->m_scan.reset();
    self->m_inBody = true;
    return status;
}

int GatewayClient::prepareReceiveHook(struct soap* soap, const char* data, std::size_t length)
{
    // Before the header is parsed the bytes are raw; after it, the runtime
    // hands over the body again, de-chunked.
    auto* self = static_cast<GatewayClient*>(soap->user);
    if (!self->m_inBody || self->m_scan.feed(data, length))
        return SOAP_OK;
    return SOAP_LEVEL;
}

// Fills response only when it returns SOAP_OK; on any other status the record stays as the caller
// passed it. SOAP_OK says only that a well-named answer was decoded, so the caller must look at
// nErrorCode as well. A part missing from the answer keeps its former value, which is why a record
// used for a second call can still show results of the first. The calls below keep to the same
// rules.
int GatewayClient::sessionStart(const QString& sUser, const QString& sPassword, SessionResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText user(sUser);
    WireText password(sPassword);
    // The braces set the pointers to null, so take() can tell a part that never arrived from one
    // that did.
    ns3__sessionStartResponse r {};
    const int status
        = checked(soap_call_ns3__sessionStart(m_soap, endpoint(), nullptr, user, password, r), "sessionStartResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.sSession);
        take(r._param_2, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::sessionEnd(const QString& sSession, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__sessionEndResponse r {};
    const int status
        = checked(soap_call_ns3__sessionEnd(m_soap, endpoint(), nullptr, session, r), "sessionEndResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::sendSms(const QString& sSession, const QString& sMessage, bool bFlash,
    const QString& sListPhoneNumbers, ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText message(sMessage);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendSmsResponse r {};
    const int status
        = checked(soap_call_ns3__sendSms(m_soap, endpoint(), nullptr, session, message, bFlash, listPhoneNumbers, r),
            "sendSmsResponse");
    if (status == SOAP_OK) {
        take(r.sListReciepts, response.sListReciepts);
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

// Needs no session and has no error code to copy: apart from the returned status, the version
// number is all the caller gets.
int GatewayClient::getVersion(VersionResponse& response)
{
    if (!begin())
        return kNoContext;
    ns3__getVersionResponse r {};
    const int status = checked(soap_call_ns3__getVersion(m_soap, endpoint(), nullptr, r), "getVersionResponse");
    if (status == SOAP_OK) {
        take(r.nVersion, response.nVersion);
    }
    return finish(status);
}

int GatewayClient::sendMms(const QString& sSession, const QString& sDescription, const QString& sFileName,
    const QByteArray& oData, const QString& sListPhoneNumbers, ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText description(sDescription);
    WireText fileName(sFileName);
    // Holds a second copy of the file until the call returns, in addition to the caller's array,
    // so a large file needs its size twice before it is encoded.
    WireBinary data(oData);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendMmsResponse r {};
    const int status = checked(soap_call_ns3__sendMms(m_soap, endpoint(), nullptr, session, description, fileName,
                                   data.value, listPhoneNumbers, r),
        "sendMmsResponse");
    if (status == SOAP_OK) {
        // Here the structure numbers its parts and does not name them, so the link to the record's
        // fields rests on position alone. For the types involved, a wrong number could still
        // compile.
        take(r._param_1, response.sListReciepts);
        take(r._param_2, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::sendFax(const QString& sSession, const QString& sFileName, const QByteArray& oData,
    const QString& sListPhoneNumbers, ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText fileName(sFileName);
    WireBinary data(oData);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendFaxResponse r {};
    const int status = checked(
        soap_call_ns3__sendFax(m_soap, endpoint(), nullptr, session, fileName, data.value, listPhoneNumbers, r),
        "sendFaxResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.sListReciepts);
        take(r._param_2, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::sendVoice_Text(const QString& sSession, const QString& sMessage, bool bPress1Key,
    bool bWaitForSilence, bool bAllowRepeat, const QString& sListPhoneNumbers, ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText message(sMessage);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendVoice_USCORETextResponse r {};
    // gSOAP writes the underscore of an XML name as _USCORE in C++ identifiers. On the wire it is
    // a plain underscore, so the name given to checked() is "sendVoice_TextResponse", without that
    // spelling.
    const int status = checked(soap_call_ns3__sendVoice_USCOREText(m_soap, endpoint(), nullptr, session, message,
                                   bPress1Key, bWaitForSilence, bAllowRepeat, listPhoneNumbers, r),
        "sendVoice_TextResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
        take(r.sListReciepts, response.sListReciepts);
    }
    return finish(status);
}

int GatewayClient::sendVoice_File(const QString& sSession, const QString& sFileName, const QByteArray& oData,
    bool bPress1Key, bool bWaitForSilence, bool bAllowRepeat, const QString& sListPhoneNumbers,
    ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText fileName(sFileName);
    WireBinary data(oData);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendVoice_USCOREFileResponse r {};
    // The answer name again has the plain underscore. The three flags follow the file data in the
    // stub's order; all are bool, so the compiler would not notice two of them exchanged.
    const int status = checked(soap_call_ns3__sendVoice_USCOREFile(m_soap, endpoint(), nullptr, session, fileName,
                                   data.value, bPress1Key, bWaitForSilence, bAllowRepeat, listPhoneNumbers, r),
        "sendVoice_FileResponse");
    if (status == SOAP_OK) {
        take(r.sListReciepts, response.sListReciepts);
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::getAccountBalance(const QString& sSession, BalanceResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__getAccountBalanceResponse r {};
    const int status = checked(
        soap_call_ns3__getAccountBalance(m_soap, endpoint(), nullptr, session, r), "getAccountBalanceResponse");
    if (status == SOAP_OK) {
        take(r.dValue, response.dValue);
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::getStatus(const QString& sSession, const QString& sReciept, StatusResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText reciept(sReciept);
    ns3__getStatusResponse r {};
    const int status
        = checked(soap_call_ns3__getStatus(m_soap, endpoint(), nullptr, session, reciept, r), "getStatusResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
        takeShown(r.sStatus, response.sStatus);
    }
    return finish(status);
}

int GatewayClient::sendWap(const QString& sSession, const QString& sMessage, const QString& sFileName,
    const QByteArray& oData, const QString& sListPhoneNumbers, ReceiptsResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText message(sMessage);
    WireText fileName(sFileName);
    WireBinary data(oData);
    WireText listPhoneNumbers(sListPhoneNumbers);
    ns3__sendWapResponse r {};
    const int status = checked(soap_call_ns3__sendWap(m_soap, endpoint(), nullptr, session, message, fileName,
                                   data.value, listPhoneNumbers, r),
        "sendWapResponse");
    if (status == SOAP_OK) {
        take(r.sListReciepts, response.sListReciepts);
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

// Unlike the other calls that take a session, this one has it second, after the time. Both are
// QString, so exchanging them would compile and send each in the other's place. The time goes out
// as the caller wrote it, without conversion to GMT.
int GatewayClient::scheduleMessageEnable(
    const QString& sDateTimeGmt, const QString& sSession, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText dateTimeGmt(sDateTimeGmt);
    WireText session(sSession);
    ns3__scheduleMessageEnableResponse r {};
    const int status
        = checked(soap_call_ns3__scheduleMessageEnable(m_soap, endpoint(), nullptr, dateTimeGmt, session, r),
            "scheduleMessageEnableResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::scheduleMessageDisable(const QString& sSession, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__scheduleMessageDisableResponse r {};
    const int status = checked(soap_call_ns3__scheduleMessageDisable(m_soap, endpoint(), nullptr, session, r),
        "scheduleMessageDisableResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::getNews(NewsResponse& response)
{
    if (!begin())
        return kNoContext;
    ns3__getNewsResponse r {};
    const int status = checked(soap_call_ns3__getNews(m_soap, endpoint(), nullptr, r), "getNewsResponse");
    if (status == SOAP_OK) {
        takeShown(r._param_1, response.sNews);
        take(r._param_2, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::getAccountHistory(const QString& sSession, AccountHistoryResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__getAccountHistoryResponse r {};
    const int status = checked(
        soap_call_ns3__getAccountHistory(m_soap, endpoint(), nullptr, session, r), "getAccountHistoryResponse");
    if (status == SOAP_OK) {
        takeShown(r.sXmlAccountHistory, response.sXmlAccountHistory);
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

// Old password first, then new: both are QString, so only the order keeps them apart.
int GatewayClient::setAccountPassword(
    const QString& sSession, const QString& sOldPassword, const QString& sNewPassword, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText oldPassword(sOldPassword);
    WireText newPassword(sNewPassword);
    ns3__setAccountPasswordResponse r {};
    const int status
        = checked(soap_call_ns3__setAccountPassword(m_soap, endpoint(), nullptr, session, oldPassword, newPassword, r),
            "setAccountPasswordResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::partnerAddUser(
    const QString& sSession, const QString& sUser, const QString& sEmail, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText user(sUser);
    WireText email(sEmail);
    ns3__partnerAddUserResponse r {};
    const int status = checked(
        soap_call_ns3__partnerAddUser(m_soap, endpoint(), nullptr, session, user, email, r), "partnerAddUserResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::partnerAddEvent(const QString& sSession, const QString& sUser, const QString& sEventType,
    const QString& sPackageType, double dAmount, const QString& sDescription, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText user(sUser);
    WireText eventType(sEventType);
    WireText packageType(sPackageType);
    WireText description(sDescription);
    ns3__partnerAddEventResponse r {};
    // The amount sits between texts and passes by value as a double. The five texts around it
    // share one type, so their order here has to follow the stub's.
    const int status = checked(soap_call_ns3__partnerAddEvent(m_soap, endpoint(), nullptr, session, user, eventType,
                                   packageType, dAmount, description, r),
        "partnerAddEventResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

// Fills the same record as partnerGetCostByPhoneNumber(), but this answer has six parts and no
// country. sCountry is therefore never written and keeps what the caller had in it.
int GatewayClient::partnerGetCostByCountry(const QString& sSession, const QString& sCountry, bool bMobileNumber,
    const QString& sPackageType, const QString& sCurrency, const QString& sServiceType, CostResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText country(sCountry);
    WireText packageType(sPackageType);
    WireText currency(sCurrency);
    WireText serviceType(sServiceType);
    ns3__partnerGetCostByCountryResponse r {};
    const int status = checked(soap_call_ns3__partnerGetCostByCountry(m_soap, endpoint(), nullptr, session, country,
                                   bMobileNumber, packageType, currency, serviceType, r),
        "partnerGetCostByCountryResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.nErrorCode);
        take(r._param_2, response.dCostWholesaleFlat);
        take(r._param_3, response.dCostWholesalePerHalfMin);
        take(r._param_4, response.dCostResellerFlat);
        take(r._param_5, response.dCostResellerPerHalfMin);
        take(r._param_6, response.sNetworks);
    }
    return finish(status);
}

int GatewayClient::partnerGetCostByPhoneNumber(const QString& sSession, const QString& sPhoneNumber,
    const QString& sPackageType, const QString& sCurrency, const QString& sServiceType, CostResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText phoneNumber(sPhoneNumber);
    WireText packageType(sPackageType);
    WireText currency(sCurrency);
    WireText serviceType(sServiceType);
    ns3__partnerGetCostByPhoneNumberResponse r {};
    const int status = checked(soap_call_ns3__partnerGetCostByPhoneNumber(m_soap, endpoint(), nullptr, session,
                                   phoneNumber, packageType, currency, serviceType, r),
        "partnerGetCostByPhoneNumberResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.nErrorCode);
        take(r._param_2, response.dCostWholesaleFlat);
        take(r._param_3, response.dCostWholesalePerHalfMin);
        take(r._param_4, response.dCostResellerFlat);
        take(r._param_5, response.dCostResellerPerHalfMin);
        // From the sixth part on, the numbering differs from partnerGetCostByCountry(): here the
        // sixth is the country and the networks move to the seventh. Copying the lines of one call
        // into the other would put networks into sCountry without an error.
        take(r._param_6, response.sCountry);
        take(r._param_7, response.sNetworks);
    }
    return finish(status);
}

// Takes the same arguments as partnerAddUser() and fills the same record. The stub and the answer
// name tell the two apart, and both must be changed together, or checked() refuses a good answer.
int GatewayClient::partnerEditUser(
    const QString& sSession, const QString& sUser, const QString& sEmail, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText user(sUser);
    WireText email(sEmail);
    ns3__partnerEditUserResponse r {};
    const int status = checked(soap_call_ns3__partnerEditUser(m_soap, endpoint(), nullptr, session, user, email, r),
        "partnerEditUserResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::partnerEditEmailMessaging(const QString& sSession, const QString& sUser, bool bEmailEnable,
    const QString& sEmailCode, bool bEmailFilter, const QString& sEmailFilter1, const QString& sEmailFilter2,
    const QString& sEmailFilter3, bool bEmailSmsSplit, bool bEmailEndDoubleLine, bool bEmailEndStop,
    ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText user(sUser);
    WireText emailCode(sEmailCode);
    WireText emailFilter1(sEmailFilter1);
    WireText emailFilter2(sEmailFilter2);
    WireText emailFilter3(sEmailFilter3);
    ns3__partnerEditEmailMessagingResponse r {};
    // The last three flags go out as split, double line, stop. editEmailMessaging() has the last
    // two the other way round, and as all are bool a mix-up would compile.
    const int status = checked(soap_call_ns3__partnerEditEmailMessaging(m_soap, endpoint(), nullptr, session, user,
                                   bEmailEnable, emailCode, bEmailFilter, emailFilter1, emailFilter2, emailFilter3,
                                   bEmailSmsSplit, bEmailEndDoubleLine, bEmailEndStop, r),
        "partnerEditEmailMessagingResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::partnerGetEmailMessaging(
    const QString& sSession, const QString& sUser, EmailMessagingResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText user(sUser);
    ns3__partnerGetEmailMessagingResponse r {};
    const int status = checked(soap_call_ns3__partnerGetEmailMessaging(m_soap, endpoint(), nullptr, session, user, r),
        "partnerGetEmailMessagingResponse");
    if (status == SOAP_OK) {
        // The ten parts arrive in the order of the settings in partnerEditEmailMessaging(), with
        // the error code at the end. Flags and texts alternate at first, but parts 7 to 9 are all
        // flags and depend on their numbers alone.
        take(r._param_1, response.bEmailEnable);
        take(r._param_2, response.sEmailCode);
        take(r._param_3, response.bEmailFilter);
        take(r._param_4, response.sEmailFilter1);
        take(r._param_5, response.sEmailFilter2);
        take(r._param_6, response.sEmailFilter3);
        take(r._param_7, response.bEmailSmsSplit);
        take(r._param_8, response.bEmailEndDoubleLine);
        take(r._param_9, response.bEmailEndStop);
        take(r._param_10, response.nErrorCode);
    }
    return finish(status);
}

// Reads the settings with the session alone, without a user name. The parts have the same numbers
// as in partnerGetEmailMessaging(), so a change to one list belongs in the other too.
int GatewayClient::getEmailMessaging(const QString& sSession, EmailMessagingResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__getEmailMessagingResponse r {};
    const int status = checked(
        soap_call_ns3__getEmailMessaging(m_soap, endpoint(), nullptr, session, r), "getEmailMessagingResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.bEmailEnable);
        take(r._param_2, response.sEmailCode);
        take(r._param_3, response.bEmailFilter);
        take(r._param_4, response.sEmailFilter1);
        take(r._param_5, response.sEmailFilter2);
        take(r._param_6, response.sEmailFilter3);
        take(r._param_7, response.bEmailSmsSplit);
        take(r._param_8, response.bEmailEndDoubleLine);
        take(r._param_9, response.bEmailEndStop);
        take(r._param_10, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::editEmailMessaging(const QString& sSession, bool bEmailEnable, const QString& sEmailCode,
    bool bEmailFilter, const QString& sEmailFilter1, const QString& sEmailFilter2, const QString& sEmailFilter3,
    bool bEmailSmsSplit, bool bEmailEndStop, bool bEmailDoubleLine, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText emailCode(sEmailCode);
    WireText emailFilter1(sEmailFilter1);
    WireText emailFilter2(sEmailFilter2);
    WireText emailFilter3(sEmailFilter3);
    ns3__editEmailMessagingResponse r {};
    // The stub takes the stop flag before the double line flag, while getEmailMessaging() delivers
    // double line as part 8 and stop as part 9. Code that reads the settings, changes one and
    // writes them back must pass them by name and not in the order read.
    const int status = checked(
        soap_call_ns3__editEmailMessaging(m_soap, endpoint(), nullptr, session, bEmailEnable, emailCode, bEmailFilter,
            emailFilter1, emailFilter2, emailFilter3, bEmailSmsSplit, bEmailEndStop, bEmailDoubleLine, r),
        "editEmailMessagingResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

// Opens a session with three texts where sessionStart() takes two, and fills the same kind of
// record, so callers can treat both results alike. User and password come first, the sub-user
// last.
int GatewayClient::partnerStartSessionForSubUser(
    const QString& sUser, const QString& sPassword, const QString& sSubUser, SessionResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText user(sUser);
    WireText password(sPassword);
    WireText subUser(sSubUser);
    ns3__partnerStartSessionForSubUserResponse r {};
    const int status
        = checked(soap_call_ns3__partnerStartSessionForSubUser(m_soap, endpoint(), nullptr, user, password, subUser, r),
            "partnerStartSessionForSubUserResponse");
    if (status == SOAP_OK) {
        take(r._param_1, response.sSession);
        take(r._param_2, response.nErrorCode);
    }
    return finish(status);
}

// Differs from sessionEnd() in the stub and in the expected answer name only; an answer named
// "sessionEndResponse" would be refused here.
int GatewayClient::partnerEndSessionForSubUser(const QString& sSession, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    ns3__partnerEndSessionForSubUserResponse r {};
    const int status = checked(soap_call_ns3__partnerEndSessionForSubUser(m_soap, endpoint(), nullptr, session, r),
        "partnerEndSessionForSubUserResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}

int GatewayClient::setSmsSenderId(const QString& sSession, const QString& sSenderId, ErrorCodeResponse& response)
{
    if (!begin())
        return kNoContext;
    WireText session(sSession);
    WireText senderId(sSenderId);
    ns3__setSmsSenderIdResponse r {};
    // The sender id goes out in code-page bytes like the other texts, and its length and
    // characters are not checked before the call.
    const int status = checked(
        soap_call_ns3__setSmsSenderId(m_soap, endpoint(), nullptr, session, senderId, r), "setSmsSenderIdResponse");
    if (status == SOAP_OK) {
        take(r.nErrorCode, response.nErrorCode);
    }
    return finish(status);
}
