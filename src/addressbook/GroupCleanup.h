#pragma once

#include <QString>
#include <QStringList>

// Members of a group whose contact is gone from the all-contacts file (a
// delete that reached the contacts but not this group). Another process may
// have added the contact after the caller read the all-contacts file, and
// writes it there before it adds the member: so the names are looked up
// again while the group file is held exclusively, and only those that are
// still missing are removed.
//
// False with the store's text in error when a file could not be read or
// written; removed, when given, receives the names taken out.
bool removeMissingMembers(QString& error, const QString& groupPath, const QString& allContactsPath,
    const QStringList& names, QStringList* removed, int timeoutSeconds);
