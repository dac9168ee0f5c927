// The desktop program as a whole process, offscreen, against the simulator:
// with QUILLMOOR_QUIT_AT_LOGIN it loads the contacts folder laid here by
// hand, says when its login window is up and ends as a cancelled login does.
#include "GatewaySimulator.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QByteArray slot(const QByteArray& name, int itemSize, char status = 1)
{
    QByteArray item(itemSize, '\0');
    item[0] = status;
    item.replace(1, name.size(), name);
    return item;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void lay(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct Book
{
    const char* name;
    // file name in the contacts folder -> bytes before and after the start
    QList<std::tuple<QString, QByteArray, QByteArray>> files;
};

class StartToLogin : public ::testing::TestWithParam<Book>
{
};

TEST_P(StartToLogin, LoadsTheBookAndEndsAtTheLoginWindow)
{
    const Book& book = GetParam();
    GatewaySimulator gateway(QStringLiteral(QM_GATEWAYD_PATH));
    ASSERT_GT(gateway.port(), 0);
    TempProfile dir;
    // A copy of its own, so that its data folder is the scratch folder.
    const QString bin = dir.filePath(QStringLiteral("bin/"));
    const QString contacts = bin + QStringLiteral("contacts/");
    ASSERT_TRUE(QDir().mkpath(contacts));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUILLMOOR), bin + QStringLiteral("quillmoor")));
    lay(bin + QStringLiteral("Status.xml"), "<Status/>");
    for (const auto& [file, before, after] : book.files) {
        if (before != "<missing>")
            lay(contacts + file, before);
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "DBUS_SESSION_BUS_ADDRESS" })
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1"));
    env.insert(QStringLiteral("QUILLMOOR_SITE"), gateway.site());
    env.insert(QStringLiteral("QUILLMOOR_QUIT_AT_LOGIN"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    program.start(bin + QStringLiteral("quillmoor"), {});
    ASSERT_TRUE(program.waitForFinished(60000)) << "no end at the login window";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput(), "login window shown\n");
    for (const auto& [file, before, after] : book.files)
        EXPECT_EQ(bytesOf(contacts + file), after) << file.toStdString();
}

const QByteArray kAnn = slot("Ann", 512);
const QByteArray kBob = slot("Bob", 512, 0);

INSTANTIATE_TEST_SUITE_P(Books, StartToLogin,
    ::testing::Values(Book { "emptyFolder",
                          { { QStringLiteral("All Contacts.all_grp"), "<missing>", QByteArray() },
                              { QStringLiteral("My Personal Contacts.grp"), "<missing>", QByteArray() } } },
        // A member whose contact is gone (or deleted) is marked deleted in
        // its group's file; nothing else changes.
        Book { "membersOfGoneContacts",
            { { QStringLiteral("All Contacts.all_grp"), kAnn + kBob, kAnn + kBob },
                { QStringLiteral("Team.grp"), slot("Ann", 256) + slot("Bob", 256) + slot("Ghost", 256),
                    slot("Ann", 256) + slot("Bob", 256, 0) + slot("Ghost", 256, 0) },
                { QStringLiteral("My Personal Contacts.grp"), "<missing>", QByteArray() } } }),
    [](const ::testing::TestParamInfo<Book>& info) { return std::string(info.param.name); });

} // namespace
