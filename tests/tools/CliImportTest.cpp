// quillmoor-cli contacts import, run as a process on the exports of
// tests/import/fixtures.
#include "CliRun.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <map>

namespace {

// Both parts of the prefix are string literals, so IMPORT_FIXTURES has to be defined as a quoted
// path for the compiler to join it with the slash. The name is taken as Latin-1, which suits the
// plain ASCII names used below.
QString fixture(const char* name)
{
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}

// GoogleTest builds a new fixture object for each test, so contacts added in one test are not seen
// by another. The helpers share one folder: import() and list() both go through cli(), so an
// import is read back by a second process from what the first left on disk.
class CliImportTest : public ::testing::Test
{
protected:
    // An empty contactsFolder stands for the fixture's own folder. The option goes ahead of the
    // command words, and dir.path() becomes the home for the config and data folders, which keeps
    // the run away from the profile of whoever starts the tests.
    CliRun cli(const QStringList& arguments, const QString& contactsFolder = QString())
    {
        return runCli(QStringLiteral(QUILLMOOR_CLI),
            QStringList { QStringLiteral("--contacts-folder"), contactsFolder.isEmpty() ? folder : contactsFolder }
                + arguments,
            dir.path());
    }
    CliRun import(const QStringList& arguments)
    {
        return cli(QStringList { QStringLiteral("contacts"), QStringLiteral("import") } + arguments);
    }
    // Hands back standard output alone. The exit status is dropped, so a listing that fails shows
    // up as a text that does not match.
    QString list(const QString& contactsFolder = QString())
    {
        return cli({ QStringLiteral("contacts"), QStringLiteral("list") }, contactsFolder).out;
    }
    // The QFile closes as it goes out of scope, which flushes the bytes before the returned path
    // reaches a new process. EXPECT is used because an ASSERT cannot stand in a function that
    // returns a value.
    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A snapshot of the contacts folder by file name and content, subfolders left out. Two
    // snapshots are equal only if the same names hold the same bytes, so a file added, removed or
    // altered in between makes the comparison fail.
    std::map<QString, QByteArray> files() const
    {
        std::map<QString, QByteArray> bytes;
        const QDir book(folder);
        for (const QString& name : book.entryList(QDir::Files)) {
            QFile file(book.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            bytes[name] = file.readAll();
        }
        return bytes;
    }

    // Has to stay above folder, whose initializer calls dir.filePath(): members are initialized in
    // the order they are declared.
    TempProfile dir;
    QString folder = dir.filePath(QStringLiteral("book"));
    // Twelve headings with eleven tabs between them and a line end. An empty address book lists as
    // exactly this text.
    const QString header
        = QStringLiteral("Name\tPhone\tSMS\tMedia\tFax\tEmail\tExtra 1\tExtra 2\tExtra 3\tExtra 4\tExtra 5\tExtra 6\n");
};

TEST_F(CliImportTest, AGoogleExportImportsReportsItsRefusalsAndUndoes)
{
    // An address book with a history: one contact, one deleted.
    for (const char* name : { "Keep", "Gone" }) {
        // Adding Gone and deleting it leaves traces of a deleted contact in the store, so the
        // later undo has to bring back a folder that has been in use and not merely an empty one.
        const CliRun add = cli({ QStringLiteral("contacts"), QStringLiteral("add"), QLatin1String(name),
            QStringLiteral("--phone"), QStringLiteral("+61400000000") });
        ASSERT_EQ(add.exitCode, 0) << add.err.toStdString();
    }
    ASSERT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("delete"), QStringLiteral("Gone") }).exitCode, 0);
    // Taken after the delete and before the import, as the state the undo must return to.
    const auto before = files();
    ASSERT_FALSE(before.empty());
    const CliRun run = import(
        { fixture("exports/google-contacts.csv"), QStringLiteral("--extra"), QStringLiteral("1=Address 1 - City") });
    // The run exits with 1 although it added four contacts, because some rows were refused. A
    // refused row does not stop the others.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    // The counts cover eight rows: 4 added, 0 updated, 1 skipped and 3 refused. The refused rows
    // follow by number with their reasons, and the blank before the last line end belongs to the
    // message.
    EXPECT_EQ(run.out,
        QStringLiteral("added\t4\nupdated\t0\nskipped\t1\nrefused\t3\n"
                       "row\t3\tName contains the character \u0141 (U+0141), which cannot be stored.\n"
                       "row\t5\tInvalid Phone Number. Ensure that the phone number is in an International format.\n"
                       "row\t6\tYou must provide a valid phone number or valid fax number. \n"));
    // Keep stands among the imported contacts in name order and Gone stays away. The mapped city
    // lands in Extra 1, and the SMS and Media flags are Y for imported contacts as for the one
    // added by hand.
    EXPECT_EQ(list(),
        header + QStringLiteral("Anna Smith\t+61412345678\tY\tY\t\t\tSydney\t\t\t\t\t\n")
            + QStringLiteral("Bob O'Brien\t+16502530000\tY\tY\t\t\tMountain View\t\t\t\t\t\n")
            + QStringLiteral("Emma Brown\t+61412000111\tY\tY\t\t\tPerth\t\t\t\t\t\n")
            + QStringLiteral("Jos\u00e9 Garc\u00eda\t+34912345678\tY\tY\t\t\tMadrid\t\t\t\t\t\n")
            + QStringLiteral("Keep\t+61400000000\tY\tY\t\t\t\t\t\t\t\t\n"));

    const CliRun undo = import({ QStringLiteral("--undo") });
    EXPECT_EQ(undo.exitCode, 0) << undo.err.toStdString();
    EXPECT_EQ(undo.out, QStringLiteral("removed\t4\nrestored\t0\n"));
    // Equal to the byte, so the undo may leave neither freed slots nor a journal of its own
    // behind.
    EXPECT_EQ(files(), before);
    // The first undo used up the record of the import, so a second one has nothing to act on and
    // fails with a message.
    const CliRun again = import({ QStringLiteral("--undo") });
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(again.err, QStringLiteral("quillmoor-cli: There is no import to undo.\n"));
}

