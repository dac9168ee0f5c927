#pragma once

#include "base/UiText.h"

#include <QString>

// Every message of the address book's logic, word for word.
namespace AddressBookText {
inline constexpr qm::UiText kSaveToGroupFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "There was a problem saving your contact to the database group. Error=") };
inline constexpr qm::UiText kDeleteContactFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "There was a problem deleting a contact from your database. Error=") };
inline constexpr qm::UiText kCreatePersonalFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Can't create the personal contacts database:") };
inline constexpr qm::UiText kConnectFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "There was a problem connecting to the database. Please ensure you can connect to the database "
        "storage location. Error=") };
inline constexpr qm::UiText kSaveContactFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "There was a problem trying to save your contact to the database. Error=") };
inline constexpr qm::UiText kCreateGroupFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "There was a problem trying to create your group in the database") };
inline constexpr qm::UiText kDeleteGroupFailed { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "There was a problem trying to delete your group from the database") };
inline constexpr qm::UiText kErrorSeparator { "AddressBookText", QT_TRANSLATE_NOOP("AddressBookText", " Error=") };

inline constexpr qm::UiText kLoadingAllContacts { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Loading all Contacts...") };
inline constexpr qm::UiText kLoadingContactsCount { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Loading all Contacts (%i Loaded)...") };
inline constexpr qm::UiText kLoadingGroup { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Loading Group \"%1\"...") };

// The contact checks of the details dialog, which the command line repeats.
inline constexpr qm::UiText kNoContactName { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "No contact name was given.") };
inline constexpr qm::UiText kInvalidEmail { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Invalid Email Address") };
inline constexpr qm::UiText kInvalidPhone { "AddressBookText",
    QT_TRANSLATE_NOOP(
        "AddressBookText", "Invalid Phone Number. Ensure that the phone number is in an International format.") };
inline constexpr qm::UiText kInvalidFax { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Invalid Fax Number") };
inline constexpr qm::UiText kPhoneOrFaxRequired { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "You must provide a valid phone number or valid fax number. ") };
inline constexpr qm::UiText kContactExists { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "A contact with this name already exists") };
// A text too long for the store.
inline constexpr qm::UiText kTooLong { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "%1 is longer than %2 characters.") };

// The refusal of the address book tab when a group cannot be deleted.
inline constexpr qm::UiText kSelectGroupToDelete { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "Select a \"Group\" Folder that you wish to delete. You can only delete Groups that you created.") };
} // namespace AddressBookText

// The address book tab, the details dialogs and the selection dialogs.
namespace AddressBookUiText {
inline constexpr qm::UiText kContactCaption { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Quillmoor(TM) : Contact Details") };
inline constexpr qm::UiText kGroupCaption { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Quillmoor(TM) : Group Details") };
inline constexpr qm::UiText kSelectCaption { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Quillmoor(TM) : Contacts") };

// An Australian fax number in international form, as the explanation shows it.
inline const QString kExampleFax = QStringLiteral("+61 2 9876 5432");
inline constexpr qm::UiText kNumberFormatNote { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "All phone and fax numbers must be entered in the international format. For example a fax number "
        "in Australia would be written as %1. Click the below link to determine your Country and Area "
        "Codes for your phone number.") };
inline constexpr qm::UiText kFlagsNote { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "Select the SMS checkbox if the number supports SMS messaging and select the Media checkbox if "
        "the number supports WAP and/or MMS. If you do not correctly set the check boxes, then you will "
        "not be able to select your contact when sending SMS, WAP and/or MMS.") };
inline constexpr qm::UiText kExtrasNote { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "Use the Extra fields to assign attributes to your contacts. These can be used for selecting "
        "contact for messaging. For example: the Extra 1 field can be state/province/area, Extra 2 can be "
        "employer name etc.") };
// Filled with the field and the character with its code point.
inline constexpr qm::UiText kUnstorableCharacter { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "%1 contains the character %2, which cannot be stored.") };
inline constexpr qm::UiText kControlCharacter { "AddressBookText",
    QT_TRANSLATE_NOOP(
        "AddressBookText", "%1 contains a tab, a line break or another control character, which cannot be stored.") };

inline constexpr qm::UiText kGroupNameBlank { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Group name cannot be blank") };
inline constexpr qm::UiText kGroupExists { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "A group with this name already exists.") };
inline constexpr qm::UiText kConfirmRemoveMember { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Are you sure you want to remove this contact from the group?") };

inline constexpr qm::UiText kExtraExplanation { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "Use this to select your contacts based on the Extra attributes assigned. Simply just select the "
        "attributes you want in the listbox. Multiple attributes is permitted.") };
inline constexpr qm::UiText kNoExtraChosen { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "You have not selected one or more Extra properties you would like to filter your Contacts on.") };

inline constexpr qm::UiText kRootNode { "AddressBookText", QT_TRANSLATE_NOOP("AddressBookText", "Address Book") };
inline constexpr qm::UiText kOtherNode { "AddressBookText", QT_TRANSLATE_NOOP("AddressBookText", "Other") };
inline constexpr qm::UiText kRootDescription { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Your Address Book for all your Contacts") };
inline constexpr qm::UiText kAllContactsDescription { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "All your contacts sorted in Alphabetic order. You cannot create contacts\nunder these folders as "
        "they are READONLY. Deleting or modifying is permitted") };

inline constexpr qm::UiText kSelectGroupFolder { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "You must select a \"Group\" or \"My Personal Contacts\" Folder. Contacts can only be added into "
        "these Folders.") };
inline constexpr qm::UiText kGroupPropertiesOnly { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Can only get properties on \"Group\" folders.") };
inline constexpr qm::UiText kConfirmDeleteContact { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText",
        "Are you sure you want to delete this contact completely from your Address Book and all groups?") };
inline constexpr qm::UiText kConfirmRemoveContact { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Are you sure you want to remove this contact from the selected Group?") };
inline constexpr qm::UiText kConfirmDeleteGroup { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Are you sure you want to delete this group from your Address Book?") };

inline constexpr qm::UiText kCreatingGroup { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Creating the Group...") };
inline constexpr qm::UiText kUpdatingGroup { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Adding/removing contacts in Group...") };
inline constexpr qm::UiText kDeletingContacts { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Deleting contact(s) from Address Book...") };
inline constexpr qm::UiText kRemovingContacts { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Removing contact(s) from Group...") };
inline constexpr qm::UiText kDeletingGroup { "AddressBookText",
    QT_TRANSLATE_NOOP("AddressBookText", "Deleting the Group...") };
} // namespace AddressBookUiText
