/*
 * Checks the record files of a contacts folder, copies the folder aside, and repairs what a check
 * has found. The check scans the all-contacts file first and keeps its live keys, against which
 * the members of each group file are then looked up. Its report is the input of
 * repairContactsFolder, which takes from it the files to repair and the members to remove, and
 * lists in changes what was done. The backup uses neither and has to be made before a repair to
 * keep the earlier state.
 */
#include "addressbook/FolderCheck.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookTimeouts.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/FileNames.h"
#include "addressbook/GroupCleanup.h"
#include "addressbook/RecordStore.h"
#include "base/CodePage.h"
#include "base/FileSystem.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

namespace Text {
const QString kPartialSlot = QStringLiteral("%1 bytes of a partial item at the end");
const QString kDuplicateSlot = QStringLiteral("\"%1\" is live here and again in slot %2, which counts");
const QString kMissingMember = QStringLiteral("the member \"%1\" has no contact");
const QString kEmptyKey = QStringLiteral("a live item without a name");
const QString kStatusByte = QStringLiteral("the status byte is %1, not 0 or 1");
const QString kControlCharacter = QStringLiteral("the %1 holds a control character");
const QString kBadFlag = QStringLiteral("the %1 flag is \"%2\", not Y or N");
const QString kCutPartial = QStringLiteral("cut off %1 bytes of a partial item");
const QString kMarkedDeleted = QStringLiteral("marked deleted: \"%1\" is live in a later slot");
const QString kRemovedMember = QStringLiteral("removed the member \"%1\", which has no contact");
} // namespace Text

// What one file holds, as far as the check needs it.
struct ScannedFile
{
    QString fileName;
    QString path;
    QHash<QByteArray, QList<std::int64_t>> liveSlots; // key to its live slots, in order
    QList<std::pair<std::int64_t, QString>> members; // groups: live slot and member name
};

// A slot of -1 stands for the file as a whole. text is for reading only; a repair works from kind,
// path and name, so name has to be the plain member name and not its visible form.
void add(FolderReport& report, const ScannedFile& file, FolderProblem::Kind kind, std::int64_t slot,
    const QString& text, const QString& name = QString())
{
    report.problems.append({ file.fileName, slot, text, kind, file.path, name });
}

void checkFlag(FolderReport& report, const ScannedFile& file, std::int64_t slot, const char* label, const QString& flag)
{
    // Lower case passes because supportsType takes "y" like "Y". An empty flag passes too and
    // counts as no; it compares equal to QString() although readFlagField does not return a null
    // text.
    static const QStringList kValid
        = { QString(), QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("y"), QStringLiteral("n") };
    if (!kValid.contains(flag))
        add(report, file, FolderProblem::BadField, slot, Text::kBadFlag.arg(QLatin1String(label), visibleText(flag)));
}

void checkContactFields(FolderReport& report, const ScannedFile& file, std::int64_t slot, const char* item)
{
    ContactRecord contact;
    contact.fromItem(item);
    for (const ContactTextField& field : contactTextFields()) {
        if (hasControlCharacter(contact.*field.member))
            add(report, file, FolderProblem::BadField, slot, Text::kControlCharacter.arg(QLatin1String(field.label)));
    }
    checkFlag(report, file, slot, "SMS", contact.SMS);
    checkFlag(report, file, slot, "Media", contact.Media);
}

