#include "GatewaySimulator.h"

#include "soapH.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

// Defined once, by the client's sources in qm_gateway.
extern SOAP_NMAC struct Namespace namespaces[];

namespace {

// Goes into the Envelope tag of the answers written by hand. answer() uses the prefixes SOAP-ENV
// and ns3, so renaming one here means renaming it there.
const QByteArray kNamespaces = "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                               "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
                               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                               "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                               "xmlns:ns3=\"http://www.quillmoor.com/onlineCommunication/binding\"";

// Request texts arrive as Latin-1 bytes; each byte above 127 goes back as the
// character of that value.
QByteArray escaped(const QByteArray& text, bool keepControls = false)
{
    QByteArray out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\r')
            out += "&#13;"; // a raw CR would be folded away by XML line-end handling
        else if (keepControls && byte < 32)
            out += c;
        else if (byte >= 128 || (byte < 32 && c != '\t' && c != '\n' && c != '\r'))
            out += byte < 32 ? QByteArray() : "&#" + QByteArray::number(byte) + ";";
        else
            out += c;
    }
    return out;
}

QByteArray httpAnswer(int status, const QByteArray& contentType, const QByteArray& body)
{
    // Any status other than 200 and 404 gets the text of a server error.
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Internal Server Error";
    // Content-Length counts the bytes of body, so the body must be complete when it is passed in.
    // "Connection: close" agrees with run(), which closes the socket after one request.
    return "HTTP/1.1 " + QByteArray::number(status) + " " + reason
        + "\r\nServer: quillmoor-gatewayd\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Passes the bytes directly to gSOAP's transmit callback, so they must already hold the full HTTP
// answer, header included.
int sendRaw(struct soap* soap, const QByteArray& bytes)
{
    if (soap->fsend(soap, bytes.constData(), size_t(bytes.size())))
        return soap->error;
    // Written by hand: the skeleton must not answer again.
    return SOAP_STOP;
}

int serveGet(struct soap* soap)
{
    qm::GatewaySimulator* simulator = qm::GatewaySimulator::instance();
    const QByteArray path = soap->path;
    if (!path.endsWith("/WSDLServerLocator.xml"))
        return sendRaw(soap, httpAnswer(404, "text/html", "<html><body>Not found</body></html>\n"));
    return sendRaw(soap, httpAnswer(200, "text/xml", simulator->locatorDocument()));
}

// gSOAP leaves a string argument null when the request lacks it. Here it becomes an empty array,
// so callers can compare and search without a null test.
QByteArray bytes(const char* text)
{
    return text ? QByteArray(text) : QByteArray();
}

bool isPhoneNumber(const QByteArray& number)
{
    // The shortest number is a plus and one digit: "+1" passes, "+" and "1" do not.
    if (number.size() < 2 || number.at(0) != '+')
        return false;
    for (qsizetype i = 1; i < number.size(); ++i) {
        if (number.at(i) < '0' || number.at(i) > '9')
            return false;
    }
    return true;
}

} // namespace

