/*
 * Checks the three texts of a password change one after another and returns the message of the
 * first check that fails, so a later problem shows only once the earlier ones are gone.
 */
#include "status/PasswordRules.h"

#include "status/AccountText.h"

namespace {

constexpr qsizetype kMinLength = 6;
constexpr qsizetype kMaxLength = 10;

bool lengthFits(const QString& password)
{
    return password.size() >= kMinLength && password.size() <= kMaxLength;
}

// Only ASCII letters and digits count, whatever else the text holds.
bool hasLettersAndDigits(const QString& password)
{
    bool letter = false;
    bool digit = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        letter = letter || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        digit = digit || (u >= u'0' && u <= u'9');
    }
    return letter && digit;
}

} // namespace

QString qm::passwordChangeProblem(
    const QString& oldPassword, const QString& newPassword, const QString& retypedPassword)
{
    if (!lengthFits(oldPassword))
        return AccountText::kOldPasswordLength;
    if (!lengthFits(newPassword))
        return AccountText::kNewPasswordLength;
    // Letters and digits are looked for in the retyped text before its length is: a retyped "abc"
    // gets this message, not the one about length.
    if (!hasLettersAndDigits(retypedPassword))
        return AccountText::kPasswordLettersAndDigits;
    if (!lengthFits(retypedPassword))
        return AccountText::kRetypedPasswordLength;
    if (newPassword != retypedPassword)
        return AccountText::kPasswordMismatch;
    return {};
}
