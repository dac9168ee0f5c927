/*
 * Checks how message templates are kept on disk: one file per template, with the contacts, a
 * separator and the message in single-byte text. Saved files are compared as raw bytes and then
 * loaded again, and hand-written files show which shapes a load accepts. The later tests go down
 * to readFileText and writeFileText, covering their results on failure and the file locks that
 * keep a writer apart from everyone else. Each test works in its own temporary folder.
 */
#include "messaging/MessageTemplate.h"

#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class MessageTemplateTest : public ::testing::Test
{
protected:
    // The fixture does not create this folder, so a save has to do it.
    QString folder() const { return m_dir.filePath(QStringLiteral("templates")); }

    QByteArray bytesOf(const QString& path) const
    {
        // Reads the bytes without the code under test, so a mistake made equally in saving and
        // loading still shows.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    void writeBytes(const QString& path, const QByteArray& bytes) const
    {
        // Creates the parent folders first, because QFile does not.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    TempProfile m_dir;
};

TEST_F(MessageTemplateTest, TheFileIsContactsSeparatorMessageInCodePageBytes)
{
    struct Case
    {
        const char* name;
        QString contacts;
        QString message;
        QByteArray file;
    };
    // In the Latin-9 case each character must become one byte: ë is EB, Š is A6, á is E1 and € is
    // A4. In UTF-8 they would take two or three. The "%%UNICODE%%" text is stored just as it
    // stands.
    const Case cases[] = {
        { "plain", QStringLiteral("Ann [+6140011]"), QStringLiteral("Meeting at 5"),
            "Ann [+6140011]{|/SEP/|}Meeting at 5" },
        { "Latin-9", QStringLiteral("Zoë [+1],Šárka [+2]"), QStringLiteral("5 € each\r\nOK"),
            "Zo\xEB [+1],\xA6\xE1rka [+2]{|/SEP/|}5 \xA4 each\r\nOK" },
        { "Unicode message", QStringLiteral("Bob [+6140022]"), QStringLiteral("%%UNICODE%%00480069"),
            "Bob [+6140022]{|/SEP/|}%%UNICODE%%00480069" },
        { "no contacts", QString(), QStringLiteral("Hi"), "{|/SEP/|}Hi" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageTemplate saved { QStringLiteral("Weekly report"), c.contacts, c.message };
        // All cases save under one name, so each save also replaces the file of the case before.
        ASSERT_TRUE(saved.save(folder()));
        const QString path = folder() + QStringLiteral("/Weekly report.tpl");
        EXPECT_EQ(bytesOf(path), c.file);

        MessageTemplate loaded;
        ASSERT_TRUE(loaded.load(folder(), QStringLiteral("Weekly report")));
        EXPECT_EQ(loaded.name, QStringLiteral("Weekly report"));
        EXPECT_EQ(loaded.contacts, c.contacts);
        EXPECT_EQ(loaded.message, c.message);
    }
}

TEST_F(MessageTemplateTest, LoadingTrimsEachPartAndRefusesOtherShapes)
{
    struct Case
    {
        const char* name;
        QByteArray file;
        bool loads;
        const char* contacts;
        const char* message;
    };
    // A file loads only if it holds the separator exactly once. White space around each part is
    // cut, while the line break inside the message stays. The separator alone is a valid template
    // with two empty parts, but an empty file is not.
    const Case cases[] = {
        { "blank lines around the message", "Ann [+1]\r\n{|/SEP/|}\r\n\r\nLine one\r\nLine two\r\n", true, "Ann [+1]",
            "Line one\r\nLine two" },
        { "two separators", "Ann [+1]{|/SEP/|}Hello{|/SEP/|}again", false, "", "" },
        { "no separator", "Ann [+1] Hello", false, "", "" },
        { "empty file", "", false, "", "" },
        { "only the separator", "{|/SEP/|}", true, "", "" },
    };
    const QString path = MessageTemplate::filePath(folder(), QStringLiteral("edited"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.file);
        // Starts with values of its own, to show that a refused load leaves the object as it was.
        MessageTemplate loaded { QStringLiteral("before"), QStringLiteral("kept"), QStringLiteral("kept") };
        EXPECT_EQ(loaded.load(folder(), QStringLiteral("edited")), c.loads);
        if (c.loads) {
            EXPECT_EQ(loaded.contacts, QString::fromLatin1(c.contacts));
            EXPECT_EQ(loaded.message, QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(loaded.name, QStringLiteral("before"));
            EXPECT_EQ(loaded.contacts, QStringLiteral("kept"));
        }
    }
}

TEST_F(MessageTemplateTest, SavingAgainKeepsOnlyTheSecondContent)
{
    // The first content is the longer one, so bytes left over from it would show up behind the 10
    // bytes of the second. The extra parentheses keep the macro from splitting its argument at the
    // commas inside the braces.
    ASSERT_TRUE(
        (MessageTemplate { QStringLiteral("t"), QStringLiteral("Ann [+1],Bob [+2]"), QStringLiteral("long text") }.save(
            folder())));
    ASSERT_TRUE((MessageTemplate { QStringLiteral("t"), QString(), QStringLiteral("x") }.save(folder())));
    EXPECT_EQ(bytesOf(MessageTemplate::filePath(folder(), QStringLiteral("t"))), QByteArray("{|/SEP/|}x"));
}

TEST_F(MessageTemplateTest, ListsTemplateFilesByTheirNames)
{
    // "a:z" and "../up" hold characters that are special in file names or paths. The list must
    // give them back unchanged, whatever the file on disk is called.
    for (const char* name : { "Weekly report", "b.c", "a:z", "Alpha", "../up" })
        ASSERT_TRUE((MessageTemplate { QString::fromUtf8(name), QString(), QStringLiteral("m") }.save(folder())));
    // None of the following may be listed: another suffix, the suffix in capitals, a folder named
    // like a template, and a template in a subfolder.
    writeBytes(folder() + QStringLiteral("/notes.txt"), "x");
    writeBytes(folder() + QStringLiteral("/upper.TPL"), "x");
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("folder.tpl")));
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("sub")));
    writeBytes(folder() + QStringLiteral("/sub/inner.tpl"), "x");

    // The order ignores case: "a:z" comes before "Alpha" because ':' sorts before 'l'. By plain
    // character codes the capital A would come first.
    EXPECT_EQ(MessageTemplate::list(folder()),
        (QStringList { QStringLiteral("../up"), QStringLiteral("a:z"), QStringLiteral("Alpha"), QStringLiteral("b.c"),
            QStringLiteral("Weekly report") }));
    EXPECT_TRUE(MessageTemplate::list(m_dir.filePath(QStringLiteral("missing"))).isEmpty());
    // A name never leads out of the folder.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("up.tpl"))));
}

