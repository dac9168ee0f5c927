#include "messaging/MediaSend.h"

#include "app/CBrevantApp.h"
#include "base/CodePage.h"
#include "base/MessageBox.h"
#include "gateway/GatewayClient.h"
#include "gateway/GatewayText.h"
#include "messaging/MessagingText.h"

#include <QFile>
#include <new>

namespace {

// The system's error text goes into the message at most this long.
constexpr int kMaxErrorText = 1024;

void stop(const QString& text)
{
    qm::messageBox(text, qm::MB_ICONSTOP);
}

const MediaTab kMms { MediaKind::Mms, QStringLiteral("MMS"), RecipientList::Tab::Mms, true, true, true, 10240, 10240,
    QStringLiteral("description"), MessagingText::kNoMmsFile, MessagingText::kMmsTooLarge, MessagingText::kMmsNoMemory,
    MessagingText::kMmsOpenError,
    { GatewayText::kGatewayUnreachable, MessagingText::kMmsSendError, MessagingText::kMmsSomeRefused,
        MessagingText::kMmsDelivered } };

const MediaTab kWap { MediaKind::Wap, QStringLiteral("WAP"), RecipientList::Tab::Wap, true, false, true, 40, 0,
    QStringLiteral("sender note"), MessagingText::kNoWapFile, MessagingText::kWapTooLarge, MessagingText::kWapNoMemory,
    MessagingText::kWapOpenError,
    { GatewayText::kGatewayUnreachable, MessagingText::kWapSendError, MessagingText::kWapSomeRefused,
        MessagingText::kWapDelivered } };

const MediaTab kFax { MediaKind::Fax, QStringLiteral("Fax"), RecipientList::Tab::Fax, false, true, false, 0, 0,
    QString(), MessagingText::kNoFaxFile, MessagingText::kFaxTooLarge, MessagingText::kFaxNoMemory,
    MessagingText::kFaxOpenError,
    { MessagingText::kFaxUnreachable, MessagingText::kFaxSendError, MessagingText::kFaxSomeRefused,
        MessagingText::kFaxDelivered } };

bool openError(const MediaTab& tab, const QFile& file)
{
    stop(tab.openError.arg(file.errorString().left(kMaxErrorText)));
    return false;
}

// Steps 2 to 5: what the tab checks before it touches the file or the gateway.
bool checkBeforeSend(
    const MediaTab& tab, const MediaMessage& message, const RecipientList& recipients, bool zeroBalance)
{
    if (message.filePath.isEmpty()) {
        stop(tab.noFile);
        return false;
    }
    if (!recipients.checkForSend())
        return false;
    if (tab.hasText) {
        const QString text = mediaWireText(message.text);
        if (tab.maxTextBytes > 0 && qm::codepage::encode(text).size() > tab.maxTextBytes) {
            stop(MessagingText::kDescriptionTooLong);
            return false;
        }
        const QChar bad = qm::codepage::firstUnencodable(text);
        if (!bad.isNull()) {
            stop(MessagingText::kTextNotInCodePage.arg(bad).arg(tab.textName));
            return false;
        }
    }
    if (!qm::codepage::canEncode(message.filePath)) {
        stop(MessagingText::kFileNameNotInCodePage.arg(message.filePath));
        return false;
    }
    return checkBalance(zeroBalance);
}

} // namespace

const MediaTab& mediaTab(MediaKind kind)
{
    switch (kind) {
    case MediaKind::Mms:
        return kMms;
    case MediaKind::Wap:
        return kWap;
    case MediaKind::Fax:
        break;
    }
    return kFax;
}

qint64 mediaLimit(const MediaTab& tab)
{
    return tab.mobileLimit ? getMaxFileSizeMobile() : getMaxFileSize();
}

QString mediaWireText(const QString& text)
{
    QString wire = text;
    wire.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    wire.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return wire;
}

std::optional<QByteArray> readMediaFile(const MediaTab& tab, const QString& path, qint64 limit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        openError(tab, file);
        return std::nullopt;
    }
    const qint64 length = file.size();
    if (length > limit) {
        stop(tab.tooLarge);
        return std::nullopt;
    }
    QByteArray data;
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        stop(tab.noMemory);
        return std::nullopt;
    }
    qint64 done = 0;
    while (done < length) {
        const qint64 got = file.read(data.data() + done, length - done);
        if (got <= 0) {
            // A file that shrank since its length was taken reads short.
            openError(tab, file);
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

std::optional<SendResult> sendMedia(const MediaTab& tab, const MediaMessage& message, const RecipientList& recipients,
    bool zeroBalance, const GatewaySession& session, StatusStore& status, const SendHooks& hooks)
{
    if (!checkBeforeSend(tab, message, recipients, zeroBalance))
        return std::nullopt;
    const std::optional<QByteArray> data = readMediaFile(tab, message.filePath, mediaLimit(tab));
    if (!data)
        return std::nullopt;
    return sendMessage(mediaRequest(tab, message, *data, recipients.numbers()), session, status, hooks);
}
