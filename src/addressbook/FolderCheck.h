#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

// The check and repair of a contacts folder: every store file read whole,
// what is wrong with it listed, and what can be mended mended under the
// files' locks while other users go on working.

// One thing wrong with a file (or one change made to it).
struct FolderProblem
{
    QString fileName; // as the folder lists it, decoded
    std::int64_t slot = -1; // -1: the file as a whole
    QString text;

    enum Kind {
        PartialSlot, // bytes after the last whole slot
        DuplicateSlot, // a live slot whose key a later live slot holds
        MissingMember, // a group member without a contact
        BadField, // a field that does not read as a contact's or member's
    };
    Kind kind = BadField;
    QString path; // the file
    QString name; // the key, for duplicates and missing members
};

struct FolderReport
{
    int files = 0;
    QList<FolderProblem> problems;
};

// Reads the all-contacts file and every group file of folder: whole slots,
// one live slot per key, members that have a contact, fields that decode.
// Reads only. False with the store's text in error when a file could not be
// read.
bool checkContactsFolder(const QString& folder, FolderReport& report, QString& error);

// Copies every file of folder into a new folder beside it named after it and
// the time, "contacts-backup-YYYYMMDD-HHMMSS" (with "-2", "-3" ... when that
// is taken), each file read under its lock. backupFolder receives its path.
bool backupContactsFolder(const QString& folder, const QDateTime& when, QString& backupFolder, QString& error);

// Mends what check found and can be mended, each file under its exclusive
// lock: the partial slot is cut off, duplicate slots are marked deleted, and
// members are removed whose contact is still missing when the group file is
// held. changes receives what was done.
bool repairContactsFolder(
    const QString& folder, const FolderReport& found, QList<FolderProblem>& changes, QString& error);
