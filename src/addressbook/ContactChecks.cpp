/*
 * Validates contact texts and group names, and makes stored text printable. Two functions return a
 * message for the first broken rule, or an empty text: checkContact judges the form of the fields,
 * checkStorable whether their characters and lengths fit the stored record. Neither calls the
 * other, so a caller that needs both sets of rules calls both.
 */
#include "addressbook/ContactChecks.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactRecord.h"
#include "base/CodePage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QString kEmailPattern = QStringLiteral("^[^@]+@([-\\w]+\\.)+[A-Za-z]{2,4}$");
// Has no anchors and would also find a number inside a longer text; matchesWholeText supplies that
// limit.
const QString kPhonePattern = QStringLiteral("\\+\\d{1,30}");

bool matchesWholeText(const QRegularExpression& expression, const QString& text)
{
    if (!expression.isValid())
        return false;
    const QRegularExpressionMatch match = expression.match(text);
    // Of "+123 45" the phone pattern captures the 4 characters "+123"; 4 is not 7, so the text is
    // refused. The length test also stops a final line break, before which $ may match.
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
    // By now each number is empty or well formed, so a mistyped phone is reported as invalid, not
    // as absent.
    if (contact.Phone.isEmpty() && contact.Fax.isEmpty())
        return AddressBookText::kPhoneOrFaxRequired;
    // An edited contact may already be listed under its own name, so the duplicate test is for
    // additions only.
    if (addMode && contacts.contains(contact.Name))
        return AddressBookText::kContactExists;
    return QString();
}

const std::array<ContactTextField, 10>& contactTextFields()
{
    static const std::array<ContactTextField, 10> fields = { {
        { "Name", &ContactRecord::Name, ContactRecord::kNameWidth },
        { "Email", &ContactRecord::Email, ContactRecord::kEmailWidth },
        { "Phone", &ContactRecord::Phone, ContactRecord::kPhoneWidth },
        { "Fax", &ContactRecord::Fax, ContactRecord::kFaxWidth },
        { "Extra 1", &ContactRecord::Extra1, ContactRecord::kExtraWidth },
        { "Extra 2", &ContactRecord::Extra2, ContactRecord::kExtraWidth },
        { "Extra 3", &ContactRecord::Extra3, ContactRecord::kExtraWidth },
        { "Extra 4", &ContactRecord::Extra4, ContactRecord::kExtraWidth },
        { "Extra 5", &ContactRecord::Extra5, ContactRecord::kExtraWidth },
        { "Extra 6", &ContactRecord::Extra6, ContactRecord::kExtraWidth },
    } };
    return fields;
}

QString checkStorable(const ContactRecord& contact)
{
    for (const ContactTextField& field : contactTextFields()) {
        const QString& text = contact.*field.member;
        if (hasControlCharacter(text))
            return AddressBookUiText::kControlCharacter.arg(QLatin1String(field.label));
        // Must precede the width test, which counts characters as bytes and so holds only for text
        // the code page can encode.
        if (!qm::codepage::canEncode(text))
            return AddressBookUiText::kUnstorableCharacter.arg(
                QLatin1String(field.label), qm::codepage::characterName(qm::codepage::firstUnencodableCodePoint(text)));
        // One character is one byte in the code page.
        if (text.size() > field.width)
            return AddressBookText::kTooLong.arg(QLatin1String(field.label)).arg(field.width);
    }
    return QString();
}

QString checkGroupName(const QString& name)
{
    return hasControlCharacter(name)
        ? AddressBookUiText::kControlCharacter.arg(QCoreApplication::translate("ContactChecks", "Group Name"))
        : QString();
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.category() == QChar::Other_Control; });
}

QString visibleText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        // Doubling the backslash keeps a typed backslash followed by t apart from a real tab.
        case u'\\':
            shown += QLatin1String("\\\\");
            break;
        case u'\t':
            shown += QLatin1String("\\t");
            break;
        case u'\n':
            shown += QLatin1String("\\n");
            break;
        case u'\r':
            shown += QLatin1String("\\r");
            break;
        default:
            // Control characters end at U+009F, so two hex digits are enough: U+0001 becomes \x01.
            if (ch.category() == QChar::Other_Control)
                shown += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
            else
                shown += ch;
        }
    }
    return shown;
}
