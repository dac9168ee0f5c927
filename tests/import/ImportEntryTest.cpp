#include "import/ImportEntry.h"

#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "import/CSheetReader.h"
#include "import/ImportText.h"

#include <gtest/gtest.h>

namespace {

using namespace qm::import;

TEST(NormalizePhoneTest, Rules)
{
    struct
    {
        const char* cell;
        bool translate;
        const char* code;
        const char* phone;
    } cases[] = {
        { "412345678.0", true, "+61", "+61412345678" },
        { "412345678.0", false, "+61", "0412345678" },
        { " 0412 345 678 ", true, "+61", "+61412345678" },
        { "(02) 9876-5432", true, "+61", "+61298765432" },
        { "+44 (0)20 7946 0000", true, "+61", "+442079460000" },
        { "+1 650.253.0000", false, "+61", "+16502530000" },
        { "0412/345 678", false, "+61", "0412345678" },
        // Two numbers in one cell, as Google writes them, stay as written.
        { "+61 412 345 678 ::: +61 2 9876 5432", true, "+61", "+61 412 345 678 ::: +61 2 9876 5432" },
        { "12 34", true, "+61", "+12 34" },
        { "0049 171 1111111", true, "+61", "+491711111111" },
        { "0049 171 1111111", false, "+61", "00491711111111" },
        { "61412345678", true, "+61", "+61412345678" },
        { "61412345678", false, "+61", "61412345678" },
        { "+61412345678", true, "+61", "+61412345678" },
        { "0412", true, "+44", "+44412" },
        { "0412", true, "44", "+44412" },
        { ".0", true, "+61", "+.0" },
        { "5.0", true, "+61", "+615" },
        { "", true, "+61", "" },
        { "   ", true, "+61", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalizePhone(QString::fromUtf8(c.cell), c.translate, QLatin1String(c.code)), QLatin1String(c.phone))
            << "'" << c.cell << "' translate " << c.translate;
    }
}

// The indexes do not share one base. Name, surname, client id and extras count columns from 1,
// with 0 for no column, while phone counts from 0. So mapping(1, 2, 3, 3) reads the name from
// column 0, the surname from 1, the client id from 2 and the phone from 3.
ImportMapping mapping(int name, int surname, int clientId, int phone)
{
    ImportMapping m;
    m.nameIndex = name;
    m.surnameIndex = surname;
    m.clientIdIndex = clientId;
    m.phoneIndex = phone;
    m.extraIndex = { 0, 0, 0, 0, 0, 0 };
    return m;
}

TEST(ConvertRowTest, NameAndPhone)
{
    // Columns: 0 name, 1 surname, 2 client id, 3 phone.
    struct
    {
        const char* what;
        QStringList fields;
        int row;
        ImportMapping mapping;
        const char* name;
        const char* phone;
    } cases[] = {
        { "generated name ignores surname and id", { "Anna", "Smith", "77", "0412" }, 2, mapping(0, 2, 3, 3), "Name 1",
            "+61412" },
        { "generated name counts from the first data row", { "Anna" }, 4, mapping(0, 0, 0, 3), "Name 3", "" },
        { "name, surname and client id", { "Anna ", "Smith", "77", "412345678.0" }, 2, mapping(1, 2, 3, 3),
            "Anna Smith (77)", "+61412345678" },
        { "surname is appended untrimmed", { " Anna ", " Smith ", "", "" }, 2, mapping(1, 2, 0, 3), "Anna  Smith ",
            "" },
        { "the name is trimmed before the client id", { "Anna", "Smith ", "7", "" }, 2, mapping(1, 2, 3, 3),
            "Anna Smith (7)", "" },
        { "missing columns are left out, untrimmed", { "Anna " }, 2, mapping(1, 2, 3, 3), "Anna ", "" },
        { "no name column in the row", {}, 2, mapping(1, 0, 0, 3), "", "" },
        { "phone column beyond the row", { "Anna", "0412" }, 2, mapping(1, 0, 0, 5), "Anna", "" },
    };
    // The name is built in steps, and a step trims what came before it only when its own column
    // exists in the row. " Anna " with " Smith " gives "Anna" + space + " Smith ", keeping the
    // last space; a client id then trims that end before adding " (7)". Name index 0 generates
    // "Name " plus the row number less one, because row 1 holds the headings.
    for (const auto& c : cases) {
        const ImportEntry entry = convertRow(c.fields, c.row, c.mapping);
        EXPECT_EQ(entry.Name, QString::fromUtf8(c.name)) << c.what;
        EXPECT_EQ(entry.Phone, QString::fromUtf8(c.phone)) << c.what;
    }
}

TEST(ConvertRowTest, ExtrasFlagsAndLimits)
{
    ImportMapping m = mapping(1, 0, 0, 1);
    m.extraIndex = { 3, 0, 1, 9, 3, 4 };
    m.sms = false;
    m.media = true;
    const QStringList fields { QString(100, u'n'), QStringLiteral("0") + QString(24, u'9'), QStringLiteral(" x "),
        QString(45, u'e') };
    const ImportEntry entry = convertRow(fields, 2, m);
    EXPECT_EQ(entry.Name, QString(80, u'n'));
    // Translated first ("+61" and 24 digits), then cut.
    EXPECT_EQ(entry.Phone, QStringLiteral("+61") + QString(17, u'9'));
    const std::array<QString, 6> extras { QStringLiteral(" x "), QString(), QString(100, u'n').left(40), QString(),
        QStringLiteral(" x "), QString(40, u'e') };
    EXPECT_EQ(entry.Extra, extras);
    EXPECT_FALSE(entry.SMS);
    EXPECT_TRUE(entry.Media);

    // Without the limits nothing is cut: the import refuses such a row.
    const ImportEntry whole = unlimitedEntry(fields, 2, m);
    EXPECT_EQ(whole.Name, QString(100, u'n'));
    EXPECT_EQ(whole.Phone, QStringLiteral("+61") + QString(24, u'9'));
    EXPECT_EQ(whole.Extra[5], QString(45, u'e'));
}

TEST(ConvertRowTest, LimitNeverSplitsASurrogatePair)
{
    // This character takes two UTF-16 units. After 79 letters it would end at 81, and a plain cut
    // at 80 would leave half of it, so the whole character goes. After 78 letters it ends exactly
    // at 80 and stays.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(limited(QString(79, u'a') + clef, 80), QString(79, u'a'));
    EXPECT_EQ(limited(QString(78, u'a') + clef, 80), QString(78, u'a') + clef);
}

class ImportFileTest : public ::testing::Test
{
protected:
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QLatin1String(name));
        writeBytes(path, bytes);
        return path;
    }

    TempProfile m_dir;
    MessageRecorder m_messages;
};

