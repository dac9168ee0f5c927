// What lands and what is refused, row by row, when real exports are imported:
// the contact exports of fixtures/exports/ (made by make_exports.py from the
// column layouts Google, Outlook and Excel publish) against an address book.
#include "import/ImportPlan.h"

#include "ImportFiles.h"
#include "MessageRecorder.h"
#include "addressbook/AddressBook.h"
#include "import/CSheetReader.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>

// Texts in failures as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using namespace qm::import;

// The dialog's combo indexes for columns named by their headings.
struct Columns
{
    const char* name;
    const char* surname = nullptr;
    const char* phone = "Phone";
    std::map<int, const char*> extras = {};
    const char* countryCode = "+61";
};

ImportMapping mappingFor(const QStringList& headings, const Columns& columns)
{
    auto at = [&](const char* heading) { return heading ? int(headings.indexOf(QString::fromUtf8(heading))) : -1; };
    ImportMapping m;
    m.nameIndex = at(columns.name) + 1;
    m.surnameIndex = at(columns.surname) + 1;
    m.clientIdIndex = 0;
    m.phoneIndex = at(columns.phone);
    m.extraIndex = { 0, 0, 0, 0, 0, 0 };
    for (const auto& [n, heading] : columns.extras)
        m.extraIndex[std::size_t(n - 1)] = at(heading) + 1;
    m.countryCode = QLatin1String(columns.countryCode);
    EXPECT_TRUE(canImport(m));
    return m;
}

ImportPlan planFor(
    const ImportSource& source, const Columns& columns, const AllContacts& contacts, TextEncoding* used = nullptr)
{
    QString message;
    const auto headings = loadHeadings(source, nullptr, &message);
    EXPECT_TRUE(headings.has_value()) << message.toStdString();
    if (!headings)
        return ImportPlan();
    const ImportMapping mapping = mappingFor(*headings, columns);
    CSheetReader reader = openSource(source);
    if (used)
        *used = reader.encoding();
    return planImport(
        convertAllRows(reader, mapping), contacts, extraHeadings(*headings, mapping), kPersonalGroupName, *headings);
}

// One row as it will land.
struct Landing
{
    int row;
    RowAction action;
    const char* name;
    const char* phone = "";
    const char* extra1 = "";
    const char* extra2 = "";
    const char* reason = "";
};

