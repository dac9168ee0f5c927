#pragma once

#include <QString>

class AllContacts;
class ContactRecord;

// The checks the Contact Details dialog makes before it accepts a contact;
// the command line makes the same ones.

// pattern, run once, matches the whole of text.
bool matchesWholeText(const QString& pattern, const QString& text);
bool isValidEmail(const QString& text);
// Phone and fax: "+" and 1 to 30 digits.
bool isValidPhoneNumber(const QString& text);

// contact holds trimmed texts. The first message that applies, in the
// dialog's order, or an empty text when the contact may be saved.
QString checkContact(const ContactRecord& contact, bool addMode, const AllContacts& contacts);

// The first field of contact with a character the code page cannot hold, as
// a message; empty when every field can be stored.
QString checkStorable(const ContactRecord& contact);
