#pragma once

#include "base/UiText.h"

#include <QString>

// The texts the messaging subsystem shows, word for word.
namespace MessagingText {
// The schedule text of a message that goes out at once, shared by every sending tab.
inline constexpr qm::UiText kSendMessageNow { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "Send Message Now") };
inline constexpr qm::UiText kUnicodeTooLong { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Unicode text is too long for message, we can not send this!") };
inline constexpr qm::UiText kTooMuchText { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "You have entered too much text for messaging. Clearing text to send") };
// Filled with the character and its code point; the standard set refuses what
// the code page cannot hold.
inline constexpr qm::UiText kNotInStandardSet { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "The character %1 cannot be sent in the standard character set. Select Unicode (Languages "
        "support) to send it, or remove it from the message.") };
// The tooltips of the marked characters, filled with the character.
inline constexpr qm::UiText kCountsDouble { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "%1 counts as two characters in the standard character set.") };
inline constexpr qm::UiText kNotInSetReplace { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or replace it with "
        "%2") };
inline constexpr qm::UiText kNotInSetRemove { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "%1 is not in the standard character set: it cannot be sent unless you switch to Unicode, or remove it") };
inline constexpr qm::UiText kNotInSet { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "%1 is not in the standard character set: it cannot be sent unless you switch to Unicode") };
inline constexpr qm::UiText kPlainSpace { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "a plain space") };
// The cost line under the counters.
inline constexpr qm::UiText kMessageUnit { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "message") };
inline constexpr qm::UiText kMessagesUnit { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "messages") };
inline constexpr qm::UiText kCostPerRecipient { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "%1 %2 per recipient") };
inline constexpr qm::UiText kCostOneRecipient { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "%1 %2 per recipient × 1 recipient = %3 %4") };
inline constexpr qm::UiText kCostRecipients { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "%1 %2 per recipient × %3 recipients = %4 %5") };
// Filled with the characters, each as shownCharacter gives it.
inline constexpr qm::UiText kNeedsUnicode { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "Needs Unicode: %1") };
inline constexpr qm::UiText kAndMore { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "and %1 more") };
// "Use plain characters".
inline constexpr qm::UiText kUsePlainCharacters { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Use plain characters") };
inline constexpr qm::UiText kNothingToReplace { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "The message holds no typographic or special characters that have a plain equivalent.") };
inline constexpr qm::UiText kPlainPreviewStart { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Use plain characters? These characters will be replaced:") };
inline constexpr qm::UiText kPlainPreviewLine { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "%1  →  %2   (%3×)") };
inline constexpr qm::UiText kPlainNothing { "MessagingText", QT_TRANSLATE_NOOP("MessagingText", "nothing") };
inline constexpr qm::UiText kPlainPreviewEnd { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Ctrl+Z takes the change back.") };
inline constexpr qm::UiText kPlainTooLong { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "With plain characters the message would be longer than it may be, so nothing was replaced. Shorten the "
        "message "
        "first.") };
// The question before a send of more messages than the Settings tab allows
// without asking, filled with the cost and the limit.
inline constexpr qm::UiText kLargeSend { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "This send takes %1, more than the %2 set on the Settings tab.\r\n\r\nSend it?") };
inline constexpr qm::UiText kInvalidSenderId { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Invalid Phone Number. Ensure that the phone number is in an International format.") };
inline const QString kTemplateSeparator = QStringLiteral("{|/SEP/|}");
inline const QString kTemplateExtension = QStringLiteral(".tpl");
// Recipients.
inline constexpr qm::UiText kBadNumbers { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "The following Contacts had bad phone numbers and were removed:") };
inline constexpr qm::UiText kConfirmDelete { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Are you sure you want to delete the selected contacts?") };
inline constexpr qm::UiText kCannotDelete { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Can't delete the selected contacts as you have not selected one or more contacts") };
inline constexpr qm::UiText kContactsBlank { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "The contacts list is blank. Select contacts to send message to.") };
inline constexpr qm::UiText kContactsLabel { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "Contacts: (You can remove contacts from the list by highlighting and pressing the <DEL> key)") };

// Sending.
inline constexpr qm::UiText kNoSmsMessage { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "No SMS message has been provided. Enter a SMS message.") };
// Followed by the site's http address and kZeroBalanceEnd.
inline constexpr qm::UiText kZeroBalanceStart { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Your account balance is zero.\r\nPlease go to ") };
inline constexpr qm::UiText kZeroBalanceEnd { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        ", sign-in and add credit to your account.\r\n\r\nIf you wish to trial our services then this may "
        "only be done via the website portal. In the web portal click the 'Free Trial' button. The "
        "Quillmoor Client software requires credit to send messages.") };
