#include "messaging/RecipientList.h"

#include "addressbook/AddressBook.h"
#include "messaging/MessagingText.h"
#include "messaging/TextSplit.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

const QString kComma = QStringLiteral(",");

// The ","-separated parts of a text, each of which can go once: a removal
// takes the first remaining part equal to the piece, as re-splitting the
// joined text and taking its first equal part would, but without touching
// the other parts.
class JoinedParts
{
public:
    explicit JoinedParts(const QString& joined)
    {
        SplitByDelimiter(kComma, joined, m_parts);
        m_removed.resize(m_parts.size(), false);
        m_where.reserve(m_parts.size());
        for (qsizetype i = 0; i < m_parts.size(); ++i)
            m_where[m_parts[i]].at.append(i);
    }

    // Whether the text held the piece as a part before any removal.
    bool held(const QString& piece) const { return m_where.contains(piece); }

    void removeFirst(const QString& piece)
    {
        const auto found = m_where.find(piece);
        if (found == m_where.end() || found->next == found->at.size())
            return;
        m_removed[size_t(found->at[found->next++])] = true;
    }

    QString joined() const
    {
        QString result;
        bool first = true;
        for (qsizetype i = 0; i < m_parts.size(); ++i) {
            if (m_removed[size_t(i)])
                continue;
            if (!first)
                result += kComma;
            result += m_parts[i];
            first = false;
        }
        return result;
    }

private:
    struct Positions
    {
        QList<qsizetype> at; // ascending
        qsizetype next = 0; // at[next] is the first not yet removed
    };
    QStringList m_parts;
    std::vector<bool> m_removed;
    QHash<QString, Positions> m_where;
};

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

    // Which pieces go depends only on the text as it was and on the address
    // book, so one question covers them all and the texts are rebuilt once.
    struct Removal
    {
        QString piece;
        QString name;
        QString number;
    };
    JoinedParts entries(m_text);
    QList<Removal> removals;
    for (const QString& piece : TokenizeTrimmed(m_text.mid(start, end - start), kComma)) {
        Removal removal { piece, QString(), QString() };
        parseEntry(piece, removal.name, removal.number);
        if (contacts.contains(removal.name) && !removal.number.isEmpty() && entries.held(piece))
            removals.append(std::move(removal));
    }
    if (removals.isEmpty()) {
        notices.append(qm::errorNotice(MessagingText::kCannotDelete));
        return RemoveResult::NoneRemovable;
    }
    if (!confirm || !confirm(MessagingText::kConfirmDelete))
        return RemoveResult::Declined;

    JoinedParts numbers(m_numbers);
    QSet<QString> names;
    names.reserve(removals.size());
    for (const Removal& removal : std::as_const(removals)) {
        names.insert(removal.name);
        entries.removeFirst(removal.piece);
        numbers.removeFirst(removal.number);
    }
    m_selection.removeAll(names);
    m_text = entries.joined();
    m_numbers = numbers.joined();
    return RemoveResult::Removed;
}

void RecipientList::loadTemplate(const QString& contactsText)
{
    m_text = contactsText;
    QStringList numbers;
    for (const QString& piece : TokenizeTrimmed(contactsText, kComma)) {
        QString name;
        QString number;
        parseEntry(piece, name, number);
        // A piece without a bracketed number stays in the text but adds no number, so the two
        // lists can differ in length here.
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
    // Searching from the end lets a name hold brackets itself: "Bob [work] [+442]" gives the name
    // "Bob [work]" and the number +442.
    const qsizetype open = piece.lastIndexOf(QLatin1Char('['));
    const qsizetype close = piece.lastIndexOf(QLatin1Char(']'));
    if (open < 0 || close < 0 || close < open)
        return;
    name = trimWhiteSpace(piece.left(open));
    number = trimWhiteSpace(piece.mid(open + 1, close - open - 1));
}