// Reads one file; isContacts selects the checks of a contact item.
bool scanFile(FolderReport& report, ScannedFile& file, bool isContacts, QString& error)
{
    const int itemSize = isContacts ? ContactRecord::kItemSize : ContactGroup::kItemSize;
    const auto checkSlot = [&](std::int64_t slot, const char* item) {
        // Taken as unsigned so that a byte of 0xFF is reported as 255 and not as -1.
        const auto status = static_cast<unsigned char>(item[0]);
        if (status == 0)
            return true;
        // Only 0 marks a slot as not live. An item with an odd status is reported, yet still goes
        // through the checks below and counts as live.
        if (status != 1)
            add(report, file, FolderProblem::BadField, slot, Text::kStatusByte.arg(status));
        // Contact and member items both have the key right behind the status byte, so one call
        // serves both kinds of file.
        const QByteArray key = RecordStore::keyOf(item + 1, ContactRecord::kKeyLength);
        // Empty keys are recorded as well, so two items without a name are also reported as
        // duplicates of each other.
        file.liveSlots[key].append(slot);
        if (key.isEmpty())
            add(report, file, FolderProblem::BadField, slot, Text::kEmptyKey);
        if (isContacts) {
            checkContactFields(report, file, slot, item);
        } else {
            const QString member = qm::codepage::decode(key);
            if (hasControlCharacter(member))
                add(report, file, FolderProblem::BadField, slot,
                    Text::kControlCharacter.arg(QStringLiteral("member's name")));
            file.members.append({ slot, member });
        }
        return true;
    };
    RecordStore::FileShape shape;
    if (!RecordStore::inspectItems(error, file.path, itemSize, checkSlot, shape, storeTimeoutSeconds()))
        return false;
    // Counted only once the whole file has been read, so a file that fails is not included.
    ++report.files;
    if (shape.trailingBytes > 0)
        add(report, file, FolderProblem::PartialSlot, -1, Text::kPartialSlot.arg(shape.trailingBytes));
    // With one key live in slots 3, 7 and 12, slots 3 and 7 are each reported as superseded by 12,
    // the one a load keeps. The hash gives the keys in no fixed order, which is why the caller
    // sorts the problems afterwards.
    for (auto it = file.liveSlots.cbegin(); it != file.liveSlots.cend(); ++it) {
        const QList<std::int64_t>& live = it.value();
        const QString name = qm::codepage::decode(it.key());
        for (qsizetype i = 0; i + 1 < live.size(); ++i)
            add(report, file, FolderProblem::DuplicateSlot, live[i],
                Text::kDuplicateSlot.arg(visibleText(name)).arg(live.last()), name);
    }
    return true;
}

// Used with a stable sort: problems of one slot stay in the order they were added, and those of
// the whole file, with slot -1, come first.
bool lessBySlot(const FolderProblem& a, const FolderProblem& b)
{
    return a.slot < b.slot;
}

} // namespace

bool checkContactsFolder(const QString& folder, FolderReport& report, QString& error)
{
    // Starts afresh on every call. After a false return the report may hold the findings up to the
    // failure, so it does not describe the whole folder.
    report = {};
    const QString prefix = normalizeFolder(folder);
    ScannedFile contacts { encodeFileName(kAllContactsName, kAllContactsExtension), allContactsFilePath(prefix), {},
        {} };
    // A folder that never had a contact has no such file; reading must not
    // make one.
    if (qm::pathExists(contacts.path) && !scanFile(report, contacts, true, error))
        return false;
    std::stable_sort(report.problems.begin(), report.problems.end(), lessBySlot);
    for (const FolderFile& found : listFolderFiles(prefix, kGroupExtension)) {
        // Marks where this file's problems begin. Sorting only from here keeps each file's
        // problems together; sorting the whole list would mix the files by slot number.
        const qsizetype first = report.problems.size();
        // The shown file name is encoded again from the decoded name, while found.path remains
        // what opens the file.
        ScannedFile group { encodeFileName(found.name, kGroupExtension), found.path, {}, {} };
        if (!scanFile(report, group, false, error))
            return false;
        // If there is no all-contacts file, liveSlots is empty and every named member counts as
        // missing.
        for (const auto& [slot, member] : std::as_const(group.members)) {
            // The member's name goes through a record to get its key, so that it is compared in
            // the same encoded and cut form as the contacts' keys.
            ContactRecord probe;
            probe.Name = member;
            // An empty member name was already reported by scanFile as an item without a name, so
            // it is not reported again as missing.
            if (!contacts.liveSlots.contains(probe.key()) && !member.isEmpty())
                add(report, group, FolderProblem::MissingMember, slot, Text::kMissingMember.arg(visibleText(member)),
                    member);
        }
        std::stable_sort(report.problems.begin() + first, report.problems.end(), lessBySlot);
    }
    return true;
}

