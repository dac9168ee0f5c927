#pragma once

#include "messaging/SmsText.h"

#include <QString>
#include <optional>

namespace qm {

// What a send costs, before it is made: its parts times its recipients.
struct MessageCost
{
    int partsPerRecipient = 1;
    int recipients = 0;
    // What one is called, and more than one: "SMS" on the SMS tab,
    // "message" and "messages" on the others.
    QString unit = QStringLiteral("SMS");
    QString units = QStringLiteral("SMS");

    qint64 total() const { return qint64(partsPerRecipient) * recipients; }
    // "2 SMS per recipient × 120 recipients = 240 SMS"; without recipients
    // only "2 SMS per recipient".
    QString text() const;
};

// The numbers in a number list ("," between them).
int countNumbers(const QString& numbers);

// The line under the SMS tab's counters: the cost, and in the standard set
// the characters that need Unicode. Empty while the box is.
QString smsCostLine(const QString& box, SmsEncoding encoding, int totalSms, int recipients);

// The number of messages a send may take before the program asks, when the
// profile holds none or nonsense.
inline constexpr int kDefaultLargeSendLimit = 100;

// The question before a send of more than limit messages; nullopt when the
// send stays within it.
std::optional<QString> largeSendQuestion(const MessageCost& cost, int limit);

} // namespace qm
