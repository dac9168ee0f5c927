/*
 * Checks the command line at two levels. Argument lists go straight into readDesktopOptions and
 * the parsed action, site and problem are compared. Then the two built programs are started as
 * child processes and judged by exit code, stdout and stderr. Both checks walk a table, so a new
 * case is a new row. A further test ties the desktop file name in the code to the file in the
 * source tree.
 */
#include "app/ProgramOptions.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <qm_version.h>

namespace {

using Action = qm::DesktopOptions::Action;

struct OptionCase
{
    QStringList arguments;
    Action action;
    QString host;
    int port;
    QString problem;
};

TEST(DesktopOptionsTest, ReadsOursAndStepsOverQtsOwn)
{
    const OptionCase cases[] = {
        { {}, Action::Run, {}, -1, {} },
        { { "--help" }, Action::Help, {}, -1, {} },
        { { "-h" }, Action::Help, {}, -1, {} },
        { { "--version" }, Action::Version, {}, -1, {} },
        { { "--site", "127.0.0.1:8090" }, Action::Run, "127.0.0.1", 8090, {} },
        { { "--site=gateway.test" }, Action::Run, "gateway.test", -1, {} },
        // Qt's options are QApplication's, in either spelling and with a value.
        { { "-platform", "offscreen", "-style=fusion", "-reverse", "--site", "h.test:81" }, Action::Run, "h.test", 81,
            {} },
        { { "--platform", "xcb", "-display", ":1", "--version" }, Action::Version, {}, -1, {} },
        { { "--site" }, Action::Usage, {}, -1, "Missing value after '--site'." },
        { { "--site", "" }, Action::Usage, {}, -1, "--site takes HOST or HOST:PORT" },
        { { "--site", "host:0" }, Action::Usage, {}, -1, "--site takes HOST or HOST:PORT" },
        { { "--site", "evil.test/path" }, Action::Usage, {}, -1, "--site takes HOST or HOST:PORT" },
        { { "--bogus" }, Action::Usage, {}, -1, "Unknown option 'bogus'." },
        { { "address-book.grp" }, Action::Usage, {}, -1, "unexpected argument: address-book.grp" },
        // Bad usage wins over --help: the user learns what was wrong.
        { { "--help", "--bogus" }, Action::Usage, {}, -1, "Unknown option 'bogus'." },
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        // The program name goes first because the reader expects a list shaped like argv, so the
        // row "--help" is passed as "quillmoor", "--help".
        const qm::DesktopOptions options = qm::readDesktopOptions(QStringList { "quillmoor" } + c.arguments);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(options.site.host, c.host);
        EXPECT_EQ(options.site.port, c.port);
        // The whole text is compared, so rewording a message in the option reader means changing
        // the rows here too.
        EXPECT_EQ(options.problem, c.problem);
    }
}

TEST(DesktopOptionsTest, TheDesktopFileNameIsTheMenuEntrysId)
{
    // The constant holds the name without its suffix. Renaming the constant or the file in
    // res/desktop alone makes this fail.
    EXPECT_TRUE(QFile::exists(QStringLiteral(QM_SOURCE_DIR "/res/desktop/") + qm::kDesktopFileName
        + QStringLiteral(".desktop")));
}

struct ProgramRun
{
    // Stays -1 for a run that did not end normally; the table expects 0 or 2, so a crash cannot
    // pass for an answer.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program as a user starts it from a terminal without any display.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited QT_QPA_PLATFORM such as offscreen would let a program start that really needs a
    // display, so it goes along with the two display variables. Only the child's copy of the
    // environment is changed.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The limit is 20 seconds. A failure here does not end the test, so whatever output was
    // collected is still returned and shown.
    EXPECT_TRUE(process.waitForFinished(20000)) << program.toStdString();
    ProgramRun run;
    // exitCode() has no meaning after a crash, hence the look at exitStatus() first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// An empty errFirstLine marks a run that must succeed with nothing on stderr. An empty outContains
// is used for the bad usage rows, where stdout must stay empty.
struct ProgramCase
{
    const char* program;
    QStringList arguments;
    int exitCode;
    QString outContains;
    QString errFirstLine;
};

TEST(ProgramOptionsTest, BothProgramsAnswerWithoutADisplay)
{
    const QString version = QStringLiteral(QM_VERSION);
    const ProgramCase cases[] = {
        { QUILLMOOR, { "--help" }, 0, "--site HOST[:PORT]", {} },
        { QUILLMOOR, { "--help" }, 0, "--version", {} },
        { QUILLMOOR, { "--version" }, 0, "quillmoor " + version + "\nGateway protocol version 103\n", {} },
        { QUILLMOOR, { "-platform", "xcb", "--version" }, 0, "quillmoor " + version, {} },
        { QUILLMOOR, { "--bogus" }, 2, {}, "quillmoor: Unknown option 'bogus'." },
        { QUILLMOOR, { "--site", "a b" }, 2, {}, "quillmoor: --site takes HOST or HOST:PORT" },
        { QUILLMOOR_CLI, { "--help" }, 0, "--version", {} },
        { QUILLMOOR_CLI, { "--version" }, 0, "quillmoor-cli " + version + "\nGateway protocol version 103\n", {} },
        { QUILLMOOR_CLI, { "--bogus", "groups", "list" }, 2, {}, "quillmoor-cli: Unknown option 'bogus'." },
        { QUILLMOOR_CLI, { "--site" }, 2, {}, "quillmoor-cli: Missing value after '--site'." },
    };
    for (const ProgramCase& c : cases) {
        SCOPED_TRACE((QLatin1String(c.program) + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' '))).toStdString());
        const ProgramRun run = runWithoutDisplay(QLatin1String(c.program), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Every string contains the empty string, so this passes for the bad usage rows; their
        // stdout is checked at the end of the loop.
        EXPECT_TRUE(run.out.contains(c.outContains)) << run.out.toStdString();
        if (c.errFirstLine.isEmpty()) {
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            continue;
        }
        // The problem and the hint, nothing else; no help on stdout.
        const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Fatal, because the next checks index both lines. It ends the whole test, so later rows
        // are not run.
        ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
        EXPECT_EQ(lines[0], c.errFirstLine);
        // section with -1 keeps what follows the last slash, so a path ending in
        // "/bin/quillmoor-cli" gives "Try 'quillmoor-cli --help'".
        EXPECT_EQ(lines[1],
            "Try '" + QString::fromLatin1(c.program).section(QLatin1Char('/'), -1) + " --help' for more information.");
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

} // namespace
