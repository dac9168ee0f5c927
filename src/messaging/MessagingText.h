#pragma once

#include <QString>

// The texts the messaging subsystem shows, word for word.
namespace MessagingText {
// The schedule text of a message that goes out at once, shared by every sending tab.
inline const QString kSendMessageNow = QStringLiteral("Send Message Now");
inline const QString kUnicodeTooLong = QStringLiteral("Unicode text is too long for message, we can not send this!");
inline const QString kTooMuchText
    = QStringLiteral("You have entered too much text for messaging. Clearing text to send");
// Filled with the character; the standard set refuses what the code page cannot hold.
inline const QString kNotInStandardSet
    = QStringLiteral("The character \"%1\" cannot be sent in the standard character set. Select Unicode (Languages "
                     "support) to send it, or remove it from the message.");
inline const QString kInvalidSenderId
    = QStringLiteral("Invalid Phone Number. Ensure that the phone number is in an International format.");
inline const QString kTemplateSeparator = QStringLiteral("{|/SEP/|}");
inline const QString kTemplateExtension = QStringLiteral(".tpl");
} // namespace MessagingText
