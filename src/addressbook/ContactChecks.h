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

// The first field of contact that the store cannot hold as it is, as a
// message: a character the code page cannot hold, a control character, or
// more characters than the field's width. Empty when every field can be
// stored.
QString checkStorable(const ContactRecord& contact);

// A control character: C0, DEL or C1.
bool isControlCharacter(QChar c);
