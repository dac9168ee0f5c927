/*
 * Turns the names into store keys and passes them to RecordStore::deleteItems with a callback
 * that, once the group file is open, strikes out the keys found in the all-contacts file, so that
 * only the rest are deleted.
 */
#include "addressbook/GroupCleanup.h"

#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "addressbook/RecordStore.h"
#include "base/CodePage.h"

bool removeMissingMembers(QString& error, const QString& groupPath, const QString& allContactsPath,
    const QStringList& names, QStringList* removed, int timeoutSeconds)
{
    if (names.isEmpty())
        return true;
    QSet<QByteArray> keys;
    for (const QString& name : names) {
        ContactRecord probe;
        probe.Name = name;
        keys.insert(probe.key());
    }
    // Runs under the group file's exclusive lock. Writers never hold the
    // all-contacts file while they wait for a group file, so this order
    // cannot deadlock.
    const auto stillMissing = [&](QSet<QByteArray>& missing, QString& scanError) {
        const auto dropLive = [&](const char* item, void*) {
            missing.remove(RecordStore::keyOf(item + ContactRecord::kNameOffset, ContactRecord::kKeyLength));
            // False once the set is empty, as there is nothing left to look for. If A and B were
            // asked for and B turns up here, only A is deleted.
            return !missing.isEmpty();
        };
        return RecordStore::readAllItems(
            scanError, allContactsPath, ContactRecord::kItemSize, dropLive, nullptr, timeoutSeconds, false);
    };
    QList<QByteArray> deletedKeys;
    if (!RecordStore::deleteItems(error, groupPath, keys, ContactGroup::kKeyLength, ContactGroup::kItemSize,
            stillMissing, &deletedKeys, timeoutSeconds))
        return false;
    if (removed) {
        // Taken from the deleted keys, so a name that matched no live slot is not reported.
        for (const QByteArray& key : std::as_const(deletedKeys))
            removed->append(qm::codepage::decode(key));
    }
    return true;
}
