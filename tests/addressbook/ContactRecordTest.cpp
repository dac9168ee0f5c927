#include "addressbook/ContactRecord.h"

#include "MessageRecorder.h"
#include "StoreFiles.h"
#include "TempDir.h"
#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookText.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/FileNames.h"
#include "addressbook/RecordStore.h"
#include "base/FileSystem.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray itemOf(const ContactRecord& record)
{
    // The buffer starts out filled with a non-zero byte, so a byte that toItem() leaves unwritten
    // shows up in the comparison with an expected item.
    QByteArray item(ContactRecord::kItemSize, '\x55');
    record.toItem(item.data());
    return item;
}

// The item must be a full kItemSize bytes long, since fromItem() gets no length.
ContactRecord fromBytes(const QByteArray& item)
{
    ContactRecord record;
    record.fromItem(item.constData());
    return record;
}

TEST(ContactRecordTest, NewRecordRoundTripsEmptyWithBothFlagsY)
{
    const ContactRecord back = fromBytes(itemOf(ContactRecord()));
    for (const QString& text : { back.Name, back.Phone, back.Fax, back.Email, back.Extra1, back.Extra2, back.Extra3,
             back.Extra4, back.Extra5, back.Extra6 }) {
        EXPECT_TRUE(text.isEmpty());
        // Empty as read, not null: callers may tell the two apart.
        EXPECT_FALSE(text.isNull());
    }
    EXPECT_EQ(back.SMS, QStringLiteral("Y"));
    EXPECT_EQ(back.Media, QStringLiteral("Y"));
}

TEST(ContactRecordTest, ItemLayoutPutsEmailBeforePhoneAndFlagsAfterFax)
{
    ContactRecord record;
    record.Name = QStringLiteral("Ann");
    record.Email = QStringLiteral("ann@example.com");
    record.Phone = QStringLiteral("+61400000001");
    record.Fax = QStringLiteral("+61290000002");
    record.SMS = QStringLiteral("N");
    record.Media = QStringLiteral("y");
    for (int n = 1; n <= 6; ++n)
        record.setExtra(n, QStringLiteral("extra%1").arg(n));
    const QByteArray item = itemOf(record);

    // Unused bytes are expected to be zero, including the tail after Extra6, which ends at 383 +
    // 40 = 423.
    QByteArray expected(512, '\0');
    expected[0] = 1;
    // Replaces as many bytes as it inserts, so later offsets don't move.
    const auto put = [&](int offset, const QByteArray& text) { expected.replace(offset, text.size(), text); };
    put(1, "Ann");
    put(81, "ann@example.com");
    put(141, "+61400000001");
    put(161, "+61290000002");
    put(181, "N");
    // The small letter is stored as given. Case is ignored when the flag is evaluated, not when it
    // is saved.
    put(182, "y");
    // Each extra field takes 40 bytes, so the sixth starts at 183 + 5 * 40 = 383.
    for (int n = 1; n <= 6; ++n)
        put(183 + (n - 1) * 40, "extra" + QByteArray::number(n));
    EXPECT_EQ(item, expected);

    const ContactRecord back = fromBytes(item);
    EXPECT_EQ(back.Name, record.Name);
    EXPECT_EQ(back.Email, record.Email);
    EXPECT_EQ(back.Phone, record.Phone);
    EXPECT_EQ(back.Fax, record.Fax);
    EXPECT_EQ(back.SMS, record.SMS);
    EXPECT_EQ(back.Media, record.Media);
    EXPECT_EQ(back.Extra6, QStringLiteral("extra6"));
}