TEST_F(CliImportTest, ExistingContactsAreSkippedUnlessOverwriteIsAsked)
{
    // Against the first file, the second gives Ann another phone, fills Bo's empty Extra 1 and
    // brings Cy as a new name. That is one row for each outcome: a conflict, a completion and an
    // addition.
    const QString first = write("first.csv", "Name,Phone,Extra 1\nAnn,+611,VIC\nBo,+612,\n");
    const QString second = write("second.csv", "Name,Phone,Extra 1\nAnn,+619,VIC\nBo,+612,NSW\nCy,+613,\n");
    ASSERT_EQ(import({ first }).exitCode, 0);
    // Bo only gets an Extra 1 it did not have: nothing of his is replaced.
    const CliRun skip = import({ second, QStringLiteral("--skip") });
    EXPECT_EQ(skip.out, QStringLiteral("added\t1\nupdated\t1\nskipped\t1\nrefused\t0\n"));
    EXPECT_TRUE(list().contains(QStringLiteral("Ann\t+611\t")));
    // Only Ann still differs. Bo got NSW and Cy was added by the run with --skip, so their rows
    // now match what is stored and count as the two skipped.
    const CliRun overwrite = import({ second, QStringLiteral("--overwrite") });
    EXPECT_EQ(overwrite.out, QStringLiteral("added\t0\nupdated\t1\nskipped\t2\nrefused\t0\n"));
    EXPECT_TRUE(list().contains(QStringLiteral("Ann\t+619\t")));
    // Undo takes back the last import only.
    EXPECT_EQ(import({ QStringLiteral("--undo") }).out, QStringLiteral("removed\t0\nrestored\t1\n"));
    // Ann is back at the number she had before the overwrite, while Cy, who came with the import
    // before that, stays.
    EXPECT_TRUE(list().contains(QStringLiteral("Ann\t+611\t")));
    EXPECT_TRUE(list().contains(QStringLiteral("Cy\t+613\t")));
}

TEST_F(CliImportTest, PreviewWritesNothing)
{
    // The headings are German, so the columns are named by option, and the heading Name is here
    // the surname. Jürgen Müller therefore comes out with the given name first, and his number
    // gets the +49 of --country-code.
    const CliRun run
        = import({ fixture("exports/excel-semicolon.csv"), QStringLiteral("--separator"), QStringLiteral(";"),
            QStringLiteral("--name-column"), QStringLiteral("Vorname"), QStringLiteral("--surname-column"),
            QStringLiteral("Name"), QStringLiteral("--phone-column"), QStringLiteral("Telefon"),
            QStringLiteral("--country-code"), QStringLiteral("+49"), QStringLiteral("--preview") });
    // A preview exits as the import itself would: one refused row is enough for 1.
    EXPECT_EQ(run.exitCode, 1);
    // The first contact is row 2, so the heading line counts as row 1.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("row\t2\tNew\tJ\u00fcrgen M\u00fcller\t+491712345678\n")))
        << run.out.toStdString();
    // The semicolon inside this name survives although it is also the separator of the file.
    EXPECT_TRUE(run.out.contains(QStringLiteral("row\t3\tNew\tAnn Smith; Jr\t+442079460000\n")));
    EXPECT_TRUE(run.out.endsWith(QStringLiteral("added\t4\nupdated\t0\nskipped\t0\nrefused\t1\n")));
    // Not even the folder was made.
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Last Import.journal")));
}

