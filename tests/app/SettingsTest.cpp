/*
 * Checks where the app finds its data folders, how stored settings override the defaults, and
 * which values stay in memory after the first read. The fixture gives the app a temporary profile
 * and a pretend executable folder, and the tests vary that folder or the stored values. Because a
 * folder that has been read is kept, tests write the profile before the first getter call or build
 * a new app. The last tests cover file size limits and the creation of nested folders.
 */
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "base/FileSystem.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
        : app(QStringLiteral("settings-test"))
    {
        // The folder has to exist: for a missing one the app falls back to the user data folder,
        // which is tested separately.
        QDir().mkpath(moduleFolder());
        app.setModuleFolderForTesting(moduleFolder());
    }
    QString moduleFolder() const { return profile.filePath("bin"); }

    TempProfile profile;
    MessageRecorder messages;
    CBrevantApp app;
};

} // namespace

TEST_F(SettingsTest, EmptyProfileResolvesFoldersBesideTheExecutable)
{
    EXPECT_EQ(app.getContactsFolder(), moduleFolder() + "/contacts");
    EXPECT_EQ(app.getTemplatesFolder(), moduleFolder() + "/templates");
    EXPECT_EQ(app.getSenderPhoneNumber(), QString());
    EXPECT_EQ(app.statusFilePath(), moduleFolder() + "/Status.xml");
    // The defaults are not written back.
    EXPECT_FALSE(QFileInfo::exists(app.profileFilePath()));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsTest, ReadOnlyExecutableFolderMovesDataToTheUserDataFolder)
{
    // Permission bits do not stop root, so mode 0555 would have no effect and the fallback would
    // not be reached.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root can write into any folder";
    ::chmod(QFile::encodeName(moduleFolder()).constData(), 0555);
    // EXPECT rather than ASSERT, so the mode is set back to 0755 even on failure and the temporary
    // folder can be removed.
    EXPECT_EQ(app.getContactsFolder(), profile.filePath("data") + "/Quillmoor/settings-test/contacts");
    ::chmod(QFile::encodeName(moduleFolder()).constData(), 0755);
}

TEST_F(SettingsTest, InstalledProgramKeepsDataInTheUserDataFolderEvenForRoot)
{
    // /usr/bin is writable for root, but an installed program's data never goes there.
    for (const char* folder : { "/usr/bin", "/usr/local/bin", "/opt/quillmoor/bin" }) {
        CBrevantApp* a = &app;
        a->setModuleFolderForTesting(QString::fromLatin1(folder));
        // The same app is asked three times, so the answer has to follow the module folder as it
        // is now and not a kept result.
        EXPECT_EQ(a->defaultDataFolder(), profile.filePath("data") + "/Quillmoor/settings-test") << folder;
    }
    EXPECT_FALSE(qm::isSystemFolder(moduleFolder()));
    // The path merely ends in /usr/bin, so a system folder has to be recognised from the start of
    // the path.
    EXPECT_FALSE(qm::isSystemFolder("/home/ann/usr/bin"));
}

TEST_F(SettingsTest, MissingExecutableFolderMovesDataToTheUserDataFolder)
{
    // This folder is never created, so nothing could be written beside the executable.
    app.setModuleFolderForTesting(profile.filePath("no-such-folder"));
    EXPECT_EQ(app.getTemplatesFolder(), profile.filePath("data") + "/Quillmoor/settings-test/templates");
    EXPECT_EQ(app.statusFilePath(), profile.filePath("data") + "/Quillmoor/settings-test/Status.xml");
}

