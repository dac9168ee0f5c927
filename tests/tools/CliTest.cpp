/*
 * Tests quillmoor-cli from outside: each test starts it as a process on a folder of its own and
 * checks the exit status, both streams and often the bytes of the store files. The first tests
 * build their address book through the program itself. The later ones lay the files by hand with
 * contactSlot(), memberSlot() and layFile(), which allows deleted, doubled and damaged slots. Two
 * tables, kPointChanges and kDamagedFolders, feed parameterized tests that compare whole files.
 * Exit status 2 means a command line that cannot be understood, and 1 a request that was
 * understood but failed or, for check, problems found.
 */
#include "StoreFiles.h"
#include "TempDir.h"
#include "addressbook/ContactChecks.h"
#include "addressbook/ContactGroup.h"
#include "addressbook/ContactRecord.h"
#include "base/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

struct CliRun
{
    // Stays -1 when the process did not end by itself, so a crash cannot pass for one of the
    // statuses the tests expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// Each test gets a new object and with it a folder that does not exist yet. The first command that
// writes has to create it, and some tests rely on its absence.
class CliTest : public ::testing::Test
{
protected:
    // With withFolder false the --contacts-folder option is left out, and the profile under dir
    // decides where the contacts are. The config and data folders are redirected in both cases.
    // The streams are read after the process has finished, from what QProcess has buffered.
    CliRun cli(const QStringList& arguments, bool withFolder = true)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUILLMOOR_CLI),
            withFolder ? QStringList { QStringLiteral("--contacts-folder"), folder } + arguments : arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
    }
    // The ASSERT leaves this helper only and not the calling test. The failure is recorded, but
    // the test goes on with its next line.
    void add(const QStringList& arguments)
    {
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    // Declared before folder, whose initializer needs it.
    TempProfile dir;
    QString folder = dir.filePath(QStringLiteral("book"));
    const QString header
        = QStringLiteral("Name\tPhone\tSMS\tMedia\tFax\tEmail\tExtra 1\tExtra 2\tExtra 3\tExtra 4\tExtra "
                         "5\tExtra 6\n");
    // The first line of groups list. A group's row has its name, a tab and the number of its
    // members.
    const QString groupsHeader = QStringLiteral("Name\tMembers\n");
};

TEST_F(CliTest, AddedContactsListSortedIgnoringCaseWithTheirGroups)
{
    add({ QStringLiteral("Carl"), QStringLiteral("--phone"), QStringLiteral("+61400000003") });
    // The blanks around ann are there to be trimmed and the lower-case n to become N. She has a
    // fax number and no phone, which is enough for a contact.
    add({ QStringLiteral("  ann  "), QStringLiteral("--fax"), QStringLiteral("+61290000001"), QStringLiteral("--sms"),
        QStringLiteral("n"), QStringLiteral("--email"), QStringLiteral("ann@example.com"), QStringLiteral("--extra"),
        QStringLiteral("6=Zürich €"), QStringLiteral("--group"), QStringLiteral("Team-1"), QStringLiteral("--group"),
        QStringLiteral("a/b") });
    add({ QStringLiteral("Bob"), QStringLiteral("--phone"), QStringLiteral("+61400000002"), QStringLiteral("--media"),
        QStringLiteral("N"), QStringLiteral("--group"), QStringLiteral("Team-1") });

    const CliRun all = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(all.exitCode, 0);
    // ann comes before Bob although a plain comparison puts capitals first. The flags that were
    // not given are Y.
    EXPECT_EQ(all.out,
        header + QStringLiteral("ann\t\tN\tY\t+61290000001\tann@example.com\t\t\t\t\t\tZürich €\n")
            + QStringLiteral("Bob\t+61400000002\tY\tN\t\t\t\t\t\t\t\t\n")
            + QStringLiteral("Carl\t+61400000003\tY\tY\t\t\t\t\t\t\t\t\n"));

    const CliRun team = cli(
        { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Team-1") });
    EXPECT_EQ(team.exitCode, 0);
    // The headings, ann and Bob. Carl joined no group.
    EXPECT_EQ(team.out.count(QLatin1Char('\n')), 3);
    EXPECT_FALSE(team.out.contains(QStringLiteral("Carl")));

    const CliRun groups = cli({ QStringLiteral("groups"), QStringLiteral("list") });
    EXPECT_EQ(groups.exitCode, 0);
    // My Personal Contacts is listed although no command named it, and with no members, since a
    // contact is not put there by itself.
    EXPECT_EQ(groups.out, groupsHeader + QStringLiteral("a/b\t1\nMy Personal Contacts\t0\nTeam-1\t2\n"));
    // In a file name a hyphen of the group name is doubled and a slash becomes -4. The group a/b
    // thus stays one file in the contacts folder and does not turn into a path.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Team--1.grp")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/a-4b.grp")));
}

TEST_F(CliTest, AddMakesTheDetailsDialogsChecks)
{
    // Gives the first case a name to clash with, and the count at the end its one contact.
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+61400000001") });
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
    // The values refused with 1 sit close to the rule they break: a blank inside the number, a
    // number without +, an address without a dot in its domain, 81 characters where 80 fit. Cases
    // with 2 fail while the options are read, such as extra field 7 of 6. An unknown option that
    // has a value is called unknown.
    const Case cases[] = {
        { { QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1") }, 1,
            QStringLiteral("A contact with this name already exists") },
        { { QStringLiteral("Zed"), QStringLiteral("--phone"), QStringLiteral("+61 400") }, 1,
            QStringLiteral("Invalid Phone Number. Ensure that the phone number is in an International format.") },
        { { QStringLiteral("Zed"), QStringLiteral("--fax"), QStringLiteral("0290000000") }, 1,
            QStringLiteral("Invalid Fax Number") },
        { { QStringLiteral("Zed"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--email"),
              QStringLiteral("zed@localhost") },
            1, QStringLiteral("Invalid Email Address") },
        { { QStringLiteral("Zed") }, 1, QStringLiteral("You must provide a valid phone number or valid fax number. ") },
        { { QStringLiteral("   "), QStringLiteral("--phone"), QStringLiteral("+1") }, 1,
            QStringLiteral("No contact name was given.") },
        { { QStringLiteral("Zed \u4e2d"), QStringLiteral("--phone"), QStringLiteral("+1") }, 1,
            QStringLiteral("cannot be stored") },
        { { QString(81, QLatin1Char('n')), QStringLiteral("--phone"), QStringLiteral("+1") }, 1,
            QStringLiteral("longer than 80") },
        { { QStringLiteral("Zed"), QStringLiteral("--sms"), QStringLiteral("maybe") }, 2,
            QStringLiteral("--sms takes Y or N") },
        { { QStringLiteral("Zed"), QStringLiteral("--extra"), QStringLiteral("7=x") }, 2,
            QStringLiteral("--extra takes N=VALUE") },
        { { QStringLiteral("Zed"), QStringLiteral("--phone") }, 2, QStringLiteral("--phone needs a value") },
        { { QStringLiteral("Zed"), QStringLiteral("--colour"), QStringLiteral("red") }, 2,
            QStringLiteral("unknown option: --colour") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // Two lines, the headings and Ann: the cases ran on one folder and none of them left a
    // contact.
    const CliRun list = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(list.out.count(QLatin1Char('\n')), 2) << "nothing refused was saved";
}

TEST_F(CliTest, DeletesRefuseTheFixedGroupsAndUnknownNames)
{
    // Team can be deleted, A cannot, although both are made here in the same way. The name A alone
    // decides that it is one of the fixed groups.
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--group"),
        QStringLiteral("A"), QStringLiteral("--group"), QStringLiteral("Team") });
    const QString refusal = QStringLiteral(
        "Select a \"Group\" Folder that you wish to delete. You can only delete Groups that you created.");
    // Two fixed groups and one that does not exist, all answered with the same text.
    for (const char* name : { "My Personal Contacts", "A", "Nobody" }) {
        const CliRun run = cli({ QStringLiteral("groups"), QStringLiteral("delete"), QLatin1String(name) });
        EXPECT_EQ(run.exitCode, 1) << name;
        EXPECT_TRUE(run.err.contains(refusal)) << name;
    }
    const CliRun team = cli({ QStringLiteral("groups"), QStringLiteral("delete"), QStringLiteral("Team") });
    EXPECT_EQ(team.exitCode, 0) << team.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Team.grp")));

    EXPECT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("delete"), QStringLiteral("Nobody") }).exitCode, 1);
    const CliRun ann = cli({ QStringLiteral("contacts"), QStringLiteral("delete"), QStringLiteral("Ann") });
    EXPECT_EQ(ann.exitCode, 0) << ann.err.toStdString();
    // Ann was a member of A as well. With her contact gone, the list is down to its headings and
    // the count of A below is back to 0.
    EXPECT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("list") }).out, header);
    EXPECT_EQ(cli({ QStringLiteral("groups"), QStringLiteral("list") }).out,
        groupsHeader + QStringLiteral("A\t0\nMy Personal Contacts\t0\n"));
}

