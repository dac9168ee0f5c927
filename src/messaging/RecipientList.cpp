#include "messaging/RecipientList.h"

#include "addressbook/AddressBook.h"
#include "messaging/MessagingText.h"
#include "messaging/TextSplit.h"

namespace {

const QString kComma = QStringLiteral(",");

// Removes the first element equal to piece from a ","-joined text together
// with one comma next to it: the one after it, or the one before the last.
bool removeFirst(QString& joined, const QString& piece)
{
    QStringList parts;
    SplitByDelimiter(kComma, joined, parts);
    const qsizetype index = parts.indexOf(piece);
    if (index < 0)
        return false;
    parts.removeAt(index);
    joined = parts.join(kComma);
    return true;
}

} // namespace

RecipientList::RecipientList(Tab tab) : m_tab(tab) { }

QString RecipientList::contactKind() const
{
    switch (m_tab) {
    case Tab::Sms:
        return QStringLiteral("SMS");
    case Tab::Wap:
    case Tab::Mms:
        return QStringLiteral("Media");
    case Tab::Fax:
        return QStringLiteral("Fax");
    }
    return QStringLiteral("SMS");
}

QString RecipientList::entry(const QString& name, const QString& number) const
{
    // The MMS and Fax tabs put two blanks before the bracket.
    const bool wide = m_tab == Tab::Mms || m_tab == Tab::Fax;
    return name + (wide ? QStringLiteral("  [") : QStringLiteral(" [")) + number + QStringLiteral("]");
}

QString RecipientList::rebuild(const AllContacts& contacts)
{
    QStringList entries;
    QStringList numbers;
    QString bad;
    bool anyBad = false;
    for (const qm::ContactSelection::Entry& picked : m_selection.resolve(contacts)) {
        const QString number = m_tab == Tab::Fax ? picked.contact->Fax : picked.contact->Phone;
        if (number.startsWith(QLatin1Char('+'))) {
            entries << entry(picked.name, number);
            numbers << number;
            continue;
        }
        anyBad = true;
        if (!bad.isEmpty())
            bad += QStringLiteral(", ");
        bad += picked.contact->Name;
    }
    m_text = entries.join(kComma);
    m_numbers = numbers.join(kComma);
    return anyBad ? MessagingText::kBadNumbers + bad : QString();
}

RecipientList::RemoveResult RecipientList::removeSelected(
    int start, int end, const AllContacts& contacts, const qm::Confirm& confirm, qm::Notices& notices)
{
    if (start < 0 || end <= start)
        return RemoveResult::NothingSelected;

    QStringList wholeEntries;
    SplitByDelimiter(kComma, m_text, wholeEntries);

    bool confirmed = false;
    const QStringList pieces = TokenizeTrimmed(m_text.mid(start, end - start), kComma);
    for (const QString& piece : pieces) {
        QString name;
        QString number;
        parseEntry(piece, name, number);
        if (!contacts.contains(name) || number.isEmpty() || !wholeEntries.contains(piece))
            continue;
        if (!confirmed) {
            if (!confirm || !confirm(MessagingText::kConfirmDelete))
                return RemoveResult::Declined;
            confirmed = true;
        }
        m_selection.remove(name);
        removeFirst(m_text, piece);
        removeFirst(m_numbers, number);
    }
    if (confirmed)
        return RemoveResult::Removed;
    notices.append(qm::errorNotice(MessagingText::kCannotDelete));
    return RemoveResult::NoneRemovable;
}

void RecipientList::loadTemplate(const QString& contactsText)
{
    m_text = contactsText;
    QStringList numbers;
    for (const QString& piece : TokenizeTrimmed(contactsText, kComma)) {
        QString name;
        QString number;
        parseEntry(piece, name, number);
        if (!number.isEmpty())
            numbers << number;
    }
    m_numbers = numbers.join(kComma);
}

void RecipientList::clear()
{
    m_text.clear();
    m_numbers.clear();
}

bool RecipientList::checkForSend(qm::Notices& notices) const
{
    if (!isEmpty())
        return true;
    notices.append(qm::errorNotice(MessagingText::kContactsBlank));
    return false;
}

void RecipientList::parseEntry(const QString& piece, QString& name, QString& number)
{
    name.clear();
    number.clear();
    const qsizetype open = piece.lastIndexOf(QLatin1Char('['));
    const qsizetype close = piece.lastIndexOf(QLatin1Char(']'));
    if (open < 0 || close < 0 || close < open)
        return;
    name = trimWhiteSpace(piece.left(open));
    number = trimWhiteSpace(piece.mid(open + 1, close - open - 1));
}