// The refusal names the character with its code point: "Ł (U+0141)".
QString unstorable(const char* field, const char* character)
{
    const QString shown = QString::fromUtf8(character);
    const QString codePoint = QStringLiteral("U+%1").arg(shown.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 contains the character %2 (%3), which cannot be stored.")
        .arg(QLatin1String(field), shown, codePoint);
}

void expectRows(const ImportPlan& plan, const std::vector<Landing>& expected)
{
    ASSERT_EQ(plan.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlannedRow& got = plan.rows[i];
        const Landing& want = expected[i];
        SCOPED_TRACE("row " + std::to_string(want.row));
        EXPECT_EQ(got.row, want.row);
        EXPECT_EQ(actionName(got.action), actionName(want.action)) << got.reason.toStdString();
        EXPECT_EQ(got.entry.Name, QString::fromUtf8(want.name));
        if (want.action == RowAction::Refused) {
            if (*want.reason) {
                EXPECT_EQ(got.reason, QString::fromUtf8(want.reason));
            }
            EXPECT_FALSE(got.fields.isEmpty());
        } else if (want.action != RowAction::Duplicate) {
            EXPECT_EQ(got.entry.Phone, QString::fromUtf8(want.phone));
            EXPECT_EQ(got.entry.Extra[0], QString::fromUtf8(want.extra1));
            EXPECT_EQ(got.entry.Extra[1], QString::fromUtf8(want.extra2));
        }
    }
}

const char* const kInvalidPhone = "Invalid Phone Number. Ensure that the phone number is in an International format.";
const char* const kNoNumber = "You must provide a valid phone number or valid fax number. ";

class ImportPlanTest : public ::testing::Test
{
protected:
    static ImportSource csv(
        const char* name, const char* separator = ",", TextEncoding encoding = TextEncoding::Automatic)
    {
        return { SourceKind::CsvFile, fixturePath(name), QString::fromUtf8(separator), encoding };
    }

    AllContacts m_contacts;
    MessageRecorder m_messages;
};

TEST_F(ImportPlanTest, GoogleContactsExport)
{
    const Columns columns { "First Name", "Last Name", "Phone 1 - Value",
        { { 1, "Address 1 - City" }, { 2, "Organization Name" } } };
    TextEncoding used = TextEncoding::Automatic;
    const ImportPlan plan = planFor(csv("exports/google-contacts.csv"), columns, m_contacts, &used);
    EXPECT_EQ(used, TextEncoding::Utf8);
    expectRows(plan,
        {
            // The quoted three-line address in an unmapped column leaves the
            // columns after it in their places.
            { 2, RowAction::Add, "Anna Smith", "+61412345678", "Sydney", "Quillmoor Pty Ltd" },
            // It used to land as "?ukasz Nowak".
            { 3, RowAction::Refused, "\u0141ukasz Nowak", "", "", "", "" },
            { 4, RowAction::Add, "Bob O'Brien", "+16502530000", "Mountain View" },
            // Two numbers joined by " ::: " are not one number.
            { 5, RowAction::Refused, "Chlo\u00e9 Dubois", "", "", "", kInvalidPhone },
            { 6, RowAction::Refused, "Dave Lee", "", "", "", kNoNumber },
            // A quoted comma stays in its field.
            { 7, RowAction::Add, "Jos\u00e9 Garc\u00eda", "+34912345678", "Madrid", "Acme, Inc." },
            // Quotes and a line break in the notes do not split the row.
            { 8, RowAction::Add, "Emma Brown", "+61412000111", "Perth" },
            { 9, RowAction::Duplicate, "Anna Smith" },
        });
    EXPECT_EQ(plan.rows[1].reason, unstorable("Name", "\u0141"));
    EXPECT_EQ(plan.rows[7].firstRow, 2);
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(ImportPlanTest, AMultiLineAddressInAContactFieldIsRefusedNotJoined)
{
    const Columns columns { "First Name", "Last Name", "Phone 1 - Value", { { 1, "Address 1 - Formatted" } } };
    const ImportPlan plan = planFor(csv("exports/google-contacts.csv"), columns, m_contacts);
    ASSERT_EQ(plan.rows.size(), 8u);
    EXPECT_EQ(plan.rows[0].action, RowAction::Refused);
    EXPECT_EQ(plan.rows[0].reason,
        QStringLiteral("Extra 1 contains a tab, a line break or another control character, which cannot be stored."));
    // The refused row gives no name to the file: the later Anna Smith lands.
    EXPECT_EQ(plan.rows[7].action, RowAction::Add);
    EXPECT_EQ(plan.rows[7].entry.Phone, QStringLiteral("+61499999999"));
}

TEST_F(ImportPlanTest, OutlookExportInEitherEncodingLandsTheSame)
{
    const Columns columns { "First Name", "Last Name", "Mobile Phone", { { 1, "Business City" }, { 2, "Company" } },
        "+49" };
    const std::vector<Landing> landing = {
        // The apostrophe of 0x92 used to become an invisible control character.
        { 2, RowAction::Refused, "Se\u00e1n O\u2019Brien", "", "", "", "" },
        { 3, RowAction::Add, "Zo\u00eb M\u00fcller", "+4915123456789", "K\u00f6ln", "Caf\u00e9 \u20ac Bar" },
        { 4, RowAction::Refused, "Anna Schmidt", "", "", "", "" },
        { 5, RowAction::Refused, "Ren\u00e9e Fran\u00e7ois", "", "", "", "" },
    };
    const struct
    {
        const char* file;
        TextEncoding detected;
    } files[] = { { "exports/outlook-windows-1252.csv", TextEncoding::Windows1252 },
        { "exports/outlook-utf8-bom.csv", TextEncoding::Utf8 } };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        TextEncoding used = TextEncoding::Automatic;
        const ImportPlan plan = planFor(csv(f.file), columns, m_contacts, &used);
        EXPECT_EQ(used, f.detected);
        expectRows(plan, landing);
        ASSERT_EQ(plan.rows.size(), 4u);
        EXPECT_EQ(plan.rows[0].reason, unstorable("Name", "\u2019"));
        EXPECT_EQ(plan.rows[2].reason, unstorable("Extra 2", "\u2013"));
        EXPECT_EQ(plan.rows[3].reason, unstorable("Extra 2", "\u201c"));
    }

    // Read as the old import read it, 0x92 is a control character: refused too.
    const ImportPlan latin9
        = planFor(csv("exports/outlook-windows-1252.csv", ",", TextEncoding::Latin9), columns, m_contacts);
    ASSERT_FALSE(latin9.rows.empty());
    EXPECT_EQ(latin9.rows[0].action, RowAction::Refused);
    EXPECT_EQ(latin9.rows[0].reason,
        QStringLiteral("Name contains a tab, a line break or another control character, which cannot be stored."));
}

TEST_F(ImportPlanTest, SemicolonExportOfAGermanExcel)
{
    const Columns columns { "Vorname", "Name", "Telefon", { { 1, "Ort" } }, "+49" };
    TextEncoding used = TextEncoding::Automatic;
    const ImportPlan plan = planFor(csv("exports/excel-semicolon.csv", ";"), columns, m_contacts, &used);
    EXPECT_EQ(used, TextEncoding::Windows1252);
    expectRows(plan,
        {
            { 2, RowAction::Add, "J\u00fcrgen M\u00fcller", "+491712345678", "M\u00fcnchen" },
            // The quoted "Smith; Jr" used to push the first name into the phone.
            { 3, RowAction::Add, "Ann Smith; Jr", "+442079460000", "London" },
            // "00" dials out: not a local number.
            { 4, RowAction::Add, "Fritz Gro\u00df", "+491711111111", "K\u00f6ln" },
            { 5, RowAction::Add, "Elif \u00d6zdemir", "+491769999999", "Essen" },
            { 6, RowAction::Refused, "B\u00e4ckerei \u201eZur Post\u201c", "", "", "", "" },
        });
    EXPECT_EQ(plan.rows[4].reason, unstorable("Name", "\u201e"));
}

TEST_F(ImportPlanTest, FieldsTooLongForTheStoreAreRefusedNotCut)
{
    std::vector<ConvertedRow> rows(4);
    for (int i = 0; i < 4; ++i) {
        rows[i].row = i + 2;
        rows[i].entry.Name = QStringLiteral("Contact %1").arg(i);
        rows[i].entry.Phone = QStringLiteral("+61400000000");
        rows[i].fields = { rows[i].entry.Name };
    }
    rows[0].entry.Name = QString(81, u'n');
    rows[1].entry.Phone = QStringLiteral("+") + QString(20, u'1');
    rows[2].entry.Extra[3] = QString(41, u'e');
    // Blanks around a value are trimmed first, as the dialog trims them.
    rows[3].entry.Name = QStringLiteral("  ") + QString(80, u'm') + QStringLiteral("  ");
    const ImportPlan plan = planImport(rows, m_contacts, {}, kPersonalGroupName);
    EXPECT_EQ(plan.rows[0].reason, QStringLiteral("Name is longer than 80 characters."));
    EXPECT_EQ(plan.rows[1].reason, QStringLiteral("Phone is longer than 20 characters."));
    EXPECT_EQ(plan.rows[2].reason, QStringLiteral("Extra 4 is longer than 40 characters."));
    EXPECT_EQ(plan.rows[3].action, RowAction::Add);
    EXPECT_EQ(plan.rows[3].entry.Name, QString(80, u'm'));
}

// Each of these names used to be stored as question marks: 王小明 and 李小明
// as "???", Юрий and Юлия as "????", so that each pair wrote one record.
TEST_F(ImportPlanTest, NamesTheCodePageCannotHoldNeverShareARecord)
{
    for (const auto& [name, phone] : { std::pair { "???", "+100" }, std::pair { "????", "+200" } }) {
        auto c = std::make_unique<ContactRecord>();
        c->Name = QLatin1String(name);
        c->Phone = QLatin1String(phone);
        m_contacts.put(std::move(c));
    }
    const ImportPlan plan = planFor(csv("exports/names-outside-the-code-page.csv"), { "Name" }, m_contacts);
    expectRows(plan,
        {
            { 2, RowAction::Refused, "\u738b\u5c0f\u660e" },
            { 3, RowAction::Refused, "\u674e\u5c0f\u660e" },
            { 4, RowAction::Refused, "\u042e\u0440\u0438\u0439" },
            { 5, RowAction::Refused, "\u042e\u043b\u0438\u044f" },
            { 6, RowAction::Add, "Anna", "+61400000009" },
        });
    EXPECT_EQ(plan.rows[0].reason, unstorable("Name", "\u738b"));
    EXPECT_EQ(plan.rows[2].reason, unstorable("Name", "\u042e"));
    for (const PlannedRow& row : plan.rows)
        EXPECT_TRUE(row.action == RowAction::Refused || row.entry.Name == QStringLiteral("Anna"));
    const PlanCounts counts = plan.counts();
    EXPECT_EQ(counts.refused, 4);
    EXPECT_EQ(counts.add, 1);
}

ContactRecord* addContact(AllContacts& contacts, const char* name, const char* phone,
    std::array<const char*, 6> extras = { "", "", "", "", "", "" }, const char* fax = "")
{
    auto c = std::make_unique<ContactRecord>();
    c->Name = QString::fromUtf8(name);
    c->Phone = QString::fromUtf8(phone);
    c->Fax = QString::fromUtf8(fax);
    for (int n = 1; n <= 6; ++n)
        c->setExtra(n, QString::fromUtf8(extras[std::size_t(n - 1)]));
    return contacts.put(std::move(c));
}

ConvertedRow row(int number, const char* name, const char* phone, std::array<const char*, 6> extras = {})
{
    ConvertedRow r;
    r.row = number;
    r.entry.Name = QString::fromUtf8(name);
    r.entry.Phone = QString::fromUtf8(phone);
    for (int n = 0; n < 6; ++n)
        r.entry.Extra[std::size_t(n)] = QString::fromUtf8(extras[std::size_t(n)] ? extras[std::size_t(n)] : "");
    r.fields = { r.entry.Name, r.entry.Phone };
    return r;
}

TEST_F(ImportPlanTest, PreviewCountsFollowTheOverwriteChoice)
{
    addContact(m_contacts, "Same", "+611");
    addContact(m_contacts, "Other phone", "+612");
    addContact(m_contacts, "Empty phone", "", {}, "+619");
    addContact(m_contacts, "Other state", "+614", { "VIC" });
    const ExtraHeadings headings { QStringLiteral("State") };
    const ImportPlan base = planImport(
        {
            row(2, "New one", "+615"),
            row(3, "Same", "+611"),
            row(4, "Other phone", "+613"),
            row(5, "Empty phone", "+616"),
            row(6, "Other state", "+614", { "NSW" }),
            row(7, "New one", "+617"),
            row(8, "Bad", "0412"),
            row(9, "  ", "+618"),
        },
        m_contacts, headings, kPersonalGroupName);
    expectRows(base,
        {
            { 2, RowAction::Add, "New one", "+615" },
            { 3, RowAction::Unchanged, "Same", "+611" },
            { 4, RowAction::Update, "Other phone", "+613" },
            // Filling an empty field replaces nothing: never asked about.
            { 5, RowAction::Update, "Empty phone", "+616" },
            { 6, RowAction::Update, "Other state", "+614", "NSW" },
            { 7, RowAction::Duplicate, "New one" },
            { 8, RowAction::Refused, "Bad", "", "", "", kInvalidPhone },
            { 9, RowAction::Refused, "", "", "", "", "No contact name was given." },
        });
    EXPECT_EQ(base.rows[2].changes, QStringList({ "Phone: +612 to +613" }));
    EXPECT_EQ(base.rows[3].changes, QStringList({ "Phone: (empty) to +616" }));
    EXPECT_EQ(base.rows[4].changes, QStringList({ "Extra 1 (State): VIC to NSW" }));
    EXPECT_TRUE(base.rows[2].replaces);
    EXPECT_FALSE(base.rows[3].replaces);

    struct
    {
        const char* what;
        int overwrite; // -1 skip all, 1 overwrite all, 0 only row 4
        int update, skip;
    } cases[] = {
        { "skip all", -1, 1, 4 },
        { "overwrite all", 1, 3, 2 },
        { "one row chosen", 0, 2, 3 },
    };
    for (const auto& c : cases) {
        ImportPlan plan = base;
        plan.setOverwriteAll(c.overwrite > 0);
        if (c.overwrite == 0)
            plan.rows[2].overwrite = true;
        const PlanCounts counts = plan.counts();
        EXPECT_EQ(counts.rows, 8) << c.what;
        EXPECT_EQ(counts.add, 1) << c.what;
        EXPECT_EQ(counts.update, c.update) << c.what;
        EXPECT_EQ(counts.skip, c.skip) << c.what;
        EXPECT_EQ(counts.refused, 2) << c.what;
        EXPECT_EQ(counts.unchanged, 1) << c.what;
        EXPECT_EQ(counts.duplicate, 1) << c.what;
        EXPECT_EQ(counts.replaces, 2) << c.what;
        EXPECT_EQ(counts.add + counts.update + counts.skip + counts.refused, counts.rows) << c.what;
    }
}

TEST_F(ImportPlanTest, AnUpdateIsCheckedAsTheContactWillBe)
{
    // A contact with a fax may lose its phone; one without may not.
    addContact(m_contacts, "Has fax", "+611", {}, "+619");
    addContact(m_contacts, "No fax", "+612");
    const ImportPlan plan
        = planImport({ row(2, "Has fax", ""), row(3, "No fax", "") }, m_contacts, {}, kPersonalGroupName);
    EXPECT_EQ(plan.rows[0].action, RowAction::Update);
    EXPECT_EQ(plan.rows[1].action, RowAction::Refused);
    EXPECT_EQ(plan.rows[1].reason, QString::fromUtf8(kNoNumber));
}

TEST_F(ImportPlanTest, RefusedRowsSaveAsACsvThatImportsAgain)
{
    const Columns columns { "Name" };
    const ImportPlan plan = planFor(csv("exports/names-outside-the-code-page.csv"), columns, m_contacts);
    const QByteArray bytes = refusedRowsCsv(plan);
    ASSERT_TRUE(bytes.startsWith("\xef\xbb\xbf"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Name,Phone,Row,Reason"));
    EXPECT_EQ(lines[1],
        QStringLiteral("\u738b\u5c0f\u660e,+8613800000001,2,\"Name contains the character \u738b (U+738B), which "
                       "cannot be stored.\""));
    // Read back by the import's own reader, the columns are where they were.
    const QStringList fields = CSheetReader::splitRow(lines[4], u",");
    EXPECT_EQ(fields.value(0), QStringLiteral("\u042e\u043b\u0438\u044f"));
    EXPECT_EQ(fields.value(2), QStringLiteral("5"));
    EXPECT_EQ(fields.value(3), unstorable("Name", "\u042e"));
}

} // namespace
