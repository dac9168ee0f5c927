/*
 * Holds the picked names twice, in a list for their order and in a set for quick lookup, and each
 * change has to reach both. insert turns away a name the set already has, which keeps the list
 * free of repeats, and assign relies on it for that. resolve pairs the names with records for use
 * at once and prunes both containers on the way.
 */
#include "addressbook/ContactSelection.h"

#include "addressbook/AddressBook.h"

namespace qm {

void ContactSelection::clear()
{
    m_names.clear();
    m_index.clear();
}

bool ContactSelection::insert(const QString& name)
{
    if (m_index.contains(name))
        return false;
    m_index.insert(name);
    m_names.append(name);
    return true;
}

bool ContactSelection::remove(const QString& name)
{
    if (!m_index.remove(name))
        return false;
    // One removal is enough, as insert lets a name in only once.
    m_names.removeOne(name);
    return true;
}

void ContactSelection::removeAll(const QSet<QString>& names)
{
    if (names.isEmpty())
        return;
    for (const QString& name : names)
        m_index.remove(name);
    m_names.removeIf([&names](const QString& name) { return names.contains(name); });
}

void ContactSelection::assign(const QList<ContactRecord*>& contacts)
{
    clear();
    for (const ContactRecord* contact : contacts) {
        if (contact)
            insert(contact->Name);
    }
}

QList<ContactSelection::Entry> ContactSelection::resolve(const AllContacts& contacts)
{
    QList<Entry> entries;
    entries.reserve(m_names.size());
    // Collected separately because m_names is being iterated and must not change until the loop is
    // over.
    QStringList kept;
    kept.reserve(m_names.size());
    for (const QString& name : std::as_const(m_names)) {
        if (ContactRecord* contact = contacts.find(name)) {
            entries.append({ name, contact });
            kept.append(name);
        } else {
            m_index.remove(name);
        }
    }
    m_names = kept;
    return entries;
}

} // namespace qm