TEST_F(CliTest, WithoutTheOptionTheProfilesContactsFolderIsUsed)
{
    const QString profileFolder = dir.filePath(QStringLiteral("from-profile"));
    // Opening a QFile for writing does not create folders, so the path has to exist first.
    QDir().mkpath(dir.filePath(QStringLiteral("config/Quillmoor")));
    QFile profile(dir.filePath(QStringLiteral("config/Quillmoor/quillmoor.conf")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[Path]\nContacts=" + profileFolder.toUtf8() + "\n");
    // Closed before the program starts, since the text may still sit in the buffer of the QFile
    // and the process would read an incomplete profile.
    profile.close();
    // The false leaves out --contacts-folder, which would otherwise settle the folder and hide
    // what the profile says.
    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Ann"),
                               QStringLiteral("--phone"), QStringLiteral("+1") },
        false);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The contact file turns up under the folder named in the profile, created by the program, as
    // the test made only the config folder.
    EXPECT_TRUE(QFile::exists(profileFolder + QStringLiteral("/All Contacts.all_grp")));
}

TEST_F(CliTest, RelativeAndHomeFoldersOfTheProfileAreTheSameFromEveryWorkingFolder)
{
    // A copy of its own, whose writable folder is the data folder.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString program = bin + QStringLiteral("/quillmoor-cli");
    // A relative folder is taken from where the program lies, so the program is copied into the
    // temporary folder. Run from its usual place, it would create shared/book there.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLMOOR_CLI), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    // Differs from cli() in three ways: it starts the copy, it sets the working folder and it
    // points HOME into the temporary folder, so that ~/book cannot reach a real home.
    const auto run = [&](const QStringList& arguments, const QString& workingFolder) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        return CliRun { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError()) };
    };
    struct Case
    {
        const char* stored;
        QString folder;
    };
    // The stored text and the folder it must lead to. shared/book belongs under the program's
    // folder and ~/book under HOME, neither under the working folder.
    const Case cases[] = {
        { "shared/book", bin + QStringLiteral("/shared/book") },
        { "~/book", dir.filePath(QStringLiteral("home/book")) },
    };
    // Two working folders, as from the menu and from a terminal.
    const QString menu = dir.filePath(QStringLiteral("menu"));
    const QString terminal = dir.filePath(QStringLiteral("terminal"));
    QDir().mkpath(menu);
    QDir().mkpath(terminal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QDir().mkpath(dir.filePath(QStringLiteral("config/Quillmoor")));
        QFile profile(dir.filePath(QStringLiteral("config/Quillmoor/quillmoor.conf")));
        // The second case replaces the profile of the first, so the program sees one Contacts line
        // at a time.
        ASSERT_TRUE(profile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        profile.write(QByteArray("[Path]\nContacts=") + c.stored + "\n");
        profile.close();
        // Added from one working folder and listed from the other. The listing finds Ann only if
        // both runs arrive at the same contacts folder.
        const CliRun added = run({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Ann"),
                                     QStringLiteral("--phone"), QStringLiteral("+1") },
            menu);
        ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
        EXPECT_TRUE(QFile::exists(c.folder + QStringLiteral("/All Contacts.all_grp")));
        const CliRun listed = run({ QStringLiteral("contacts"), QStringLiteral("list") }, terminal);
        EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
        EXPECT_TRUE(listed.out.contains(QStringLiteral("\nAnn\t+1\t"))) << listed.out.toStdString();
    }
    // A path resolved against the working folder would have left a folder behind here.
    EXPECT_TRUE(QDir(menu).isEmpty());
    EXPECT_TRUE(QDir(terminal).isEmpty());
}

TEST_F(CliTest, UnreadableStoreFailsWithTheStoresErrorText)
{
    // A folder with the name of the contact file makes the open fail whatever the user's rights
    // are. Taking away read permission would not stop root.
    QDir().mkpath(folder + QStringLiteral("/All Contacts.all_grp"));
    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("[readAllItems:2 - Database open error!]"))) << run.err.toStdString();
}