TEST_F(CliImportTest, WorkbooksAndTheListOutputImport)
{
    // A workbook: its first sheet unless --sheet names another.
    const CliRun xlsx = import({ fixture("foreign/contacts-libreoffice.xls"), QStringLiteral("--sheet"),
        QStringLiteral("Contacts"), QStringLiteral("--surname-column"), QStringLiteral("Surname"),
        QStringLiteral("--extra"), QStringLiteral("1=State") });
    EXPECT_EQ(xlsx.exitCode, 0) << xlsx.out.toStdString() << xlsx.err.toStdString();
    EXPECT_EQ(xlsx.out, QStringLiteral("added\t3\nupdated\t0\nskipped\t0\nrefused\t0\n"));
    // Kept whole, as both the input and the expected result of the second import below.
    const QString listed = list();
    EXPECT_TRUE(listed.contains(QStringLiteral("Anna Smith\t+61412345678\tY\tY\t\t\tNSW\t")));

    // What contacts list prints imports again, tab-separated.
    const QString path = write("listed.txt", listed.toUtf8());
    // A second, empty contacts folder. In the first one these names already exist, and the rows
    // would not count as new.
    const QString other = dir.filePath(QStringLiteral("other"));
    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("import"), path, QStringLiteral("--separator"),
                               QStringLiteral("tab") },
        other);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Equal listings show that the names, numbers, flags and extra fields pass through a listing
    // and an import unchanged, and that the importer knows the listing's own headings without
    // column options.
    EXPECT_EQ(list(other), listed);
}

// The same sheet written by other programs in each workbook format imports
// the same rows into a named group.
TEST_F(CliImportTest, EveryWorkbookFormatImportsTheSameRowsIntoAGroup)
{
    // Holds the listing of the first format, against which the later formats are compared.
    QString teamListing;
    for (const char* file : { "foreign/contacts-xlsxwriter.xlsx", "foreign/contacts-libreoffice.ods",
             "foreign/contacts-libreoffice.xls" }) {
        SCOPED_TRACE(file);
        // Each format starts from nothing. With the previous round's contacts in place, the import
        // could not report three added.
        QDir(folder).removeRecursively();
        // The import refuses a group that does not exist, whereas contacts add creates one. Seed
        // is there to make Team.
        ASSERT_EQ(
            cli({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Seed"), QStringLiteral("--phone"),
                    QStringLiteral("+1"), QStringLiteral("--group"), QStringLiteral("Team") })
                .exitCode,
            0);
        const CliRun run = import({ fixture(file), QStringLiteral("--group"), QStringLiteral("Team"),
            QStringLiteral("--sheet"), QStringLiteral("Contacts"), QStringLiteral("--surname-column"),
            QStringLiteral("Surname"), QStringLiteral("--extra"), QStringLiteral("1=State") });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("added\t3\nupdated\t0\nskipped\t0\nrefused\t0\n"));
        const QString team = cli(
            { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Team") })
                                 .out;
        // Five lines: the headings, Seed and the three imported contacts.
        EXPECT_EQ(team.count(u'\n'), 5) << team.toStdString();
        EXPECT_TRUE(team.contains(QStringLiteral("\nAnna Smith\t+61412345678\tY\tY\t\t\tNSW\t"))) << team.toStdString();
        // In the first round the listing is compared with itself. The check has its effect from
        // the second format on.
        if (teamListing.isEmpty())
            teamListing = team;
        EXPECT_EQ(team, teamListing);
    }
}

TEST_F(CliImportTest, RefusalsOfTheCommandLine)
{
    const QString csv = write("c.csv", "Name,Phone\nAnn,+611\n");
    // Status 2 stands for a command line that makes no sense by itself, such as an extra field
    // numbered 9. Status 1 stands for a well-formed request that the file or the address book
    // cannot meet, such as a heading or group that is not there.
    struct
    {
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        { {}, 2, QStringLiteral("contacts import needs a FILE, or --undo") },
        { { csv, QStringLiteral("--encoding"), QStringLiteral("ebcdic") }, 2, QStringLiteral("--encoding takes") },
        { { csv, QStringLiteral("--extra"), QStringLiteral("9=Phone") }, 2, QStringLiteral("--extra takes N=HEADING") },
        { { csv, QStringLiteral("--colour") }, 2, QStringLiteral("--colour needs a value") },
        { { csv, QStringLiteral("--phone-column"), QStringLiteral("Mobile") }, 1,
            QStringLiteral("The file has no column \"Mobile\".") },
        { { csv, QStringLiteral("--group"), QStringLiteral("Nobody") }, 1,
            QStringLiteral("No group named \"Nobody\".") },
        { { dir.filePath(QStringLiteral("missing.csv")) }, 1, QStringLiteral("No such file") },
        { { write("x.csv", "Who,What\na,b\n") }, 1, QStringLiteral("No name column was found") },
        { { fixture("damaged/orcus-4gb-allocation-1.ods") }, 1,
            QStringLiteral("The file is damaged or not a workbook.") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = import(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // The refusals ran one after another on the same folder, so one look at the end is enough to
    // show that none of them stored a contact.
    EXPECT_EQ(list(), header);
}

} // namespace
