#pragma once

#include <QString>

// Every message of the address book's logic, word for word.
namespace AddressBookText {
inline const QString kSaveToGroupFailed
    = QStringLiteral("There was a problem saving your contact to the database group. Error=");
inline const QString kDeleteContactFailed
    = QStringLiteral("There was a problem deleting a contact from your database. Error=");
inline const QString kCreatePersonalFailed = QStringLiteral("Can't create the personal contacts database:");
inline const QString kConnectFailed
    = QStringLiteral("There was a problem connecting to the database. Please ensure you can connect to the database "
                     "storage location. Error=");
inline const QString kSaveContactFailed
    = QStringLiteral("There was a problem trying to save your contact to the database. Error=");
inline const QString kCreateGroupFailed
    = QStringLiteral("There was a problem trying to create your group in the database");
inline const QString kDeleteGroupFailed
    = QStringLiteral("There was a problem trying to delete your group from the database");
inline const QString kErrorSeparator = QStringLiteral(" Error=");

inline const QString kLoadingAllContacts = QStringLiteral("Loading all Contacts...");
inline const QString kLoadingContactsCount = QStringLiteral("Loading all Contacts (%i Loaded)...");
inline const QString kLoadingGroup = QStringLiteral("Loading Group \"%1\"...");

// The contact checks of the details dialog, which the command line repeats.
inline const QString kNoContactName = QStringLiteral("No contact name was given.");
inline const QString kInvalidEmail = QStringLiteral("Invalid Email Address");
inline const QString kInvalidPhone
    = QStringLiteral("Invalid Phone Number. Ensure that the phone number is in an International format.");
inline const QString kInvalidFax = QStringLiteral("Invalid Fax Number");
inline const QString kPhoneOrFaxRequired
    = QStringLiteral("You must provide a valid phone number or valid fax number. ");
inline const QString kContactExists = QStringLiteral("A contact with this name already exists");
// A text too long for the store.
inline const QString kTooLong = QStringLiteral("%1 is longer than %2 characters.");

// The refusal of the address book tab when a group cannot be deleted.
inline const QString kSelectGroupToDelete
    = QStringLiteral("Select a \"Group\" Folder that you wish to delete. You can only delete Groups that you created.");
} // namespace AddressBookText

// The address book tab, the details dialogs and the selection dialogs.
namespace AddressBookUiText {
inline const QString kContactCaption = QStringLiteral("Quillmoor(TM) : Contact Details");
inline const QString kGroupCaption = QStringLiteral("Quillmoor(TM) : Group Details");
inline const QString kSelectCaption = QStringLiteral("Quillmoor(TM) : Contacts");

// An Australian fax number in international form, as the explanation shows it.
inline const QString kExampleFax = QStringLiteral("+61 2 9876 5432");
inline const QString kNumberFormatNote
    = QStringLiteral("All phone and fax numbers must be entered in the international format. For example a fax number "
                     "in Australia would be written as %1. Click the below link to determine your Country and Area "
                     "Codes for your phone number.");
inline const QString kFlagsNote
    = QStringLiteral("Select the SMS checkbox if the number supports SMS messaging and select the Media checkbox if "
                     "the number supports WAP and/or MMS. If you do not correctly set the check boxes, then you will "
                     "not be able to select your contact when sending SMS, WAP and/or MMS.");
inline const QString kExtrasNote
    = QStringLiteral("Use the Extra fields to assign attributes to your contacts. These can be used for selecting "
                     "contact for messaging. For example: the Extra 1 field can be state/province/area, Extra 2 can be "
                     "employer name etc.");
// Filled with the field and the character with its code point.
inline const QString kUnstorableCharacter = QStringLiteral("%1 contains the character %2, which cannot be stored.");
inline const QString kControlCharacter
    = QStringLiteral("%1 contains a tab, a line break or another control character, which cannot be stored.");

inline const QString kGroupNameBlank = QStringLiteral("Group name cannot be blank");
inline const QString kGroupExists = QStringLiteral("A group with this name already exists.");
inline const QString kConfirmRemoveMember
    = QStringLiteral("Are you sure you want to remove this contact from the group?");

inline const QString kExtraExplanation
    = QStringLiteral("Use this to select your contacts based on the Extra attributes assigned. Simply just select the "
                     "attributes you want in the listbox. Multiple attributes is permitted.");
inline const QString kNoExtraChosen
    = QStringLiteral("You have not selected one or more Extra properties you would like to filter your Contacts on.");

inline const QString kRootNode = QStringLiteral("Address Book");
inline const QString kOtherNode = QStringLiteral("Other");
inline const QString kRootDescription = QStringLiteral("Your Address Book for all your Contacts");
inline const QString kAllContactsDescription
    = QStringLiteral("All your contacts sorted in Alphabetic order. You cannot create contacts\nunder these folders as "
                     "they are READONLY. Deleting or modifying is permitted");

inline const QString kSelectGroupFolder
    = QStringLiteral("You must select a \"Group\" or \"My Personal Contacts\" Folder. Contacts can only be added into "
                     "these Folders.");
inline const QString kGroupPropertiesOnly = QStringLiteral("Can only get properties on \"Group\" folders.");
inline const QString kConfirmDeleteContact
    = QStringLiteral("Are you sure you want to delete this contact completely from your Address Book and all groups?");
inline const QString kConfirmRemoveContact
    = QStringLiteral("Are you sure you want to remove this contact from the selected Group?");
inline const QString kConfirmDeleteGroup
    = QStringLiteral("Are you sure you want to delete this group from your Address Book?");

inline const QString kCreatingGroup = QStringLiteral("Creating the Group...");
inline const QString kUpdatingGroup = QStringLiteral("Adding/removing contacts in Group...");
inline const QString kDeletingContacts = QStringLiteral("Deleting contact(s) from Address Book...");
inline const QString kRemovingContacts = QStringLiteral("Removing contact(s) from Group...");
inline const QString kDeletingGroup = QStringLiteral("Deleting the Group...");
} // namespace AddressBookUiText
