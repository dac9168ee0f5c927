// A write or delete of one key by one scan against the same call through the
// slot index, on files laid out by hand: the same bytes afterwards.
#include "addressbook/SingleItem.h"

#include "StoreFiles.h"
#include "TempDir.h"
#include "addressbook/RecordStore.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// A slot is one status byte, 80 bytes of key and the remaining 175 bytes of payload.
constexpr int kItem = 256;
constexpr int kKey = 80;

QByteArray slot(const QByteArray& key, const QByteArray& payload, char status = 1)
{
    return slotBytes(key, payload, status, kItem, kKey);
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
// The key is the one that the calls act on, whether or not the file holds it.
struct Shape
{
    const char* label;
    QByteArray file;
    QByteArray key;
};

// Fills the key field to its last byte, so no zero ends it. Must stay above kShapes, which copies
// it during static initialisation, in order of definition.
const QByteArray kLongKey(kKey, 'k');

// Covers a key that is absent, live, deleted or present more than once, and files whose length is
// no multiple of 256. In the prefix case neither "Annabel" nor "An" may be taken for "Ann"; in the
// long one, 79 bytes must not match 80.
const Shape kShapes[] = {
    { "empty_file", QByteArray(), "Ann" },
    { "absent", slot("Bob", "b") + slot("Cy", "c"), "Ann" },
    { "live", slot("Bob", "b") + slot("Ann", "old") + slot("Cy", "c"), "Ann" },
    { "deleted", slot("Ann", "old", 0) + slot("Bob", "b"), "Ann" },
    { "deleted_twice", slot("Ann", "first", 0) + slot("Bob", "b") + slot("Ann", "second", 0), "Ann" },
    { "live_and_deleted", slot("Ann", "gone", 0) + slot("Ann", "here") + slot("Ann", "gone too", 0), "Ann" },
    { "two_live", slot("Ann", "earlier") + slot("Bob", "b") + slot("Ann", "later"), "Ann" },
    { "partial_end", slot("Bob", "b") + QByteArray(100, '\x01'), "Ann" },
    { "partial_end_live", slot("Ann", "a") + QByteArray(7, 'x'), "Ann" },
    { "prefix_is_another_key", slot("Annabel", "x") + slot("An", "y"), "Ann" },
    { "key_fills_the_field", slot(kLongKey, "x") + slot(kLongKey.left(79), "y"), kLongKey },
    { "status_other_than_one", slot("Ann", "odd", 7), "Ann" },
};

// Found by GoogleTest through the namespace of Shape; failures then show the label instead of raw
// bytes.
void PrintTo(const Shape& shape, std::ostream* out)
{
    *out << shape.label;
}

class SingleItemTest : public ::testing::TestWithParam<Shape>
{
protected:
    // The indexes belong to RecordStore and not to the fixture, so they are dropped on both sides
    // of a test to keep one case from seeing another's.
    void SetUp() override { RecordStore::dropAllItemIndexes(); }
    void TearDown() override { RecordStore::dropAllItemIndexes(); }
    QString lay(const char* name) const
    {
        const QString path = dir.filePath(QLatin1String(name));
        setFileBytes(path, GetParam().file);
        return path;
    }
    TempProfile dir;
};

TEST_P(SingleItemTest, WriteGivesTheBytesOfWriteItem)
{
    const Shape& c = GetParam();
    const QString indexed = lay("indexed.grp");
    const QString single = lay("single.grp");
    QByteArray item = slot(c.key, "new payload", 0);
    // Each call gets its own buffer, because the item is passed as writable memory and a change
    // made by the first call must not reach the second.
    QByteArray other = item;
    QString error;
    ASSERT_TRUE(RecordStore::writeItem(error, indexed, kKey, kItem, item.data(), 5)) << error.toStdString();
    ASSERT_TRUE(RecordStore::writeSingleItem(error, single, kKey, kItem, other.data(), 5)) << error.toStdString();
    EXPECT_EQ(fileBytes(single), fileBytes(indexed));
    // Equality alone would also hold if neither call had written anything.
    EXPECT_NE(fileBytes(single), c.file);
    EXPECT_TRUE(error.isEmpty());
}

TEST_P(SingleItemTest, DeleteGivesTheBytesOfDeleteItem)
{
    const Shape& c = GetParam();
    const QString indexed = lay("indexed.grp");
    const QString single = lay("single.grp");
    QString error;
    bool deletedIndexed = false;
    bool deletedSingle = false;
    ASSERT_TRUE(RecordStore::deleteItem(error, indexed, c.key, kKey, kItem, deletedIndexed, 5)) << error.toStdString();
    ASSERT_TRUE(RecordStore::deleteSingleItem(error, single, c.key, kKey, kItem, deletedSingle, 5))
        << error.toStdString();
    EXPECT_EQ(fileBytes(single), fileBytes(indexed));
    // Some shapes have nothing to delete, so the two flags are compared with each other and not
    // with a fixed value.
    EXPECT_EQ(deletedSingle, deletedIndexed);
}

TEST_P(SingleItemTest, FindShowsTheItemALoadKeeps)
{
    const Shape& c = GetParam();
    const QString path = lay("find.grp");
    // What a scan of live items leaves as the key's last word.
    QByteArray loaded;
    QString error;
    ASSERT_TRUE(RecordStore::readAllItems(
        error, path, kItem,
        [&](const char* item, void*) {
            // A later slot overwrites an earlier one, so with two live slots for "Ann" the payload
            // "later" is what remains.
            if (RecordStore::keyOf(item + 1, kKey) == c.key)
                loaded = QByteArray(item, kItem);
            return true;
        },
        nullptr, 5, false));
    QByteArray found(kItem, '\0');
    RecordStore::KeySlots where;
    ASSERT_TRUE(RecordStore::findItem(error, path, c.key, kKey, kItem, found.data(), where, 5)) << error.toStdString();
    EXPECT_EQ(!where.live.isEmpty(), !loaded.isEmpty());
    // Without a live slot there is no loaded item to compare the buffer with.
    if (!loaded.isEmpty()) {
        EXPECT_EQ(found, loaded);
    }
    EXPECT_EQ(fileBytes(path), c.file) << "a find writes nothing";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SingleItemTest, ::testing::ValuesIn(kShapes),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.label); });

