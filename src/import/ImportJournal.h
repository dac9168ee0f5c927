#pragma once

#include "base/Notice.h"
#include "import/ImportPlan.h"

#include <QString>
#include <functional>

class AllContacts;
class AllGroups;

// Writing a planned import into the address book, and taking the last one
// back. Before it changes anything the import writes a journal beside the
// address book: how long each store file it touches was, and the bytes of
// every slot it will overwrite. Undo puts those bytes back and cuts the
// files to their old length, so that the files are what they were before;
// it is refused when the files changed since the import ended.
namespace qm::import {

inline const QString kJournalFileName = QStringLiteral("Last Import.journal");

QString journalPath(const QString& contactsFolder);

struct ImportResult
{
    int added = 0;
    int updated = 0;
    int skipped = 0;
    int refused = 0;
    // The progress callback asked to stop; the rows after it were not written.
    bool stopped = false;
    // What the address book had to tell about its writes, for the window to
    // show or the command line to print.
    qm::Notices notices;
};

// Called after each written batch with the rows done and the rows to write;
// every row counted in done is on disk. False stops the import there.
using WriteProgress = std::function<bool(int done, int total)>;

// The write step: the journal, every row the plan writes (new contacts into
// contacts and the plan's group, updates into their contacts), then the
// journal's end. The rows go in batches of batchRows (0: a size chosen from
// the number of rows), each written to every file it touches under one lock
// with one sync. False with *error when nothing could be written (no such
// group, no journal); a failed write is a notice in *result and the import
// goes on, without the rows of a batch whose contacts could not be written.
bool writeImport(const ImportPlan& plan, const QString& contactsFolder, AllContacts& contacts, AllGroups& groups,
    ImportResult* result, QString* error, const WriteProgress& progress = {}, int batchRows = 0);

struct UndoResult
{
    int removed = 0;
    int restored = 0;
};

// Whether there is a finished import that undo could take back.
bool hasUndoableImport(const QString& contactsFolder);

// Takes the last import back, in the files and in contacts and groups.
// False with *error (the message to show) when there is none, when it did
// not finish, when the contacts changed since, or when the files cannot be
// restored.
bool undoLastImport(
    const QString& contactsFolder, AllContacts& contacts, AllGroups& groups, UndoResult* result, QString* error);

} // namespace qm::import
