#pragma once

#include "addressbook/ContactRecord.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <array>

class AllContacts;
class ContactGroup;
namespace qm {
class ContactListModel;
}

// The rules of the selection dialogs, apart from their windows.

// The contacts of contacts that can take a message of type, in the
// collection's order.
QList<ContactRecord*> eligibleContacts(const AllContacts& contacts, const QString& type);

// Opening the Select Contacts dialog: every eligible contact, ticked when
// its Name is in ticked, sorted by Name.
void fillPickList(
    qm::ContactListModel& list, const AllContacts& contacts, const QString& type, const QSet<QString>& ticked);

// After the tick of changed became nowTicked; tickedGroups are the groups
// ticked now. With groups ticked the list is the union of their eligible
// members, keeping the ticks it had (ticking a group ticks its members);
// with none, every eligible contact, unticked.
void applyGroupTick(qm::ContactListModel& list, const QList<const ContactGroup*>& tickedGroups,
    const AllContacts& contacts, const QString& type, const ContactGroup* changed, bool nowTicked);

using ExtraChoice = std::array<QStringList, ContactRecord::kExtraCount>;

// The entries of the Extra n list: each non-empty value once (the first met
// of values equal with case ignored), sorted with case ignored.
QStringList extraValues(const AllContacts& contacts, int n);
bool anyExtraChosen(const ExtraChoice& chosen);
// Contacts whose Extra n equals one of chosen[n - 1] exactly, for every n
// with a choice, in the collection's order.
QList<ContactRecord*> matchExtras(const AllContacts& contacts, const ExtraChoice& chosen);