// Widths count encoded bytes, not UTF-8 bytes. For Phone with width 20, 19 letters and the euro
// sign fill bytes 141 to 160 exactly and come back whole. With 27 characters the sign falls beyond
// the field and 20 letters remain.
TEST(ContactRecordTest, FieldsAreCutAtTheirWidthInCodePageBytes)
{
    struct Case
    {
        QString ContactRecord::*field;
        int offset;
        int width;
    };
    const Case cases[] = {
        { &ContactRecord::Name, 1, 80 },
        { &ContactRecord::Email, 81, 60 },
        { &ContactRecord::Phone, 141, 20 },
        { &ContactRecord::Fax, 161, 20 },
        { &ContactRecord::Extra1, 183, 40 },
        { &ContactRecord::Extra6, 383, 40 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (int length : { c.width, c.width + 7 }) {
            ContactRecord record;
            // "€" is one byte (0xA4) in ISO 8859-15.
            record.*c.field = QString(length - 1, QLatin1Char('x')) + QStringLiteral("€");
            const QByteArray item = itemOf(record);
            const QByteArray field = item.mid(c.offset, c.width);
            // Without an ending zero the reader has to stop at the field's width, or it would run
            // on into the next field.
            EXPECT_EQ(field.indexOf('\0'), -1) << "a full field has no terminating zero";
            const QString back = fromBytes(item).*c.field;
            EXPECT_EQ(back, (record.*c.field).left(c.width));
        }
    }
}

TEST(ContactRecordTest, FieldEndsAtItsFirstZeroByte)
{
    QByteArray item = itemOf(ContactRecord());
    // Bytes after a zero are left-overs, not text.
    item.replace(ContactRecord::kEmailOffset, 4, QByteArray("\0abc", 4));
    item.replace(ContactRecord::kPhoneOffset, 4,
        QByteArray("12\0"
                   "9",
            4));
    const ContactRecord back = fromBytes(item);
    EXPECT_TRUE(back.Email.isEmpty());
    EXPECT_FALSE(back.Email.isNull());
    EXPECT_EQ(back.Phone, QStringLiteral("12"));
}

TEST(ContactRecordTest, ZeroFlagByteReadsAsEmptyAndIsNotY)
{
    QByteArray item = itemOf(ContactRecord());
    // Byte 181 is the SMS flag. Media at 182 is untouched, which shows that the flags are read
    // independently.
    item[181] = 0;
    const ContactRecord back = fromBytes(item);
    EXPECT_TRUE(back.SMS.isEmpty());
    EXPECT_FALSE(back.supportsType(QStringLiteral("SMS")));
    EXPECT_TRUE(back.supportsType(QStringLiteral("Media")));
}

TEST(ContactRecordTest, SupportsTypeComparesTypesExactlyAndFlagsIgnoringCase)
{
    ContactRecord record;
    record.SMS = QStringLiteral("y");
    record.Media = QStringLiteral("N");
    record.Phone = QStringLiteral("+1");
    struct Case
    {
        const char* type;
        bool expected;
    };
    // SMS and Media follow their flags, while Phone and Fax depend on whether a number is set.
    // That is why Fax turns true below once the record has one.
    const Case cases[] = { { "All", true }, { "SMS", true }, { "sms", false }, { "Media", false }, { "Fax", false },
        { "Phone", true }, { "", false }, { "Email", false } };
    for (const Case& c : cases)
        EXPECT_EQ(record.supportsType(QLatin1String(c.type)), c.expected) << c.type;
    record.Fax = QStringLiteral("+2");
    EXPECT_TRUE(record.supportsType(QStringLiteral("Fax")));
}

// Extra fields are numbered from 1, so 0 and 7 are the nearest numbers outside the range. They
// give an empty text instead of reading another field.
TEST(ContactRecordTest, GetExtraOutsideOneToSixIsEmpty)
{
    ContactRecord record;
    for (int n = 1; n <= 6; ++n)
        record.setExtra(n, QString::number(n));
    EXPECT_TRUE(record.getExtra(0).isEmpty());
    EXPECT_TRUE(record.getExtra(7).isEmpty());
    EXPECT_EQ(record.getExtra(1), QStringLiteral("1"));
    EXPECT_EQ(record.getExtra(6), QStringLiteral("6"));
}

// Each row is checked in both directions, so the escapes must be reversible. In the first row the
// slash becomes -4, the colon -3 and the dot -9. The hyphen starts an escape and is therefore
// doubled itself, or Team-1 would read back as Team%.
TEST(FileNamesTest, EncodeAndDecode)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* file;
    };
    const Case cases[] = {
        { "a/b:c.d", ".grp", "a-4b-3c-9d.grp" },
        { "Team-1", ".grp", "Team--1.grp" },
        { "All Contacts", ".all_grp", "All Contacts.all_grp" },
        { "-%\\:/*?\"'.<>", ".grp", "---1-2-3-4-5-6-7-8-9-A-B.grp" },
        { "pipe|stays", ".grp", "pipe|stays.grp" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeFileName(QString::fromUtf8(c.name), QLatin1String(c.extension)), QString::fromUtf8(c.file));
        EXPECT_EQ(decodeFileName(QString::fromUtf8(c.file), QLatin1String(c.extension)), QString::fromUtf8(c.name));
    }
}