TEST(SingleItemFailureTest, AFileThatCannotBeOpenedFailsWithTheTextsOfTheIndexedCalls)
{
    TempProfile dir;
    // A folder where the file should be: every open fails.
    const QString path = dir.filePath(QStringLiteral("folder.grp"));
    ASSERT_TRUE(QDir().mkpath(path));
    QByteArray item = slot("Ann", "a");
    QString single;
    QString indexed;
    EXPECT_FALSE(RecordStore::writeSingleItem(single, path, kKey, kItem, item.data(), 5));
    EXPECT_FALSE(RecordStore::writeItem(indexed, path, kKey, kItem, item.data(), 5));
    // Starts as true so that the check below proves the failed call set it to false.
    bool deleted = true;
    EXPECT_FALSE(RecordStore::deleteSingleItem(single, path, "Ann", kKey, kItem, deleted, 5));
    EXPECT_FALSE(deleted);
    EXPECT_FALSE(RecordStore::deleteItem(indexed, path, "Ann", kKey, kItem, deleted, 5));
    // Each string went through a write and a delete. The error text is appended and not replaced,
    // which is why the same message stands there twice.
    EXPECT_EQ(single, indexed);
    EXPECT_EQ(single, QStringLiteral("[readAllItems:2 - Database open error!][readAllItems:2 - Database open error!]"));
    RecordStore::KeySlots where;
    // A fresh string, so the one failed call leaves one message.
    QString found;
    EXPECT_FALSE(RecordStore::findItem(found, path, "Ann", kKey, kItem, item.data(), where, 5));
    EXPECT_EQ(found, QStringLiteral("[readAllItems:2 - Database open error!]"));
}

} // namespace
