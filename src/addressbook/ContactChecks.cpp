#include "addressbook/ContactChecks.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactRecord.h"
#include "base/CodePage.h"

#include <QRegularExpression>
#include <algorithm>

namespace {
const QString kEmailPattern = QStringLiteral("^[^@]+@([-\\w]+\\.)+[A-Za-z]{2,4}$");
const QString kPhonePattern = QStringLiteral("\\+\\d{1,30}");

bool matchesWholeText(const QRegularExpression& expression, const QString& text)
{
    if (!expression.isValid())
        return false;
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}
} // namespace

bool matchesWholeText(const QString& pattern, const QString& text)
{
    return matchesWholeText(QRegularExpression(pattern), text);
}

// Compiled once: an import checks every row with them.
bool isValidEmail(const QString& text)
{
    static const QRegularExpression expression(kEmailPattern);
    return matchesWholeText(expression, text);
}

bool isValidPhoneNumber(const QString& text)
{
    static const QRegularExpression expression(kPhonePattern);
    return matchesWholeText(expression, text);
}

QString checkContact(const ContactRecord& contact, bool addMode, const AllContacts& contacts)
{
    if (contact.Name.isEmpty())
        return AddressBookText::kNoContactName;
    if (!contact.Email.isEmpty() && !isValidEmail(contact.Email))
        return AddressBookText::kInvalidEmail;
    if (!contact.Phone.isEmpty() && !isValidPhoneNumber(contact.Phone))
        return AddressBookText::kInvalidPhone;
    if (!contact.Fax.isEmpty() && !isValidPhoneNumber(contact.Fax))
        return AddressBookText::kInvalidFax;
    if (contact.Phone.isEmpty() && contact.Fax.isEmpty())
        return AddressBookText::kPhoneOrFaxRequired;
    if (addMode && contacts.contains(contact.Name))
        return AddressBookText::kContactExists;
    return QString();
}

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

QString checkStorable(const ContactRecord& contact)
{
    struct Field
    {
        const char* label;
        const QString& text;
        int width;
    };
    const Field fields[] = {
        { "Name", contact.Name, ContactRecord::kNameWidth },
        { "Email", contact.Email, ContactRecord::kEmailWidth },
        { "Phone", contact.Phone, ContactRecord::kPhoneWidth },
        { "Fax", contact.Fax, ContactRecord::kFaxWidth },
        { "Extra 1", contact.Extra1, ContactRecord::kExtraWidth },
        { "Extra 2", contact.Extra2, ContactRecord::kExtraWidth },
        { "Extra 3", contact.Extra3, ContactRecord::kExtraWidth },
        { "Extra 4", contact.Extra4, ContactRecord::kExtraWidth },
        { "Extra 5", contact.Extra5, ContactRecord::kExtraWidth },
        { "Extra 6", contact.Extra6, ContactRecord::kExtraWidth },
    };
    for (const Field& field : fields) {
        const QLatin1String label(field.label);
        if (!qm::codepage::canEncode(field.text))
            return AddressBookUiText::kUnstorableCharacter.arg(
                label, QString(qm::codepage::firstUnencodable(field.text)));
        if (std::any_of(field.text.begin(), field.text.end(), isControlCharacter))
            return AddressBookText::kControlCharacter.arg(label);
        // One character is one byte in the code page.
        if (field.text.size() > field.width)
            return AddressBookText::kTooLong.arg(label).arg(field.width);
    }
    return QString();
}