TEST_F(CliTest, BadUsageExitsWithTwo)
{
    // The empty list still carries --contacts-folder from cli(), so it tests a line with an option
    // and no command. The others lack a subcommand or a name, have an unknown word or option, have
    // one word too many, or ask for quiet and verbose at once.
    const QStringList cases[] = {
        {},
        { QStringLiteral("contacts") },
        { QStringLiteral("contacts"), QStringLiteral("frob") },
        { QStringLiteral("groups"), QStringLiteral("list"), QStringLiteral("extra") },
        { QStringLiteral("contacts"), QStringLiteral("delete") },
        { QStringLiteral("--loud"), QStringLiteral("groups"), QStringLiteral("list") },
        { QStringLiteral("--quiet"), QStringLiteral("--verbose"), QStringLiteral("groups"), QStringLiteral("list") },
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        // The problem and a one-line hint; the help itself is not dumped.
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // An ASSERT, because the two lines are indexed next and a shorter list would be read past
        // its end.
        ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("quillmoor-cli: "))) << run.err.toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("Try 'quillmoor-cli --help' for more information."));
        // Standard output stays empty, so a script that reads it never takes an error text for
        // data.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CliTest, HelpDescribesTheProgramAndEachCommand)
{
    struct Case
    {
        QStringList arguments;
        QString mustContain;
    };
    // One phrase is checked for each help text, so the wording around it can change without
    // touching the test. The last row returns to the main help to see that check is among its
    // commands.
    const Case cases[] = {
        { { QStringLiteral("--help") }, QStringLiteral("--contacts-folder DIR") },
        { { QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("--help") },
            QStringLiteral("--extra N=VALUE") },
        { { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--help") },
            QStringLiteral("--group NAME") },
        { { QStringLiteral("groups"), QStringLiteral("delete"), QStringLiteral("--help") },
            QStringLiteral("\"My Personal Contacts\"") },
        { { QStringLiteral("groups"), QStringLiteral("--help") }, QStringLiteral("groups list") },
        { { QStringLiteral("contacts"), QStringLiteral("edit"), QStringLiteral("--help") },
            QStringLiteral("the fields not given keep their values") },
        { { QStringLiteral("check"), QStringLiteral("--help") }, QStringLiteral("--repair") },
        { { QStringLiteral("--help") }, QStringLiteral("check [--repair]") },
    };
    for (const Case& c : cases) {
        // Run without --contacts-folder: help must work where no address book has been set up.
        const CliRun run = cli(c.arguments, false);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.contains(c.mustContain)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    // --help does not rescue an unknown subcommand, which remains a usage error.
    const CliRun unknown = cli({ QStringLiteral("contacts"), QStringLiteral("frob"), QStringLiteral("--help") });
    EXPECT_EQ(unknown.exitCode, 2);
}

// --- Control characters ---

TEST_F(CliTest, ControlCharactersAreRefusedInEveryFieldAndGroupName)
{
    // The part of the message common to the fields. In front of it stands the name of the field,
    // as the edit below checks with Extra 1.
    const QString refusal = QStringLiteral("contains a tab, a line break or another control character");
    // The characters are a line break, a tab, a carriage return, the byte 1 and U+0085, spread
    // over the name, the email, two extra fields and a group name. The literal with \x85 is split
    // before its b, because b is a hex digit and would be read as part of the escape.
    const QStringList cases[] = {
        { QStringLiteral("New\nLine"), QStringLiteral("--phone"), QStringLiteral("+1") },
        { QStringLiteral("Tab\there"), QStringLiteral("--phone"), QStringLiteral("+1") },
        { QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--email"),
            QStringLiteral("a\r@b.cd") },
        { QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--extra"),
            QStringLiteral("3=x\x01y") },
        { QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--extra"),
            QString::fromUtf8("6=a\xc2\x85"
                              "b") }, // C1 next line
        { QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--group"),
            QStringLiteral("Line\nBreak") },
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(refusal)) << run.err.toStdString();
    }
    // Four of the refused commands were for Ann. That this one succeeds shows that they stored
    // nothing, not even the one whose group name alone was bad, or the name would already exist.
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1") });
    const CliRun edit = cli({ QStringLiteral("contacts"), QStringLiteral("edit"), QStringLiteral("Ann"),
        QStringLiteral("--extra"), QStringLiteral("1=a\tb") });
    EXPECT_EQ(edit.exitCode, 1);
    EXPECT_TRUE(edit.err.contains(QStringLiteral("Extra 1 ") + refusal)) << edit.err.toStdString();
    // The headings and Ann. The refused edit has added no row and broken none in two.
    EXPECT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("list") }).out.count(QLatin1Char('\n')), 2);
}

