// The desktop program's start to its login window, whole processes on the
// offscreen platform, with 100 000 contacts in 50 groups next to the same
// start with an empty address book. QUILLMOOR_QUIT_AT_LOGIN makes the
// program say when the login window is up and then end as if cancelled; the
// time runs from the start of the process to that line.
#include "BenchBook.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int kContacts = 100000;
constexpr int kGroups = 50;
constexpr int kWaitMs = 60000;

// The simulator the program finds its locator and getVersion at.
class Gateway
{
public:
    Gateway()
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(QM_GATEWAYD), { "--port", "0", "--password", "demo" });
        QByteArray output;
        const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer waited;
        waited.start();
        while (m_port.isEmpty() && !waited.hasExpired(kWaitMs) && m_process.waitForReadyRead(kWaitMs)) {
            output += m_process.readAll();
            const QRegularExpressionMatch match = listening.match(QString::fromLatin1(output));
            if (match.hasMatch())
                m_port = match.captured(1);
        }
    }
    ~Gateway()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString site() const { return m_port.isEmpty() ? QString() : QStringLiteral("127.0.0.1:") + m_port; }

private:
    QProcess m_process;
    QString m_port;
};

Gateway& gateway()
{
    static Gateway instance;
    return instance;
}

// A copy of the program in a folder of its own, so that its data (history,
// contacts) lands beside it, as in a portable install.
class Install
{
public:
    explicit Install(int contacts)
    {
        m_bin = m_root.path() + QStringLiteral("/bin/");
        QDir().mkpath(m_bin);
        QFile::copy(QStringLiteral(QM_DESKTOP), m_bin + QStringLiteral("quillmoor"));
        QFile status(m_bin + QStringLiteral("Status.xml"));
        if (status.open(QIODevice::WriteOnly))
            status.write("<Status/>");
        if (contacts > 0)
            BenchBook(m_bin + QStringLiteral("contacts/"), contacts, kGroups);
    }

    // Milliseconds from the start to the login window; negative on failure.
    double startToLogin(const QString& site)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : { "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                 "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE" })
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("HOME"), m_root.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("no_proxy"), QStringLiteral("127.0.0.1"));
        env.insert(QStringLiteral("QUILLMOOR_SITE"), site);
        env.insert(QStringLiteral("QUILLMOOR_QUIT_AT_LOGIN"), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);

        QElapsedTimer timer;
        timer.start();
        program.start(m_bin + QStringLiteral("quillmoor"), {});
        QByteArray output;
        double elapsed = -1;
        while (!timer.hasExpired(kWaitMs) && program.waitForReadyRead(kWaitMs)) {
            output += program.readAll();
            if (output.contains("login window shown")) {
                elapsed = double(timer.nsecsElapsed()) / 1e6;
                break;
            }
        }
        if (!program.waitForFinished(kWaitMs)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return elapsed;
    }

private:
    QTemporaryDir m_root;
    QString m_bin;
};

// Both starts in turn, so that both see the same machine; the counters are
// milliseconds per start and their ratio.
void BM_StartToLoginWindow(benchmark::State& state)
{
    const QString site = gateway().site();
    if (site.isEmpty()) {
        state.SkipWithError("no simulator");
        return;
    }
    static Install empty(0);
    static Install full(kContacts);
    double emptyMs = 0;
    double fullMs = 0;
    for (auto _ : state) {
        const double e = empty.startToLogin(site);
        const double f = full.startToLogin(site);
        if (e < 0 || f < 0) {
            state.SkipWithError("no login window");
            return;
        }
        emptyMs += e;
        fullMs += f;
    }
    const double rounds = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["book_ms"] = fullMs / rounds;
    state.counters["empty_ms"] = emptyMs / rounds;
    state.counters["ratio"] = emptyMs > 0 ? fullMs / emptyMs : 0.0;
}
BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