namespace qm {

// chosen has been moved from by the time balance is set, so the value is read from options. That
// relies on options being declared before balance in the class.
GatewaySimulator::GatewaySimulator(SimulatorOptions chosen) : options(std::move(chosen)), balance(options.balance)
{
    // The ns3__ functions are free functions with no object of their own; they find the simulator
    // through this pointer, so it must exist before a request is served.
    s_instance = this;
    const QByteArray today = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    // Each history line has a transaction number, a UTC date, an amount and a text, separated by
    // tabs and ended by CR LF. send() appends lines in the same layout.
    history = "T" + QByteArray::number(m_nextTransaction++) + "\t" + today + "\t" + QByteArray::number(balance, 'f', 2)
        + "\tOpening balance\r\n";
}

GatewaySimulator::Reply& GatewaySimulator::Reply::text(const char* name, const QByteArray& value)
{
    // Adds one child element and returns the reply for chaining, so the order of the calls is the
    // order in the XML. Only the value is escaped; the name must already be a valid element name.
    children += QByteArray("<") + name + ">" + escaped(value) + "</" + name + ">";
    return *this;
}

GatewaySimulator::Reply& GatewaySimulator::Reply::rawText(const char* name, const QByteArray& value)
{
    children += QByteArray("<") + name + ">" + escaped(value, true) + "</" + name + ">";
    return *this;
}

GatewaySimulator::Reply& GatewaySimulator::Reply::number(const char* name, int value)
{
    children += QByteArray("<") + name + ">" + QByteArray::number(value) + "</" + name + ">";
    return *this;
}

GatewaySimulator::Reply& GatewaySimulator::Reply::real(const char* name, double value)
{
    // Written with four decimals and without an exponent: 0.05 becomes "0.0500".
    children += QByteArray("<") + name + ">" + QByteArray::number(value, 'f', 4) + "</" + name + ">";
    return *this;
}

GatewaySimulator::Reply& GatewaySimulator::Reply::flag(const char* name, bool value)
{
    children += QByteArray("<") + name + ">" + (value ? "true" : "false") + "</" + name + ">";
    return *this;
}

int GatewaySimulator::errorCode(const char* op, int normal) const
{
    // A code configured for op replaces the real one, even a success. Only the reported number
    // changes: work done before this call stays done.
    return options.errorCodes.value(op, normal);
}

int GatewaySimulator::answer(struct soap* soap, const char* op, const Reply& reply)
{
    // Flushed at once so that a program reading the output through a pipe sees the call before any
    // delay begins.
    std::printf("quillmoor-gatewayd: %s\n", op);
    std::fflush(stdout);
    // The delay comes first and so also applies to a fault or a malformed answer. A stop request
    // during the wait ends the call with nothing sent.
    if (const int delay = options.delays.value(op, 0); delay > 0 && !waitOrStop(delay))
        return SOAP_STOP;
    // The one case in which gSOAP writes the response itself, from the returned fault. It takes
    // precedence over malformed.
    if (options.faults.value(op, false))
        return soap_receiver_fault(soap, "Simulated gateway fault", nullptr);
    // The HTTP part is correct and its length fits the shortened body, so the client receives
    // everything and fails only when it parses the XML, which breaks off inside a tag.
    if (options.malformed.value(op, false))
        return sendRaw(
            soap, httpAnswer(200, "text/xml", "<SOAP-ENV:Envelope " + kNamespaces + "><SOAP-ENV:Body><ns3:"));
    // op is both the key into the option maps and the stem of the element name: "getStatus" gives
    // "ns3:getStatusResponse". It must be spelled as in the protocol.
    const QByteArray element = QByteArray("ns3:") + op + "Response";
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope " + kNamespaces
        + "><SOAP-ENV:Body SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><" + element + ">"
        + reply.children + "</" + element + "></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    return sendRaw(soap, httpAnswer(200, "text/xml; charset=utf-8", body));
}

bool GatewaySimulator::waitOrStop(int seconds) const
{
    // Sleeps in slices of 100 ms, 30 of them for 3 seconds, so a stop request is noticed within
    // about a tenth of a second. False means it was cut short.
    for (int i = 0; i < seconds * 10; ++i) {
        if (m_stop && *m_stop)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

int GatewaySimulator::checkSession(const char* session)
{
    // An unknown session and an expired one both give 7.
    const auto found = m_sessions.find(bytes(session));
    if (found == m_sessions.end())
        return 7;
    const auto now = std::chrono::steady_clock::now();
    // The limit counts from the last successful check and not from the login; a session idle for
    // exactly the limit is still accepted. The steady clock keeps changes of the system time out
    // of it.
    if (now - found.value() > std::chrono::seconds(options.idleTimeoutSeconds)) {
        m_sessions.erase(found);
        return 7;
    }
    // Each accepted call restarts the idle time.
    found.value() = now;
    return 0;
}

QByteArray GatewaySimulator::startSession(const char* user, const char* password, int& code)
{
    // The password is compared with the one in options, which setAccountPassword replaces, so a
    // changed password counts from the next login on.
    if (bytes(user) != kDemoUser || bytes(password) != options.password) {
        code = 4;
        return {};
    }
    QByteArray id;
    // Four random 32-bit numbers of eight hex digits each make an id of 32 characters. The padding
    // keeps that length: 0x1f becomes "0000001f".
    for (int i = 0; i < 4; ++i)
        id += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
    m_sessions.insert(id, std::chrono::steady_clock::now());
    code = 0;
    return id;
}

void GatewaySimulator::endSession(const char* session)
{
    // Removing an id that is not there does nothing, so ending a session twice is harmless.
    m_sessions.remove(bytes(session));
}

QByteArray GatewaySimulator::send(const char* kind, const char* numbers, int& code)
{
    // Stays 0 even when each number is refused; a bad number shows only in its own entry. If the
    // next receipt is 7, "+4912, ,12x" returns "+4912:R7,12x:FAIL": blanks are trimmed and empty
    // entries skipped.
    code = 0;
    QList<QByteArray> receipts;
    int sent = 0;
    for (const QByteArray& raw : bytes(numbers).split(',')) {
        const QByteArray number = raw.trimmed();
        if (number.isEmpty())
            continue;
        if (!isPhoneNumber(number)) {
            receipts.append(number + ":FAIL");
            continue;
        }
        const QByteArray receipt = "R" + QByteArray::number(m_nextReceipt++);
        // The 0 is the first step of receiptStatus, "Queued".
        m_receipts.insert(receipt, 0);
        receipts.append(number + ":" + receipt);
        ++sent;
    }
    // Only accepted numbers are charged. Three of them cost 0.30 and add one history line with
    // "-0.30"; if none was accepted, neither the balance nor the history changes.
    if (sent > 0) {
        const double cost = 0.1 * sent;
        balance -= cost;
        const QByteArray today = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        history += "T" + QByteArray::number(m_nextTransaction++) + "\t" + today + "\t-"
            + QByteArray::number(cost, 'f', 2) + "\t" + kind + " to " + QByteArray::number(sent) + " number(s)\r\n";
    }
    return receipts.join(',');
}

QByteArray GatewaySimulator::receiptStatus(const char* receipt, int& code)
{
    static const char* const kStates[] = { "Queued", "Sent to Network", "Delivered to Handset" };
    const auto found = m_receipts.find(bytes(receipt));
    if (found == m_receipts.end()) {
        // A receipt that send() did not hand out gives code 2, with the explanation in place of a
        // state.
        code = 2;
        return "Unknown receipt";
    }
    code = 0;
    // Each question moves the message one step on, up to delivery.
    const int step = qMin(found.value(), 2);
    // Over four questions the stored value goes 0, 1, 2, 3 and the answers are queued, sent,
    // delivered, delivered. The 3 is cut back to 2 at the next question, so the index stays inside
    // kStates.
    found.value() = step + 1;
    return kStates[step];
}

QByteArray GatewaySimulator::locatorDocument() const
{
    // Names the port that run() really bound, so a client that fetches this document is led back
    // to this same server. The version is escaped because it stands inside a quoted attribute.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<server ip=\"127.0.0.1\" port=\""
        + QByteArray::number(m_boundPort) + "\" maxfilesize=\"" + QByteArray::number(options.maxFileSize)
        + "\" maxfilesizemobile=\"" + QByteArray::number(options.maxFileSizeMobile)
        + "\">\r\n\t<version product=\"client\" version=\"" + escaped(options.clientVersion) + "\"/>\r\n</server>\r\n";
}

int GatewaySimulator::run(volatile std::sig_atomic_t* stop)
{
    // Kept for waitOrStop, so that a stop request also cuts short a delay inside a running call.
    m_stop = stop;
    struct soap* soap = soap_new();
    if (!soap)
        return 1;
    soap_set_namespaces(soap, namespaces);
    // Lets the simulator be restarted on the same port at once, while connections of the previous
    // run still linger in TIME_WAIT.
    soap->bind_flags = SO_REUSEADDR;
    soap->accept_timeout = 1; // to notice a stop request
    soap->recv_timeout = 30;
    soap->send_timeout = 30;
    // Limits a request to 67,108,864 bytes. Attached files arrive as base64, which makes them
    // about a third larger than on disk.
    soap->recv_maxlength = 64 * 1024 * 1024;
    soap->fget = &serveGet;
    // Listens on the loopback address only, with up to 16 connections waiting. Port 0 lets the
    // system pick a free one.
    if (!soap_valid_socket(soap_bind(soap, "127.0.0.1", options.port, 16))) {
        soap_print_fault(soap, stderr);
        soap_free(soap);
        return 1;
    }
    sockaddr_in address {};
    // Asks the socket for its real port, which differs from options.port when that is 0. It must
    // be known before the first request, since locatorDocument() publishes it.
    socklen_t length = sizeof address;
    getsockname(soap->master, reinterpret_cast<sockaddr*>(&address), &length);
    m_boundPort = ntohs(address.sin_port);
    std::printf("quillmoor-gatewayd listening on 127.0.0.1:%d\n", m_boundPort);
    // The socket is already listening, so a script that waits for this line can connect as soon as
    // it reads it.
    std::fflush(stdout);

    // The flag is looked at between requests; when idle, the accept time-out brings the loop back
    // here about once a second.
    while (!*stop) {
        if (!soap_valid_socket(soap_accept(soap))) {
            if (soap->errnum == 0 || *stop)
                continue; // accept time-out or a signal
            soap_print_fault(soap, stderr);
            continue;
        }
        soap_serve(soap);
        // Frees the objects and argument strings gSOAP made for this request. Whatever has to
        // outlive the call must be copied first, which the service functions do through bytes().
        soap_destroy(soap);
        soap_end(soap);
        soap_closesock(soap);
    }
    // soap_free releases only the context, so the data it manages has to go first.
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);
    std::printf("quillmoor-gatewayd stopped\n");
    return 0;
}

// The service functions of the skeleton. Each writes its answer itself.

} // namespace qm

namespace {
qm::GatewaySimulator& sim()
{
    return *qm::GatewaySimulator::instance();
}
using Reply = qm::GatewaySimulator::Reply;
} // namespace

// A code forced by the options changes only nErrorCode: after a correct login the session is still
// open and its id is still sent.
int ns3__sessionStart(struct soap* soap, char* sUser, char* sPassword, ns3__sessionStartResponse&)
{
    int code = 0;
    const QByteArray session = sim().startSession(sUser, sPassword, code);
    return sim().answer(soap, "sessionStart",
        Reply().text("sSession", session).number("nErrorCode", sim().errorCode("sessionStart", code)));
}

int ns3__sessionEnd(struct soap* soap, char* sSession, ns3__sessionEndResponse&)
{
    // The session is not checked, so an unknown or expired one also gets the code 0 unless the
    // options force another.
    sim().endSession(sSession);
    return sim().answer(soap, "sessionEnd", Reply().number("nErrorCode", sim().errorCode("sessionEnd", 0)));
}

namespace {
// Shared by the service functions that send something. When checkSession refuses, send() is not
// called, so the receipts stay empty and nothing is charged.
int sendAnswer(struct soap* soap, const char* op, const char* kind, char* sSession, char* numbers, bool codeFirst)
{
    int code = sim().checkSession(sSession);
    QByteArray receipts;
    if (code == 0)
        receipts = sim().send(kind, numbers, code);
    // Applied after send(), so a forced error code still comes with real receipts and a reduced
    // balance.
    code = sim().errorCode(op, code);
    Reply reply;
    if (codeFirst)
        reply.number("nErrorCode", code).text("sListReciepts", receipts);
    else
        reply.text("sListReciepts", receipts).number("nErrorCode", code);
    return sim().answer(soap, op, reply);
}

// For operations that return nothing but a code. It applies the forced code itself, so callers
// pass the plain result.
int codeAnswer(struct soap* soap, const char* op, int code)
{
    return sim().answer(soap, op, Reply().number("nErrorCode", sim().errorCode(op, code)));
}
} // namespace

// The message text and the flag are ignored; only the session and the numbers matter. "SMS" is the
// word that appears in the history line.
int ns3__sendSms(struct soap* soap, char* sSession, char*, bool, char* sListPhoneNumbers, ns3__sendSmsResponse&)
{
    return sendAnswer(soap, "sendSms", "SMS", sSession, sListPhoneNumbers, false);
}

// Needs no session and returns no error code, so a forced code has no effect here; delays, faults
// and malformed answers still do.
int ns3__getVersion(struct soap* soap, ns3__getVersionResponse&)
{
    return sim().answer(soap, "getVersion", Reply().number("nVersion", sim().options.protocolVersion));
}

int ns3__sendMms(
    struct soap* soap, char* sSession, char*, char*, xsd__base64Binary, char* sListPhoneNumbers, ns3__sendMmsResponse&)
{
    return sendAnswer(soap, "sendMms", "MMS", sSession, sListPhoneNumbers, false);
}

int ns3__sendFax(
    struct soap* soap, char* sSession, char*, xsd__base64Binary, char* sListPhoneNumbers, ns3__sendFaxResponse&)
{
    return sendAnswer(soap, "sendFax", "Fax", sSession, sListPhoneNumbers, false);
}

// gSOAP writes an underscore of the protocol name as _USCORE in C++ names, while op needs the
// plain "sendVoice_Text". This is the one send whose answer puts the code before the receipts.
int ns3__sendVoice_USCOREText(struct soap* soap, char* sSession, char*, bool, bool, bool, char* sListPhoneNumbers,
    ns3__sendVoice_USCORETextResponse&)
{
    return sendAnswer(soap, "sendVoice_Text", "Voice", sSession, sListPhoneNumbers, true);
}

int ns3__sendVoice_USCOREFile(struct soap* soap, char* sSession, char*, xsd__base64Binary, bool, bool, bool,
    char* sListPhoneNumbers, ns3__sendVoice_USCOREFileResponse&)
{
    return sendAnswer(soap, "sendVoice_File", "Voice", sSession, sListPhoneNumbers, false);
}

int ns3__getAccountBalance(struct soap* soap, char* sSession, ns3__getAccountBalanceResponse&)
{
    const int code = sim().errorCode("getAccountBalance", sim().checkSession(sSession));
    return sim().answer(soap, "getAccountBalance", Reply().real("dValue", sim().balance).number("nErrorCode", code));
}

int ns3__getStatus(struct soap* soap, char* sSession, char* sReciept, ns3__getStatusResponse&)
{
    int code = sim().checkSession(sSession);
    QByteArray status;
    if (code == 0)
        status = sim().receiptStatus(sReciept, code);
    Reply reply;
    reply.number("nErrorCode", sim().errorCode("getStatus", code));
    if (code == 0 && !sim().options.statusText.isEmpty())
        reply.rawText("sStatus", sim().options.statusText);
    else
        reply.text("sStatus", status);
    return sim().answer(soap, "getStatus", reply);
}

int ns3__sendWap(
    struct soap* soap, char* sSession, char*, char*, xsd__base64Binary, char* sListPhoneNumbers, ns3__sendWapResponse&)
{
    return sendAnswer(soap, "sendWap", "WAP", sSession, sListPhoneNumbers, false);
}

// The time is kept as text and not parsed. send() does not read it, so a message sent afterwards
// gets its receipt at once as usual.
int ns3__scheduleMessageEnable(
    struct soap* soap, char* sDateTimeGmt, char* sSession, ns3__scheduleMessageEnableResponse&)
{
    const int code = sim().checkSession(sSession);
    if (code == 0)
        sim().schedule = bytes(sDateTimeGmt);
    return codeAnswer(soap, "scheduleMessageEnable", code);
}

int ns3__scheduleMessageDisable(struct soap* soap, char* sSession, ns3__scheduleMessageDisableResponse&)
{
    const int code = sim().checkSession(sSession);
    if (code == 0)
        sim().schedule.clear();
    return codeAnswer(soap, "scheduleMessageDisable", code);
}

// Works without a session. The CR in the text survives because escaped() turns it into a
// reference.
int ns3__getNews(struct soap* soap, ns3__getNewsResponse&)
{
    return sim().answer(soap, "getNews",
        Reply()
            .text("sNews", "Welcome to the Quillmoor gateway simulator.\r\nMessages sent here go nowhere.")
            .number("nErrorCode", sim().errorCode("getNews", 0)));
}

int ns3__getAccountHistory(struct soap* soap, char* sSession, ns3__getAccountHistoryResponse&)
{
    // The real result of the session check decides whether the history is sent, so a code forced
    // by the options does not hide it.
    const int code = sim().checkSession(sSession);
    return sim().answer(soap, "getAccountHistory",
        Reply()
            .text("sXmlAccountHistory", code == 0 ? sim().history : QByteArray())
            .number("nErrorCode", sim().errorCode("getAccountHistory", code)));
}

int ns3__setAccountPassword(
    struct soap* soap, char* sSession, char* sOldPassword, char* sNewPassword, ns3__setAccountPasswordResponse&)
{
    // The first failing check sets the code: 7 for the session, then 4 for a wrong old password,
    // then 2 for an empty new one. The password changes only when all three pass.
    int code = sim().checkSession(sSession);
    if (code == 0 && bytes(sOldPassword) != sim().options.password)
        code = 4;
    else if (code == 0 && bytes(sNewPassword).isEmpty())
        code = 2;
    else if (code == 0)
        sim().options.password = bytes(sNewPassword);
    return codeAnswer(soap, "setAccountPassword", code);
}

int ns3__partnerAddUser(struct soap* soap, char* sSession, char*, char*, ns3__partnerAddUserResponse&)
{
    // Nothing is recorded; the answer depends only on the session and the options.
    return codeAnswer(soap, "partnerAddUser", sim().checkSession(sSession));
}

int ns3__partnerAddEvent(
    struct soap* soap, char* sSession, char*, char*, char*, double, char*, ns3__partnerAddEventResponse&)
{
    return codeAnswer(soap, "partnerAddEvent", sim().checkSession(sSession));
}

int ns3__partnerGetCostByCountry(
    struct soap* soap, char* sSession, char*, bool, char*, char*, char*, ns3__partnerGetCostByCountryResponse&)
{
    // The prices below are fixed, whatever country or times the request names.
    const int code = sim().errorCode("partnerGetCostByCountry", sim().checkSession(sSession));
    return sim().answer(soap, "partnerGetCostByCountry",
        Reply()
            .number("nErrorCode", code)
            .real("dCostWholesaleFlat", 0.05)
            .real("dCostWholesalePerHalfMin", 0.02)
            .real("dCostResellerFlat", 0.08)
            .real("dCostResellerPerHalfMin", 0.03)
            .text("sNetworks", "Simulated Mobile"));
}

int ns3__partnerGetCostByPhoneNumber(
    struct soap* soap, char* sSession, char*, char*, char*, char*, ns3__partnerGetCostByPhoneNumberResponse&)
{
    const int code = sim().errorCode("partnerGetCostByPhoneNumber", sim().checkSession(sSession));
    return sim().answer(soap, "partnerGetCostByPhoneNumber",
        Reply()
            .number("nErrorCode", code)
            .real("dCostWholesaleFlat", 0.05)
            .real("dCostWholesalePerHalfMin", 0.02)
            .real("dCostResellerFlat", 0.08)
            .real("dCostResellerPerHalfMin", 0.03)
            .text("sCountry", "Simulated Country")
            .text("sNetworks", "Simulated Mobile"));
}

int ns3__partnerEditUser(struct soap* soap, char* sSession, char*, char*, ns3__partnerEditUserResponse&)
{
    return codeAnswer(soap, "partnerEditUser", sim().checkSession(sSession));
}

int ns3__partnerEditEmailMessaging(struct soap* soap, char* sSession, char*, bool, char*, bool, char*, char*, char*,
    bool, bool, bool, ns3__partnerEditEmailMessagingResponse&)
{
    return codeAnswer(soap, "partnerEditEmailMessaging", sim().checkSession(sSession));
}

namespace {
int emailAnswer(struct soap* soap, const char* op, char* sSession)
{
    const int code = sim().errorCode(op, sim().checkSession(sSession));
    const qm::GatewaySimulator::EmailMessaging& e = sim().email;
    return sim().answer(soap, op,
        Reply()
            .flag("bEmailEnable", e.enable)
            .text("sEmailCode", e.code)
            .flag("bEmailFilter", e.filter)
            .text("sEmailFilter1", e.filter1)
            .text("sEmailFilter2", e.filter2)
            .text("sEmailFilter3", e.filter3)
            .flag("bEmailSmsSplit", e.smsSplit)
            .flag("bEmailEndDoubleLine", e.endDoubleLine)
            .flag("bEmailEndStop", e.endStop)
            .number("nErrorCode", code));
}
} // namespace

int ns3__partnerGetEmailMessaging(struct soap* soap, char* sSession, char*, ns3__partnerGetEmailMessagingResponse&)
{
    return emailAnswer(soap, "partnerGetEmailMessaging", sSession);
}

int ns3__getEmailMessaging(struct soap* soap, char* sSession, ns3__getEmailMessagingResponse&)
{
    return emailAnswer(soap, "getEmailMessaging", sSession);
}

// The request lists the end-stop flag before the double-line flag, while emailAnswer sends them
// the other way round. The initializer that stores them goes by position and must follow the
// member order of EmailMessaging.
int ns3__editEmailMessaging(struct soap* soap, char* sSession, bool bEmailEnable, char* sEmailCode, bool bEmailFilter,
    char* sEmailFilter1, char* sEmailFilter2, char* sEmailFilter3, bool bEmailSmsSplit, bool bEmailEndStop,
    bool bEmailDoubleLine, ns3__editEmailMessagingResponse&)
{
    int code = sim().checkSession(sSession);
    const bool noFilter
        = bytes(sEmailFilter1).isEmpty() && bytes(sEmailFilter2).isEmpty() && bytes(sEmailFilter3).isEmpty();
    // Switched on, the feature needs a code, and with the filter on also at least one filter text;
    // otherwise the result is 2 and the old settings stay. Switched off, any combination is
    // stored.
    if (code == 0 && bEmailEnable && (bytes(sEmailCode).isEmpty() || (bEmailFilter && noFilter)))
        code = 2;
    if (code == 0)
        sim().email = { bEmailEnable, bytes(sEmailCode), bEmailFilter, bytes(sEmailFilter1), bytes(sEmailFilter2),
            bytes(sEmailFilter3), bEmailSmsSplit, bEmailDoubleLine, bEmailEndStop };
    return codeAnswer(soap, "editEmailMessaging", code);
}

int ns3__partnerStartSessionForSubUser(
    struct soap* soap, char* sUser, char* sPassword, char*, ns3__partnerStartSessionForSubUserResponse&)
{
    int code = 0;
    // Takes the same user and password as sessionStart and ignores the last argument. The id lands
    // in the same session table, so it works for all other calls.
    const QByteArray session = sim().startSession(sUser, sPassword, code);
    return sim().answer(soap, "partnerStartSessionForSubUser",
        Reply().text("sSession", session).number("nErrorCode", sim().errorCode("partnerStartSessionForSubUser", code)));
}

int ns3__partnerEndSessionForSubUser(struct soap* soap, char* sSession, ns3__partnerEndSessionForSubUserResponse&)
{
    sim().endSession(sSession);
    return codeAnswer(soap, "partnerEndSessionForSubUser", 0);
}

int ns3__setSmsSenderId(struct soap* soap, char* sSession, char* sSenderId, ns3__setSmsSenderIdResponse&)
{
    // A refused session leaves the former sender id in place; a valid one stores the text without
    // checking its form.
    const int code = sim().checkSession(sSession);
    if (code == 0)
        sim().senderId = bytes(sSenderId);
    return codeAnswer(soap, "setSmsSenderId", code);
}