TEST_F(SettingsTest, ProfileValuesWinAndAreReadOnlyOnce)
{
    {
        // The inner block matters: QSettings writes pending changes when it is destroyed, so the
        // file is complete before the app reads it.
        QSettings ini(QSettings::NativeFormat, QSettings::UserScope, "Quillmoor", "settings-test");
        ini.setValue("Path/Contacts", "/srv/share/contacts");
        ini.setValue("Path/Templates", "/srv/share/templates");
        ini.setValue("Mobile/PhoneNumber", "+61400000000");
    }
    EXPECT_EQ(app.getContactsFolder(), "/srv/share/contacts");
    EXPECT_EQ(app.getTemplatesFolder(), "/srv/share/templates");
    EXPECT_EQ(app.getSenderPhoneNumber(), "+61400000000");

    // Kept in memory: a later change of the file is not seen in this run.
    {
        QSettings ini(QSettings::NativeFormat, QSettings::UserScope, "Quillmoor", "settings-test");
        ini.setValue("Path/Contacts", "/elsewhere");
    }
    // The file now says /elsewhere, but the first read above fixed the value for the life of this
    // app.
    EXPECT_EQ(app.getContactsFolder(), "/srv/share/contacts");
}

TEST(ProfileFolderTest, RelativeAndHomeFoldersResolveAlikeFromAnyWorkingFolder)
{
    TempProfile profile;
    // The executable's writable folder is the data folder.
    const QString data = profile.filePath("bin");
    QDir().mkpath(data);
    const QString home = QDir::homePath();
    struct Case
    {
        const char* stored;
        QString resolved;
    };
    // Relative names hang off the data folder and are cleaned, so "./book/../contacts" ends as
    // data + "/contacts". Outer spaces are dropped before the tilde is looked at, so " ~/spaced "
    // lands in the home folder. An absolute path stays as it is.
    const Case cases[] = {
        { "shared/contacts", data + "/shared/contacts" },
        { "./book/../contacts", data + "/contacts" },
        { "~/Quillmoor/contacts", home + "/Quillmoor/contacts" },
        { "~", home },
        { " ~/spaced ", home + "/spaced" },
        // Only the user's own home: another's stays a name in the data folder.
        { "~ann/contacts", data + "/~ann/contacts" },
        { "/srv/share/contacts", "/srv/share/contacts" },
    };
    // The working folder belongs to the whole process, so it is remembered here and put back after
    // the loop for the tests that follow.
    const QString started = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // From the menu (working folder /) and from a terminal somewhere else.
        for (const QString& workingFolder : { QDir::rootPath(), profile.path() }) {
            QDir::setCurrent(workingFolder);
            // A new app for each pass, because one that had already read its folders would answer
            // with the previous row's value.
            CBrevantApp app(QStringLiteral("settings-test"));
            app.setModuleFolderForTesting(data);
            app.writeProfileString("Path", "Contacts", QString::fromLatin1(c.stored));
            app.writeProfileString("Path", "Templates", QString::fromLatin1(c.stored));
            EXPECT_EQ(app.getContactsFolder(), c.resolved);
            EXPECT_EQ(app.getTemplatesFolder(), c.resolved);
        }
    }
    QDir::setCurrent(started);

    // The setter keeps what it was given in the profile and the resolved folder in memory.
    CBrevantApp app(QStringLiteral("settings-test"));
    app.setModuleFolderForTesting(data);
    app.setContactsFolder("team");
    EXPECT_EQ(app.readProfileString("Path", "Contacts"), "team");
    EXPECT_EQ(app.getContactsFolder(), data + "/team");
}

TEST_F(SettingsTest, SettersWriteTheProfileAndTheKeptValue)
{
    app.setContactsFolder("/net/c");
    app.setTemplatesFolder("/net/t");
    app.setSenderPhoneNumber("Quillmoor");
    EXPECT_EQ(app.getContactsFolder(), "/net/c");

    // Section and key of the profile calls are joined by a slash here: "Path" with "Contacts" is
    // the entry "Path/Contacts".
    QSettings ini(app.profileFilePath(), QSettings::NativeFormat);
    EXPECT_EQ(ini.value("Path/Contacts").toString(), "/net/c");
    EXPECT_EQ(ini.value("Path/Templates").toString(), "/net/t");
    EXPECT_EQ(ini.value("Mobile/PhoneNumber").toString(), "Quillmoor");
    EXPECT_TRUE(app.profileFilePath().endsWith("/Quillmoor/settings-test.conf"));
}