TEST_F(ImportFileTest, OnlyConsecutiveDuplicatesAreDropped)
{
    const QString path = write("c.csv", "Name,Phone\nAnna,1\nAnna,1\nBo,2\nAnna,1\nAnna,2\n");
    // An entry is compared with the one just before it, by name and phone together. The second
    // "Anna,1" goes, the one after Bo stays because Bo stands between, and "Anna,2" stays because
    // its phone differs.
    const auto entries = importEntries({ SourceKind::CsvFile, path, QStringLiteral(",") }, mapping(1, 0, 0, 1));
    QStringList seen;
    for (const ImportEntry& e : entries)
        seen.append(e.Name + u'=' + e.Phone);
    EXPECT_EQ(seen, QStringList({ "Anna=+1", "Bo=+2", "Anna=+1", "Anna=+2" }));
}

TEST_F(ImportFileTest, GeneratedNamesNeverCollapse)
{
    const QString path = write("c.csv", "Phone\n1\n1\n1\n");
    // All three phones are equal, but the generated names Name 1 to Name 3 differ, so no entry
    // counts as a repeat of its neighbour.
    const auto entries = importEntries({ SourceKind::CsvFile, path, QStringLiteral(",") }, mapping(0, 0, 0, 0));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].Name, QStringLiteral("Name 3"));
}

