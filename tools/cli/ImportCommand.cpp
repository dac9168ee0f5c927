/*
 * Turns the words after "contacts import" into one import run or one undo, and returns the exit
 * status. The words fill an ImportOptions, the headings of the source turn its column names into
 * indexes, and those indexes drive the conversion of the rows into a plan. The plan is then either
 * printed or written, and both ways end in the same four count lines. Options and columns are
 * checked before the contacts are loaded, and every failure on the way returns at once, so nothing
 * is written until the whole plan exists.
 */
#include "ImportCommand.h"

#include "CliOutput.h"
#include "addressbook/AddressBook.h"
#include "import/CSheetReader.h"
#include "import/ImportEntry.h"
#include "import/ImportJournal.h"
#include "import/ImportPlan.h"
#include "import/ImportText.h"
#include "import/SheetProcess.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cli {

// The defaults named in this text are set elsewhere: the separator in runImport, the group in
// ImportOptions, the column headings in chooseColumns. Changing one there does not change it here.
const char* const kImportHelp = "usage: quillmoor-cli contacts import FILE [OPTIONS]\n"
                                "       quillmoor-cli contacts import --undo\n"
                                "  Imports the contacts of a CSV file or a workbook sheet into a group, with\n"
                                "  the checks of the Contact Details dialog; then prints how many rows were\n"
                                "  added, updated, skipped and refused, and each refused row with its number\n"
                                "  and the reason. Exit status 1 when a row was refused.\n"
                                "  --group NAME          the group to import into (default My Personal Contacts)\n"
                                "  --separator C         the separator of a CSV file (default \",\"; \"tab\" or \\t\n"
                                "                        for a tab)\n"
                                "  --sheet NAME          the sheet of a workbook (default its first sheet); a\n"
                                "                        file ending in .xlsx, .ods or .xls is a workbook\n"
                                "  --encoding E          auto (default), utf-8, utf-16, windows-1252 or\n"
                                "                        iso-8859-15\n"
                                "  --overwrite | --skip  whether rows replace details that contacts of the\n"
                                "                        same name have (default --skip)\n"
                                "  --name-column H       the column headings to use; by default Name (or First\n"
                                "  --surname-column H    Name or Given Name with Last Name, Surname or Family\n"
                                "  --client-id-column H  Name) and the first of Phone, Mobile Phone, Mobile,\n"
                                "  --phone-column H      Phone 1 - Value, Primary Phone, Phone Number,\n"
                                "                        Business Phone, Home Phone\n"
                                "  --extra N=H           column H into Extra N (1 to 6); columns called\n"
                                "                        \"Extra 1\" to \"Extra 6\" are used by default\n"
                                "  --sms Y|N, --media Y|N  the flags of every imported contact (default Y)\n"
                                "  --country-code C      the code for local numbers that begin with 0\n"
                                "                        (default +61); --no-translate leaves numbers as they are\n"
                                "  --preview             print what each row would do, and write nothing\n"
                                "  --undo                take the last import back, when the contacts have not\n"
                                "                        changed since\n";