bool backupContactsFolder(const QString& folder, const QDateTime& when, QString& backupFolder, QString& error)
{
    QString base = normalizeFolder(folder);
    // Without its final "/" the path can take a suffix: "contacts/" leads to a folder
    // "contacts-backup-" plus the time beside it, not inside it.
    base.chop(1);
    base += QStringLiteral("-backup-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    backupFolder = base;
    // mkdir tests and creates in one step, so a folder that already exists is never reused. After
    // the plain name come "-2", "-3" and so on, each built from base and not from the previous
    // try. An error other than EEXIST would not go away with another name, so it ends the loop.
    for (int n = 2; ::mkdir(qm::nativePath(backupFolder).constData(), 0777) != 0; ++n) {
        if (errno != EEXIST) {
            error
                = QCoreApplication::translate("FolderCheck", "The backup folder %1 cannot be made.").arg(backupFolder);
            return false;
        }
        backupFolder = base + QStringLiteral("-%1").arg(n);
    }
    const QString prefix = normalizeFolder(folder);
    // Takes all the file names listed, not just those of contacts and groups. The first failed
    // copy ends the run and leaves the backup folder partly filled, with its path in backupFolder.
    for (const QByteArray& name : qm::fileNamesIn(prefix)) {
        const QString fileName = qm::pathFromNative(name);
        if (!RecordStore::copyItems(
                error, prefix + fileName, backupFolder + QLatin1Char('/') + fileName, storeTimeoutSeconds()))
            return false;
    }
    return true;
}

bool repairContactsFolder(
    const QString& folder, const FolderReport& found, QList<FolderProblem>& changes, QString& error)
{
    const QString contactsPath = allContactsFilePath(folder);
    QList<QString> repairable; // files with a partial or duplicate slot, in the order found
    QHash<QString, QStringList> missing; // group file to its missing members
    QHash<QString, QString> names;
    // Sorts the problems into two kinds of work. A file goes into repairable once, however many
    // bad slots it has, since one call handles the whole file. BadField problems go into neither,
    // so a repair leaves them as they are.
    for (const FolderProblem& problem : found.problems) {
        names.insert(problem.path, problem.fileName);
        if ((problem.kind == FolderProblem::PartialSlot || problem.kind == FolderProblem::DuplicateSlot)
            && !repairable.contains(problem.path))
            repairable.append(problem.path);
        if (problem.kind == FolderProblem::MissingMember)
            missing[problem.path].append(problem.name);
    }
    for (const QString& path : std::as_const(repairable)) {
        // The paths are compared as text, so folder must be the one the report was made for.
        // Otherwise the all-contacts file would be taken for a group file and handled with the
        // wrong item size.
        const int itemSize = path == contactsPath ? ContactRecord::kItemSize : ContactGroup::kItemSize;
        RecordStore::Repair repair;
        if (!RecordStore::repairItems(error, path, ContactRecord::kKeyLength, itemSize, repair, storeTimeoutSeconds()))
            return false;
        // The report only selected the file; what is listed as changed comes from the repair
        // itself. If a later file fails, changes still holds what was done before it.
        for (const RecordStore::Repair::Marked& marked : std::as_const(repair.marked)) {
            const QString name = qm::codepage::decode(marked.key);
            changes.append({ names.value(path), marked.slot, Text::kMarkedDeleted.arg(visibleText(name)),
                FolderProblem::DuplicateSlot, path, name });
        }
        if (repair.cutBytes > 0)
            changes.append({ names.value(path), -1, Text::kCutPartial.arg(repair.cutBytes), FolderProblem::PartialSlot,
                path, QString() });
    }
    // Runs only after all slot repairs have succeeded. The hash decides the order of the group
    // files, so the order in changes is not fixed. Only names that come back in removed are
    // listed, not all those that were asked for.
    for (auto it = missing.cbegin(); it != missing.cend(); ++it) {
        QStringList removed;
        if (!removeMissingMembers(error, it.key(), contactsPath, it.value(), &removed, storeTimeoutSeconds()))
            return false;
        for (const QString& name : std::as_const(removed))
            changes.append({ names.value(it.key()), -1, Text::kRemovedMember.arg(visibleText(name)),
                FolderProblem::MissingMember, it.key(), name });
    }
    return true;
}
