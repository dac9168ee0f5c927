#include "addressbook/ContactChecks.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactRecord.h"
#include "base/CodePage.h"

#include <QRegularExpression>

namespace {
const QString kEmailPattern = QStringLiteral("^[^@]+@([-\\w]+\\.)+[A-Za-z]{2,4}$");
const QString kPhonePattern = QStringLiteral("\\+\\d{1,30}");
} // namespace

bool matchesWholeText(const QString& pattern, const QString& text)
{
    const QRegularExpression expression(pattern);
    if (!expression.isValid())
        return false;
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

bool isValidEmail(const QString& text)
{
    return matchesWholeText(kEmailPattern, text);
}

bool isValidPhoneNumber(const QString& text)
{
    return matchesWholeText(kPhonePattern, text);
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

QString checkStorable(const ContactRecord& contact)
{
    const std::pair<const char*, const QString*> fields[] = {
        { "Name", &contact.Name },
        { "Email", &contact.Email },
        { "Phone", &contact.Phone },
        { "Fax", &contact.Fax },
        { "Extra 1", &contact.Extra1 },
        { "Extra 2", &contact.Extra2 },
        { "Extra 3", &contact.Extra3 },
        { "Extra 4", &contact.Extra4 },
        { "Extra 5", &contact.Extra5 },
        { "Extra 6", &contact.Extra6 },
    };
    for (const auto& [label, text] : fields) {
        if (!qm::codepage::canEncode(*text))
            return AddressBookUiText::kUnstorableCharacter.arg(
                QLatin1String(label), qm::codepage::characterName(qm::codepage::firstUnencodableCodePoint(*text)));
    }
    return QString();
}
