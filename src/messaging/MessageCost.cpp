#include "messaging/MessageCost.h"

#include "messaging/MessagingText.h"
#include "messaging/SmsCharacters.h"
#include "messaging/TextSplit.h"

#include <QStringList>
#include <algorithm>

namespace qm {

namespace {

// At most this many characters are named in the cost line; the rest are counted.
constexpr int kNamedAtMost = 8;

QString namedCharacters(const QList<char32_t>& characters)
{
    QStringList names;
    for (qsizetype i = 0; i < characters.size() && i < kNamedAtMost; ++i)
        names << shownCharacter(characters.at(i));
    if (characters.size() > kNamedAtMost)
        names << MessagingText::kAndMore.arg(characters.size() - kNamedAtMost);
    return names.join(QLatin1Char(' '));
}

} // namespace

QString MessageCost::text() const
{
    const QString perRecipient = partsPerRecipient == 1 ? unit : units;
    const QString inAll = total() == 1 ? unit : units;
    if (recipients <= 0)
        return MessagingText::kCostPerRecipient.arg(partsPerRecipient).arg(perRecipient);
    if (recipients == 1)
        return MessagingText::kCostOneRecipient.arg(partsPerRecipient).arg(perRecipient).arg(total()).arg(inAll);
    return MessagingText::kCostRecipients.arg(partsPerRecipient)
        .arg(perRecipient)
        .arg(recipients)
        .arg(total())
        .arg(inAll);
}

int countNumbers(const QString& numbers)
{
    QStringList pieces;
    SplitByDelimiter(QStringLiteral(","), numbers, pieces);
    return int(std::count_if(pieces.cbegin(), pieces.cend(), [](const QString& p) { return !p.trimmed().isEmpty(); }));
}

QString smsCostLine(const QString& box, SmsEncoding encoding, int totalSms, int recipients)
{
    if (box.isEmpty())
        return QString();
    QString line = MessageCost { totalSms, recipients }.text();
    if (encoding == SmsEncoding::Standard) {
        const QList<char32_t> foreign = charactersNeedingUnicode(box);
        if (!foreign.isEmpty())
            line += QStringLiteral(". ") + MessagingText::kNeedsUnicode.arg(namedCharacters(foreign));
    }
    return line;
}

std::optional<QString> largeSendQuestion(const MessageCost& cost, int limit)
{
    if (cost.total() <= limit)
        return std::nullopt;
    return MessagingText::kLargeSend.arg(cost.text()).arg(limit);
}

} // namespace qm