TEST(FileNamesTest, DecodeLeavesWhatIsNoEscape)
{
    struct Case
    {
        const char* file;
        const char* name;
    };
    const Case cases[] = {
        { "Friends.txt", "Friends.txt" }, // the ending does not match
        { "Friends.GRP", "Friends.GRP" }, // nor in another case
        { "a-xb.grp", "a-xb" },
        { "a-C.grp", "a-C" },
        { "trailing-.grp", "trailing-" },
        { "a---9.grp", "a-." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeFileName(QLatin1String(c.file), QStringLiteral(".grp")), QLatin1String(c.name)) << c.file;
}

TEST(FileNamesTest, NormalizeFolderTrimsAndEndsWithSlash)
{
    EXPECT_EQ(normalizeFolder(QStringLiteral(" /data/contacts ")), QStringLiteral("/data/contacts/"));
    EXPECT_EQ(normalizeFolder(QStringLiteral("/data/contacts/")), QStringLiteral("/data/contacts/"));
    // A blank folder stays empty. Adding the slash here would turn it into the root folder.
    EXPECT_EQ(normalizeFolder(QStringLiteral("  ")), QString());
    EXPECT_EQ(normalizeFolder(QString()), QString());
}

TEST(FileNamesTest, RemoveFileReportsFailure)
{
    TempProfile dir;
    const QString path = dir.filePath(QStringLiteral("x.grp"));
    // Removing a file that isn't there counts as a failure, so callers that expect a missing file
    // must check first.
    EXPECT_FALSE(removeFile(path));
    setFileBytes(path, "x");
    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(QFile::exists(path));
}

// Group file names as other clients write them: UTF-8, or the code page.
TEST(FileNamesTest, FolderFilesAreReadAsUtf8OrElseTheCodePage)
{
    TempProfile dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    struct Case
    {
        QByteArray fileName;
        const char* name; // UTF-8
    };
    const Case cases[] = {
        { "Plain.grp", "Plain" },
        { "Team--1.grp", "Team-1" },
        { "Caf\xc3\xa9.grp", "Caf\xc3\xa9" }, // UTF-8
        { "Sch\xf6n-9de.grp", "Sch\xc3\xb6n.de" }, // the code page
        { "\xa4uro.grp",
            "\xe2\x82\xac"
            "uro" }, // the euro sign in the code page
        { "\xff\xfe.grp", "\xc3\xbf\xc3\xbe" },
    };
    for (const Case& c : cases) {
        // By the bytes of the name: Qt has no name for a file that is not UTF-8.
        const int fd = ::open((folder + c.fileName).constData(), O_WRONLY | O_CREAT, 0666);
        ASSERT_GE(fd, 0);
        const QByteArray slot = slotBytes(c.fileName, "");
        EXPECT_EQ(::write(fd, slot.constData(), size_t(slot.size())), slot.size());
        ::close(fd);
    }
    setFileBytes(dir.filePath(QStringLiteral("notes.txt")), "not a group");
    QDir().mkpath(dir.filePath(QStringLiteral("folder.grp")));

    const QList<FolderFile> files = listFolderFiles(dir.path(), QStringLiteral(".grp"));
    EXPECT_EQ(files.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toHex().constData());
        const QString name = QString::fromUtf8(c.name);
        const auto file = std::find_if(files.begin(), files.end(), [&](const FolderFile& f) { return f.name == name; });
        ASSERT_NE(file, files.end());
        // The path opens that very file, and the name leads back to it.
        QList<QByteArray> keys;
        QString error;
        EXPECT_TRUE(RecordStore::readAllItems(
            error, file->path, 256,
            [&](const char* item, void*) { return keys.append(RecordStore::keyOf(item + 1, 80)), true; }, nullptr, 1,
            false))
            << error.toStdString();
        EXPECT_EQ(keys, QList<QByteArray> { c.fileName });
        EXPECT_EQ(folderFilePath(dir.path(), name, QStringLiteral(".grp")), file->path);
    }
    // A new group's file gets a UTF-8 name.
    EXPECT_EQ(folderFilePath(dir.path(),
                  QString::fromUtf8("Gr\xc3\xbc\xc3\x9f"
                                    "e"),
                  QStringLiteral(".grp")),
        dir.path()
            + QString::fromUtf8("/Gr\xc3\xbc\xc3\x9f"
                                "e.grp"));
}