namespace {

using namespace qm::import;

// Holds what the command line asked for. The column members keep headings as typed, where empty
// means that chooseColumns looks for a usual heading; mapping receives the resulting indexes, next
// to the flags and country code that parseOptions puts there directly.
struct ImportOptions
{
    QString file;
    ImportSource source;
    QString group = kPersonalGroupName;
    // Set by --sheet. It makes the source a workbook whatever the file is called, and stops
    // runImport from replacing the name with that of the first sheet.
    bool sheetGiven = false;
    bool overwrite = false;
    bool preview = false;
    QString nameColumn, surnameColumn, clientIdColumn, phoneColumn;
    // Six empty strings from the start, so that both parseOptions and chooseColumns can index
    // entries 0 to 5 without a size check.
    QStringList extraColumns = QStringList(6);
    ImportMapping mapping;
};

// Judges by the ending alone, in any letter case, and does not open the file: "List.XLSX" counts
// as a workbook, "list.xlsx.txt" does not.
bool isWorkbookName(const QString& file)
{
    for (const char* ending : { ".xlsx", ".ods", ".xls" }) {
        if (file.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Returns the zero-based position of the first heading equal to wanted apart from letter case, or
// -1. When a heading occurs twice, the left one wins.
int find(const QStringList& headings, const QString& wanted)
{
    for (qsizetype i = 0; i < headings.size(); ++i) {
        if (headings[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// The order of names decides, not the order of the columns: with the headings "Home Phone, Mobile"
// the phone list in chooseColumns yields 1, because Mobile stands before Home Phone in that list.
int findFirst(const QStringList& headings, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (const int at = find(headings, QLatin1String(name)); at >= 0)
            return at;
    }
    return -1;
}

// The combo indexes of the dialog for the columns chosen or found; false
// with *problem when a column is missing.
bool chooseColumns(const QStringList& headings, ImportOptions& o, QString* problem)
{
    // Stores one index. With offset 1, index 0 means "no column" and real columns count from 1;
    // with offset 0, columns count from 0 and -1 means none. For the headings "Name,Phone" the
    // name index becomes 0 + 1 = 1 and the phone index 1 + 0 = 1, which are different columns
    // despite the equal numbers.
    auto column = [&](const QString& given, int found, int* index, int offset) {
        if (given.isEmpty()) {
            *index = found < 0 ? (offset ? 0 : -1) : found + offset;
            return true;
        }
        // A heading given by the user has to exist; there is no falling back to the one found by
        // default, so a mistyped option stops the import instead of reading another column.
        const int at = find(headings, given);
        if (at < 0) {
            *problem = QCoreApplication::translate("quillmoor-cli", "The file has no column \"%1\".").arg(given);
            return false;
        }
        *index = at + offset;
        return true;
    };
    int name = find(headings, QStringLiteral("Name"));
    int surname = -1;
    // The assignment inside the condition tries the whole-name headings second. Only when these
    // are absent too are a first name and a surname column sought, so by default a surname is
    // never added to a column that already holds the full name.
    if (name < 0 && (name = findFirst(headings, { "Full Name", "Display Name" })) < 0) {
        name = findFirst(headings, { "First Name", "Given Name" });
        surname = findFirst(headings, { "Last Name", "Surname", "Family Name" });
    }
    const int phone = findFirst(headings,
        { "Phone", "Mobile Phone", "Mobile", "Phone 1 - Value", "Primary Phone", "Phone Number", "Business Phone",
            "Home Phone" });
    // The calls stop at the first one that fails, which leaves its message in *problem. The client
    // ID has no default heading, hence the -1; the phone is the only one stored without the
    // offset.
    if (!column(o.nameColumn, name, &o.mapping.nameIndex, 1)
        || !column(o.surnameColumn, surname, &o.mapping.surnameIndex, 1)
        || !column(o.clientIdColumn, -1, &o.mapping.clientIdIndex, 1)
        || !column(o.phoneColumn, phone, &o.mapping.phoneIndex, 0))
        return false;
    // Zero is the "no column" value here because names are stored with offset 1, whereas the phone
    // check below tests for a negative index.
    if (o.mapping.nameIndex <= 0) {
        *problem
            = QCoreApplication::translate("quillmoor-cli", "No name column was found; give one with --name-column.");
        return false;
    }
    if (o.mapping.phoneIndex < 0) {
        *problem
            = QCoreApplication::translate("quillmoor-cli", "No phone column was found; give one with --phone-column.");
        return false;
    }
    // Extra columns are optional, so a missing default heading just gives 0. Example: "--extra
    // 3=Fax" fills extraColumns[2], and with Fax as the fifth heading extraIndex[2] becomes 4 + 1
    // = 5.
    for (int n = 0; n < 6; ++n) {
        if (!column(o.extraColumns[n], find(headings, QStringLiteral("Extra %1").arg(n + 1)),
                &o.mapping.extraIndex[std::size_t(n)], 1))
            return false;
    }
    return true;
}

// Accepts Y or N in either case. For other text it returns false and leaves *flag as it was.
bool parseFlag(const QString& text, bool* flag)
{
    if (text.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0)
        *flag = true;
    else if (text.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        *flag = false;
    else
        return false;
    return true;
}

// The options after FILE; -1 when they are fine, else the exit status.
int parseOptions(QStringList& words, ImportOptions& o)
{
    // Consumes words from the front until none are left. An option given twice simply overwrites
    // the earlier value, so the last one counts, also between --overwrite and --skip.
    while (!words.isEmpty()) {
        const QString option = words.takeFirst();
        if (option == QLatin1String("--overwrite") || option == QLatin1String("--skip")) {
            o.overwrite = option == QLatin1String("--overwrite");
            continue;
        }
        if (option == QLatin1String("--preview")) {
            o.preview = true;
            continue;
        }
        if (option == QLatin1String("--no-translate")) {
            o.mapping.translate = false;
            continue;
        }
        // The options without a value must be handled above this point, since everything below
        // takes the next word as its value, even one that begins with "--".
        if (words.isEmpty())
            return usage(QCoreApplication::translate("quillmoor-cli", "%1 needs a value").arg(option));
        const QString value = words.takeFirst();
        if (option == QLatin1String("--group")) {
            o.group = value;
        } else if (option == QLatin1String("--separator")) {
            // The word tab and the two characters \t both become a real tab, which is awkward to
            // type in a shell; other text is taken as it is.
            o.source.text
                = value == QLatin1String("tab") || value == QLatin1String("\\t") ? QStringLiteral("\t") : value;
            if (o.source.text.isEmpty())
                return usage(QCoreApplication::translate("quillmoor-cli", "--separator needs a separator"));
        } else if (option == QLatin1String("--sheet")) {
            o.source.text = value;
            o.sheetGiven = true;
        } else if (option == QLatin1String("--encoding")) {
            const auto encoding = encodingFromName(value);
            if (!encoding)
                return usage(QCoreApplication::translate(
                    "quillmoor-cli", "--encoding takes auto, utf-8, utf-16, windows-1252 or iso-8859-15"));
            o.source.encoding = *encoding;
        } else if (option == QLatin1String("--name-column")) {
            o.nameColumn = value;
        } else if (option == QLatin1String("--surname-column")) {
            o.surnameColumn = value;
        } else if (option == QLatin1String("--client-id-column")) {
            o.clientIdColumn = value;
        } else if (option == QLatin1String("--phone-column")) {
            o.phoneColumn = value;
        } else if (option == QLatin1String("--extra")) {
            // Splits at the first equals sign, so a heading may contain more of them: "2=a=b"
            // gives Extra 2 the heading "a=b". Without any sign, left(-1) yields the whole text,
            // and the test of equals below rejects it.
            const qsizetype equals = value.indexOf(u'=');
            bool isNumber = false;
            const int n = value.left(equals).toInt(&isNumber);
            if (equals < 0 || !isNumber || n < 1 || n > 6)
                return usage(
                    QCoreApplication::translate("quillmoor-cli", "--extra takes N=HEADING with N from 1 to 6"));
            o.extraColumns[n - 1] = value.mid(equals + 1);
        } else if (option == QLatin1String("--sms") || option == QLatin1String("--media")) {
            if (!parseFlag(value, option == QLatin1String("--sms") ? &o.mapping.sms : &o.mapping.media))
                return usage(QCoreApplication::translate("quillmoor-cli", "%1 takes Y or N").arg(option));
        } else if (option == QLatin1String("--country-code")) {
            o.mapping.countryCode = value;
        } else {
            return usage(QCoreApplication::translate("quillmoor-cli", "unknown option: %1").arg(option));
        }
    }
    return -1;
}

// Builds the tab-separated preview line of one row. An added row shows its phone number, others
// the text of rowDetails; an update that the plan will not write is marked as skipped.
QString rowLine(const PlannedRow& row)
{
    QString detail = row.action == RowAction::Add ? row.entry.Phone : rowDetails(row);
    if (row.action == RowAction::Update && !ImportPlan::writes(row))
        detail += QStringLiteral(" (skipped)");
    // The three texts go into one arg call, which replaces their places in a single pass. Chained
    // calls would treat a "%4" inside a contact's name as a place to fill.
    return QStringLiteral("row\t%1\t%2\t%3\t%4").arg(row.row).arg(actionName(row.action), row.entry.Name, detail);
}

// Loads the contacts and groups first, because undoLastImport works on them. The two counts are
// printed only when it succeeds.
int undo(const QString& folder, AllContacts& contacts, AllGroups& groups, const std::function<bool()>& load)
{
    if (!load())
        return kFailure;
    UndoResult result;
    QString error;
    if (!undoLastImport(folder, contacts, groups, &result, &error)) {
        printError(error);
        return kFailure;
    }
    printOut(QStringLiteral("removed\t%1").arg(result.removed));
    printOut(QStringLiteral("restored\t%1").arg(result.restored));
    return kSuccess;
}

} // namespace

int runImport(const QString& contactsFolder, QStringList words, AllContacts& contacts, AllGroups& groups,
    const std::function<bool()>& load)
{
    // --undo is accepted only as the sole word. Together with other words it falls to the next
    // test, which refuses a first word that starts with "--" as a file name.
    if (words.size() == 1 && words.first() == QLatin1String("--undo"))
        return undo(contactsFolder, contacts, groups, load);
    if (words.isEmpty() || words.first().startsWith(QLatin1String("--")))
        return usage(QCoreApplication::translate("quillmoor-cli", "contacts import needs a FILE, or --undo"));
    ImportOptions o;
    o.source.filePath = words.takeFirst();
    o.source.text = QStringLiteral(",");
    // A status of 0 or more is an exit status to pass on; -1 means that parsing went well.
    if (const int status = parseOptions(words, o); status >= 0)
        return status;
    // The kind settles what source.text means: the separator for a CSV file, the sheet name for a
    // workbook. The comma set above therefore has to be replaced by a sheet name before a workbook
    // is read.
    o.source.kind = o.sheetGiven || isWorkbookName(o.source.filePath) ? SourceKind::ExcelFile : SourceKind::CsvFile;
    if (o.source.kind == SourceKind::ExcelFile && !o.sheetGiven) {
        QStringList sheets;
        QString error;
        // Listing can succeed and still find no sheet. The error is then empty, and the general
        // message is printed in its place.
        if (!qm::sheetprocess::listSheets(o.source.filePath, &sheets, &error) || sheets.isEmpty()) {
            printError(error.isEmpty() ? qm::importtext::kNotAWorkbook : error);
            return kFailure;
        }
        o.source.text = sheets.first();
    }

    LoadFailure failure = LoadFailure::None;
    QString message;
    const auto headings = loadHeadings(o.source, &failure, &message);
    if (!headings) {
        printError(message);
        return kFailure;
    }
    if (!chooseColumns(*headings, o, &message)) {
        printError(message);
        return kFailure;
    }
    // Comes after the column checks, so a wrong file or heading is reported without loading, and
    // before the group lookup and the plan, which both need the loaded data.
    if (!load())
        return kFailure;
    if (!groups.find(o.group)) {
        printError(qm::importtext::kNoSuchGroup.arg(o.group));
        return kFailure;
    }
    CSheetReader reader = openSource(o.source);
    if (!reader.isOpen()) {
        printError(reader.lastError());
        return kFailure;
    }
    ImportPlan plan = planImport(
        convertAllRows(reader, o.mapping), contacts, extraHeadings(*headings, o.mapping), o.group, *headings);
    // Has to precede both branches below: the preview lines, the counts and the writing all take
    // from the plan which updates are carried out.
    plan.setOverwriteAll(o.overwrite);

    ImportResult result;
    // A preview copies the plan's counts into the same result that writeImport fills, so the count
    // lines need no second version. The file, the columns and the group have to be valid for a
    // preview too.
    if (o.preview) {
        for (const PlannedRow& row : plan.rows)
            printOut(rowLine(row));
        const PlanCounts counts = plan.counts();
        result.added = counts.add;
        result.updated = counts.update;
        result.skipped = counts.skip;
        result.refused = counts.refused;
    } else {
        QString error;
        if (!writeImport(plan, contactsFolder, contacts, groups, &result, &error)) {
            printError(error);
            return kFailure;
        }
    }
    printOut(QStringLiteral("added\t%1").arg(result.added));
    printOut(QStringLiteral("updated\t%1").arg(result.updated));
    printOut(QStringLiteral("skipped\t%1").arg(result.skipped));
    printOut(QStringLiteral("refused\t%1").arg(result.refused));
    // Refused rows are listed with their reasons only after a real import, since a preview has
    // already printed a line for every row.
    if (!o.preview) {
        for (const PlannedRow& row : plan.rows) {
            if (row.action == RowAction::Refused)
                printOut(QStringLiteral("row\t%1\t%2").arg(row.row).arg(row.reason));
        }
    }
    // Every notice is printed, but only errors and those of kind Plain turn the exit status into a
    // failure. A preview adds no notices, so there only refused rows decide it.
    bool writeFailed = false;
    for (const qm::Notice& notice : std::as_const(result.notices)) {
        printNotice(notice);
        writeFailed = writeFailed || notice.isError() || notice.kind == qm::Notice::Kind::Plain;
    }
    // Failure here does not mean that nothing was imported: one refused row is enough for it, even
    // when the other rows were added.
    return result.refused > 0 || writeFailed ? kFailure : kSuccess;
}

} // namespace cli