TEST_F(SettingsTest, SenderNumberIsEmptyForSendersUntilSomeoneReadsIt)
{
    app.writeProfileString("Mobile", "PhoneNumber", "+6140");
    // The kept getter does not go to the profile. It stays empty until getSenderPhoneNumber has
    // read the stored value and kept it, as the next two lines show.
    EXPECT_EQ(app.keptSenderPhoneNumber(), QString());
    EXPECT_EQ(app.getSenderPhoneNumber(), "+6140");
    EXPECT_EQ(app.keptSenderPhoneNumber(), "+6140");
}

TEST_F(SettingsTest, LoginUserRoundTripsExactlyAsTyped)
{
    // Outer spaces must survive the trip through the file, unlike those of a stored folder, which
    // are trimmed on resolving.
    app.writeProfileString("Login", "User", "  demo user ");
    EXPECT_EQ(app.readProfileString("Login", "User"), "  demo user ");
    EXPECT_EQ(app.readProfileString("Login", "Absent"), QString());
}

TEST_F(SettingsTest, RealExecutableFolderHasNoTrailingSeparator)
{
    CBrevantApp* real = &app;
    // An empty folder lifts the fixture's override, so the app reports where the test program
    // itself lies.
    real->setModuleFolderForTesting(QString());
    const QString folder = real->getModuleFolder();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(SettingsTest, FileSizeLimitsComeFromTheSession)
{
    // A session that has not been given limits reports -1, which differs from the 0 returned when
    // there is no app at all.
    EXPECT_EQ(getMaxFileSize(), -1);
    EXPECT_EQ(getMaxFileSizeMobile(), -1);
    app.session().maxFileSize = 51200;
    app.session().maxFileSizeMobile = 30000;
    EXPECT_EQ(getMaxFileSize(), 51200);
    EXPECT_EQ(getMaxFileSizeMobile(), 30000);
}

TEST(SettingsWithoutApp, FileSizeLimitsAreZero)
{
    // A precondition: an app left alive by another test would answer with its session's limits
    // instead.
    ASSERT_EQ(theApp(), nullptr);
    EXPECT_EQ(getMaxFileSize(), 0);
    EXPECT_EQ(getMaxFileSizeMobile(), 0);
}

TEST(MakeFolderPath, CreatesEveryLevelAndToleratesWhatExists)
{
    TempProfile dir;
    // path is handed over as written, with doubled or trailing slashes and outer spaces; mustExist
    // is the plain folder that has to result.
    struct Case
    {
        QString path;
        QString mustExist;
    };
    const Case cases[] = {
        { dir.filePath("a/b/c"), dir.filePath("a/b/c") },
        { dir.filePath("a/b/c"), dir.filePath("a/b/c") }, // again: nothing to do, no harm
        { dir.filePath("d/e/"), dir.filePath("d/e") },
        { "  " + dir.filePath("f/g") + "  ", dir.filePath("f/g") },
        { dir.filePath("h//i"), dir.filePath("h/i") },
    };
    for (const Case& c : cases) {
        qm::makeFolderPath(c.path);
        EXPECT_TRUE(QFileInfo(c.mustExist).isDir()) << c.path.toStdString();
    }
}

TEST(MakeFolderPath, StopsQuietlyBelowAFile)
{
    TempProfile dir;
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // "plain" is a file, so neither "sub" nor "deeper" can be made below it. The call has to
    // return without harm to the file, which is checked afterwards.
    qm::makeFolderPath(dir.filePath("plain/sub/deeper"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("plain/sub")));
    EXPECT_TRUE(QFileInfo(dir.filePath("plain")).isFile());
}
