/*
 * Holds the wording of three account tabs as constants, kept apart from the code that shows it. A
 * UiText pairs the translation context with the English text, which QT_TRANSLATE_NOOP marks for
 * extraction but leaves untranslated. The context is written twice in each entry, and the two must
 * agree or the translation is not found. The English text is the lookup key as well, so even a
 * changed blank loses its translation until the catalogs follow.
 */
#pragma once

#include "base/UiText.h"

#include <QString>

// The texts of the Account History, Settings and Receive Messages tabs, word
// for word. The history's error text is StatusText::kHistoryFailed.
namespace AccountText {

// Account History.
inline constexpr qm::UiText kHistoryNote { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "Displays the last 500 transactions for your account. (Prices are in your account's base currency)") };

// Settings: e-mail messaging.
inline constexpr qm::UiText kEmailSaved { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Saved email messaging preferences") };
// One text answers two cases: a missing code, and filtering switched on without addresses.
inline constexpr qm::UiText kEmailBadSettings { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "Bad email messaging settings provided. You must provide an email code (and email addresses to "
        "filter if email filtering is enabled)") };
// Has no place marker, so unlike kPasswordChangeFailed it cannot carry an error code.
inline constexpr qm::UiText kEmailSaveFailed { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "An error occured while trying to save your email messaging preferences") };

// Settings: the question before big sends.
inline constexpr qm::UiText kSendingGroup { "AccountText", QT_TRANSLATE_NOOP("AccountText", "Sending:") };
// The "&" makes M the shortcut letter. In a QLabel it works only once the label has a buddy to
// pass the focus to.
inline constexpr qm::UiText kLargeSendLabel { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Ask before a send that takes more &messages than:") };
// The leading blank belongs to the text and keeps the word off the number before it, as in "50
// messages".
inline constexpr qm::UiText kLargeSendSuffix { "AccountText", QT_TRANSLATE_NOOP("AccountText", " messages") };

// Settings: password, in the order of the checks.
inline constexpr qm::UiText kOldPasswordLength { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "No old password has been provided that is between 6 and 10 characters.") };
// The range 6 to 10 is written out in three texts, for the old, the new and the retyped password.
// Changing the limits means changing all three, and their translations.
inline constexpr qm::UiText kNewPasswordLength { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "No new password has been provided that is between 6 and 10 characters.") };
// Meant for a password of fitting length but the wrong mix: "abcdefgh" has eight characters and no
// number.
inline constexpr qm::UiText kPasswordLettersAndDigits { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Password must contain some characters and some numbers.") };
inline constexpr qm::UiText kRetypedPasswordLength { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "No new retype password has been provided that is between 6 and 10 characters.") };
inline constexpr qm::UiText kPasswordMismatch { "AccountText",
    QT_TRANSLATE_NOOP(
        "AccountText", "The new password and retyped password does not match. Please enter the passwords match.") };
inline constexpr qm::UiText kPasswordChanged { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Your password has successfully been updated!") };
// A translation has to keep %1, or the error is lost from the message.
inline constexpr qm::UiText kPasswordChangeFailed { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Could not successfully set the new password. Error: %1") };

// Settings: what the 8-bit wire text cannot carry (%1 the field's label;
// the e-mail text also names the character, a password's never does).
inline constexpr qm::UiText kFieldNotSendable { "AccountText",
    QT_TRANSLATE_NOOP(
        "AccountText", "The character %2 in \"%1\" cannot be sent to the gateway. Remove it and try again.") };
// Takes the label alone. In kFieldNotSendable %2 stands before %1, but arg() fills the lowest
// number first, so the label is the first argument there too.
inline constexpr qm::UiText kPasswordNotSendable { "AccountText",
    QT_TRANSLATE_NOOP(
        "AccountText", "\"%1\" holds a character that cannot be sent to the gateway. Remove it and try again.") };

// Settings: storage folders.
inline constexpr qm::UiText kChooseContactsFolder { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "Select the folder where your Contacts will be stored. Store this on a network if you wish to share with other "
        "users.") };
// The compiler joins the pieces into one string without adding anything, so the blank at the end
// of a piece must stay: without it the text would read "otherusers".
inline constexpr qm::UiText kChooseTemplatesFolder { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "Select the folder where your Templates will be stored. Store this on a network if you wish to share with "
        "other "
        "users.") };
// Differs from kTemplatesFolderChanged in the folder's name alone, so a change of wording belongs
// in both.
inline constexpr qm::UiText kContactsFolderChanged { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "You have changed your storage directory for your Contacts. You must exit application and restart application "
        "before using") };
inline constexpr qm::UiText kTemplatesFolderChanged { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "You have changed your storage directory for your Templates. You must exit application and restart application "
        "before using") };

// Receive Messages.
inline constexpr qm::UiText kReceiveIntro { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "You can receive SMS (plain text and international character set text messages), MMS (sound, picture and "
        "videos "
        "etc) and WAP SI messages sent from mobile phones and PDA devices for free. ") };
// The "\r\n" is part of the lookup key. makeLabel passes it on as it stands, whereas
// CNotificationDlg turns it into "\n" before showing a text.
inline constexpr qm::UiText kReceiveParentAccount { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "If your parent account has been assigned a dedicated number then it is possible for you to "
        "receive replies to your SMS.\r\nEmail Quillmoor for further information.") };
// The asterisk points to kCommercialNote, which opens with the same sign, so the two have to be
// shown together.
inline constexpr qm::UiText kAllocatedNumberGroup { "AccountText",
    QT_TRANSLATE_NOOP("AccountText", "Your Quillmoor Allocated Number* is:") };
inline constexpr qm::UiText kReceiveFree { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "Receiving messages is for free. The sender will be charged at the usual rates set by their carrier they are "
        "subscribed to. To read more and see examples on how this works then click the below link:") };
inline constexpr qm::UiText kCommercialNote { "AccountText",
    QT_TRANSLATE_NOOP("AccountText",
        "*  If using messages for commercial use then please contact Quillmoor to obtain your own dedicated number.") };
// A plain QString outside translation, since the path is the same in every language. It names no
// host, so the code that opens the page has to put one in front.
inline const QString kReceivePage = QStringLiteral("/receive.php");

} // namespace AccountText
