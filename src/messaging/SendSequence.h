#pragma once

#include "base/Notice.h"
#include "base/UiText.h"
#include "gateway/GatewayTypes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class GatewayClient;
struct GatewaySession;
class StatusStore;

namespace qm {

// The send sequence that every sending tab (SMS, MMS, WAP, Fax) and the
// command line share. The caller makes its own first checks (its text or
// file, RecipientList::checkForSend, checkBalance), reads any file, and then
// calls sendMessage, which does the rest in this order:
//
//   1. scheduleMessageDisable, result ignored;
//   2. scheduleMessageEnable with the GMT text unless the schedule text is
//      "Send Message Now" (failure or non-zero code: kScheduleRefused);
//   3. setSmsSenderId when senderId is not empty (failure: 104, non-zero
//      code: kSenderIdRefused); the WAP tab passes an empty senderId;
//   4. hooks.showProgress, the tab's operation, hooks.hideProgress;
//   5. failure: texts.unreachable; code 7: kSessionExpired; other code:
//      texts.sendError with the code;
//   6. one StatusRecord per receipt entry (when the counts match the number
//      list), then the refused-numbers warning when an entry holds "FAIL",
//      otherwise texts.delivered.
//
// Every outcome comes with the one notice the user is to see; the caller
// shows it (and after SessionExpired lets the user log in again: the
// message is not sent again, the user sends once more after logging in).
// One GatewayClient serves the whole sequence and is gone when sendMessage
// returns. On Outcome::Sent the caller clears itself and shows the Status
// tab of its type; every other outcome leaves the caller's fields as they
// were.

// The texts that differ between the tabs.
struct SendTexts
{
    qm::UiText unreachable; // the operation's call failed
    qm::UiText sendError; // "%1" is the error code
    qm::UiText someRefused; // heads the refused-numbers warning
    qm::UiText delivered; // every number accepted

    static SendTexts sms();
};

// The tab's gateway operation: sendSms, sendMms, sendWap or sendFax with the
// session ID and the tab's own arguments; returns the call status.
using SendOperation = std::function<int(GatewayClient& client, const QString& sessionId, ReceiptsResponse& response)>;

struct SendRequest
{
    QString type; // "SMS", "MMS", "WAP" or "Fax": the status records' Type
    QString scheduleText; // "Send Message Now" or the local schedule text
    QString scheduleGmt; // sDateTimeGmt, used only for a scheduled message
    QString senderId; // empty: no setSmsSenderId
    QString numbers; // the number list, "," between numbers
    SendOperation operation;
    SendTexts texts;
};

// The SMS tab's request: sendSms with the composed text and bFlash.
SendRequest smsRequest(const QString& composedText, bool flash, const QString& numbers, const QString& scheduleText,
    const QString& scheduleGmt, const QString& senderId);

struct SendHooks
{
    std::function<void()> showProgress; // around the operation; may be empty
    std::function<void()> hideProgress;
    // The Date of the status records; empty means the current local time.
    std::function<QDateTime()> now;
    // Asked before the first gateway call; false sends nothing
    // (Outcome::NotSent without a notice). Empty: no question.
    std::function<bool()> confirm;
};

struct SendResult
{
    enum class Outcome {
        NotSent, // a check refused before any gateway call
        ScheduleRefused,
        SenderIdUnreachable,
        SenderIdRefused,
        Unreachable, // the operation's call failed
        SessionExpired,
        GatewayError, // any other non-zero error code
        SomeRefused, // answered, with "FAIL" entries; records made
        Sent, // answered, every number accepted; records made
    };
    Outcome outcome = Outcome::Unreachable;
    int errorCode = 0;
    QString receipts; // sListReciepts as answered
    int recordsAdded = 0;
    QStringList refusedNumbers;
    // What the user is told: the error, the warning or the success.
    qm::Notice notice;
    // What the save of the history right after the records were made had to
    // tell (older records dropped, a damaged file kept aside, a failed
    // write), to show after notice. A failed save leaves the records pending
    // in the store for the next save.
    qm::Notices historyNotices;

    bool answered() const { return outcome == Outcome::SomeRefused || outcome == Outcome::Sent; }
};

SendResult sendMessage(
    const SendRequest& request, const GatewaySession& session, StatusStore& status, const SendHooks& hooks = {});

// The account-balance check before a send: false when the balance is zero,
// with the zero-balance note in notices.
bool checkBalance(bool zeroBalance, qm::Notices& notices);
QString zeroBalanceText();

// One StatusRecord per receipt entry, Phone before the first ":" and Receipt
// after it, "Delivered to Gateway" ("Refused by Gateway" for an entry that
// holds "FAIL"), of type; nothing at all when the entry count differs from
// the number count. An entry without a receipt (no ":")
// gets no record: it could never be asked about. Returns the records added.
int addStatusRecords(
    const QString& receipts, const QString& numbers, const QString& type, StatusStore& status, const QDateTime& now);

// The numbers of the entries that hold "FAIL", in order.
QStringList refusedNumbers(const QString& receipts);
// The warning: heading, a line feed, and each refused number with a line feed.
QString refusedNumbersText(const QString& heading, const QString& receipts);

} // namespace qm
