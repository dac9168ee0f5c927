/*
 * Filters the contacts for a pick list, by message type and ticked groups, or by chosen Extra
 * values. fillPickList sets the list up and applyGroupTick rebuilds it after a group's tick
 * changes; both set the contacts first and the ticks second. extraValues gives the choices for one
 * Extra field and matchExtras applies the choices made. The record pointers handed out belong to
 * the collection and are valid only as long as its records.
 */
#include "addressbook/ContactPicking.h"

#include "addressbook/AddressBook.h"
#include "addressbook/ContactListModel.h"
#include "addressbook/NameOrder.h"

#include <algorithm>

QList<ContactRecord*> eligibleContacts(const AllContacts& contacts, const QString& type)
{
    // The pointers first, so that the scattered records can be fetched a
    // few ahead of the one being looked at.
    const QList<ContactRecord*> all = contacts.items().values();
    // The bound keeps the look-ahead inside the list: with 10 contacts only i = 0 and i = 1 fetch
    // ahead, and the last eight rounds go without.
    constexpr qsizetype kFetchAhead = 8;
    QList<ContactRecord*> result;
    result.reserve(all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i + kFetchAhead < all.size())
            __builtin_prefetch(all[i + kFetchAhead]);
        if (all[i]->supportsType(type))
            result.append(all[i]);
    }
    return result;
}

void fillPickList(
    qm::ContactListModel& list, const AllContacts& contacts, const QString& type, const QSet<QString>& ticked)
{
    list.setContacts(eligibleContacts(contacts, type), true);
    list.setTicked(ticked, true);
}

void applyGroupTick(qm::ContactListModel& list, const QList<const ContactGroup*>& tickedGroups,
    const AllContacts& contacts, const QString& type, const ContactGroup* changed, bool nowTicked)
{
    if (tickedGroups.isEmpty()) {
        list.setContacts(eligibleContacts(contacts, type), true);
        return;
    }
    // The ticks are saved by name before setContacts replaces the content, and put back
    // afterwards.
    QSet<QString> remembered;
    for (const ContactRecord* contact : list.tickedContacts())
        remembered.insert(contact->Name);
    QList<ContactRecord*> members;
    // Shared by all ticked groups, so that a contact who is in two of them is listed once.
    QSet<QString> listed;
    for (const ContactGroup* group : tickedGroups) {
        for (ContactRecord* member : group->members) {
            if (member->supportsType(type) && !listed.contains(member->Name)) {
                listed.insert(member->Name);
                members.append(member);
            }
        }
    }
    list.setContacts(members, true);
    // When a group was unticked this is the last step: members that another ticked group still
    // holds keep their ticks, and the others are no longer in the list.
    list.setTicked(remembered, true);
    if (nowTicked && changed)
        list.setTicked(QSet<QString>(changed->members.keyBegin(), changed->members.keyEnd()), true);
}

QStringList extraValues(const AllContacts& contacts, int n)
{
    QStringList values;
    QSet<QString> folded;
    for (const ContactRecord* contact : contacts.items()) {
        const QString value = contact->getExtra(n);
        if (value.isEmpty())
            continue;
        // The folded text is only the key for spotting repeats; the entry keeps its own spelling.
        // "Paris" followed by "PARIS" leaves the one entry "Paris".
        const QString key = value.toCaseFolded();
        if (folded.contains(key))
            continue;
        folded.insert(key);
        values.append(value);
    }
    qm::sortByFoldedName(values, [](const QString& value) { return QStringView(value); });
    return values;
}

bool anyExtraChosen(const ExtraChoice& chosen)
{
    return std::any_of(chosen.begin(), chosen.end(), [](const QStringList& values) { return !values.isEmpty(); });
}

// Values of one field are alternatives, while the fields must all agree: with A and B chosen for
// Extra 1 and X for Extra 3, a contact needs A or B in the first and X in the third. With no
// choice at all every contact matches, a case callers can tell by anyExtraChosen.
QList<ContactRecord*> matchExtras(const AllContacts& contacts, const ExtraChoice& chosen)
{
    QList<ContactRecord*> result;
    for (ContactRecord* contact : contacts.items()) {
        bool matches = true;
        for (int n = 1; n <= ContactRecord::kExtraCount && matches; ++n) {
            const QStringList& values = chosen[size_t(n - 1)];
            if (values.isEmpty())
                continue;
            const QString value = contact->getExtra(n);
            matches = !value.isEmpty() && values.contains(value, Qt::CaseSensitive);
        }
        if (matches)
            result.append(contact);
    }
    return result;
}
