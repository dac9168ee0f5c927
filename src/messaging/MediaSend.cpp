#include "messaging/MediaSend.h"

#include "base/CodePage.h"
#include "base/UiText.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewaySession.h"
#include "gateway/GatewayText.h"
#include "messaging/MessagingText.h"

#include <QFile>
#include <new>

namespace qm {

namespace {

// The system's error text goes into the message at most this long.
constexpr int kMaxErrorText = 1024;

const MediaTab kMms { MediaKind::Mms, QStringLiteral("MMS"), RecipientList::Tab::Mms, true, true, true, 10240, 10240,
    qm::UiText { "MediaSend", QT_TRANSLATE_NOOP("MediaSend", "description") }, MessagingText::kNoMmsFile,
    MessagingText::kMmsTooLarge, MessagingText::kMmsNoMemory, MessagingText::kMmsOpenError,
    { GatewayText::kGatewayUnreachable, MessagingText::kMmsSendError, MessagingText::kMmsSomeRefused,
        MessagingText::kMmsDelivered } };

const MediaTab kWap { MediaKind::Wap, QStringLiteral("WAP"), RecipientList::Tab::Wap, true, false, true, 40, 0,
    qm::UiText { "MediaSend", QT_TRANSLATE_NOOP("MediaSend", "sender note") }, MessagingText::kNoWapFile,
    MessagingText::kWapTooLarge, MessagingText::kWapNoMemory, MessagingText::kWapOpenError,
    { GatewayText::kGatewayUnreachable, MessagingText::kWapSendError, MessagingText::kWapSomeRefused,
        MessagingText::kWapDelivered } };

const MediaTab kFax { MediaKind::Fax, QStringLiteral("Fax"), RecipientList::Tab::Fax, false, true, false, 0, 0,
    qm::UiText { "MediaSend", "" }, MessagingText::kNoFaxFile, MessagingText::kFaxTooLarge, MessagingText::kFaxNoMemory,
    MessagingText::kFaxOpenError,
    { MessagingText::kFaxUnreachable, MessagingText::kFaxSendError, MessagingText::kFaxSomeRefused,
        MessagingText::kFaxDelivered } };

void openError(const MediaTab& tab, const QFile& file, qm::Notices& notices)
{
    notices.append(qm::errorNotice(tab.openError.arg(file.errorString().left(kMaxErrorText))));
}

bool refuse(const QString& text, qm::Notices& notices)
{
    notices.append(qm::errorNotice(text));
    return false;
}

// Steps 2 to 5: what the tab checks before it touches the file or the gateway.
bool checkBeforeSend(const MediaTab& tab, const MediaMessage& message, const RecipientList& recipients,
    bool zeroBalance, qm::Notices& notices)
{
    if (message.filePath.isEmpty())
        return refuse(tab.noFile, notices);
    if (!recipients.checkForSend(notices))
        return false;
    if (tab.hasText) {
        const QString text = mediaWireText(message.text);
        if (tab.maxTextBytes > 0 && qm::codepage::encode(text).size() > tab.maxTextBytes)
            return refuse(MessagingText::kDescriptionTooLong, notices);
        if (const char32_t bad = qm::codepage::firstUnencodableCodePoint(text); bad != 0)
            return refuse(
                MessagingText::kTextNotInCodePage.arg(qm::codepage::characterName(bad), tab.textName), notices);
    }
    if (!qm::codepage::canEncode(message.filePath))
        return refuse(MessagingText::kFileNameNotInCodePage.arg(message.filePath), notices);
    return checkBalance(zeroBalance, notices);
}

} // namespace

const MediaTab& mediaTab(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Mms:
        return kMms;
    case MediaKind::Wap:
        return kWap;
    // Leaves the switch so that the function ends in a return for every path. The references
    // returned are to constants that last as long as the program.
    case MediaKind::Fax:
        break;
    }
    return kFax;
}

qint64 mediaLimit(const MediaTab& tab, const GatewaySession& session)
{
    return tab.mobileLimit ? session.maxFileSizeMobile : session.maxFileSize;
}

QString mediaWireText(const QString& text)
{
    QString wire = text;
    // Reducing "\r\n" to "\n" first keeps existing pairs from doubling: "a\r\nb" would otherwise
    // become "a\r\r\nb". It also makes a second conversion harmless. A lone "\r" stays as it is.
    wire.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    wire.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return wire;
}

std::optional<QByteArray> readMediaFile(const MediaTab& tab, const QString& path, qint64 limit, qm::Notices& notices)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        openError(tab, file, notices);
        return std::nullopt;
    }
    const qint64 length = file.size();
    if (length > limit) {
        refuse(tab.tooLarge, notices);
        return std::nullopt;
    }
    QByteArray data;
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        refuse(tab.noMemory, notices);
        return std::nullopt;
    }
    qint64 done = 0;
    while (done < length) {
        const qint64 got = file.read(data.data() + done, length - done);
        if (got <= 0) {
            // A file that shrank since its length was taken reads short.
            openError(tab, file, notices);
            return std::nullopt;
        }
        done += got;
    }
    file.close();
    return data;
}

SendRequest mediaRequest(
    const MediaTab& tab, const MediaMessage& message, const QByteArray& data, const QString& numbers)
{
    SendRequest request;
    request.type = tab.type;
    request.scheduleText = message.scheduleText;
    request.scheduleGmt = message.scheduleGmt;
    request.senderId = tab.sendsSenderId ? message.senderId : QString();
    request.numbers = numbers;
    request.texts = tab.texts;
    const QString text = mediaWireText(message.text);
    const QString fileName = message.filePath;
    switch (tab.kind) {
    case MediaKind::Mms:
        // Captures by value, since the operation may run after this function's arguments are gone.
        // Qt shares the byte array's buffer between copies, so the file's content is not
        // duplicated.
        request.operation = [=](GatewayClient& client, const QString& sessionId, ReceiptsResponse& response) {
            return client.sendMms(sessionId, text, fileName, data, numbers, response);
        };
        break;
    case MediaKind::Wap:
        request.operation = [=](GatewayClient& client, const QString& sessionId, ReceiptsResponse& response) {
            return client.sendWap(sessionId, text, fileName, data, numbers, response);
        };
        break;
    case MediaKind::Fax:
        request.operation = [=](GatewayClient& client, const QString& sessionId, ReceiptsResponse& response) {
            return client.sendFax(sessionId, fileName, data, numbers, response);
        };
        break;
    }
    return request;
}

SendResult sendMedia(const MediaTab& tab, const MediaMessage& message, const RecipientList& recipients,
    bool zeroBalance, const GatewaySession& session, StatusStore& status, const SendHooks& hooks)
{
    SendResult refused;
    refused.outcome = SendResult::Outcome::NotSent;
    qm::Notices notices;
    std::optional<QByteArray> data;
    if (checkBeforeSend(tab, message, recipients, zeroBalance, notices))
        data = readMediaFile(tab, message.filePath, mediaLimit(tab, session), notices);
    if (!data) {
        refused.notice = notices.value(0);
        return refused;
    }
    return sendMessage(mediaRequest(tab, message, *data, recipients.numbers()), session, status, hooks);
}

} // namespace qm