// Bytes that other clients or damage left in a slot are listed as escapes,
// so every row has its twelve fields.
TEST_F(CliTest, StoredControlBytesAreListedAsVisibleEscapes)
{
    // One slot built by hand, as contacts add refuses such characters. The first byte is the
    // status, and 1 makes the slot live.
    QByteArray garbage(ContactRecord::kItemSize, '\0');
    garbage[0] = 1;
    // The lengths given to replace() equal those of the new text, 8 bytes here and 3 for the
    // phone. Another length would shift the fields behind it and change the size of the slot.
    garbage.replace(ContactRecord::kNameOffset, 8, "Ga\tr\nb\\e");
    garbage.replace(ContactRecord::kPhoneOffset, 3, "\r\x01\x7f");
    garbage[ContactRecord::kSmsOffset] = '\x1b';
    garbage.replace(ContactRecord::kExtraOffset, 2, "\x85\x9f");
    QDir().mkpath(folder);
    setFileBytes(folder + QStringLiteral("/All Contacts.all_grp"), garbage);
    // An empty file is a group without members. This one is here for the line break in its name.
    setFileBytes(folder + QStringLiteral("/Line\nGroup.grp"), QByteArray());

    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Tab, line break and carriage return become \t, \n and \r, and other control bytes \x with
    // two hex digits. A backslash is doubled, so the stored b\e reads as b\\e and cannot be
    // confused with an escape. The Media field was never set and stays empty.
    EXPECT_EQ(run.out, header + QStringLiteral("Ga\\tr\\nb\\\\e\t\\r\\x01\\x7f\t\\x1b\t\t\t\t\\x85\\x9f\t\t\t\t\t\n"));
    // Eleven tabs make twelve fields, so the stored tab and line break have split neither a row
    // nor a field.
    for (const QString& row : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        EXPECT_EQ(row.count(QLatin1Char('\t')), 11) << row.toStdString();
    const CliRun groups = cli({ QStringLiteral("groups"), QStringLiteral("list") });
    EXPECT_EQ(groups.out, groupsHeader + QStringLiteral("Line\\nGroup\t0\nMy Personal Contacts\t0\n"));
}

// Names and fields of every byte, names that differ only in case or in
// letters that fold alike, names stored twice (the later item is the
// contact), deleted slots and names that fill their field: the listing, of
// all and of a group's members, is each decoded record's fields, shown as
// visibleText shows them, in the order of the names with case ignored and
// then as they are.
TEST_F(CliTest, ListingOfOddStoredBytesIsThatOfTheDecodedRecords)
{
    // A fixed seed, so with the same standard library a failing run can be repeated with the same
    // bytes.
    std::mt19937 random(18);
    // Random text with a length between the two bounds, both included. Its bytes run from 1 to
    // 255: zero is left out because it would end the text inside its field.
    const auto bytes = [&](int shortest, int longest) {
        QByteArray text(std::uniform_int_distribution<int>(shortest, longest)(random), '\0');
        for (char& c : text)
            c = char(std::uniform_int_distribution<int>(1, 255)(random));
        return text;
    };
    // Used in turn, so with 14 entries the names at 0, 14 and 28 begin alike. Spellings such as
    // abc, ABC and Abc differ in case only, and the sort has to fall back on the exact text for
    // them.
    const QByteArray prefixes[]
        = { "abc", "ABC", "Abc", "\xe4x", "\xc4x", "\xa4", "\xbd", "\xbc", "\xa6", "\xa8", "\xff", "\xbe", "\\", "" };
    QByteArray file;
    QList<QByteArray> names;
    // Adds one slot to the file. The number n becomes the phone, which makes the rows of one name
    // distinguishable and shows in a failure which slot was read.
    const auto append = [&](const QByteArray& name, bool live, int n) {
        QByteArray item(ContactRecord::kItemSize, '\0');
        item[0] = live ? 1 : 0;
        // Replaces as many bytes as it writes and cuts the text at the field's width, so the slot
        // keeps its size and a long text cannot run into the next field.
        const auto put = [&](int offset, int width, const QByteArray& text) {
            item.replace(offset, std::min<qsizetype>(width, text.size()), text.left(width));
        };
        put(ContactRecord::kNameOffset, ContactRecord::kNameWidth, name);
        put(ContactRecord::kEmailOffset, ContactRecord::kEmailWidth, bytes(0, 60));
        put(ContactRecord::kPhoneOffset, ContactRecord::kPhoneWidth, "+" + QByteArray::number(n));
        put(ContactRecord::kFaxOffset, ContactRecord::kFaxWidth, bytes(0, 20));
        put(ContactRecord::kSmsOffset, 1, bytes(0, 1));
        put(ContactRecord::kMediaOffset, 1, n % 3 ? QByteArray("Y") : QByteArray("N"));
        for (int e = 0; e < ContactRecord::kExtraCount; ++e)
            put(ContactRecord::kExtraOffset + e * ContactRecord::kExtraWidth, ContactRecord::kExtraWidth, bytes(0, 40));
        file += item;
    };
    for (int n = 0; n < 2000; ++n) {
        // With n divisible by 4 the random part may be empty and the name just its prefix. The
        // empty prefix comes at 13, 27 and so on, odd numbers that get at least one random byte,
        // so no name is empty.
        QByteArray name = prefixes[n % std::size(prefixes)] + bytes(n % 4 ? 1 : 0, 6);
        // Now and then a name as long as its field, with no zero behind it. A reader has to stop
        // at the width of the field.
        if (n % 97 == 0)
            name = bytes(ContactRecord::kNameWidth, ContactRecord::kNameWidth);
        names.append(name);
        // Each thirteenth slot, from 0 on, is written as deleted.
        append(name, n % 13 != 0, n);
    }
    // Every eleventh name comes a second time, live and with a phone from 100000 up. For most this
    // makes a double whose later slot must win. For multiples of 143, which are also multiples of
    // 13, it brings back a name whose first slot is deleted.
    for (int n = 0; n < 2000; n += 11)
        append(names[n], true, 100000 + n);
    QDir().mkpath(folder);
    setFileBytes(folder + QStringLiteral("/All Contacts.all_grp"), file);

    // Members in deleted slots, twice, and without a contact.
    QByteArray groupFile;
    QSet<QString> members;
    // Every third name goes into the group, whether its contact is live or not. Multiples of 7 get
    // a deleted member slot, and multiples of 5 are written twice.
    for (int n = 0; n < 2000; n += 3) {
        QByteArray member(ContactGroup::kItemSize, '\0');
        member[0] = n % 7 ? 1 : 0;
        member.replace(1, names[n].size(), names[n]);
        groupFile += member;
        if (n % 5 == 0)
            groupFile += member;
        // The expected members are decoded from the slot with the store's own reader, so they
        // compare equal to the names decoded from the contact file. Deleted member slots are left
        // out.
        if (n % 7)
            members.insert(readTextField(member.constData() + 1, ContactGroup::kKeyLength));
    }
    // A live member without a contact. The listing must pass over it and not print a row with only
    // a name.
    QByteArray stranger(ContactGroup::kItemSize, '\0');
    stranger[0] = 1;
    stranger.replace(1, 8, "Stranger");
    groupFile += stranger;
    setFileBytes(folder + QStringLiteral("/Odd.grp"), groupFile);

    // insert() replaces an earlier record of the same name. Reading the slots from front to back
    // therefore leaves the last live one, the rule the program is held to.
    QHash<QString, ContactRecord> contacts;
    for (qsizetype at = 0; at < file.size(); at += ContactRecord::kItemSize) {
        if (file[at] != 1)
            continue;
        ContactRecord record;
        record.fromItem(file.constData() + at);
        contacts.insert(record.Name, record);
    }
    QList<ContactRecord> sorted = contacts.values();
    // values() comes out of the hash in no fixed order. Names equal with case ignored are compared
    // again as they are, and since the names are distinct the result has just one possible order.
    std::sort(sorted.begin(), sorted.end(), [](const ContactRecord& a, const ContactRecord& b) {
        const int folded = a.Name.compare(b.Name, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.Name < b.Name;
    });
    // Builds the expected text from the decoded records, for the whole book or for the members
    // only. Each field goes through visibleText(), since the random bytes include tabs and line
    // breaks that would tear the rows apart.
    const auto listing = [&](bool onlyMembers) {
        QString expected = header;
        for (const ContactRecord& c : std::as_const(sorted)) {
            if (onlyMembers && !members.contains(c.Name))
                continue;
            QStringList fields { c.Name, c.Phone, c.SMS, c.Media, c.Fax, c.Email };
            // getExtra() counts from 1, unlike the offsets used to write the slots above, which
            // count from 0.
            for (int e = 1; e <= ContactRecord::kExtraCount; ++e)
                fields.append(c.getExtra(e));
            for (QString& field : fields)
                field = visibleText(field);
            expected += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return expected;
    };
    // Guards against a test that compares next to nothing. Of the first 2000 slots 154 are
    // deleted, which leaves 1846, and the second pass brings back 14 names. That gives at most
    // 1860 names, less those that chance made equal.
    ASSERT_GT(sorted.size(), 1500);

    for (const bool onlyMembers : { false, true }) {
        const QString expected = listing(onlyMembers);
        const CliRun run = cli(onlyMembers ? QStringList { QStringLiteral("contacts"), QStringLiteral("list"),
                                   QStringLiteral("--group"), QStringLiteral("Odd") }
                                           : QStringList { QStringLiteral("contacts"), QStringLiteral("list") });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // The size and a plain true or false, because EXPECT_EQ on the texts would print both
        // listings in full. The loop below finds the one line worth showing.
        EXPECT_EQ(run.out.size(), expected.size());
        EXPECT_TRUE(run.out == expected);
        // The first line that differs, to show the fault.
        const QStringList got = run.out.split(QLatin1Char('\n'));
        const QStringList want = expected.split(QLatin1Char('\n'));
        // Stops at the shorter of the two. If one listing merely has more lines, the size check
        // above is what reports it.
        for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i) {
            if (got[i] != want[i]) {
                ADD_FAILURE() << "line " << i << ":\n" << got[i].toStdString() << "\n" << want[i].toStdString();
                break;
            }
        }
    }
}

// --- contacts edit ---

TEST_F(CliTest, EditChangesTheGivenFieldsWithTheDialogsChecks)
{
    // Ann gets an email, an extra field and a group that the first edit does not mention, to show
    // that they survive it.
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+61400000001"), QStringLiteral("--email"),
        QStringLiteral("ann@example.com"), QStringLiteral("--extra"), QStringLiteral("2=Sales"),
        QStringLiteral("--group"), QStringLiteral("Team") });
    add({ QStringLiteral("Bob"), QStringLiteral("--phone"), QStringLiteral("+61400000002") });
    const QString annBefore = QStringLiteral("Ann\t+61400000001\tY\tY\t\tann@example.com\t\tSales\t\t\t\t\n");
    const QString bob = QStringLiteral("Bob\t+61400000002\tY\tY\t\t\t\t\t\t\t\t\n");
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message; // in stderr
        QString annAfter; // the listed row
    };
    // The cases build on each other, so their order matters: the second expects the phone and
    // Extra 6 that the first has set. An empty value clears a field, which is allowed for the
    // email but not for phone and fax together. The extra text of 41 characters is one too long,
    // and --group belongs to add and not to edit.
    const Case cases[] = {
        { { QStringLiteral("--phone"), QStringLiteral(" +61400000009 "), QStringLiteral("--sms"), QStringLiteral("n"),
              QStringLiteral("--extra"), QStringLiteral("6=Zürich") },
            0, QString(), QStringLiteral("Ann\t+61400000009\tN\tY\t\tann@example.com\t\tSales\t\t\t\tZürich\n") },
        { { QStringLiteral("--email"), QString(), QStringLiteral("--fax"), QStringLiteral("+61290000000") }, 0,
            QString(), QStringLiteral("Ann\t+61400000009\tN\tY\t+61290000000\t\t\tSales\t\t\t\tZürich\n") },
        { { QStringLiteral("--phone"), QStringLiteral("0400") }, 1,
            QStringLiteral("Invalid Phone Number. Ensure that the phone number is in an International format."),
            QString() },
        { { QStringLiteral("--email"), QStringLiteral("ann@localhost") }, 1, QStringLiteral("Invalid Email Address"),
            QString() },
        { { QStringLiteral("--phone"), QString(), QStringLiteral("--fax"), QString() }, 1,
            QStringLiteral("You must provide a valid phone number or valid fax number. "), QString() },
        { { QStringLiteral("--extra"), QString(41, QLatin1Char('x')).prepend(QStringLiteral("1=")) }, 1,
            QStringLiteral("Extra 1 is longer than 40 characters."), QString() },
        { { QStringLiteral("--group"), QStringLiteral("Other") }, 2, QStringLiteral("unknown option: --group"),
            QString() },
        { { QStringLiteral("--sms") }, 2, QStringLiteral("--sms needs a value"), QString() },
        { {}, 2, QStringLiteral("contacts edit needs a field to change"), QString() },
    };
    // The row Ann is expected to have at the moment. A case with an empty annAfter leaves it
    // alone, so after a refusal the listing must still show the result of the last edit that
    // succeeded.
    QString ann = annBefore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const CliRun run = cli(
            QStringList { QStringLiteral("contacts"), QStringLiteral("edit"), QStringLiteral("Ann") } + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        }
        if (!c.annAfter.isEmpty())
            ann = c.annAfter;
        // The whole listing is compared, which also catches an edit that touches Bob or adds a
        // row.
        EXPECT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("list") }).out, header + ann + bob)
            << "a refused edit changes nothing";
    }
    // The contact stays in its group and keeps one slot.
    EXPECT_EQ(
        cli({ QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Team") })
            .out,
        header + ann);
    // Two contacts, two slots, after two successful edits. An edit that marked the old slot
    // deleted and appended a new one would list the same but make the file longer.
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/All Contacts.all_grp")).size(), 2 * ContactRecord::kItemSize);
    const CliRun unknown = cli({ QStringLiteral("contacts"), QStringLiteral("edit"), QStringLiteral("Nobody"),
        QStringLiteral("--phone"), QStringLiteral("+1") });
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("No contact named \"Nobody\"."))) << unknown.err.toStdString();
}

