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
// Recipients.
inline const QString kBadNumbers = QStringLiteral("The following Contacts had bad phone numbers and were removed:");
inline const QString kConfirmDelete = QStringLiteral("Are you sure you want to delete the selected contacts?");
inline const QString kCannotDelete
    = QStringLiteral("Can't delete the selected contacts as you have not selected one or more contacts");
inline const QString kContactsBlank = QStringLiteral("The contacts list is blank. Select contacts to send message to.");
inline const QString kContactsLabel
    = QStringLiteral("Contacts: (You can remove contacts from the list by highlighting and pressing the <DEL> key)");

// Sending.
inline const QString kNoSmsMessage = QStringLiteral("No SMS message has been provided. Enter a SMS message.");
// Followed by the site's http address and kZeroBalanceEnd.
inline const QString kZeroBalanceStart = QStringLiteral("Your account balance is zero.\r\nPlease go to ");
inline const QString kZeroBalanceEnd
    = QStringLiteral(", sign-in and add credit to your account.\r\n\r\nIf you wish to trial our services then this may "
                     "only be done via the website portal. In the web portal click the 'Free Trial' button. The "
                     "Quillmoor Client software requires credit to send messages.");
inline const QString kScheduleRefused = QStringLiteral(
    "Error setting schedule date. Perhaps you have scheduled the message too far into the future? Error: %1");
inline const QString kSenderIdRefused
    = QStringLiteral("Error setting your Sender Id. Are you sure you have set a valid Sender Id and your account is "
                     "enabled to set Any Sender ID? Error: %1");
inline const QString kSessionExpired = QStringLiteral("Your Session has expired. Please log back in");
inline const QString kSendError = QStringLiteral("An error occured while sending your message.\r\nError code: %1");
inline const QString kSomeRefused
    = QStringLiteral("Warning - The server was unable to send your message to the following numbers");
inline const QString kSmsDelivered = QStringLiteral("SMS message successfully delivered to the server.");

// Templates.
inline const QString kTemplateHelp
    = QStringLiteral("You can save templates for frequently used messages. \r\n\r\nTemplates can store contacts as "
                     "well. Be sure to leave contacts empty if you do not wish to save your contacts.\r\n");
inline const QString kTemplateNotSaved = QStringLiteral("Could not save your template!!");
inline const QString kTemplateSaved = QStringLiteral("Your template was saved.");
inline const QString kSelectTemplateToLoad = QStringLiteral("Please select a Template to load");
inline const QString kSelectTemplateToDelete = QStringLiteral("Please select a Template to delete");
inline const QString kConfirmLoadTemplate
    = QStringLiteral("Are you sure you want to load the Template called: \"%1\"?");
inline const QString kConfirmDeleteTemplate
    = QStringLiteral("Are you sure you want to delete the Template called: \"%1\"?");
inline const QString kTemplateBroken = QStringLiteral("Something wrong with the Template as it could not be loaded");
} // namespace MessagingText
