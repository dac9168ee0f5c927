#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class AllContacts;
class AllGroups;

namespace cli {

// The help of "contacts import".
extern const char* const kImportHelp;

// "contacts import FILE [OPTIONS]" and "contacts import --undo", over the
// import code of the desktop program. load reads the address book (false
// when it could not). words are the arguments after "import".
int runImport(const QString& contactsFolder, QStringList words, AllContacts& contacts, AllGroups& groups,
    const std::function<bool()>& load);

} // namespace cli
