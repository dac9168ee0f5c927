#include "CliProcess.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

class CliTest : public ::testing::Test
{
protected:
    CliRun cli(const QStringList& arguments, bool withFolder = true)
    {
        return runCli(QStringLiteral(QUILLMOOR_CLI),
            withFolder ? QStringList { QStringLiteral("--contacts-folder"), folder } + arguments : arguments,
            dir.path());
    }
    void add(const QStringList& arguments)
    {
        const CliRun run = cli(QStringList { QStringLiteral("contacts"), QStringLiteral("add") } + arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    TempProfile dir;
    QString folder = dir.filePath(QStringLiteral("book"));
    const QString header
        = QStringLiteral("Name\tPhone\tSMS\tMedia\tFax\tEmail\tExtra 1\tExtra 2\tExtra 3\tExtra 4\tExtra "
                         "5\tExtra 6\n");
};

TEST_F(CliTest, AddedContactsListSortedIgnoringCaseWithTheirGroups)
{
    add({ QStringLiteral("Carl"), QStringLiteral("--phone"), QStringLiteral("+61400000003") });
    add({ QStringLiteral("  ann  "), QStringLiteral("--fax"), QStringLiteral("+61290000001"), QStringLiteral("--sms"),
        QStringLiteral("n"), QStringLiteral("--email"), QStringLiteral("ann@example.com"), QStringLiteral("--extra"),
        QStringLiteral("6=Zürich €"), QStringLiteral("--group"), QStringLiteral("Team-1"), QStringLiteral("--group"),
        QStringLiteral("a/b") });
    add({ QStringLiteral("Bob"), QStringLiteral("--phone"), QStringLiteral("+61400000002"), QStringLiteral("--media"),
        QStringLiteral("N"), QStringLiteral("--group"), QStringLiteral("Team-1") });

    const CliRun all = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.out,
        header + QStringLiteral("ann\t\tN\tY\t+61290000001\tann@example.com\t\t\t\t\t\tZürich €\n")
            + QStringLiteral("Bob\t+61400000002\tY\tN\t\t\t\t\t\t\t\t\n")
            + QStringLiteral("Carl\t+61400000003\tY\tY\t\t\t\t\t\t\t\t\n"));

    const CliRun team = cli(
        { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--group"), QStringLiteral("Team-1") });
    EXPECT_EQ(team.exitCode, 0);
    EXPECT_EQ(team.out.count(QLatin1Char('\n')), 3);
    EXPECT_FALSE(team.out.contains(QStringLiteral("Carl")));

    const CliRun groups = cli({ QStringLiteral("groups"), QStringLiteral("list") });
    EXPECT_EQ(groups.exitCode, 0);
    EXPECT_EQ(groups.out, QStringLiteral("a/b\t1\nMy Personal Contacts\t0\nTeam-1\t2\n"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/Team--1.grp")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/a-4b.grp")));
}

TEST_F(CliTest, AddMakesTheDetailsDialogsChecks)
{
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+61400000001") });
    struct Case
    {
        QStringList arguments;
        int exitCode;
        QString message;
    };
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
    const CliRun list = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(list.out.count(QLatin1Char('\n')), 2) << "nothing refused was saved";
}

TEST_F(CliTest, DeletesRefuseTheFixedGroupsAndUnknownNames)
{
    add({ QStringLiteral("Ann"), QStringLiteral("--phone"), QStringLiteral("+1"), QStringLiteral("--group"),
        QStringLiteral("A"), QStringLiteral("--group"), QStringLiteral("Team") });
    const QString refusal = QStringLiteral(
        "Select a \"Group\" Folder that you wish to delete. You can only delete Groups that you created.");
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
    EXPECT_EQ(cli({ QStringLiteral("contacts"), QStringLiteral("list") }).out, header);
    EXPECT_EQ(cli({ QStringLiteral("groups"), QStringLiteral("list") }).out,
        QStringLiteral("A\t0\nMy Personal Contacts\t0\n"));
}

TEST_F(CliTest, WithoutTheOptionTheProfilesContactsFolderIsUsed)
{
    const QString profileFolder = dir.filePath(QStringLiteral("from-profile"));
    QDir().mkpath(dir.filePath(QStringLiteral("config/Quillmoor")));
    QFile profile(dir.filePath(QStringLiteral("config/Quillmoor/quillmoor.conf")));
    ASSERT_TRUE(profile.open(QIODevice::WriteOnly));
    profile.write("[Path]\nContacts=" + profileFolder.toUtf8() + "\n");
    profile.close();
    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("Ann"),
                               QStringLiteral("--phone"), QStringLiteral("+1") },
        false);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(profileFolder + QStringLiteral("/All Contacts.all_grp")));
}

TEST_F(CliTest, UnreadableStoreFailsWithTheStoresErrorText)
{
    QDir().mkpath(folder + QStringLiteral("/All Contacts.all_grp"));
    const CliRun run = cli({ QStringLiteral("contacts"), QStringLiteral("list") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("[readAllItems:2 - Database open error!]"))) << run.err.toStdString();
}

TEST_F(CliTest, BadUsageExitsWithTwo)
{
    const QStringList cases[] = {
        {},
        { QStringLiteral("contacts") },
        { QStringLiteral("contacts"), QStringLiteral("frob") },
        { QStringLiteral("groups"), QStringLiteral("list"), QStringLiteral("extra") },
        { QStringLiteral("contacts"), QStringLiteral("delete") },
        { QStringLiteral("--verbose"), QStringLiteral("groups"), QStringLiteral("list") },
    };
    for (const QStringList& arguments : cases) {
        const CliRun run = cli(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        // The problem and a one-line hint; the help itself is not dumped.
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("quillmoor-cli: "))) << run.err.toStdString();
        EXPECT_EQ(lines[1], QStringLiteral("Try 'quillmoor-cli --help' for more information."));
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
    const Case cases[] = {
        { { QStringLiteral("--help") }, QStringLiteral("--contacts-folder DIR") },
        { { QStringLiteral("contacts"), QStringLiteral("add"), QStringLiteral("--help") },
            QStringLiteral("--extra N=VALUE") },
        { { QStringLiteral("contacts"), QStringLiteral("list"), QStringLiteral("--help") },
            QStringLiteral("--group NAME") },
        { { QStringLiteral("groups"), QStringLiteral("delete"), QStringLiteral("--help") },
            QStringLiteral("\"My Personal Contacts\"") },
        { { QStringLiteral("groups"), QStringLiteral("--help") }, QStringLiteral("groups list") },
    };
    for (const Case& c : cases) {
        const CliRun run = cli(c.arguments, false);
        EXPECT_EQ(run.exitCode, 0) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.contains(c.mustContain)) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
    const CliRun unknown = cli({ QStringLiteral("contacts"), QStringLiteral("frob"), QStringLiteral("--help") });
    EXPECT_EQ(unknown.exitCode, 2);
}

} // namespace