// --- check and check --repair ---

QByteArray contactSlot(const QByteArray& name, const QByteArray& phone, char status = 1)
{
    QByteArray item(ContactRecord::kItemSize, '\0');
    item[0] = status;
    item.replace(ContactRecord::kNameOffset, name.size(), name);
    item.replace(ContactRecord::kPhoneOffset, phone.size(), phone);
    item[ContactRecord::kSmsOffset] = 'Y';
    item[ContactRecord::kMediaOffset] = 'Y';
    return item;
}

QByteArray memberSlot(const QByteArray& name, char status = 1)
{
    return slotBytes(name, QByteArray(), status);
}

// Writes a file by the bytes of its name, which need not be UTF-8.
void layFile(const QString& folder, const QByteArray& name, const QByteArray& bytes)
{
    // Opened with open() and not with QFile, which takes a QString and encodes it. A name such as
    // Caf\xe9.grp is not valid UTF-8 and has to reach the disk as these very bytes.
    const int fd = ::open((QFile::encodeName(folder) + '/' + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ASSERT_GE(fd, 0);
    // A short write fails as well, so a test does not go on with half a file.
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// A missing file reads as empty. The tests that use this therefore also count the files of a
// folder where it matters.
QByteArray readFile(const QString& folder, const QByteArray& name)
{
    const int fd = ::open((QFile::encodeName(folder) + '/' + name).constData(), O_RDONLY);
    QByteArray bytes;
    if (fd < 0)
        return bytes;
    char chunk[4096];
    // Goes on until read() returns 0 at the end or a negative number on an error. The bytes are
    // appended by count, so the zeros that fill the slots are kept.
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, got);
    ::close(fd);
    return bytes;
}

// --- add, edit and delete of one contact on files laid by hand ---

struct PointChange
{
    // Also the last part of the test's name, so it must be unique in its table and made of
    // letters, digits and underscores.
    const char* label;
    QStringList arguments;
    int exitCode;
    const char* message; // in stderr
    // Lists files that are new or differ from kLaidFolder. Left empty, it states that the command
    // may not alter a byte of them.
    QList<std::pair<QByteArray, QByteArray>> changed; // files as they must be afterwards; the rest stay
};

// Objects at namespace scope in one file are initialized from top to bottom. The tables below copy
// from this name and from kLaidFolder, so they have to stay underneath.
const QByteArray kAllFile = "All Contacts.all_grp";
// Bob was deleted; Cy is in two groups.
const QList<std::pair<QByteArray, QByteArray>> kLaidFolder = {
    { kAllFile, contactSlot("Ann", "+1") + contactSlot("Bob", "+2", 0) + contactSlot("Cy", "+3") },
    { "Team.grp", memberSlot("Ann") + memberSlot("Cy") },
    { "Other.grp", memberSlot("Cy") + memberSlot("Old", 0) },
};

// kLaidFolder[0] is the contact file and kLaidFolder[1] the Team group. Adding Bob reuses his
// deleted slot 1, while Dee, who has none, goes to the end. Naming the group New twice gives one
// member. A delete sets the status to 0 in the contact file and the groups and leaves the other
// bytes, so the files keep their length.
const PointChange kPointChanges[] = {
    { "add_revives_a_deleted_slot", { "contacts", "add", "Bob", "--phone", "+22" }, 0, "",
        { { kAllFile, contactSlot("Ann", "+1") + contactSlot("Bob", "+22") + contactSlot("Cy", "+3") } } },
    { "add_appends_and_joins_a_group", { "contacts", "add", "Dee", "--phone", "+4", "--group", "Team" }, 0, "",
        { { kAllFile, kLaidFolder[0].second + contactSlot("Dee", "+4") },
            { "Team.grp", kLaidFolder[1].second + memberSlot("Dee") } } },
    { "add_makes_a_new_group", { "contacts", "add", "Eve", "--phone", "+5", "--group", "New", "--group", "New" }, 0, "",
        { { kAllFile, kLaidFolder[0].second + contactSlot("Eve", "+5") }, { "New.grp", memberSlot("Eve") } } },
    { "add_of_a_live_name_is_refused", { "contacts", "add", "Ann", "--phone", "+9" }, 1,
        "A contact with this name already exists", {} },
    { "names_differ_by_case", { "contacts", "add", "ann", "--phone", "+9" }, 0, "",
        { { kAllFile, kLaidFolder[0].second + contactSlot("ann", "+9") } } },
    // The name check comes after the number check, as in the dialog.
    { "checks_in_the_dialogs_order", { "contacts", "add", "Ann", "--phone", "0400" }, 1,
        "Invalid Phone Number. Ensure that the phone number is in an International format.", {} },
    { "delete_marks_every_file", { "contacts", "delete", "Cy" }, 0, "",
        { { kAllFile, contactSlot("Ann", "+1") + contactSlot("Bob", "+2", 0) + contactSlot("Cy", "+3", 0) },
            { "Team.grp", memberSlot("Ann") + memberSlot("Cy", 0) },
            { "Other.grp", memberSlot("Cy", 0) + memberSlot("Old", 0) } } },
    { "delete_of_a_deleted_contact", { "contacts", "delete", "Bob" }, 1, "No contact named \"Bob\".", {} },
    { "delete_of_another_case", { "contacts", "delete", "cy" }, 1, "No contact named \"cy\".", {} },
    { "delete_of_a_member_without_contact", { "contacts", "delete", "Old" }, 1, "No contact named \"Old\".", {} },
    { "edit_rewrites_the_payload", { "contacts", "edit", "Cy", "--phone", "+33", "--sms", "N" }, 0, "",
        { { kAllFile,
            contactSlot("Ann", "+1") + contactSlot("Bob", "+2", 0)
                + contactSlot("Cy", "+33").replace(ContactRecord::kSmsOffset, 1, "N") } } },
    { "edit_of_a_deleted_contact", { "contacts", "edit", "Bob", "--phone", "+1" }, 1, "No contact named \"Bob\".", {} },
};

// GoogleTest finds this by the type's namespace and shows the label for a parameter, where it
// would otherwise print the raw bytes of the struct.
void PrintTo(const PointChange& c, std::ostream* out)
{
    *out << c.label;
}

// Joins the helpers and folder of CliTest with the table row that GetParam() returns.
class CliPointChangeTest : public CliTest, public ::testing::WithParamInterface<PointChange>
{
};

TEST_P(CliPointChangeTest, ChangesExactlyTheBytesOfItsContactAndMembers)
{
    const PointChange& c = GetParam();
    QDir().mkpath(folder);
    // Laid directly and not through the program, so the slots, deleted ones included, are known to
    // the byte before the single command under test.
    for (const auto& [name, bytes] : kLaidFolder)
        layFile(folder, name, bytes);
    const CliRun run = cli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // Successful cases have an empty message, which any text contains, so for them only the status
    // and the files decide.
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    QHash<QByteArray, QByteArray> expected;
    for (const auto& [name, bytes] : kLaidFolder)
        expected[name] = bytes;
    // Laid over the starting files: an entry for a known name replaces its bytes, and one for a
    // new name adds a file.
    for (const auto& [name, bytes] : c.changed)
        expected[name] = bytes;
    // Made as a load that may write makes it.
    expected["My Personal Contacts.grp"] = QByteArray();
    // The count catches files that should not be there, and a missing file that was expected to be
    // empty, which readFile() could not tell from an empty one. For add_makes_a_new_group it is
    // five: the three laid, New.grp and My Personal Contacts.grp.
    EXPECT_EQ(qm::fileNamesIn(folder).size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(readFile(folder, it.key()), it.value()) << it.key().constData();
}

// Names each test by its label instead of a running number, so one row can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Changes, CliPointChangeTest, ::testing::ValuesIn(kPointChanges),
    [](const ::testing::TestParamInfo<PointChange>& info) { return std::string(info.param.label); });

// One damaged contacts folder with what check must say about it, what --repair must report and
// what the files must hold afterwards.
struct DamagedFolder
{
    const char* label;
    QList<std::pair<QByteArray, QByteArray>> files; // name bytes, contents
    // In the order the program prints them, since the lists are compared as a whole. An empty list
    // marks the folder as sound, and the test then takes another path.
    QStringList found; // check's lines before the summary
    QStringList changes; // --repair's lines after the backup line
    // Names only the files worth comparing after the repair. The others are not looked at.
    QList<std::pair<QByteArray, QByteArray>> repaired; // files as they must be afterwards
    // Empty unless a row says otherwise, which means that the repair has mended everything found.
    QStringList remaining = {}; // what check still finds after the repair
};

class CliCheckTest : public CliTest, public ::testing::WithParamInterface<DamagedFolder>
{
};

// Slots used by many rows of the table, kept above it so that they are initialized first.
const QByteArray kAnn = contactSlot("Ann", "+1");
const QByteArray kBob = contactSlot("Bob", "+2");
const QByteArray kAll = "All Contacts.all_grp";

// Slots are counted from 0. A repair cuts only the partial item at the end of a file; doubles and
// members without a contact are marked deleted in place, so later slots keep their numbers. A
// deleted contact does not count for its members, as Gone shows. In bad_fields six lines are found
// and one change is made: it settles both lines about the group, and four stay for the user.
const DamagedFolder kDamagedFolders[] = {
    { "clean", { { kAll, kAnn + kBob }, { "Team.grp", memberSlot("Ann") + memberSlot("Bob", 0) } }, {}, {}, {} },
    { "partial_contact", { { kAll, kAnn + kBob.left(100) } },
        { QStringLiteral("All Contacts.all_grp: 100 bytes of a partial item at the end") },
        { QStringLiteral("All Contacts.all_grp: cut off 100 bytes of a partial item") }, { { kAll, kAnn } } },
    { "partial_member", { { kAll, kAnn }, { "Team.grp", memberSlot("Ann") + QByteArray(3, '\x01') } },
        { QStringLiteral("Team.grp: 3 bytes of a partial item at the end") },
        { QStringLiteral("Team.grp: cut off 3 bytes of a partial item") }, { { "Team.grp", memberSlot("Ann") } } },
    // A copy of slot 0 over slot 1: the later live slot is the key's.
    { "duplicate_contact", { { kAll, kAnn + kBob + contactSlot("Ann", "+3") } },
        { QStringLiteral("All Contacts.all_grp: slot 0: \"Ann\" is live here and again in slot 2, which counts") },
        { QStringLiteral("All Contacts.all_grp: slot 0: marked deleted: \"Ann\" is live in a later slot") },
        { { kAll, contactSlot("Ann", "+1", 0) + kBob + contactSlot("Ann", "+3") } } },
    { "duplicate_member", { { kAll, kAnn }, { "Team.grp", memberSlot("Ann") + memberSlot("Ann") + memberSlot("Ann") } },
        { QStringLiteral("Team.grp: slot 0: \"Ann\" is live here and again in slot 2, which counts"),
            QStringLiteral("Team.grp: slot 1: \"Ann\" is live here and again in slot 2, which counts") },
        { QStringLiteral("Team.grp: slot 0: marked deleted: \"Ann\" is live in a later slot"),
            QStringLiteral("Team.grp: slot 1: marked deleted: \"Ann\" is live in a later slot") },
        { { "Team.grp", memberSlot("Ann", 0) + memberSlot("Ann", 0) + memberSlot("Ann") } } },
    { "missing_members",
        { { kAll, kAnn + contactSlot("Gone", "+4", 0) },
            { "Team.grp", memberSlot("Ghost") + memberSlot("Ann") + memberSlot("Gone") } },
        { QStringLiteral("Team.grp: slot 0: the member \"Ghost\" has no contact"),
            QStringLiteral("Team.grp: slot 2: the member \"Gone\" has no contact") },
        { QStringLiteral("Team.grp: removed the member \"Ghost\", which has no contact"),
            QStringLiteral("Team.grp: removed the member \"Gone\", which has no contact") },
        { { "Team.grp", memberSlot("Ghost", 0) + memberSlot("Ann") + memberSlot("Gone", 0) } } },
    // A group file named in the code page.
    { "code_page_group", { { kAll, kAnn }, { "Caf\xe9.grp", memberSlot("Ghost") } },
        { QStringLiteral("Café.grp: slot 0: the member \"Ghost\" has no contact") },
        { QStringLiteral("Café.grp: removed the member \"Ghost\", which has no contact") },
        { { "Caf\xe9.grp", memberSlot("Ghost", 0) } } },
    // Fields that do not read as a contact's: found, left as they are.
    { "bad_fields",
        { { kAll,
              kAnn + contactSlot("Tab\tName", "+5") + contactSlot("", "+6")
                  + contactSlot("Odd", "+7").replace(ContactRecord::kSmsOffset, 1, "x").replace(0, 1, "\x07") },
            { "Team.grp", memberSlot("Line\nBreak") } },
        { QStringLiteral("All Contacts.all_grp: slot 1: the Name holds a control character"),
            QStringLiteral("All Contacts.all_grp: slot 2: a live item without a name"),
            QStringLiteral("All Contacts.all_grp: slot 3: the status byte is 7, not 0 or 1"),
            QStringLiteral("All Contacts.all_grp: slot 3: the SMS flag is \"x\", not Y or N"),
            QStringLiteral("Team.grp: slot 0: the member's name holds a control character"),
            QStringLiteral("Team.grp: slot 0: the member \"Line\\nBreak\" has no contact") },
        { QStringLiteral("Team.grp: removed the member \"Line\\nBreak\", which has no contact") },
        { { "Team.grp", memberSlot("Line\nBreak", 0) } },
        { QStringLiteral("All Contacts.all_grp: slot 1: the Name holds a control character"),
            QStringLiteral("All Contacts.all_grp: slot 2: a live item without a name"),
            QStringLiteral("All Contacts.all_grp: slot 3: the status byte is 7, not 0 or 1"),
            QStringLiteral("All Contacts.all_grp: slot 3: the SMS flag is \"x\", not Y or N") } },
};

void PrintTo(const DamagedFolder& folder, std::ostream* out)
{
    *out << folder.label;
}

TEST_P(CliCheckTest, EachDamageIsReportedRepairedAndBackedUpAsItWas)
{
    const DamagedFolder& c = GetParam();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : c.files)
        layFile(folder, name, bytes);
    // A sound folder must give status 0, no backup and no changes. In the other cases check and
    // repair both end with 1.
    const bool clean = c.found.isEmpty();
    qsizetype problems = c.found.size();

    // The check reads only.
    const CliRun check = cli({ QStringLiteral("check") });
    EXPECT_EQ(check.exitCode, clean ? 0 : 1) << check.err.toStdString();
    QStringList lines = check.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    // The last line is the summary. Taking it off leaves just the problems, ready to compare with
    // the table.
    const QString summary = lines.takeLast();
    EXPECT_EQ(lines, c.found);
    // The beginning of the summary is left open. The end must use the singular for one problem and
    // the plural otherwise, 0 included.
    EXPECT_TRUE(summary.endsWith(
        QStringLiteral(" checked, %1 found.")
            .arg(problems == 1 ? QStringLiteral("1 problem") : QStringLiteral("%1 problems").arg(problems))))
        << summary.toStdString();
    for (const auto& [name, bytes] : c.files)
        EXPECT_EQ(readFile(folder, name), bytes) << "check changed " << name.constData();

    const CliRun repair = cli({ QStringLiteral("check"), QStringLiteral("--repair") });
    // The status tells what was found and not what is left, so a repair that mends everything
    // still ends with 1.
    EXPECT_EQ(repair.exitCode, clean ? 0 : 1) << repair.err.toStdString();
    EXPECT_TRUE(repair.err.isEmpty()) << repair.err.toStdString();
    // The backup is a folder beside the contacts folder, named after it. The contacts folder is
    // called book here, hence the pattern.
    const QStringList backups
        = QDir(dir.path()).entryList({ QStringLiteral("book-backup-*") }, QDir::Dirs | QDir::NoDotAndDotDot);
    if (clean) {
        EXPECT_TRUE(backups.isEmpty()) << "nothing to repair, nothing copied";
        EXPECT_FALSE(repair.out.contains(QStringLiteral("Backup:")));
        return;
    }
    // Exactly one, checked with an ASSERT because its name is read next.
    ASSERT_EQ(backups.size(), 1);
    // Eight digits, a hyphen and six digits after the prefix, with nothing before or behind.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^book-backup-\\d{8}-\\d{6}$")).match(backups[0]).hasMatch())
        << backups[0].toStdString();
    const QString backup = dir.filePath(backups[0]);
    lines = repair.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The place of the backup line divides the output. Before it stand the problems and their
    // summary, after it the changes and a closing count.
    const qsizetype at = lines.indexOf(QStringLiteral("Backup: ") + backup);
    ASSERT_GE(at, 0) << repair.out.toStdString();
    // at - 1 leaves out the summary in front of the backup line. For partial_contact the output
    // has five lines and at is 2: one problem before the summary, then one change, as 5 - 2 - 2 is
    // 1, and the count at the end.
    EXPECT_EQ(lines.mid(0, at - 1), c.found);
    EXPECT_EQ(lines.mid(at + 1, lines.size() - at - 2), c.changes);
    EXPECT_EQ(lines.last(),
        c.changes.size() == 1 ? QStringLiteral("1 change made.")
                              : QStringLiteral("%1 changes made.").arg(c.changes.size()));

    // The backup holds every file as it was, byte for byte.
    EXPECT_EQ(qm::fileNamesIn(backup).size(), c.files.size());
    for (const auto& [name, bytes] : c.files)
        EXPECT_EQ(readFile(backup, name), bytes) << name.constData();
    for (const auto& [name, bytes] : c.repaired)
        EXPECT_EQ(readFile(folder, name), bytes) << name.constData();

    // What could be mended is gone; the rest is still reported.
    const CliRun again = cli({ QStringLiteral("check") });
    // Here the status depends on what is still there: 0 once the repair has settled everything, 1
    // if something remains for the user to put right.
    EXPECT_EQ(again.exitCode, c.remaining.isEmpty() ? 0 : 1);
    lines = again.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Drops the summary, which is printed even when no problem is left.
    lines.removeLast();
    EXPECT_EQ(lines, c.remaining);
}

INSTANTIATE_TEST_SUITE_P(Folders, CliCheckTest, ::testing::ValuesIn(kDamagedFolders),
    [](const ::testing::TestParamInfo<DamagedFolder>& info) { return std::string(info.param.label); });

// The test makes no folder first, so check meets a path that does not exist. It has to fail and
// must not set up an empty address book there, as a command that writes would.
TEST_F(CliTest, CheckOfAMissingFolderFailsAndUsageIsChecked)
{
    const CliRun missing = cli({ QStringLiteral("check") });
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("There is no contacts folder"))) << missing.err.toStdString();
    EXPECT_FALSE(QDir(folder).exists()) << "a check makes nothing";
    // An unknown option is a usage error with status 2, and the missing folder does not come into
    // it.
    EXPECT_EQ(cli({ QStringLiteral("check"), QStringLiteral("--force") }).exitCode, 2);
    // --help wins over --repair: the run prints its text and succeeds without a contacts folder to
    // work on.
    const CliRun help = cli({ QStringLiteral("check"), QStringLiteral("--repair"), QStringLiteral("--help") }, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("contacts-backup-YYYYMMDD-HHMMSS"))) << help.out.toStdString();
}

} // namespace
