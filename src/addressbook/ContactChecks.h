#pragma once

#include <QString>
#include <array>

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

// The text fields of a contact, with the labels the messages name them by
// and their stored widths in bytes, in the order they are checked.
struct ContactTextField
{
    const char* label;
    QString ContactRecord::*member;
    int width;
};
const std::array<ContactTextField, 10>& contactTextFields();

// The first field of contact with a control character (a tab, a line break:
// stored, it would break every list that shows it), a character the code
// page cannot hold, or more characters than its width, as a message; empty
// when every field can be stored. The dialogs, the import and the command
// line all make this check.
QString checkStorable(const ContactRecord& contact);

// The same for a group name, which becomes a file name: a message when it
// holds a control character, otherwise empty.
QString checkGroupName(const QString& name);

// True when text holds a control character (C0, DEL or C1).
bool hasControlCharacter(const QString& text);

// text with its control characters as visible escapes (\t, \n, \r or
// \xHH) and a backslash as \\, so that a stored tab or line break cannot
// split a line or a field where text is listed.
QString visibleText(const QString& text);
