#pragma once

#include <QString>

// The texts the messaging subsystem shows, word for word.
namespace MessagingText {
// The schedule text of a message that goes out at once, shared by every sending tab.
inline const QString kSendMessageNow = QStringLiteral("Send Message Now");
inline const QString kUnicodeTooLong = QStringLiteral("Unicode text is too long for message, we can not send this!");
inline const QString kTooMuchText
    = QStringLiteral("You have entered too much text for messaging. Clearing text to send");
// Filled with the character and its code point; the standard set refuses what
// the code page cannot hold.
inline const QString kNotInStandardSet
    = QStringLiteral("The character %1 cannot be sent in the standard character set. Select Unicode (Languages "
                     "support) to send it, or remove it from the message.");
// The tooltips of the marked characters, filled with the character.
inline const QString kCountsDouble = QStringLiteral("%1 counts as two characters in the standard character set.");
inline const QString kNotInSetReplace = QStringLiteral(
    "%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or replace it with %2");
inline const QString kNotInSetRemove = QStringLiteral(
    "%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or remove it");
inline const QString kNotInSet
    = QStringLiteral("%1 is not in the standard character set: it cannot be sent unless you switch to Unicode");
inline const QString kPlainSpace = QStringLiteral("a plain space");
// The cost line under the counters.
inline const QString kMessageUnit = QStringLiteral("message");
inline const QString kMessagesUnit = QStringLiteral("messages");
inline const QString kCostPerRecipient = QStringLiteral("%1 %2 per recipient");
inline const QString kCostOneRecipient = QStringLiteral("%1 %2 per recipient × 1 recipient = %3 %4");
inline const QString kCostRecipients = QStringLiteral("%1 %2 per recipient × %3 recipients = %4 %5");
// Filled with the characters, each as shownCharacter gives it.
inline const QString kNeedsUnicode = QStringLiteral("Needs Unicode: %1");
inline const QString kAndMore = QStringLiteral("and %1 more");
// "Use plain characters".
inline const QString kUsePlainCharacters = QStringLiteral("Use plain characters");
inline const QString kNothingToReplace
    = QStringLiteral("The message holds no typographic or special characters that have a plain equivalent.");
inline const QString kPlainPreviewStart = QStringLiteral("Use plain characters? These characters will be replaced:");
inline const QString kPlainPreviewLine = QStringLiteral("%1  →  %2   (%3×)");
inline const QString kPlainNothing = QStringLiteral("nothing");
inline const QString kPlainPreviewEnd = QStringLiteral("Ctrl+Z takes the change back.");
inline const QString kPlainTooLong = QStringLiteral(
    "With plain characters the message would be longer than it may be, so nothing was replaced. Shorten the message "
    "first.");
// The question before a send of more messages than the Settings tab allows
// without asking, filled with the cost and the limit.
inline const QString kLargeSend
    = QStringLiteral("This send takes %1, more than the %2 set on the Settings tab.\r\n\r\nSend it?");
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

// The MMS, WAP and fax tabs.
inline const QString kNoMmsFile = QStringLiteral("No MMS media file has been selected. Select a MMS media file.");
inline const QString kNoWapFile = QStringLiteral("No WAP media file has been selected. Select a WAP media file.");
inline const QString kNoFaxFile = QStringLiteral("No fax file has been selected. Select a fax file.");
inline const QString kDescriptionTooLong = QStringLiteral("Description must be 10Kb or less");
inline const QString kMmsTooLarge = QStringLiteral("Error media files must be 50Kb or less");
inline const QString kWapTooLarge = QStringLiteral("WAP files must be 50Kb or less");
inline const QString kFaxTooLarge = QStringLiteral("Fax files must be 2MB or less");
inline const QString kMmsNoMemory = QStringLiteral("Error sending media file. Insufficient memory");
inline const QString kWapNoMemory = QStringLiteral("Error sending WAP file. Insufficient memory");
inline const QString kFaxNoMemory = QStringLiteral("Error sending fax file. Insufficient memory");
// "%1" is the system's text for the error.
inline const QString kMmsOpenError = QStringLiteral("Error opening media file :%1");
inline const QString kWapOpenError = QStringLiteral("Error opening WAP file :%1");
inline const QString kFaxOpenError = QStringLiteral("Error opening Fax file:%1");
inline const QString kFaxUnreachable = QStringLiteral("Error sending fax file.");
inline const QString kMmsSendError = QStringLiteral("An error occured while sending the media file. Error code: %1");
inline const QString kWapSendError = QStringLiteral("An error occured while sending the WAP file. Error code: %1");
inline const QString kFaxSendError = QStringLiteral("An error occured while sending the fax file. Error code: %1");
inline const QString kMmsSomeRefused
    = QStringLiteral("Warning - The server was unable to send your media file to the following numbers");
inline const QString kWapSomeRefused
    = QStringLiteral("Warning - The server was unable to send your WAP file to the following numbers");
inline const QString kFaxSomeRefused
    = QStringLiteral("Warning - The server was unable to send your fax file to the following numbers");
inline const QString kMmsDelivered = QStringLiteral("Media message successfully delivered to the server.");
inline const QString kWapDelivered = QStringLiteral("WAP message successfully delivered to the server.");
inline const QString kFaxDelivered = QStringLiteral("Fax message successfully delivered to the server.");
// The code page holds one byte per character; the gateway would get "?" for
// anything else. Filled with the character and its code point, then the box.
inline const QString kTextNotInCodePage
    = QStringLiteral("The character %1 cannot be sent. Remove it from the %2 and send again.");
inline const QString kFileNameNotInCodePage
    = QStringLiteral("The file name \"%1\" holds characters that cannot be sent. Rename the file and choose it again.");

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
