#pragma once

#include "addressbook/ContactRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class AllContacts;

namespace qm {

// The contacts a sending tab has picked. It keeps names, not records: a
// contact deleted from the address book after it was picked cannot leave a
// dangling record here. Every use looks the names up again and drops those
// whose contact is gone.
class ContactSelection
{
public:
    struct Entry
    {
        QString name;
        ContactRecord* contact = nullptr;
    };

    bool isEmpty() const { return m_names.isEmpty(); }
    qsizetype size() const { return m_names.size(); }
    bool contains(const QString& name) const { return m_index.contains(name); }
    // In the order they were put in.
    const QStringList& names() const { return m_names; }
    const QSet<QString>& nameSet() const { return m_index; }

    void clear();
    // False when the name was already held.
    bool insert(const QString& name);
    // False when the name was not held.
    bool remove(const QString& name);
    // Takes every held name of names out, in one pass.
    void removeAll(const QSet<QString>& names);
    // The content becomes the names of contacts, in their order.
    void assign(const QList<ContactRecord*>& contacts);

    // The held names whose contact is still in contacts, with that contact,
    // in order. Names without a contact are dropped from the set.
    QList<Entry> resolve(const AllContacts& contacts);

private:
    QStringList m_names;
    QSet<QString> m_index;
};

} // namespace qm