// A number is a plus sign followed by 1 to 30 digits and nothing else. Blanks are refused too, and
// the pattern has to cover the whole text, as the rows with a stray x at either end show.
TEST(ContactChecksTest, PhoneAndFaxPattern)
{
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {
        { "+61412345678", true },
        { "+61 412 345 678", false },
        { "61412345678", false },
        { "+", false },
        { "+1", true },
        { "+61412345678x", false },
        { "x+61412345678", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidPhoneNumber(QLatin1String(c.text)), c.ok) << c.text;
    // The plus sign is not counted: 30 digits pass and 31 fail.
    EXPECT_TRUE(isValidPhoneNumber(QStringLiteral("+") + QString(30, QLatin1Char('1'))));
    EXPECT_FALSE(isValidPhoneNumber(QStringLiteral("+") + QString(31, QLatin1Char('1'))));
    // Digits of other scripts are no digits here.
    EXPECT_FALSE(isValidPhoneNumber(QStringLiteral("+\u0661\u0662")));
}

// The last part of the domain decides several rows: co, com and info pass, while a single letter
// or the six of travel fail. The domain needs a dot, may contain a hyphen, and the address can
// have just one @.
TEST(ContactChecksTest, EmailPattern)
{
    const struct
    {
        const char* text;
        bool ok;
    } cases[] = {
        { "ann@example.com", true },
        { "ann@mail.example.info", true },
        { "ann@localhost", false },
        { "ann@example.c", false },
        { "ann@example.travel", false },
        { "@example.com", false },
        { "a@b@example.com", false },
        { "ann@ex-ample.co", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidEmail(QLatin1String(c.text)), c.ok) << c.text;
}

TEST(ContactChecksTest, ChecksComeInTheDialogsOrder)
{
    AllContacts contacts;
    auto existing = std::make_unique<ContactRecord>();
    existing->Name = QStringLiteral("Bob");
    contacts.put(std::move(existing));

    struct Case
    {
        const char* name;
        const char* phone;
        const char* fax;
        const char* email;
        bool addMode;
        QString message;
    };
    const Case cases[] = {
        { "", "bad", "", "bad", true, AddressBookText::kNoContactName },
        { "Ann", "bad", "bad", "bad", true, AddressBookText::kInvalidEmail },
        { "Ann", "bad", "bad", "", true, AddressBookText::kInvalidPhone },
        { "Ann", "+1", "bad", "", true, AddressBookText::kInvalidFax },
        { "Ann", "", "", "a@b.cd", true, AddressBookText::kPhoneOrFaxRequired },
        { "Bob", "+1", "", "", true, AddressBookText::kContactExists },
        { "Bob", "+1", "", "", false, QString() },
        { "Ann", "", "+2", "", true, QString() },
    };
    for (const Case& c : cases) {
        ContactRecord record;
        record.Name = QLatin1String(c.name);
        record.Phone = QLatin1String(c.phone);
        record.Fax = QLatin1String(c.fax);
        record.Email = QLatin1String(c.email);
        EXPECT_EQ(checkContact(record, c.addMode, contacts), c.message) << c.name << " " << c.phone;
    }
}

// Tabs and line breaks would split every list that shows the field.
TEST(ContactChecksTest, ControlCharactersAreRefusedInEveryFieldAndGroupName)
{
    const QString control = QStringLiteral("%1 contains a tab, a line break or another control character, which "
                                           "cannot be stored.");
    struct Case
    {
        const char* label;
        QString ContactRecord::*field;
    };
    const Case fields[] = { { "Name", &ContactRecord::Name }, { "Email", &ContactRecord::Email },
        { "Phone", &ContactRecord::Phone }, { "Fax", &ContactRecord::Fax }, { "Extra 1", &ContactRecord::Extra1 },
        { "Extra 2", &ContactRecord::Extra2 }, { "Extra 3", &ContactRecord::Extra3 },
        { "Extra 4", &ContactRecord::Extra4 }, { "Extra 5", &ContactRecord::Extra5 },
        { "Extra 6", &ContactRecord::Extra6 } };
    const QString texts[] = { QStringLiteral("a\tb"), QStringLiteral("New\nLine"), QStringLiteral("cr\r"),
        QStringLiteral("\x01"), QStringLiteral("del\x7f"), QString::fromUtf8("c1\xc2\x85") };
    for (const Case& c : fields) {
        for (const QString& text : texts) {
            ContactRecord record;
            record.Name = QStringLiteral("Ann");
            record.*c.field = text;
            EXPECT_EQ(checkStorable(record), control.arg(QLatin1String(c.label))) << c.label;
        }
    }
    ContactRecord plain;
    plain.Name = QString::fromUtf8("Zoë Ünal €");
    plain.Extra1 = QStringLiteral("~!@#$%^&*()_+ \\ \"'");
    EXPECT_EQ(checkStorable(plain), QString());
    EXPECT_EQ(checkGroupName(QStringLiteral("Line\nBreak")), control.arg(QStringLiteral("Group Name")));
    EXPECT_EQ(checkGroupName(QStringLiteral(" Team-1 ")), QString());
}

TEST(ContactChecksTest, VisibleTextEscapesControlCharactersAndBackslashes)
{
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("plain Zoë €"), QStringLiteral("plain Zoë €") },
        { QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\\tb\\nc\\rd") },
        { QStringLiteral("back\\slash"), QStringLiteral("back\\\\slash") },
        { QStringLiteral("\x01\x1f\x7f"), QStringLiteral("\\x01\\x1f\\x7f") },
        { QString::fromUtf8("\xc2\x85\xc2\x9f"), QStringLiteral("\\x85\\x9f") },
        { QString(QChar(0)), QStringLiteral("\\x00") },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(visibleText(text), shown) << text.toStdString();
}

class ContactGroupTest : public ::testing::Test
{
protected:
    void SetUp() override { RecordStore::dropAllItemIndexes(); }
    TempProfile dir;
    QString folder = dir.filePath(QStringLiteral("contacts/deeper"));
    // The group shows nothing: what the user is to see comes back here.
    qm::Notices notices;
    MessageRecorder messages;
};

TEST_F(ContactGroupTest, SavedMembersAreNameOnlyItemsInTheGroupsFile)
{
    ContactRecord ann;
    ann.Name = QStringLiteral("Ann");
    ann.Phone = QStringLiteral("+1");
    ContactRecord bob;
    bob.Name = QStringLiteral("Bob");
    ContactGroup group(QStringLiteral("Team-1"));
    group.addContact(&ann, folder, notices);
    group.addContact(&bob, folder, notices);
    group.addContact(&ann, folder, notices);
    const QString path = folder + QStringLiteral("/Team--1.grp");
    EXPECT_EQ(group.filePath(folder), path);
    EXPECT_EQ(fileBytes(path), slotBytes("Ann", "") + slotBytes("Bob", ""));
    EXPECT_EQ(group.members.size(), 2);

    group.removeContact(&ann, folder, notices);
    EXPECT_EQ(fileBytes(path), slotBytes("Ann", "", 0) + slotBytes("Bob", ""));
    EXPECT_FALSE(group.members.contains(QStringLiteral("Ann")));

    // Not a member: the delete finds nothing and succeeds.
    const QByteArray before = fileBytes(path);
    ContactRecord stranger;
    stranger.Name = QStringLiteral("Stranger");
    EXPECT_TRUE(group.removeContact(&stranger, folder, notices));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_EQ(notices.size(), 0);
    EXPECT_EQ(messages.count(), 0);

    group.members.insert(ann.Name, &ann);
    group.removeAllContacts(folder, notices);
    EXPECT_TRUE(group.members.isEmpty());
    EXPECT_EQ(fileBytes(path), slotBytes("Ann", "", 0) + slotBytes("Bob", "", 0));
    group.members.insert(ann.Name, &ann);
    group.addAllContacts(folder, notices);
    EXPECT_EQ(fileBytes(path), slotBytes("Ann", "") + slotBytes("Bob", "", 0));
    EXPECT_EQ(notices.size(), 0);
}

TEST_F(ContactGroupTest, FailedSaveShowsMessageAndKeepsMemberInMemory)
{
    // A folder where the group's file should be makes every open fail.
    ContactGroup group(QStringLiteral("G"));
    QDir().mkpath(folder + QStringLiteral("/G.grp"));
    ContactRecord ann;
    ann.Name = QStringLiteral("Ann");
    EXPECT_FALSE(group.addContact(&ann, folder, notices));
    EXPECT_TRUE(group.members.contains(QStringLiteral("Ann")));
    EXPECT_FALSE(group.removeContact(&ann, folder, notices));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text,
        AddressBookText::kSaveToGroupFailed + QStringLiteral("[readAllItems:2 - Database open error!]"));
    EXPECT_EQ(notices[0].kind, qm::Notice::Kind::Error);
    EXPECT_EQ(notices[1].text,
        AddressBookText::kDeleteContactFailed + QStringLiteral("[readAllItems:2 - Database open error!]"));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
