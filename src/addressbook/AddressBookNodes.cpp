#include "addressbook/AddressBookNodes.h"

#include "addressbook/AddressBook.h"
#include "addressbook/NameOrder.h"

#include <algorithm>

namespace {
bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

QList<ContactRecord*> contactsUnderLetter(const AllContacts& contacts, QChar letter)
{
    QList<ContactRecord*> found;
    for (ContactRecord* contact : contacts.items()) {
        // letter must be upper case: "anna" matches u'A', but passing u'a' finds nothing.
        if (!contact->Name.isEmpty() && contact->Name.front().toUpper() == letter)
            found.append(contact);
    }
    return found;
}

QList<ContactRecord*> contactsUnderOther(const AllContacts& contacts)
{
    QList<ContactRecord*> found;
    for (ContactRecord* contact : contacts.items()) {
        if (!contact->Name.isEmpty() && !isAsciiLetter(contact->Name.front()))
            found.append(contact);
    }
    return found;
}

QList<ContactRecord*> allContactsList(const AllContacts& contacts)
{
    return contacts.items().values();
}

QList<ContactRecord*> groupMembersList(const ContactGroup* group)
{
    return group ? group->members.values() : QList<ContactRecord*>();
}

bool groupNameBefore(const QString& a, const QString& b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

QList<const ContactGroup*> groupsByName(const AllGroups& groups)
{
    QList<const ContactGroup*> unsorted;
    qm::FoldedNames names;
    names.reserve(groups.size());
    for (const ContactGroup* group : groups.items()) {
        unsorted.append(group);
        names.append(group->Name);
    }
    QList<const ContactGroup*> sorted;
    sorted.reserve(unsorted.size());
    for (int i : names.order([&unsorted](int a, int b) { return unsorted[a]->Name < unsorted[b]->Name; }))
        sorted.append(unsorted[i]);
    return sorted;
}