TEST_F(MessageTemplateTest, SaveCreatesMissingFolders)
{
    const QString nested = m_dir.filePath(QStringLiteral("a/b/templates"));
    ASSERT_TRUE((MessageTemplate { QStringLiteral("n"), QString(), QStringLiteral("m") }.save(nested)));
    EXPECT_TRUE(QFile::exists(nested + QStringLiteral("/n.tpl")));
}

TEST_F(MessageTemplateTest, FileHelpersReportFailuresByTheirResult)
{
    const QString path = m_dir.filePath(QStringLiteral("f.tpl"));
    // A marker value: a read that fails must not change its output argument.
    QString text = QStringLiteral("untouched");

    EXPECT_FALSE(readFileText(path, text)); // missing
    EXPECT_FALSE(readFileText(m_dir.path(), text)); // a folder
    EXPECT_FALSE(writeFileText(m_dir.path(), QStringLiteral("x")));
    // Unlike MessageTemplate::save, this helper does not create missing folders.
    EXPECT_FALSE(writeFileText(m_dir.filePath(QStringLiteral("no/such/f.tpl")), QStringLiteral("x")));

    // Empty text: false, and the file is there and empty.
    ASSERT_TRUE(writeFileText(path, QStringLiteral("old")));
    EXPECT_FALSE(writeFileText(path, QString()));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // An empty file also counts as a failed read, so false does not mean that the file is missing.
    EXPECT_FALSE(readFileText(path, text));
    EXPECT_EQ(text, QStringLiteral("untouched"));

    // A character without a byte is refused before the file is touched.
    ASSERT_TRUE(writeFileText(path, QStringLiteral("old")));
    EXPECT_FALSE(writeFileText(path, QStringLiteral("你好")));
    ASSERT_TRUE(readFileText(path, text));
    EXPECT_EQ(text, QStringLiteral("old"));
}

TEST_F(MessageTemplateTest, AWriterHasTheFileAloneAndReadersShareIt)
{
    const QString path = m_dir.filePath(QStringLiteral("f.tpl"));
    ASSERT_TRUE(writeFileText(path, QStringLiteral("content")));

    // These locks belong to the open file, not to the process, so they conflict with the helpers'
    // own access within this one process. Ordinary fcntl locks would not, and the test could not
    // see a refusal. Start and length stay zero, which covers the whole file at any size. O_RDWR
    // is needed because a write lock requires a writable descriptor and a read lock a readable
    // one.
    const auto holdLock = [&](short type) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
        struct flock range = {};
        range.l_type = type;
        range.l_whence = SEEK_SET;
        EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &range), 0);
        return fd;
    };

    QString text;
    const int writer = holdLock(F_WRLCK);
    EXPECT_FALSE(readFileText(path, text));
    EXPECT_FALSE(writeFileText(path, QStringLiteral("other")));
    ::close(writer);

    // A shared lock lets other readers in but still keeps a writer out. Closing the descriptor
    // releases the lock.
    const int reader = holdLock(F_RDLCK);
    EXPECT_TRUE(readFileText(path, text));
    EXPECT_EQ(text, QStringLiteral("content"));
    EXPECT_FALSE(writeFileText(path, QStringLiteral("other")));
    ::close(reader);

    // Both writes were refused before they could empty the file.
    ASSERT_TRUE(readFileText(path, text));
    EXPECT_EQ(text, QStringLiteral("content"));
}

} // namespace
