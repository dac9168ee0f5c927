#include "messaging/SendSequence.h"

#include "base/OffThread.h"
#include "controls/Site.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"
#include "gateway/GatewayText.h"
#include "gateway/Login.h"
#include "messaging/MessagingText.h"
#include "messaging/TextSplit.h"
#include "status/StatusStore.h"
#include "status/StatusText.h"

namespace qm {

namespace {

const QString kComma = QStringLiteral(",");
const QString kColon = QStringLiteral(":");
const QString kFail = QStringLiteral("FAIL");

// Steps 1 to 3: the session's schedule and sender ID at the gateway.
bool applySettings(GatewayClient& client, const SendRequest& request, const QString& sessionId, SendResult& result)
{
    ErrorCodeResponse disable;
    waitOffThread([&] { return client.scheduleMessageDisable(sessionId, disable); });

    if (request.scheduleText != MessagingText::kSendMessageNow) {
        ErrorCodeResponse enable;
        const int status
            = waitOffThread([&] { return client.scheduleMessageEnable(request.scheduleGmt, sessionId, enable); });
        if (status != 0 || enable.nErrorCode != 0) {
            result.outcome = SendResult::Outcome::ScheduleRefused;
            result.errorCode = status != 0 ? 0 : enable.nErrorCode;
            result.notice = qm::errorNotice(MessagingText::kScheduleRefused.arg(result.errorCode));
            return false;
        }
    }

    if (!request.senderId.isEmpty()) {
        ErrorCodeResponse sender;
        if (waitOffThread([&] { return client.setSmsSenderId(sessionId, request.senderId, sender); }) != 0) {
            result.outcome = SendResult::Outcome::SenderIdUnreachable;
            result.notice = qm::errorNotice(GatewayText::kGatewayUnreachable);
            return false;
        }
        if (sender.nErrorCode != 0) {
            result.outcome = SendResult::Outcome::SenderIdRefused;
            result.errorCode = sender.nErrorCode;
            result.notice = qm::errorNotice(MessagingText::kSenderIdRefused.arg(sender.nErrorCode));
            return false;
        }
    }
    return true;
}

} // namespace

SendTexts SendTexts::sms()
{
    return { GatewayText::kGatewayUnreachable, MessagingText::kSendError, MessagingText::kSomeRefused,
        MessagingText::kSmsDelivered };
}

SendRequest smsRequest(const QString& composedText, bool flash, const QString& numbers, const QString& scheduleText,
    const QString& scheduleGmt, const QString& senderId)
{
    SendRequest request;
    request.type = QStringLiteral("SMS");
    request.scheduleText = scheduleText;
    request.scheduleGmt = scheduleGmt;
    request.senderId = senderId;
    request.numbers = numbers;
    request.texts = SendTexts::sms();
    // The lambda captures copies, so the operation stays usable after the arguments are gone. The
    // same numbers go to the gateway and into request.numbers, because addStatusRecords compares
    // their count with the receipts.
    request.operation
        = [composedText, flash, numbers](GatewayClient& client, const QString& sessionId, ReceiptsResponse& response) {
              return client.sendSms(sessionId, composedText, flash, numbers, response);
          };
    return request;
}

SendResult sendMessage(
    const SendRequest& request, const GatewaySession& session, StatusStore& status, const SendHooks& hooks)
{
    SendResult result;
    if (hooks.confirm && !hooks.confirm()) {
        result.outcome = SendResult::Outcome::NotSent;
        return result;
    }
    // One client for the whole row, made here and used by one worker at a
    // time; what the workers read is this call's own.
    GatewayClient client(session);
    const QString sessionId = session.sessionId;
    if (!applySettings(client, request, sessionId, result))
        return result;

    if (hooks.showProgress)
        hooks.showProgress();
    ReceiptsResponse response;
    const int callStatus
        = request.operation ? waitOffThread([&] { return request.operation(client, sessionId, response); }) : -1;
    if (hooks.hideProgress)
        hooks.hideProgress();

    if (callStatus != 0) {
        result.outcome = SendResult::Outcome::Unreachable;
        result.notice = qm::errorNotice(request.texts.unreachable);
        return result;
    }
    result.errorCode = response.nErrorCode;
    if (response.nErrorCode == qm::kSessionExpiredCode) {
        result.outcome = SendResult::Outcome::SessionExpired;
        result.notice = qm::errorNotice(MessagingText::kSessionExpired);
        return result;
    }
    if (response.nErrorCode != 0) {
        result.outcome = SendResult::Outcome::GatewayError;
        result.notice = qm::errorNotice(request.texts.sendError.arg(response.nErrorCode));
        return result;
    }

    result.receipts = response.sListReciepts;
    const QDateTime now = hooks.now ? hooks.now() : QDateTime::currentDateTime();
    result.recordsAdded = addStatusRecords(result.receipts, request.numbers, request.type, status, now);
    // Saved at once: the user has been told the gateway has the message.
    if (result.recordsAdded > 0)
        result.historyNotices = status.saveStatus().notices;
    if (result.receipts.contains(kFail)) {
        result.outcome = SendResult::Outcome::SomeRefused;
        result.refusedNumbers = refusedNumbers(result.receipts);
        result.notice = qm::informationNotice(refusedNumbersText(request.texts.someRefused, result.receipts));
        return result;
    }
    result.outcome = SendResult::Outcome::Sent;
    result.notice = qm::informationNotice(request.texts.delivered);
    return result;
}

QString zeroBalanceText()
{
    return MessagingText::kZeroBalanceStart + qm::siteUrl(QStringLiteral("http")).toString()
        + MessagingText::kZeroBalanceEnd;
}

bool checkBalance(bool zeroBalance, qm::Notices& notices)
{
    if (!zeroBalance)
        return true;
    notices.append(qm::informationNotice(zeroBalanceText()));
    return false;
}

int addStatusRecords(
    const QString& receipts, const QString& numbers, const QString& type, StatusStore& status, const QDateTime& now)
{
    QStringList entries;
    QStringList numberList;
    SplitByDelimiter(kComma, receipts, entries);
    SplitByDelimiter(kComma, numbers, numberList);
    if (entries.size() != numberList.size())
        return 0;

    const QString date = StatusDate::format(now);
    int added = 0;
    for (const QString& entry : std::as_const(entries)) {
        QStringList parts;
        SplitByDelimiter(kColon, entry, parts);
        if (parts.size() < 2 || parts.at(1).isEmpty())
            continue;
        // A refused number never reads as delivered; its receipt stays as the gateway gave it.
        const QString& state = entry.contains(kFail) ? StatusText::kRefusedByGateway : StatusText::kDeliveredToGateway;
        status.addStatus(std::make_unique<StatusRecord>(parts.at(0), parts.at(1), state, type, date));
        ++added;
    }
    return added;
}

QStringList refusedNumbers(const QString& receipts)
{
    QStringList entries;
    SplitByDelimiter(kComma, receipts, entries);
    QStringList numbers;
    for (const QString& entry : std::as_const(entries)) {
        if (!entry.contains(kFail))
            continue;
        QStringList parts;
        SplitByDelimiter(kColon, entry, parts);
        // For "+442:FAIL" this takes +442. value(0) gives an empty string if there are no parts,
        // where at(0) would be out of range.
        numbers << parts.value(0);
    }
    return numbers;
}

QString refusedNumbersText(const QString& heading, const QString& receipts)
{
    QString text = heading + QLatin1Char('\n');
    for (const QString& number : refusedNumbers(receipts))
        text += number + QLatin1Char('\n');
    return text;
}

} // namespace qm