TEST_F(ImportFileTest, WorkbookPhoneNumberCellImportsInternational)
{
    for (const char* file : { "contacts.xlsx", "contacts.ods" }) {
        // The padded sheet name must still find "Contacts": the source text is trimmed before the
        // lookup.
        const ImportSource source { SourceKind::ExcelFile, fixturePath(file), QStringLiteral("  Contacts ") };
        const auto headings = loadHeadings(source);
        ASSERT_TRUE(headings.has_value()) << file;
        ImportMapping m = mapping(1, 2, 0, 2);
        // Extra slot 0 takes the fourth column, Born, and slot 5 the fifth, Score. The slots
        // between stay at 0, so their headings come back empty.
        m.extraIndex = { 4, 0, 0, 0, 0, 5 };
        const auto entries = importEntries(source, m);
        ASSERT_GE(entries.size(), 2u) << file;
        EXPECT_EQ(entries[0].Name, QStringLiteral("Anna Smith")) << file;
        EXPECT_EQ(entries[0].Phone, QStringLiteral("+61412345678")) << file;
        // Character 9 is the first letter of the extension, x or o. The two workbooks hold the
        // same date under different formats, and the text follows the format.
        EXPECT_EQ(entries[0].Extra[0], file[9] == 'x' ? QStringLiteral("1/1/2000") : QStringLiteral("01/01/2000"));
        // An empty surname cell still adds its space.
        EXPECT_EQ(entries[1].Name, QStringLiteral("Bo & Co ")) << file;
        const auto extras = extraHeadings(*headings, m);
        EXPECT_EQ(extras[0], QStringLiteral("Born"));
        EXPECT_EQ(extras[5], QStringLiteral("Score"));
        EXPECT_TRUE(extras[1].isEmpty());
    }
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(ImportFileTest, LoadRefusals)
{
    const QString csv = write("c.csv", "\nAnna\n");
    const QString heads = write("h.csv", " Name ;Phone\n");
    struct
    {
        const char* what;
        ImportSource source;
        LoadFailure failure;
        QString message;
    } cases[] = {
        { "blank sheet name", { SourceKind::ExcelFile, fixturePath("contacts.xlsx"), QStringLiteral("  ") },
            LoadFailure::EmptySheetName, qm::importtext::kNoSheetName },
        { "text file without headings", { SourceKind::CsvFile, write("e.csv", ""), QStringLiteral(",") },
            LoadFailure::NoHeadings, qm::importtext::kNoTextHeadings },
        { "sheet without cells", { SourceKind::ExcelFile, fixturePath("contacts.xlsx"), QStringLiteral("Empty") },
            LoadFailure::Unreadable, QStringLiteral("The sheet \"Empty\" was not found in the workbook.") },
    };
    for (const auto& c : cases) {
        LoadFailure failure = LoadFailure::None;
        QString message;
        EXPECT_FALSE(loadHeadings(c.source, &failure, &message).has_value()) << c.what;
        EXPECT_EQ(failure, c.failure) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
    // The refusals come back to the window, which shows them.
    EXPECT_EQ(m_messages.count(), 0);
    // An empty first line is one empty heading: that is a heading row.
    EXPECT_EQ(loadHeadings({ SourceKind::CsvFile, csv, QStringLiteral(",") }), QStringList({ "" }));
    EXPECT_EQ(loadHeadings({ SourceKind::CsvFile, heads, QStringLiteral(";") }), QStringList({ "Name", "Phone" }));
}

TEST(ColumnChoicesTest, CombosGetTheirFirstEntries)
{
    // The name and client id lists open with an extra entry for no column, which is why their
    // indexes start at 1. The phone list has none, so its index is the column itself and -1 means
    // nothing is chosen; that alone blocks the import here, while a client id of -1 does not.
    const ColumnChoices choices = columnChoices({ " Name ", "Phone" });
    EXPECT_EQ(choices.nameEntries, QStringList({ "<<none>>", "Name", "Phone" }));
    EXPECT_EQ(choices.clientIdEntries, QStringList({ "", "Name", "Phone" }));
    EXPECT_EQ(choices.phoneEntries, QStringList({ "Name", "Phone" }));
    EXPECT_FALSE(canImport(mapping(0, 0, 0, -1)));
    EXPECT_TRUE(canImport(mapping(0, 0, -1, 0)));
    EXPECT_EQ(defaultSourceText(SourceKind::CsvFile), QStringLiteral(","));
    EXPECT_EQ(sourceTextLabel(SourceKind::ExcelFile), QStringLiteral("Sheet name to use:"));
}

} // namespace
