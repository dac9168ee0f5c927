#include "FixtureSession.h"
#include "HttpFixture.h"
#include "base/CodePage.h"
#include "gateway/GatewayClient.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Compared with the resolved namespace of the body element, so the test pins the URI and not the
// prefix the client writes in front of the name.
const QString kNs3 = QStringLiteral("http://www.quillmoor.com/onlineCommunication/binding");
// Ends in '#' because the operation name is appended directly. For sendSms the expected header
// value is this prefix plus sendSms, with double quotes around the whole.
const QByteArray kActionPrefix = "capeconnect:onlineCommunication:onlineCommunicationPortType#";

// One row describes a whole round trip: what the call must put on the wire, what the gateway
// replies, and what the caller must find in the record. A new operation needs a new row here and
// no new test body.
struct OperationCase
{
    // Serves four purposes: it names the canned response, ends the expected SOAPAction, is the
    // expected body element name and becomes the test's name suffix. It must therefore match the
    // wire spelling exactly, including case and underscores.
    const char* name;
    std::vector<const char*> parts; // wire order
    // Runs parallel to parts, with the same length and order. The values are those seen after XML
    // parsing, so booleans appear as words and binary data as base64 text.
    std::vector<const char*> texts; // what the gateway parses out of each part
    const char* answer; // children of the response element, named as the table names them
    // Written as name=value pairs joined by ';' in the order of the answer's children. The row's
    // lambda must build its summary in the same order, since the two are compared as plain
    // strings.
    const char* decoded; // the record after the answer
    // Makes the call with fixed arguments, flattens the record into the QString and returns the
    // client's status. The summary is filled in even when the call fails, so the status has to be
    // checked first.
    std::function<int(GatewayClient&, QString&)> call;
};

