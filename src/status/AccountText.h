#pragma once

#include <QString>

// The texts of the Account History, Settings and Receive Messages tabs, word
// for word. The history's error text is StatusText::kHistoryFailed.
namespace AccountText {

// Account History.
inline const QString kHistoryNote = QStringLiteral(
    "Displays the last 500 transactions for your account. (Prices are in your account's base currency)");

// Settings: e-mail messaging.
inline const QString kEmailSaved = QStringLiteral("Saved email messaging preferences");
inline const QString kEmailBadSettings
    = QStringLiteral("Bad email messaging settings provided. You must provide an email code (and email addresses to "
                     "filter if email filtering is enabled)");
inline const QString kEmailSaveFailed
    = QStringLiteral("An error occured while trying to save your email messaging preferences");

// Settings: the question before big sends.
inline const QString kSendingGroup = QStringLiteral("Sending:");
inline const QString kLargeSendLabel = QStringLiteral("Ask before a send that takes more &messages than:");
inline const QString kLargeSendSuffix = QStringLiteral(" messages");

// Settings: password, in the order of the checks.
inline const QString kOldPasswordLength
    = QStringLiteral("No old password has been provided that is between 6 and 10 characters.");
inline const QString kNewPasswordLength
    = QStringLiteral("No new password has been provided that is between 6 and 10 characters.");
inline const QString kPasswordLettersAndDigits
    = QStringLiteral("Password must contain some characters and some numbers.");
inline const QString kRetypedPasswordLength
    = QStringLiteral("No new retype password has been provided that is between 6 and 10 characters.");
inline const QString kPasswordMismatch
    = QStringLiteral("The new password and retyped password does not match. Please enter the passwords match.");
inline const QString kPasswordChanged = QStringLiteral("Your password has successfully been updated!");
inline const QString kPasswordChangeFailed = QStringLiteral("Could not successfully set the new password. Error: %1");

// Settings: what the 8-bit wire text cannot carry (%1 the field's label;
// the e-mail text also names the character, a password's never does).
inline const QString kFieldNotSendable
    = QStringLiteral("The character %2 in \"%1\" cannot be sent to the gateway. Remove it and try again.");
inline const QString kPasswordNotSendable
    = QStringLiteral("\"%1\" holds a character that cannot be sent to the gateway. Remove it and try again.");

// Settings: storage folders.
inline const QString kChooseContactsFolder = QStringLiteral(
    "Select the folder where your Contacts will be stored. Store this on a network if you wish to share with other "
    "users.");
inline const QString kChooseTemplatesFolder = QStringLiteral(
    "Select the folder where your Templates will be stored. Store this on a network if you wish to share with other "
    "users.");
inline const QString kContactsFolderChanged = QStringLiteral(
    "You have changed your storage directory for your Contacts. You must exit application and restart application "
    "before using");
inline const QString kTemplatesFolderChanged = QStringLiteral(
    "You have changed your storage directory for your Templates. You must exit application and restart application "
    "before using");

// Receive Messages.
inline const QString kReceiveIntro = QStringLiteral(
    "You can receive SMS (plain text and international character set text messages), MMS (sound, picture and videos "
    "etc) and WAP SI messages sent from mobile phones and PDA devices for free. ");
inline const QString kReceiveParentAccount
    = QStringLiteral("If your parent account has been assigned a dedicated number then it is possible for you to "
                     "receive replies to your SMS.\r\nEmail Quillmoor for further information.");
inline const QString kAllocatedNumberGroup = QStringLiteral("Your Quillmoor Allocated Number* is:");
inline const QString kReceiveFree = QStringLiteral(
    "Receiving messages is for free. The sender will be charged at the usual rates set by their carrier they are "
    "subscribed to. To read more and see examples on how this works then click the below link:");
inline const QString kCommercialNote = QStringLiteral(
    "*  If using messages for commercial use then please contact Quillmoor to obtain your own dedicated number.");
inline const QString kReceivePage = QStringLiteral("/receive.php");

} // namespace AccountText
