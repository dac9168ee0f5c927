#pragma once

#include "base/Notice.h"

#include <QString>
#include <cstdio>
#include <string>
#include <vector>

// The plain listing of every contact, made from the stored items' bytes: a
// contact is neither decoded into a record nor given a text per field, and
// each byte's visible form comes from a table. The same lines, byte for byte,
// as those of the decoded records.
class ContactListing
{
public:
    // Reads the all-contacts file of contactsFolder as readStoredContacts
    // does (a missing file reads as empty; the same notice when it cannot).
    bool read(const QString& contactsFolder, qm::Notices& notices);

    // After read: only the members of the group name, as readStoredGroup
    // reads them; found is false when no such group is stored.
    bool keepGroup(const QString& contactsFolder, const QString& name, bool& found, qm::Notices& notices);

    // One line per contact, ordered by name with case ignored and names
    // equal with case ignored by their characters.
    void write(std::FILE* out) const;

private:
    // Each contact's line is made as its item is read: the items are then
    // not kept, only the far shorter lines.
    struct Entry
    {
        std::size_t nameStart;
        std::size_t nameLength;
        std::size_t lineStart;
        std::size_t lineLength;
    };
    std::vector<Entry> m_entries;
    // The names as text, for the order; the lines as they are written.
    std::u16string m_names;
    std::vector<char> m_lines;
    std::vector<int> m_order;
};
