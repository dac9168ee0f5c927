#pragma once

#include "base/UiText.h"
#include "messaging/RecipientList.h"
#include "messaging/SendSequence.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct GatewaySession;

namespace qm {

// The send of the MMS, WAP and fax tabs: their own first checks, the file
// read whole, then the shared sendMessage. What differs between the three is
// the MediaTab table, so every step below reads the same for each.

enum class MediaKind { Mms, Wap, Fax };

struct MediaTab
{
    MediaKind kind;
    QString type; // "MMS", "WAP" or "Fax": status records and Get Status
    RecipientList::Tab recipients;
    bool mobileLimit; // maxfilesizemobile rather than maxfilesize
    bool sendsSenderId; // WAP never sends setSmsSenderId
    bool hasText; // a description (MMS) or sender note (WAP) goes with the file
    int boxLimit; // characters the text box takes; 0 without one
    int maxTextBytes; // checked at Send ("Description must be 10Kb or less"); 0: no check
    qm::UiText textName; // "description", "sender note": names the text in a refusal
    qm::UiText noFile;
    qm::UiText tooLarge;
    qm::UiText noMemory;
    qm::UiText openError; // "%1" is the system's error text
    SendTexts texts;
};

const MediaTab& mediaTab(MediaKind kind);

// The tab's file size limit in bytes from the session's locator values; -1
// before a locator was read.
qint64 mediaLimit(const MediaTab& tab, const GatewaySession& session);

// What one send takes from the tab.
struct MediaMessage
{
    QString filePath; // sFileName: the whole path as shown
    QString text; // description or sender note, as typed; ignored by the fax tab
    QString scheduleText;
    QString scheduleGmt;
    QString senderId; // the kept sender ID; the WAP tab drops it
};

// The file read whole and closed, or nullopt with the tab's size, memory or
// open-error message in notices. A file larger than limit is refused; limit
// -1 refuses all.
std::optional<QByteArray> readMediaFile(const MediaTab& tab, const QString& path, qint64 limit, qm::Notices& notices);

// The request for sendMessage with the tab's operation and argument order.
SendRequest mediaRequest(
    const MediaTab& tab, const MediaMessage& message, const QByteArray& data, const QString& numbers);

// The whole send: the checks (file chosen, recipients, description length,
// text and file name in the code page, balance), the file, then
// sendMessage. Outcome::NotSent with the refusal when it stopped before any
// gateway call.
SendResult sendMedia(const MediaTab& tab, const MediaMessage& message, const RecipientList& recipients,
    bool zeroBalance, const GatewaySession& session, StatusStore& status, const SendHooks& hooks = {});

// The text as the gateway receives it: each line break "\r\n".
QString mediaWireText(const QString& text);

} // namespace qm
