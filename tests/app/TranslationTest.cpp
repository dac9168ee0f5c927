/*
 * Tests the German translation from three sides: texts made in this process, the output of both
 * programs run as child processes, and the catalogue file itself. Translators installed on qApp
 * would affect every later test in the process, so the first test installs German through a scope
 * that removes it again. The child processes get their language from environment variables alone.
 * Expected texts are compared word for word, so rewording one of them, in either language, means
 * changing it here too.
 */
#include "base/Translations.h"
#include "gateway/GatewayText.h"
#include "messaging/CScheduleDlg.h"
#include "messaging/MediaSend.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

const QString kCatalogue = QStringLiteral(QM_SOURCE_DIR "/res/translations/quillmoor_de.ts");

// Takes the catalogues out again, so that the next test reads English.
struct TranslatedScope
{
    explicit TranslatedScope(const QLocale& locale) { loaded = qm::installTranslations(*qApp, locale); }
    // A QTranslator takes itself out of the application when it is deleted. This finds only
    // translators that have qApp as an ancestor, so installTranslations() has to parent them that
    // way.
    ~TranslatedScope() { qDeleteAll(qApp->findChildren<QTranslator*>()); }
    bool loaded;
};

QStringList labelTexts(const QWidget& window)
{
    QStringList texts;
    // The search goes through all levels of child widgets, so labels inside group boxes or other
    // containers are found too.
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

TEST(TranslationTest, GermanWindowsAndTextsMadeBeforeTheCatalogue)
{
    // Made at start-up, long before any catalogue was loaded.
    const qm::MediaTab& mms = qm::mediaTab(qm::MediaKind::Mms);
    {
        // The reference to the media tab was taken before this line and is read again after the
        // block. Its text must therefore be looked up at each conversion to QString: a text fixed
        // when the tab was made would stay English here.
        TranslatedScope german(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(german.loaded) << qm::translationsFolder().toStdString();
        // Made after the translator and so destroyed before it, while German is still installed.
        CScheduleDlg schedule;
        EXPECT_EQ(schedule.windowTitle(), "Quillmoor(TM) : Nachrichten zeitversetzt senden");
        EXPECT_TRUE(labelTexts(schedule).contains("&Datum:")) << labelTexts(schedule).join('|').toStdString();
        EXPECT_EQ(GatewayText::kLoginError.arg(7), "Bei der Anmeldung ist ein Fehler aufgetreten. Fehlercode: 7");
        EXPECT_EQ(QString(mms.noFile), "Es wurde keine MMS-Mediendatei gewählt. Wählen Sie eine MMS-Mediendatei.");
    }
    // English, the source, without a catalogue.
    EXPECT_FALSE(qm::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    CScheduleDlg schedule;
    EXPECT_EQ(schedule.windowTitle(), "Quillmoor(TM) : Schedule Messages");
    EXPECT_EQ(QString(mms.noFile), "No MMS media file has been selected. Select a MMS media file.");
}

struct ProgramRun
{
    // Stays -1 for a program that crashed, because QProcess gives a meaningful exit code only
    // after a normal exit.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as started from a terminal with the given language settings
// and no display.
ProgramRun run(const char* program, const QStringList& arguments, const QStringList& language)
{
    // Starts from the real environment so that the programs still find their libraries, then
    // removes whatever could choose a language or a display. Only the settings of the case are
    // left to decide.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
        { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
        environment.remove(QLatin1String(name));
    // Splits at the first equals sign: "LANG=de_DE.UTF-8" becomes the name "LANG" and the value
    // "de_DE.UTF-8". The second part runs to the end, so a further equals sign would stay in the
    // value.
    for (const QString& setting : language)
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QLatin1String(program), arguments);
    EXPECT_TRUE(process.waitForFinished(20000)) << program;
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}

struct LanguageCase
{
    QStringList settings;
    bool german;
};

TEST(TranslationTest, BothProgramsSpeakTheLanguageOfTheDesktop)
{
    // LANGUAGE wins over LANG, as "de:en" with an American LANG shows. A language without a
    // catalogue, such as French, falls back to English, as do the C locale and an environment with
    // no setting.
    const LanguageCase cases[] = {
        { { "LANGUAGE=de" }, true },
        { { "LANG=de_DE.UTF-8" }, true },
        { { "LANGUAGE=de:en", "LANG=en_US.UTF-8" }, true },
        { { "LANG=C" }, false },
        { { "LANGUAGE=fr", "LANG=fr_FR.UTF-8" }, false },
        { {}, false },
    };
    QTemporaryDir folder;
    for (const LanguageCase& c : cases) {
        // Adds the settings to each failure message, since all cases run through the same checks.
        SCOPED_TRACE(c.settings.join(u' ').toStdString());
        const ProgramRun help = run(QUILLMOOR, { "--help" }, c.settings);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(c.german ? "Aufruf: quillmoor [OPTION]..." : "Usage: quillmoor [OPTION]..."))
            << help.out.toStdString();
        // The space makes the value invalid as a host. The whole error output is compared, so an
        // extra warning on stderr would fail the test too.
        const ProgramRun usage = run(QUILLMOOR, { "--site", "a b" }, c.settings);
        EXPECT_EQ(usage.err,
            c.german ? "quillmoor: --site nimmt HOST oder HOST:PORT\n„quillmoor --help“ gibt weitere Hinweise.\n"
                     : "quillmoor: --site takes HOST or HOST:PORT\nTry 'quillmoor --help' for more information.\n");
        // Only the start of this error is compared, so more text may follow it.
        const ProgramRun cli = run(QUILLMOOR_CLI, { "--contacts-folder", folder.path(), "frob" }, c.settings);
        EXPECT_EQ(cli.exitCode, 2);
        EXPECT_TRUE(cli.err.startsWith(
            c.german ? "quillmoor-cli: unbekannter Befehl: frob" : "quillmoor-cli: unknown command: frob"))
            << cli.err.toStdString();
        // The data stays as it is, for the scripts that read it.
        const ProgramRun list
            = run(QUILLMOOR_CLI, { "--contacts-folder", folder.path(), "groups", "list" }, c.settings);
        EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
        EXPECT_TRUE(list.out.startsWith("Name\t")) << list.out.toStdString();
    }
}

// Every text of the sources has its German translation, and the catalogue
// holds nothing that the sources no longer use: a text added or changed
// without a translation fails here.
TEST(TranslationTest, TheCatalogueIsCompleteAndCurrent)
{
    // lupdate rewrites the file it is given, so it works on a copy and the catalogue in the source
    // tree stays unchanged.
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("quillmoor_de.ts"));
    ASSERT_TRUE(QFile::copy(kCatalogue, copy));
    QProcess lupdate;
    // Brings the copy up to date with the sources: new texts are added as unfinished, and texts no
    // longer found are marked as vanished or obsolete. The type check in the loop below relies on
    // these marks.
    lupdate.start(QStringLiteral(QM_LUPDATE),
        { "-locations", "none", "-recursive", QM_SOURCE_DIR "/src", QM_SOURCE_DIR "/tools/cli", "-ts", copy });
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    int messages = 0;
    const QRegularExpression placeholder(QStringLiteral("%\\d"));
    // Sorted, so a translation may change the order: "%2 of %1" and "%1 of %2" both give "%1 %2".
    // Repeats are kept, so a placeholder used twice must appear twice in both texts. The pattern
    // takes one digit, so "%10" counts as "%1".
    auto placeholders = [&](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
            found << m.captured();
        found.sort();
        return found;
    };
    // In the file a context's name comes before its messages, and each source before its
    // translation. The two strings therefore hold the right values once a translation is reached.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == u"translation") {
            ++messages;
            // Read before the text, because readElementText() moves the reader on to the end tag
            // and the attributes are gone.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            const std::string where = (context + QStringLiteral(": ") + source).toStdString();
            // A finished translation has no type, so any mark, such as unfinished, fails here.
            EXPECT_EQ(type.toStdString(), "") << where;
            EXPECT_FALSE(translation.isEmpty()) << where;
            EXPECT_EQ(placeholders(translation).join(u' ').toStdString(), placeholders(source).join(u' ').toStdString())
                << where;
            // Compares only whether there is an ampersand, not where it stands: a translation
            // needs an access key when its source has one but may choose another letter.
            EXPECT_EQ(translation.count(u'&') > 0, source.count(u'&') > 0) << where;
        }
    }
    // atEnd() is also true after a parse error, so a broken file would otherwise just end the loop
    // early.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Keeps an empty or wrongly read catalogue from passing because nothing in it was checked.
    EXPECT_GT(messages, 500);
}

} // namespace