inline constexpr qm::UiText kScheduleRefused { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "Error setting schedule date. Perhaps you have scheduled the message too far into the future? Error: %1") };
inline constexpr qm::UiText kSenderIdRefused { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "Error setting your Sender Id. Are you sure you have set a valid Sender Id and your account is "
        "enabled to set Any Sender ID? Error: %1") };
inline constexpr qm::UiText kSessionExpired { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Your Session has expired. Please log back in") };
inline constexpr qm::UiText kSendError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "An error occured while sending your message.\r\nError code: %1") };
inline constexpr qm::UiText kSomeRefused { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Warning - The server was unable to send your message to the following numbers") };
inline constexpr qm::UiText kSmsDelivered { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "SMS message successfully delivered to the server.") };

// The MMS, WAP and fax tabs.
inline constexpr qm::UiText kNoMmsFile { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "No MMS media file has been selected. Select a MMS media file.") };
inline constexpr qm::UiText kNoWapFile { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "No WAP media file has been selected. Select a WAP media file.") };
inline constexpr qm::UiText kNoFaxFile { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "No fax file has been selected. Select a fax file.") };
inline constexpr qm::UiText kDescriptionTooLong { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Description must be 10Kb or less") };
inline constexpr qm::UiText kMmsTooLarge { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error media files must be 50Kb or less") };
inline constexpr qm::UiText kWapTooLarge { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "WAP files must be 50Kb or less") };
inline constexpr qm::UiText kFaxTooLarge { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Fax files must be 2MB or less") };
inline constexpr qm::UiText kMmsNoMemory { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error sending media file. Insufficient memory") };
inline constexpr qm::UiText kWapNoMemory { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error sending WAP file. Insufficient memory") };
inline constexpr qm::UiText kFaxNoMemory { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error sending fax file. Insufficient memory") };
// "%1" is the system's text for the error.
inline constexpr qm::UiText kMmsOpenError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error opening media file :%1") };
inline constexpr qm::UiText kWapOpenError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error opening WAP file :%1") };
inline constexpr qm::UiText kFaxOpenError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error opening Fax file:%1") };
inline constexpr qm::UiText kFaxUnreachable { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Error sending fax file.") };
inline constexpr qm::UiText kMmsSendError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "An error occured while sending the media file. Error code: %1") };
inline constexpr qm::UiText kWapSendError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "An error occured while sending the WAP file. Error code: %1") };
inline constexpr qm::UiText kFaxSendError { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "An error occured while sending the fax file. Error code: %1") };
inline constexpr qm::UiText kMmsSomeRefused { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Warning - The server was unable to send your media file to the following numbers") };
inline constexpr qm::UiText kWapSomeRefused { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Warning - The server was unable to send your WAP file to the following numbers") };
inline constexpr qm::UiText kFaxSomeRefused { "MessagingText",
    QT_TRANSLATE_NOOP(
        "MessagingText", "Warning - The server was unable to send your fax file to the following numbers") };
inline constexpr qm::UiText kMmsDelivered { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Media message successfully delivered to the server.") };
inline constexpr qm::UiText kWapDelivered { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "WAP message successfully delivered to the server.") };
inline constexpr qm::UiText kFaxDelivered { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Fax message successfully delivered to the server.") };
// The code page holds one byte per character; the gateway would get "?" for
// anything else. Filled with the character and its code point, then the box.
inline constexpr qm::UiText kTextNotInCodePage { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "The character %1 cannot be sent. Remove it from the %2 and send again.") };
inline constexpr qm::UiText kFileNameNotInCodePage { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "The file name \"%1\" holds characters that cannot be sent. Rename the file and choose it again.") };

// Templates.
inline constexpr qm::UiText kTemplateHelp { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText",
        "You can save templates for frequently used messages. \r\n\r\nTemplates can store contacts as "
        "well. Be sure to leave contacts empty if you do not wish to save your contacts.\r\n") };
inline constexpr qm::UiText kTemplateNotSaved { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Could not save your template!!") };
inline constexpr qm::UiText kTemplateSaved { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Your template was saved.") };
inline constexpr qm::UiText kSelectTemplateToLoad { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Please select a Template to load") };
inline constexpr qm::UiText kSelectTemplateToDelete { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Please select a Template to delete") };
inline constexpr qm::UiText kConfirmLoadTemplate { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Are you sure you want to load the Template called: \"%1\"?") };
inline constexpr qm::UiText kConfirmDeleteTemplate { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Are you sure you want to delete the Template called: \"%1\"?") };
inline constexpr qm::UiText kTemplateBroken { "MessagingText",
    QT_TRANSLATE_NOOP("MessagingText", "Something wrong with the Template as it could not be loaded") };
} // namespace MessagingText
