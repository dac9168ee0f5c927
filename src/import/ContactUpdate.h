#pragma once

#include "addressbook/ContactRecord.h"
#include "import/ImportEntry.h"

#include <QString>
#include <array>
#include <optional>

// What an import entry does to an existing contact of the same Name: the
// report the user is asked about, and the values an overwrite writes.
namespace qm::import {

using ExtraHeadings = std::array<QString, ImportEntry::kExtraCount>;

// A new contact from the entry: Name, Phone, the flags ("Y" or "N") and the
// Extras; Fax and Email stay empty.
ContactRecord newContact(const ImportEntry& entry);

// The contact's Phone, SMS, Media and Extra 1..6 all equal the entry's.
bool sameDetails(const ContactRecord& contact, const ImportEntry& entry);

struct ContactUpdate
{
    // Lines joined by "\r\n"; empty when nothing the user had is replaced.
    QString report;
    QString Phone;
    QString SMS;
    QString Media;
    // The values for the Extras this import maps; nullopt keeps the old one.
    std::array<std::optional<QString>, ImportEntry::kExtraCount> extras;
};

ContactUpdate contactUpdate(const ContactRecord& contact, const ImportEntry& entry, const ExtraHeadings& headings);

// The Yes/No/Cancel question for a non-empty report.
QString overwriteQuestion(const QString& name, const QString& report);

void applyUpdate(ContactRecord& contact, const ContactUpdate& update);

} // namespace qm::import
