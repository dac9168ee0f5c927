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

// The refusal of the address book tab when a group cannot be deleted.
inline const QString kSelectGroupToDelete
    = QStringLiteral("Select a \"Group\" Folder that you wish to delete. You can only delete Groups that you created.");
} // namespace AddressBookText
