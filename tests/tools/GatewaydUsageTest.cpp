#include <QProcess>

#include <gtest/gtest.h>

namespace {
struct ProcessRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ProcessRun gatewayd(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLMOOR_GATEWAYD), arguments);
    // The limit of 10 seconds catches a daemon that starts serving instead of exiting.
    EXPECT_TRUE(process.waitForFinished(10000));
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}
} // namespace

TEST(GatewaydUsage, HelpNamesEveryOption)
{
    const ProcessRun run = gatewayd({ QStringLiteral("--help") });
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : { "--port", "--password", "--protocol-version", "--client-version", "--idle-timeout",
             "--balance", "--max-file-size", "--max-file-size-mobile", "--error", "--fault", "--delay",
             "--malformed", "--status" })
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
}

TEST(GatewaydUsage, BadOptionsExitWithTwoAndAOneLineHint)
{
    for (const QStringList& arguments : { QStringList { "--bogus" }, QStringList { "--port" },
             QStringList { "--error", "sendSms" } }) {
        const ProcessRun run = gatewayd(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString();
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        // Stops the test before lines[1] could be read out of range.
        ASSERT_EQ(lines.size(), 2) << run.err.toStdString();
        EXPECT_EQ(lines[1], "Try 'quillmoor-gatewayd --help' for more information.");
    }
}