// Texts are derived from part names: "v-" plus the name in requests, "r-" plus the name in
// answers, so a value landing in the wrong field is visible. Integers in answers are 10 plus the
// zero-based position: nErrorCode is 10 when first, 11 when second and 19 as the tenth part of the
// email settings. The doubles are the position plus 0.25.
const OperationCase kOperations[] = {
    { "sessionStart", { "sUser", "sPassword" }, { "v-sUser", "v-sPassword" },
        "<sSession>r-sSession</sSession><nErrorCode>11</nErrorCode>", "sSession=r-sSession;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            // A fresh record per call means that the values in the summary come from this answer
            // or from the record's own defaults, never from an earlier row.
            SessionResponse r;
            const int status = client.sessionStart(QStringLiteral("v-sUser"), QStringLiteral("v-sPassword"), r);
            summary = QStringLiteral("sSession=") + r.sSession + QLatin1Char(';') + QStringLiteral("nErrorCode=")
                + QString::number(r.nErrorCode);
            return status;
        } },
    { "sessionEnd", { "sSession" }, { "v-sSession" }, "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.sessionEnd(QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "sendSms", { "sSession", "sMessage", "bFlash", "sListPhoneNumbers" },
        { "v-sSession", "v-sMessage", "true", "v-sListPhoneNumbers" },
        "<sListReciepts>r-sListReciepts</sListReciepts><nErrorCode>11</nErrorCode>",
        "sListReciepts=r-sListReciepts;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            // The flag goes in as a C++ bool and is expected on the wire as the word "true", not
            // as 1. The "false" spelling is checked by
            // BytesAboveAsciiReachTheGatewayAsLatin1Characters.
            const int status = client.sendSms(QStringLiteral("v-sSession"), QStringLiteral("v-sMessage"), true,
                QStringLiteral("v-sListPhoneNumbers"), r);
            summary = QStringLiteral("sListReciepts=") + r.sListReciepts + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "getVersion", {}, {}, "<nVersion>10</nVersion>", "nVersion=10",
        [](GatewayClient& client, QString& summary) {
            // An operation without input parts. Its parts and texts lists are empty, so the
            // comparison in the test body proves that the body element has no children at all.
            VersionResponse r;
            const int status = client.getVersion(r);
            summary = QStringLiteral("nVersion=") + QString::number(r.nVersion);
            return status;
        } },
    { "sendMms", { "sSession", "sDescription", "sFileName", "oData", "sListPhoneNumbers" },
        { "v-sSession", "v-sDescription", "v-sFileName", "YmluLW9EYXRh", "v-sListPhoneNumbers" },
        "<sListReciepts>r-sListReciepts</sListReciepts><nErrorCode>11</nErrorCode>",
        "sListReciepts=r-sListReciepts;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            // The nine raw bytes of "bin-oData" are expected as the twelve base64 characters in
            // the row's texts. Nine is a multiple of three, so no '=' padding appears here.
            const int status = client.sendMms(QStringLiteral("v-sSession"), QStringLiteral("v-sDescription"),
                QStringLiteral("v-sFileName"), QByteArray("bin-oData"), QStringLiteral("v-sListPhoneNumbers"), r);
            summary = QStringLiteral("sListReciepts=") + r.sListReciepts + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "sendFax", { "sSession", "sFileName", "oData", "sListPhoneNumbers" },
        { "v-sSession", "v-sFileName", "YmluLW9EYXRh", "v-sListPhoneNumbers" },
        "<sListReciepts>r-sListReciepts</sListReciepts><nErrorCode>11</nErrorCode>",
        "sListReciepts=r-sListReciepts;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            const int status = client.sendFax(QStringLiteral("v-sSession"), QStringLiteral("v-sFileName"),
                QByteArray("bin-oData"), QStringLiteral("v-sListPhoneNumbers"), r);
            summary = QStringLiteral("sListReciepts=") + r.sListReciepts + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "sendVoice_Text",
        { "sSession", "sMessage", "bPress1Key", "bWaitForSilence", "bAllowRepeat", "sListPhoneNumbers" },
        { "v-sSession", "v-sMessage", "true", "true", "true", "v-sListPhoneNumbers" },
        "<nErrorCode>10</nErrorCode><sListReciepts>r-sListReciepts</sListReciepts>",
        "nErrorCode=10;sListReciepts=r-sListReciepts",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            const int status = client.sendVoice_Text(QStringLiteral("v-sSession"), QStringLiteral("v-sMessage"), true,
                true, true, QStringLiteral("v-sListPhoneNumbers"), r);
            // The error code comes first here, unlike in the other operations that fill a
            // ReceiptsResponse, because this answer sends nErrorCode before sListReciepts. Copying
            // the summary from sendSms would make the comparison fail.
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode) + QLatin1Char(';')
                + QStringLiteral("sListReciepts=") + r.sListReciepts;
            return status;
        } },
    { "sendVoice_File",
        { "sSession", "sFileName", "oData", "bPress1Key", "bWaitForSilence", "bAllowRepeat", "sListPhoneNumbers" },
        { "v-sSession", "v-sFileName", "YmluLW9EYXRh", "true", "true", "true", "v-sListPhoneNumbers" },
        "<sListReciepts>r-sListReciepts</sListReciepts><nErrorCode>11</nErrorCode>",
        "sListReciepts=r-sListReciepts;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            // The file name and data come before the three flags, and the phone list stays last.
            // The flags are all true, so this row proves that they are present and how they are
            // spelled.
            const int status = client.sendVoice_File(QStringLiteral("v-sSession"), QStringLiteral("v-sFileName"),
                QByteArray("bin-oData"), true, true, true, QStringLiteral("v-sListPhoneNumbers"), r);
            summary = QStringLiteral("sListReciepts=") + r.sListReciepts + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "getAccountBalance", { "sSession" }, { "v-sSession" }, "<dValue>0.25</dValue><nErrorCode>11</nErrorCode>",
        "dValue=0.25;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            BalanceResponse r;
            const int status = client.getAccountBalance(QStringLiteral("v-sSession"), r);
            // QString::number prints a double with up to six significant digits. 0.25 has an exact
            // binary form and comes out as "0.25"; keep new sample values similarly short so that
            // rounding can't disturb the comparison.
            summary = QStringLiteral("dValue=") + QString::number(r.dValue) + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "getStatus", { "sSession", "sReciept" }, { "v-sSession", "v-sReciept" },
        "<nErrorCode>10</nErrorCode><sStatus>r-sStatus</sStatus>", "nErrorCode=10;sStatus=r-sStatus",
        [](GatewayClient& client, QString& summary) {
            StatusResponse r;
            const int status = client.getStatus(QStringLiteral("v-sSession"), QStringLiteral("v-sReciept"), r);
            // The code precedes the text in this answer, so the summary starts with it as well.
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode) + QLatin1Char(';')
                + QStringLiteral("sStatus=") + r.sStatus;
            return status;
        } },
    { "sendWap", { "sSession", "sMessage", "sFileName", "oData", "sListPhoneNumbers" },
        { "v-sSession", "v-sMessage", "v-sFileName", "YmluLW9EYXRh", "v-sListPhoneNumbers" },
        "<sListReciepts>r-sListReciepts</sListReciepts><nErrorCode>11</nErrorCode>",
        "sListReciepts=r-sListReciepts;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            ReceiptsResponse r;
            const int status = client.sendWap(QStringLiteral("v-sSession"), QStringLiteral("v-sMessage"),
                QStringLiteral("v-sFileName"), QByteArray("bin-oData"), QStringLiteral("v-sListPhoneNumbers"), r);
            summary = QStringLiteral("sListReciepts=") + r.sListReciepts + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "scheduleMessageEnable", { "sDateTimeGmt", "sSession" }, { "v-sDateTimeGmt", "v-sSession" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status
                = client.scheduleMessageEnable(QStringLiteral("v-sDateTimeGmt"), QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "scheduleMessageDisable", { "sSession" }, { "v-sSession" }, "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.scheduleMessageDisable(QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "getNews", {}, {}, "<sNews>r-sNews</sNews><nErrorCode>11</nErrorCode>", "sNews=r-sNews;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            NewsResponse r;
            // Takes no session, so a client can be asked for news without a sessionStart. The
            // expected part list is empty, as it is for getVersion.
            const int status = client.getNews(r);
            summary = QStringLiteral("sNews=") + r.sNews + QLatin1Char(';') + QStringLiteral("nErrorCode=")
                + QString::number(r.nErrorCode);
            return status;
        } },
    { "getAccountHistory", { "sSession" }, { "v-sSession" },
        "<sXmlAccountHistory>r-sXmlAccountHistory</sXmlAccountHistory><nErrorCode>11</nErrorCode>",
        "sXmlAccountHistory=r-sXmlAccountHistory;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            AccountHistoryResponse r;
            const int status = client.getAccountHistory(QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("sXmlAccountHistory=") + r.sXmlAccountHistory + QLatin1Char(';')
                + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "setAccountPassword", { "sSession", "sOldPassword", "sNewPassword" },
        { "v-sSession", "v-sOldPassword", "v-sNewPassword" }, "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            // Old and new password are neighbouring strings of the same type. Their distinct
            // sample values prove that the old one is sent first.
            const int status = client.setAccountPassword(
                QStringLiteral("v-sSession"), QStringLiteral("v-sOldPassword"), QStringLiteral("v-sNewPassword"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerAddUser", { "sSession", "sUser", "sEmail" }, { "v-sSession", "v-sUser", "v-sEmail" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.partnerAddUser(
                QStringLiteral("v-sSession"), QStringLiteral("v-sUser"), QStringLiteral("v-sEmail"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerAddEvent", { "sSession", "sUser", "sEventType", "sPackageType", "dAmount", "sDescription" },
        { "v-sSession", "v-sUser", "v-sEventType", "v-sPackageType", "2.5", "v-sDescription" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            // The amount 2.5 must reach the wire as the plain text "2.5", without trailing zeros
            // or an exponent, because the texts are compared character by character.
            const int status = client.partnerAddEvent(QStringLiteral("v-sSession"), QStringLiteral("v-sUser"),
                QStringLiteral("v-sEventType"), QStringLiteral("v-sPackageType"), 2.5, QStringLiteral("v-sDescription"),
                r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerGetCostByCountry",
        { "sSession", "sCountry", "bMobileNumber", "sPackageType", "sCurrency", "sServiceType" },
        { "v-sSession", "v-sCountry", "true", "v-sPackageType", "v-sCurrency", "v-sServiceType" },
        "<nErrorCode>10</nErrorCode><dCostWholesaleFlat>1.25</dCostWholesaleFlat><dCostWholesalePerHalfMin>2.25</"
        "dCostWholesalePerHalfMin><dCostResellerFlat>3.25</dCostResellerFlat><dCostResellerPerHalfMin>4.25</"
        "dCostResellerPerHalfMin><sNetworks>r-sNetworks</sNetworks>",
        "nErrorCode=10;dCostWholesaleFlat=1.25;dCostWholesalePerHalfMin=2.25;dCostResellerFlat=3.25;"
        "dCostResellerPerHalfMin=4.25;sNetworks=r-sNetworks",
        [](GatewayClient& client, QString& summary) {
            // CostResponse is shared with partnerGetCostByPhoneNumber, but this answer carries no
            // sCountry, so the summary leaves that field out.
            CostResponse r;
            const int status = client.partnerGetCostByCountry(QStringLiteral("v-sSession"),
                QStringLiteral("v-sCountry"), true, QStringLiteral("v-sPackageType"), QStringLiteral("v-sCurrency"),
                QStringLiteral("v-sServiceType"), r);
            // The four costs are 1.25, 2.25, 3.25 and 4.25. Since no two are equal, any exchange
            // between flat and half-minute or wholesale and reseller fields changes the summary.
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode) + QLatin1Char(';')
                + QStringLiteral("dCostWholesaleFlat=") + QString::number(r.dCostWholesaleFlat) + QLatin1Char(';')
                + QStringLiteral("dCostWholesalePerHalfMin=") + QString::number(r.dCostWholesalePerHalfMin)
                + QLatin1Char(';') + QStringLiteral("dCostResellerFlat=") + QString::number(r.dCostResellerFlat)
                + QLatin1Char(';') + QStringLiteral("dCostResellerPerHalfMin=")
                + QString::number(r.dCostResellerPerHalfMin) + QLatin1Char(';') + QStringLiteral("sNetworks=")
                + r.sNetworks;
            return status;
        } },
    { "partnerGetCostByPhoneNumber", { "sSession", "sPhoneNumber", "sPackageType", "sCurrency", "sServiceType" },
        { "v-sSession", "v-sPhoneNumber", "v-sPackageType", "v-sCurrency", "v-sServiceType" },
        "<nErrorCode>10</nErrorCode><dCostWholesaleFlat>1.25</dCostWholesaleFlat><dCostWholesalePerHalfMin>2.25</"
        "dCostWholesalePerHalfMin><dCostResellerFlat>3.25</dCostResellerFlat><dCostResellerPerHalfMin>4.25</"
        "dCostResellerPerHalfMin><sCountry>r-sCountry</sCountry><sNetworks>r-sNetworks</sNetworks>",
        "nErrorCode=10;dCostWholesaleFlat=1.25;dCostWholesalePerHalfMin=2.25;dCostResellerFlat=3.25;"
        "dCostResellerPerHalfMin=4.25;sCountry=r-sCountry;sNetworks=r-sNetworks",
        [](GatewayClient& client, QString& summary) {
            CostResponse r;
            const int status = client.partnerGetCostByPhoneNumber(QStringLiteral("v-sSession"),
                QStringLiteral("v-sPhoneNumber"), QStringLiteral("v-sPackageType"), QStringLiteral("v-sCurrency"),
                QStringLiteral("v-sServiceType"), r);
            // Same layout as for partnerGetCostByCountry, with sCountry added between the last
            // cost and sNetworks, where this answer sends it.
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode) + QLatin1Char(';')
                + QStringLiteral("dCostWholesaleFlat=") + QString::number(r.dCostWholesaleFlat) + QLatin1Char(';')
                + QStringLiteral("dCostWholesalePerHalfMin=") + QString::number(r.dCostWholesalePerHalfMin)
                + QLatin1Char(';') + QStringLiteral("dCostResellerFlat=") + QString::number(r.dCostResellerFlat)
                + QLatin1Char(';') + QStringLiteral("dCostResellerPerHalfMin=")
                + QString::number(r.dCostResellerPerHalfMin) + QLatin1Char(';') + QStringLiteral("sCountry=")
                + r.sCountry + QLatin1Char(';') + QStringLiteral("sNetworks=") + r.sNetworks;
            return status;
        } },
    { "partnerEditUser", { "sSession", "sUser", "sEmail" }, { "v-sSession", "v-sUser", "v-sEmail" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.partnerEditUser(
                QStringLiteral("v-sSession"), QStringLiteral("v-sUser"), QStringLiteral("v-sEmail"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerEditEmailMessaging",
        { "sSession", "sUser", "bEmailEnable", "sEmailCode", "bEmailFilter", "sEmailFilter1", "sEmailFilter2",
            "sEmailFilter3", "bEmailSmsSplit", "bEmailEndDoubleLine", "bEmailEndStop" },
        { "v-sSession", "v-sUser", "true", "v-sEmailCode", "true", "v-sEmailFilter1", "v-sEmailFilter2",
            "v-sEmailFilter3", "true", "true", "true" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            // Here the last two flags are bEmailEndDoubleLine and then bEmailEndStop. The call
            // editEmailMessaging sends its corresponding pair the other way round and under a
            // different name, so the two part lists must not be merged.
            const int status = client.partnerEditEmailMessaging(QStringLiteral("v-sSession"), QStringLiteral("v-sUser"),
                true, QStringLiteral("v-sEmailCode"), true, QStringLiteral("v-sEmailFilter1"),
                QStringLiteral("v-sEmailFilter2"), QStringLiteral("v-sEmailFilter3"), true, true, true, r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerGetEmailMessaging", { "sSession", "sUser" }, { "v-sSession", "v-sUser" },
        "<bEmailEnable>true</bEmailEnable><sEmailCode>r-sEmailCode</sEmailCode><bEmailFilter>true</"
        "bEmailFilter><sEmailFilter1>r-sEmailFilter1</sEmailFilter1><sEmailFilter2>r-sEmailFilter2</"
        "sEmailFilter2><sEmailFilter3>r-sEmailFilter3</sEmailFilter3><bEmailSmsSplit>true</"
        "bEmailSmsSplit><bEmailEndDoubleLine>true</bEmailEndDoubleLine><bEmailEndStop>true</"
        "bEmailEndStop><nErrorCode>19</nErrorCode>",
        "bEmailEnable=true;sEmailCode=r-sEmailCode;bEmailFilter=true;sEmailFilter1=r-sEmailFilter1;sEmailFilter2=r-"
        "sEmailFilter2;sEmailFilter3=r-sEmailFilter3;bEmailSmsSplit=true;bEmailEndDoubleLine=true;bEmailEndStop=true;"
        "nErrorCode=19",
        [](GatewayClient& client, QString& summary) {
            EmailMessagingResponse r;
            const int status
                = client.partnerGetEmailMessaging(QStringLiteral("v-sSession"), QStringLiteral("v-sUser"), r);
            // The booleans are turned back into words to match the answer's own spelling. The
            // answer sets all of them to true, so a flag that was not decoded and stayed false
            // would change the summary.
            summary = QStringLiteral("bEmailEnable=") + QLatin1String(r.bEmailEnable ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("sEmailCode=") + r.sEmailCode + QLatin1Char(';')
                + QStringLiteral("bEmailFilter=") + QLatin1String(r.bEmailFilter ? "true" : "false") + QLatin1Char(';')
                + QStringLiteral("sEmailFilter1=") + r.sEmailFilter1 + QLatin1Char(';')
                + QStringLiteral("sEmailFilter2=") + r.sEmailFilter2 + QLatin1Char(';')
                + QStringLiteral("sEmailFilter3=") + r.sEmailFilter3 + QLatin1Char(';')
                + QStringLiteral("bEmailSmsSplit=") + QLatin1String(r.bEmailSmsSplit ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("bEmailEndDoubleLine=")
                + QLatin1String(r.bEmailEndDoubleLine ? "true" : "false") + QLatin1Char(';')
                + QStringLiteral("bEmailEndStop=") + QLatin1String(r.bEmailEndStop ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "getEmailMessaging", { "sSession" }, { "v-sSession" },
        "<bEmailEnable>true</bEmailEnable><sEmailCode>r-sEmailCode</sEmailCode><bEmailFilter>true</"
        "bEmailFilter><sEmailFilter1>r-sEmailFilter1</sEmailFilter1><sEmailFilter2>r-sEmailFilter2</"
        "sEmailFilter2><sEmailFilter3>r-sEmailFilter3</sEmailFilter3><bEmailSmsSplit>true</"
        "bEmailSmsSplit><bEmailEndDoubleLine>true</bEmailEndDoubleLine><bEmailEndStop>true</"
        "bEmailEndStop><nErrorCode>19</nErrorCode>",
        "bEmailEnable=true;sEmailCode=r-sEmailCode;bEmailFilter=true;sEmailFilter1=r-sEmailFilter1;sEmailFilter2=r-"
        "sEmailFilter2;sEmailFilter3=r-sEmailFilter3;bEmailSmsSplit=true;bEmailEndDoubleLine=true;bEmailEndStop=true;"
        "nErrorCode=19",
        [](GatewayClient& client, QString& summary) {
            EmailMessagingResponse r;
            // Asks for the caller's own settings by session alone. The answer and record have the
            // same shape as for partnerGetEmailMessaging, which also names a user.
            const int status = client.getEmailMessaging(QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("bEmailEnable=") + QLatin1String(r.bEmailEnable ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("sEmailCode=") + r.sEmailCode + QLatin1Char(';')
                + QStringLiteral("bEmailFilter=") + QLatin1String(r.bEmailFilter ? "true" : "false") + QLatin1Char(';')
                + QStringLiteral("sEmailFilter1=") + r.sEmailFilter1 + QLatin1Char(';')
                + QStringLiteral("sEmailFilter2=") + r.sEmailFilter2 + QLatin1Char(';')
                + QStringLiteral("sEmailFilter3=") + r.sEmailFilter3 + QLatin1Char(';')
                + QStringLiteral("bEmailSmsSplit=") + QLatin1String(r.bEmailSmsSplit ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("bEmailEndDoubleLine=")
                + QLatin1String(r.bEmailEndDoubleLine ? "true" : "false") + QLatin1Char(';')
                + QStringLiteral("bEmailEndStop=") + QLatin1String(r.bEmailEndStop ? "true" : "false")
                + QLatin1Char(';') + QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "editEmailMessaging",
        { "sSession", "bEmailEnable", "sEmailCode", "bEmailFilter", "sEmailFilter1", "sEmailFilter2", "sEmailFilter3",
            "bEmailSmsSplit", "bEmailEndStop", "bEmailDoubleLine" },
        { "v-sSession", "true", "v-sEmailCode", "true", "v-sEmailFilter1", "v-sEmailFilter2", "v-sEmailFilter3", "true",
            "true", "true" },
        "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            // The last three flags go out as bEmailSmsSplit, bEmailEndStop, bEmailDoubleLine. They
            // are all true in this row; EmptyTextsGoOutAsEmptyElements passes false, true, false
            // and so fixes their order.
            const int status = client.editEmailMessaging(QStringLiteral("v-sSession"), true,
                QStringLiteral("v-sEmailCode"), true, QStringLiteral("v-sEmailFilter1"),
                QStringLiteral("v-sEmailFilter2"), QStringLiteral("v-sEmailFilter3"), true, true, true, r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerStartSessionForSubUser", { "sUser", "sPassword", "sSubUser" }, { "v-sUser", "v-sPassword", "v-sSubUser" },
        "<sSession>r-sSession</sSession><nErrorCode>11</nErrorCode>", "sSession=r-sSession;nErrorCode=11",
        [](GatewayClient& client, QString& summary) {
            SessionResponse r;
            // Three strings in a row: the partner's user and password, then the sub-user. The
            // answer fills the same record type as sessionStart.
            const int status = client.partnerStartSessionForSubUser(
                QStringLiteral("v-sUser"), QStringLiteral("v-sPassword"), QStringLiteral("v-sSubUser"), r);
            summary = QStringLiteral("sSession=") + r.sSession + QLatin1Char(';') + QStringLiteral("nErrorCode=")
                + QString::number(r.nErrorCode);
            return status;
        } },
    { "partnerEndSessionForSubUser", { "sSession" }, { "v-sSession" }, "<nErrorCode>10</nErrorCode>", "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.partnerEndSessionForSubUser(QStringLiteral("v-sSession"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
    { "setSmsSenderId", { "sSession", "sSenderId" }, { "v-sSession", "v-sSenderId" }, "<nErrorCode>10</nErrorCode>",
        "nErrorCode=10",
        [](GatewayClient& client, QString& summary) {
            ErrorCodeResponse r;
            const int status = client.setSmsSenderId(QStringLiteral("v-sSession"), QStringLiteral("v-sSenderId"), r);
            summary = QStringLiteral("nErrorCode=") + QString::number(r.nErrorCode);
            return status;
        } },
};

// Adds nothing to the parameter support; the class exists to give the table its own suite name,
// which the instantiation below refers to.
class OperationWire : public ::testing::TestWithParam<OperationCase>
{
};

// Request side: POST, the quoted SOAPAction, the ns3 body element, the parts
// unqualified in wire order without xsi:type, no SOAP header. Answer side:
// every part of the table's answer reaches the record.
TEST_P(OperationWire, SendsTheTablePartsAndDecodesTheAnswer)
{
    const OperationCase& op = GetParam();
    HttpFixture fixture;
    // The answer must be queued before the call, because the call blocks until a reply arrives.
    // The name passed here decides which operation's response element is built.
    fixture.addResponse(HttpFixture::soapResponse(QString::fromLatin1(op.name), op.answer));
    GatewayClient client(sessionFor(fixture));
    QString decoded;
    // A failed call ends the test at this point, since neither the record nor the captured request
    // would then be worth comparing.
    ASSERT_EQ(op.call(client, decoded), 0);
    EXPECT_EQ(decoded, QString::fromLatin1(op.decoded));

    // Exactly one request is required, which also rules out a silent repeat of the call. It makes
    // the index 0 below valid too.
    ASSERT_EQ(fixture.requestCount(), 1);
    const CapturedRequest request = CapturedRequest::parse(fixture.requests().at(0));
    EXPECT_EQ(request.requestLine, "POST /ccx/onlineCommunication HTTP/1.1");
    EXPECT_EQ(request.header("SOAPAction"), "\"" + kActionPrefix + op.name + "\"");
    // The fields checked below come from parsing the body, so invalid XML stops the test and
    // prints the raw body.
    ASSERT_TRUE(request.xmlValid) << request.body.constData();
    EXPECT_FALSE(request.hasSoapHeader);
    EXPECT_EQ(request.bodyNamespace, kNs3);
    EXPECT_EQ(request.bodyName, QString::fromLatin1(op.name));
    // The names are compared as one complete list, so a missing, extra or misplaced part fails,
    // and the failure message shows both lists.
    QStringList parts;
    for (const char* part : op.parts)
        parts.append(QString::fromLatin1(part));
    EXPECT_EQ(request.partNames, parts);
    QStringList texts;
    for (const char* text : op.texts)
        texts.append(QString::fromLatin1(text));
    // Checked separately from the names: correct names with exchanged values pass the comparison
    // above and fail here.
    EXPECT_EQ(request.partTexts, texts);
    EXPECT_FALSE(request.partHasType.contains(true));
    // An href attribute would mean that a part points to content elsewhere in the message. The
    // parts must hold their values directly.
    EXPECT_FALSE(request.body.contains("href=")) << request.body.constData();
}

// The operation name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and requires the names to be unique, so two rows can't share an operation.
INSTANTIATE_TEST_SUITE_P(AllOperations, OperationWire, ::testing::ValuesIn(kOperations),
    [](const ::testing::TestParamInfo<OperationCase>& info) { return std::string(info.param.name); });

TEST(GatewayClientWire, BytesAboveAsciiReachTheGatewayAsLatin1Characters)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("sendSms", "<sListReciepts/><nErrorCode>0</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    // In the code page the euro sign is byte 0xA4, which Latin-1 reads as U+00A4.
    const QString message = QStringLiteral("Gr\u00fc\u00dfe \u20ac <a&b> \u00a9\u00ff");
    ReceiptsResponse r;
    ASSERT_EQ(client.sendSms(QStringLiteral("S1"), message, false, QStringLiteral("+4412345"), r), 0);

    const CapturedRequest request = CapturedRequest::parse(fixture.requests().value(0));
    ASSERT_TRUE(request.xmlValid);
    // Guards the at() calls below, which must not be given an index beyond the list.
    ASSERT_EQ(request.partTexts.size(), 4);
    EXPECT_EQ(request.partTexts.at(1), QStringLiteral("Gr\u00fc\u00dfe \u00a4 <a&b> \u00a9\u00ff"));
    // Part 2 is bFlash. This complements the table row for sendSms, which sends true.
    EXPECT_EQ(request.partTexts.at(2), QStringLiteral("false"));
}

TEST(GatewayClientWire, AnswerTextsReadBackIntoTheCodePage)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse(
        "getStatus", "<nErrorCode>0</nErrorCode><sStatus>D\xc3\xa9livr\xc3\xa9 &#164; &lt;ok&gt;</sStatus>"));
    GatewayClient client(sessionFor(fixture));
    StatusResponse r;
    ASSERT_EQ(client.getStatus(QStringLiteral("S1"), QStringLiteral("R1"), r), 0);
    EXPECT_EQ(r.sStatus, QStringLiteral("D\u00e9livr\u00e9 \u20ac <ok>"));
}

TEST(GatewayClientWire, BinaryFileTravelsAsInlineBase64)
{
    QByteArray file;
    for (int i = 0; i < 1000; ++i)
        file.append(char(i * 7 % 256));
    HttpFixture fixture;
    // The children are called a and b on purpose: sendFax assigns them by position, so the first
    // fills sListReciepts and the second the code. sendSms, by contrast, matches by name.
    fixture.addResponse(HttpFixture::soapResponse("sendFax", "<a>+441:R1</a><b>0</b>"));
    GatewayClient client(sessionFor(fixture));
    ReceiptsResponse r;
    ASSERT_EQ(client.sendFax(QStringLiteral("S1"), QStringLiteral("fax.tif"), file, QStringLiteral("+441"), r), 0);
    EXPECT_EQ(r.sListReciepts, QStringLiteral("+441:R1"));

    const CapturedRequest request = CapturedRequest::parse(fixture.requests().value(0));
    // value() gives an empty string when the index is out of range, so a request with too few
    // parts fails this assertion and does not crash the test.
    ASSERT_EQ(request.partNames.value(2), QStringLiteral("oData"));
    // 1000 bytes leave one over after groups of three, so the text ends in "==" and the padding is
    // tested as well, which the nine-byte table samples don't do.
    EXPECT_EQ(QByteArray::fromBase64(request.partTexts.value(2).toLatin1()), file);
    EXPECT_FALSE(request.body.contains("Content-ID")); // inline, no attachment
}

// One reply and the outcome it must have. The outcome is a status that is zero or not, plus the
// record flattened to text.
struct AnswerCase
{
    const char* label;
    // Must be one of the operations known to decodeWith; another name makes that function report a
    // failure.
    const char* operation;
    // A complete HTTP response with status line and headers, sent as it stands.
    // OperationCase::answer, in contrast, holds just the children of the response element.
    QByteArray answer;
    bool succeeds;
    // Text and code joined by '/', whatever their order in the record, such as "ABC/0".
    const char* decoded;
};

// Fills a record with recognisable starting values, makes the named call and returns what the
// record holds afterwards. Comparing that with "start/99" shows whether a failed or partial answer
// touched it. The status comes back through the reference, and the request arguments are fillers
// that are not checked.
QString decodeWith(GatewayClient& client, const char* operation, int& status)
{
    const QString op = QString::fromLatin1(operation);
    if (op == QLatin1String("sessionStart")) {
        SessionResponse r { QStringLiteral("start"), 99 };
        status = client.sessionStart(QStringLiteral("u"), QStringLiteral("p"), r);
        return r.sSession + QLatin1Char('/') + QString::number(r.nErrorCode);
    }
    if (op == QLatin1String("sendSms")) {
        ReceiptsResponse r { QStringLiteral("start"), 99 };
        status = client.sendSms(QStringLiteral("S"), QStringLiteral("m"), true, QStringLiteral("+1"), r);
        return r.sListReciepts + QLatin1Char('/') + QString::number(r.nErrorCode);
    }
    if (op == QLatin1String("getNews")) {
        NewsResponse r; // nErrorCode starts at -1
        r.sNews = QStringLiteral("start");
        status = client.getNews(r);
        return r.sNews + QLatin1Char('/') + QString::number(r.nErrorCode);
    }
    if (op == QLatin1String("getStatus")) {
        // The members are initialised in declaration order, and StatusResponse declares its code
        // before its text, the reverse of the two records above that are built with braces.
        StatusResponse r { 99, QStringLiteral("start") };
        status = client.getStatus(QStringLiteral("S"), QStringLiteral("R"), r);
        return r.sStatus + QLatin1Char('/') + QString::number(r.nErrorCode);
    }
    // Reached when a row names an operation without a branch here. The failure is recorded but
    // execution continues, with status left as the caller set it.
    ADD_FAILURE() << "no decoder for " << operation;
    return {};
}

class AnswerDecoding : public ::testing::TestWithParam<AnswerCase>
{
};

// A failed call leaves the record at its starting values ("start/99").
TEST_P(AnswerDecoding, FollowsTheReadByRule)
{
    const AnswerCase& c = GetParam();
    HttpFixture fixture;
    fixture.addResponse(c.answer);
    GatewayClient client(sessionFor(fixture));
    int status = 0;
    const QString decoded = decodeWith(client, c.operation, status);
    // The exact error number is left open for failures; any nonzero status will do. Both checks
    // are non-fatal, so a bad row reports its status and its record together.
    if (c.succeeds)
        EXPECT_EQ(status, 0);
    else
        EXPECT_NE(status, 0);
    EXPECT_EQ(decoded, QString::fromLatin1(c.decoded));
}

// sessionStart reads by position: x and y are accepted, but with swapped parts "ABC" meets the
// integer and the call fails without storing anything. sendSms and getNews read by name, so order
// is free, unknown elements are skipped and a missing part keeps its starting value, as in
// "+1:FAIL/99". An empty text is still a value: "/0" shows "start" was overwritten. FaultWith200
// cuts the XML out of the fault and resends it with status 200, so the body must be judged too.
// Truncated drops the last 40 bytes after otherwise good parts.
const AnswerCase kAnswers[] = {
    { "OrderAnyNames", "sessionStart", HttpFixture::soapResponse("sessionStart", "<x>ABC</x><y>0</y>"), true, "ABC/0" },
    { "OrderTypesSwapped", "sessionStart",
        HttpFixture::soapResponse("sessionStart", "<nErrorCode>0</nErrorCode><sSession>ABC</sSession>"), false,
        "start/99" },
    { "NameAnyOrder", "sendSms",
        HttpFixture::soapResponse("sendSms", "<nErrorCode>7</nErrorCode><sListReciepts>+1:R</sListReciepts>"), true,
        "+1:R/7" },
    { "NameSkipsUnknown", "sendSms",
        HttpFixture::soapResponse("sendSms",
            "<extra><deep>1</deep></extra><sListReciepts>+1:R</sListReciepts><more/><nErrorCode>0</nErrorCode>"),
        true, "+1:R/0" },
    { "NameMissingPartKeepsStart", "sendSms",
        HttpFixture::soapResponse("sendSms", "<sListReciepts>+1:FAIL</sListReciepts>"), true, "+1:FAIL/99" },
    { "NewsWithoutCodeKeepsMinusOne", "getNews", HttpFixture::soapResponse("getNews", "<sNews>hello</sNews>"), true,
        "hello/-1" },
    { "NewsEmptyTextSucceeds", "getNews",
        HttpFixture::soapResponse("getNews", "<sNews></sNews><nErrorCode>0</nErrorCode>"), true, "/0" },
    { "SoapFault", "getStatus", HttpFixture::soapFault(), false, "start/99" },
    { "FaultWith200", "getStatus",
        HttpFixture::httpResponse(200, HttpFixture::soapFault().mid(HttpFixture::soapFault().indexOf("<?xml"))), false,
        "start/99" },
    { "HttpNotFound", "getStatus", HttpFixture::httpResponse(404, "<html>gone</html>", "text/html"), false,
        "start/99" },
    { "HttpServerErrorWithoutBody", "getStatus", HttpFixture::httpResponse(500, {}), false, "start/99" },
    { "EmptyBody", "getStatus", HttpFixture::httpResponse(200, {}), false, "start/99" },
    { "WrongResponseElement", "getStatus",
        HttpFixture::soapResponse("getNews", "<nErrorCode>0</nErrorCode><sStatus>x</sStatus>"), false, "start/99" },
    { "Truncated", "getStatus",
        HttpFixture::soapResponse("getStatus", "<nErrorCode>0</nErrorCode><sStatus>x</sStatus>").chopped(40), false,
        "start/99" },
    { "Malformed", "getStatus", HttpFixture::httpResponse(200, "<SOAP-ENV:Envelope><<<>>"), false, "start/99" },
    { "NoAnswerAtAll", "getStatus", QByteArray(), false, "start/99" },
};

INSTANTIATE_TEST_SUITE_P(Answers, AnswerDecoding, ::testing::ValuesIn(kAnswers),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.label); });

// The 200 openings are matched by 200 closings, so depth is the one thing wrong with the answer.
// sendSms skips unknown elements, yet skipping must not go down without limit. Valid parts follow
// the nest, and the record must stay empty all the same.
TEST(GatewayClientLimits, DeeplyNestedUnknownElementsFail)
{
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<x>";
    for (int i = 0; i < 200; ++i)
        deep += "</x>";
    HttpFixture fixture;
    fixture.addResponse(
        HttpFixture::soapResponse("sendSms", deep + "<sListReciepts>a</sListReciepts><nErrorCode>0</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    ReceiptsResponse r;
    EXPECT_NE(client.sendSms(QStringLiteral("S"), QStringLiteral("m"), false, QStringLiteral("+1"), r), 0);
    EXPECT_TRUE(r.sListReciepts.isEmpty());
}

TEST(GatewayClientLimits, NestingUnderTheCapIsAccepted)
{
    // Real nesting is shallow: x plus 20 levels of z. The rest is bait for a depth count that
    // looks at '<' alone: three tags inside a comment, one in an attribute value and 45 in CDATA.
    // The "/>" inside the quoted attribute must not be taken for the end of x, and y closes
    // itself.
    QByteArray nested = "<!-- <a><b><c> --><x a='<' b=\"/>\"><y/>";
    for (int i = 0; i < 20; ++i)
        nested += "<z>";
    for (int i = 0; i < 20; ++i)
        nested += "</z>";
    nested += "</x><sListReciepts><![CDATA[<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<]]></sListReciepts>";
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("sendSms", nested + "<nErrorCode>0</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    ReceiptsResponse r;
    EXPECT_EQ(client.sendSms(QStringLiteral("S"), QStringLiteral("m"), false, QStringLiteral("+1"), r), 0);
    // The CDATA content has to arrive as 45 literal characters, so the depth check must neither
    // reject nor alter it.
    EXPECT_EQ(r.sListReciepts, QString(45, QLatin1Char('<')));
}

TEST(GatewayClientLimits, OversizedAnswerFails)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("getAccountHistory",
        "<sXmlAccountHistory>" + QByteArray(64 * 1024, 'h') + "</sXmlAccountHistory><nErrorCode>0</nErrorCode>"));
    GatewaySession session = sessionFor(fixture);
    // The text alone is 65536 bytes, four times the 16384 allowed. The answer is otherwise well
    // formed, so the size limit is what makes the call fail, and no shortened history may be left
    // in the record.
    session.limits.maxResponseBytes = 16 * 1024;
    GatewayClient client(session);
    AccountHistoryResponse r;
    EXPECT_NE(client.getAccountHistory(QStringLiteral("S"), r), 0);
    EXPECT_TRUE(r.sXmlAccountHistory.isEmpty());
}

TEST(GatewayClientLimits, HungGatewayTimesOut)
{
    HttpFixture fixture;
    fixture.addHang();
    GatewaySession session = sessionFor(fixture);
    // Shorter than the usual five seconds, because this test always waits for the full timeout.
    // The starting value 5 shows that the record is untouched afterwards.
    session.limits.receiveTimeoutSeconds = 1;
    GatewayClient client(session);
    VersionResponse r { 5 };
    EXPECT_NE(client.getVersion(r), 0);
    EXPECT_EQ(r.nVersion, 5);
}

TEST(GatewayClientConnection, RefusedConnectionFails)
{
    GatewaySession session;
    {
        // The inner scope destroys the fixture before the call is made. Its endpoint text lives on
        // in the session and names a port that was in use a moment ago.
        HttpFixture closed;
        session.endpoint = closed.endpoint();
    } // nothing listens there any more
    GatewayClient client(session);
    VersionResponse r;
    EXPECT_NE(client.getVersion(r), 0);
}

// A session without an endpoint yields a client that reports itself invalid. Calls on it are still
// allowed: they return kNoContext and leave the record as it was.
TEST(GatewayClientConnection, WithoutEndpointNoCallIsMade)
{
    GatewayClient client(GatewaySession {});
    EXPECT_FALSE(client.isValid());
    VersionResponse r { 5 };
    EXPECT_EQ(client.getVersion(r), GatewayClient::kNoContext);
    EXPECT_EQ(r.nVersion, 5);
}

TEST(GatewayClientConnection, OneClientServesARowOfCalls)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("scheduleMessageDisable", "<nErrorCode>0</nErrorCode>"));
    // Answers are served in the order they were queued, so this order must match that of the calls
    // below; a response element for a different operation makes a call fail.
    fixture.addResponse(HttpFixture::soapResponse("setSmsSenderId", "<nErrorCode>3</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    ErrorCodeResponse first;
    ErrorCodeResponse second;
    EXPECT_EQ(client.scheduleMessageDisable(QStringLiteral("S"), first), 0);
    // The status is 0 although the gateway answered with error code 3. The status tells whether
    // the exchange worked, the record's nErrorCode what the gateway thought of the request, and
    // callers have to check both.
    EXPECT_EQ(client.setSmsSenderId(QStringLiteral("S"), QStringLiteral("+44"), second), 0);
    EXPECT_EQ(second.nErrorCode, 3);
    EXPECT_EQ(fixture.requestCount(), 2);
}

// A pair of proxy credentials and the header it must produce.
struct ProxyCase
{
    const char* label;
    const char* user;
    const char* password;
    QByteArray authorization; // expected header value, empty: none
};

// Gives the proxy rows a suite of their own; the fixture in its test plays the proxy and not the
// gateway.
class ProxyUse : public ::testing::TestWithParam<ProxyCase>
{
};

TEST_P(ProxyUse, CallsGoThroughTheProxyWithBasicOnlyWhenBothAreSet)
{
    const ProxyCase& c = GetParam();
    HttpFixture proxy;
    proxy.addResponse(HttpFixture::soapResponse("getVersion", "<nVersion>103</nVersion>"));
    GatewaySession session;
    // Names under .invalid are reserved and never resolve, so an answer can only have come by way
    // of the proxy address set below.
    session.endpoint = QStringLiteral("http://gateway.invalid:9/ccx/onlineCommunication");
    session.proxyHost = QStringLiteral("127.0.0.1");
    session.proxyPort = proxy.port();
    session.proxyUserName = QString::fromLatin1(c.user);
    session.proxyPassword = QString::fromLatin1(c.password);
    GatewayClient client(session);
    VersionResponse r;
    ASSERT_EQ(client.getVersion(r), 0);
    EXPECT_EQ(r.nVersion, 103);

    const CapturedRequest request = CapturedRequest::parse(proxy.requests().value(0));
    // A proxy needs the full URL in the request line to know the target. Compare the path-only
    // form that OperationWire expects for a direct connection.
    EXPECT_EQ(request.requestLine, "POST http://gateway.invalid:9/ccx/onlineCommunication HTTP/1.1");
    // Counting separates a header that is absent from one sent with an empty value, which the
    // comparison of values alone could not do.
    EXPECT_EQ(request.headerCount("Proxy-Authorization"), c.authorization.isEmpty() ? 0 : 1);
    EXPECT_EQ(request.header("Proxy-Authorization"), c.authorization);
}

// With one half of the pair empty, no header is sent. In BothSet the password contains a colon: in
// Basic credentials the user name ends at the first colon, so the later one belongs to the
// password and must pass through unchanged.
const ProxyCase kProxies[] = {
    { "EmptyPassword", "alice", "", {} },
    { "EmptyUser", "", "secret", {} },
    { "BothSet", "alice", "s3cr:t", "Basic " + QByteArray("alice:s3cr:t").toBase64() },
};

// The labels become test name suffixes, so they follow the same rule of unique letters, digits and
// underscores as the other tables.
INSTANTIATE_TEST_SUITE_P(Proxy, ProxyUse, ::testing::ValuesIn(kProxies),
    [](const ::testing::TestParamInfo<ProxyCase>& info) { return std::string(info.param.label); });

} // namespace

namespace {

// Null and default-constructed strings must still produce their elements. If they were left out,
// the ten expected texts would shrink to six and later values would move up.
TEST(GatewayClientWire, EmptyTextsGoOutAsEmptyElements)
{
    HttpFixture fixture;
    fixture.addResponse(HttpFixture::soapResponse("editEmailMessaging", "<nErrorCode>2</nErrorCode>"));
    GatewayClient client(sessionFor(fixture));
    ErrorCodeResponse r;
    // The streamed request is evaluated only when the assertion fails, and value(0) then yields
    // empty text if nothing was received.
    ASSERT_EQ(
        client.editEmailMessaging(QStringLiteral("S"), true, QString(), false, {}, {}, {}, false, true, false, r), 0)
        << fixture.requests().value(0).constData();
    EXPECT_EQ(r.nErrorCode, 2);
    const CapturedRequest request = CapturedRequest::parse(fixture.requests().value(0));
    // Inline, not shared through multi-references.
    EXPECT_FALSE(request.body.contains("href=")) << request.body.constData();
    EXPECT_FALSE(request.partHasType.contains(true));
    // The final "false", "true", "false" are bEmailSmsSplit, bEmailEndStop and bEmailDoubleLine in
    // argument order, so moving the middle flag would show here.
    EXPECT_EQ(request.partTexts, QStringList({ "S", "true", "", "false", "", "", "", "false", "true", "false" }));
}

} // namespace
