/*
 * Runs the locator and the SOAP client against a real squid process that demands a proxy login,
 * with local HTTP fixtures standing in for the locator site and the gateway. Each test gets its
 * own squid: the constructor writes the password file, then a configuration with a fresh port, and
 * starts the process, trying another port if that one was taken. Tests skip when squid could not
 * be started. What a test learns comes from three sides: the result the client reports, the
 * requests that reached the fixtures, and the user squid put in its access log.
 */
#include "HttpFixture.h"
#include "WaitUntil.h"
#include "gateway/GatewayClient.h"
#include "gateway/Locator.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kSquid = QStringLiteral("/usr/sbin/squid");
const QString kHtpasswd = QStringLiteral("/usr/bin/htpasswd");
const QString kBasicAuthHelper = QStringLiteral("/usr/lib/squid/basic_ncsa_auth");
// Must not contain a colon: Basic credentials join user and password with one, and the first colon
// ends the user name. The password may contain colons.
const QString kUser = QStringLiteral("alice");
// Test-only credentials; compared without printing them.
const QString kPassword = QStringLiteral("Wh1te-Rabbit:9");

// Binds to port 0 so that the kernel picks a free port, reads the choice back and closes the
// socket again. Returns 0 when any step fails. Nothing holds the port after the return, which is
// why callers must be ready to lose it.
int freeLoopbackPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

// Ports to try before giving up: each is free when chosen, but another
// process may take it before squid binds it.
constexpr int kPortAttempts = 5;
// How long squid may take to say it listens on a loaded machine. The wait
// ends as soon as it does; this only bounds a squid that hangs.
constexpr int kStartTimeoutMs = 60000;

// A squid of its own on a free loopback port that demands Basic proxy
// authorisation from one user and forwards to 127.0.0.1 only. It is stopped
// when the object goes, whatever the test did.
class SquidProxy
{
public:
    // Does not throw on failure: it leaves the reason in m_problem, and the tests ask isRunning()
    // before they use the proxy.
    SquidProxy()
    {
        if (!QFile::exists(kSquid) || !QFile::exists(kBasicAuthHelper) || !QFile::exists(kHtpasswd)) {
            m_problem = "squid, its basic_ncsa_auth helper or htpasswd is not installed";
            return;
        }
        if (!m_dir.isValid() || !writePasswordFile()) {
            m_problem = "the squid configuration could not be written";
            return;
        }
        // Only a taken port is worth another round, and each round writes a new configuration
        // because the port is part of it. Listening and Failed both end the loop; start() has set
        // m_problem for the latter, so a return here is not by itself a success.
        for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
            if (!writeConfig()) {
                m_problem = "the squid configuration could not be written";
                return;
            }
            if (start() != Start::PortTaken)
                return;
        }
        m_problem = "every free port chosen for squid was taken before squid could bind it";
    }

    ~SquidProxy()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        // A graceful stop takes squid two seconds; nothing of it needs keeping,
        // and its helpers end when their pipes close.
        m_process.kill();
        // Waits for the process to be gone before the members are destroyed, since the temporary
        // folder holds the files squid has open.
        m_process.waitForFinished(3000);
    }

    SquidProxy(const SquidProxy&) = delete;
    SquidProxy& operator=(const SquidProxy&) = delete;

    // Tells whether construction succeeded; it does not look at the process again, so a squid that
    // dies later still counts as running here.
    bool isRunning() const { return m_problem.isEmpty(); }
    QByteArray problem() const { return m_problem; }
    int port() const { return m_port; }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

    // Reads the whole file anew on each call, because squid keeps appending to it. A log that does
    // not exist yet reads as empty.
    QByteArray accessLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("access.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The access log line of url carries user (or "-" when squid refused it unnamed).
    bool logged(const QString& url, const QString& user) const
    {
        const QByteArray needle = " " + url.toLatin1() + " " + user.toLatin1() + " ";
        return waitUntil([&] { return accessLog().contains(needle); }, kStartTimeoutMs);
    }

private:
    // Must run before writeConfig(), which hands the finished file to squid's user when the tests
    // run as root. A htpasswd that does not start, hangs for five seconds, crashes or exits with
    // an error gives false.
    bool writePasswordFile()
    {
        // The password goes in on stdin, never on a command line.
        QProcess htpasswd;
        htpasswd.start(kHtpasswd,
            { QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("-m"),
                m_dir.filePath(QStringLiteral("passwd")), kUser });
        htpasswd.write(kPassword.toUtf8() + "\n");
        // The end of input; the password is complete with the line just written.
        htpasswd.closeWriteChannel();
        return htpasswd.waitForFinished(5000) && htpasswd.exitStatus() == QProcess::NormalExit
            && htpasswd.exitCode() == 0;
    }

    // Chooses a new port on each call and overwrites squid.conf, so it can be repeated for every
    // attempt while the password file stays as it is.
    bool writeConfig()
    {
        m_port = freeLoopbackPort();
        const QString dir = m_dir.path();
        // The first http_access rule that matches decides, so their order matters. Foreign clients
        // and destinations are turned away before a login is considered, and a request without
        // valid credentials then meets qm_auth, which makes squid answer 407. Caching is denied so
        // that a stored reply cannot stand in for one from a fixture.
        QStringList lines {
            QStringLiteral("http_port 127.0.0.1:%1").arg(m_port),
            QStringLiteral("visible_hostname localhost"),
            QStringLiteral("pid_filename %1/squid.pid").arg(dir),
            QStringLiteral("cache_log %1/cache.log").arg(dir),
            QStringLiteral("access_log stdio:%1/access.log").arg(dir),
            QStringLiteral("cache_store_log none"),
            QStringLiteral("coredump_dir %1").arg(dir),
            QStringLiteral("cache deny all"),
            QStringLiteral("cache_mem 0 MB"),
            QStringLiteral("pinger_enable off"),
            QStringLiteral("netdb_filename none"),
            QStringLiteral("shutdown_lifetime 0 seconds"),
            QStringLiteral("auth_param basic program %1 %2/passwd").arg(kBasicAuthHelper, dir),
            QStringLiteral("auth_param basic children 1 startup=1 idle=1"),
            QStringLiteral("auth_param basic realm Quillmoor test proxy"),
            // Own names: the built-in localhost and to_localhost cover more than 127.0.0.1.
            QStringLiteral("acl qm_clients src 127.0.0.1/32"),
            QStringLiteral("acl qm_loopback dst 127.0.0.1/32"),
            QStringLiteral("acl qm_auth proxy_auth REQUIRED"),
            QStringLiteral("http_access deny !qm_clients"),
            QStringLiteral("http_access deny !qm_loopback"),
            QStringLiteral("http_access allow qm_auth"),
            QStringLiteral("http_access deny all"),
        };
        // As root squid drops to this user, which must read and write the folder.
        const passwd* proxyUser = ::geteuid() == 0 ? ::getpwnam("proxy") : nullptr;
        // Without that account the folder cannot be handed over, so a root run gives up here.
        if (::geteuid() == 0) {
            if (!proxyUser)
                return false;
            lines.append(QStringLiteral("cache_effective_user proxy"));
        }
        QFile config(m_dir.filePath(QStringLiteral("squid.conf")));
        if (!config.open(QIODevice::WriteOnly) || config.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n") < 0)
            return false;
        // Flushes the buffered text, so that the file is complete before squid reads it.
        config.close();
        if (proxyUser) {
            // The empty name stands for the folder itself, which squid needs to own to create its
            // logs and pid file there.
            for (const QString& name : { QString(), QStringLiteral("passwd"), QStringLiteral("squid.conf") }) {
                const QByteArray path = QDir(dir).filePath(name).toLocal8Bit();
                if (::chown(path.constData(), proxyUser->pw_uid, proxyUser->pw_gid) != 0)
                    return false;
            }
        }
        return m_port > 0;
    }

    QByteArray cacheLog() const
    {
        QFile file(m_dir.filePath(QStringLiteral("cache.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // PortTaken is the one outcome that the constructor answers with another attempt.
    enum class Start { Listening, PortTaken, Failed };

    // Squid's own word that it holds the port, rather than a connection that
    // any process on that port would accept.
    Start start()
    {
        // A log left by an earlier attempt would still hold its "Address already in use" and make
        // this attempt look like a taken port too.
        QFile::remove(m_dir.filePath(QStringLiteral("cache.log")));
        m_process.setProgram(kSquid);
        // With -N squid stays in the foreground instead of forking a daemon, so m_process is squid
        // itself and kill() reaches it.
        m_process.setArguments(
            { QStringLiteral("-N"), QStringLiteral("-f"), m_dir.filePath(QStringLiteral("squid.conf")) });
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // Without privileges to drop, squid also dies with a crashed test.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_process.start();
        if (!m_process.waitForStarted(kStartTimeoutMs)) {
            m_problem = "squid did not start";
            return Start::Failed;
        }
        const QByteArray listening = "Accepting HTTP Socket connections at ";
        // The trailing space ends the number: without it port 3456 would also match a line for
        // 34567.
        const QByteArray local = "local=127.0.0.1:" + QByteArray::number(m_port) + " ";
        QDeadlineTimer deadline(kStartTimeoutMs);
        for (;;) {
            const QByteArray log = cacheLog();
            const qsizetype at = log.indexOf(listening);
            // The address must come after the listening message, and the process must still count
            // as running, since the log alone would outlast it.
            if (at >= 0 && log.indexOf(local, at) >= 0 && m_process.state() == QProcess::Running)
                return Start::Listening;
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
                // Squid is stopped first so that the log read next can no longer grow; the same
                // steps serve an exit and a timeout.
                m_process.kill();
                m_process.waitForFinished(3000);
                if (cacheLog().contains("Address already in use"))
                    return Start::PortTaken;
                // Keeps the last 600 bytes of the log and the console output together, where the
                // cause of the failure is most likely to be.
                m_problem = "squid did not listen on 127.0.0.1:" + QByteArray::number(m_port) + ": "
                    + (cacheLog() + m_process.readAll()).right(600);
                return Start::Failed;
            }
            QThread::msleep(10);
        }
    }

    // Declared before m_process and therefore destroyed after it.
    QTemporaryDir m_dir;
    QProcess m_process;
    // Empty means that squid is listening; any text is the reason why it is not.
    QByteArray m_problem;
    int m_port = 0;
};

const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

QByteArray locatorFor(const HttpFixture& gateway)
{
    return HttpFixture::httpResponse(200,
        kDeclaration + "\r\n<server ip=\"127.0.0.1\" port=\"" + QByteArray::number(gateway.port())
            + "\" maxfilesize=\"500000\" maxfilesizemobile=\"100000\">\r\n"
              "<version product=\"client\" version=\"2.24\"/>\r\n");
}

class SquidProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own.
        if (!m_squid.isRunning())
            GTEST_SKIP() << "squid cannot start, so the real-proxy test does not run: "
                         << m_squid.problem().constData();
    }

    // The locator's first attempt goes through squid as the system proxy;
    // the proxy login answers with user and password and squid's address.
    qm::LocatorOptions optionsThroughSquid(const HttpFixture& site, const QString& user, const QString& password)
    {
        // The callbacks hold a pointer to the fixture and copies of the credentials, so the
        // options must not outlive the test.
        qm::LocatorOptions options;
        options.siteHost = QStringLiteral("127.0.0.1");
        options.sitePort = site.port();
        options.systemProxy = [this](const QString&) { return m_squid.url(); };
        options.proxyLogin = [this, user, password](qm::ProxyLogin& login) {
            // Counts how often a login was asked for, which lets the tests tell one prompt from
            // repeated ones.
            ++m_prompts;
            login = { user, password, QStringLiteral("127.0.0.1"), m_squid.port() };
            return true;
        };
        return options;
    }

    // Fills in the proxy by hand instead of through the locator, so that a SOAP call can be tested
    // with credentials the locator would never have accepted.
    GatewaySession sessionThroughSquid(const HttpFixture& gateway, const QString& user, const QString& password)
    {
        GatewaySession session;
        session.endpoint = gateway.endpoint();
        session.proxyHost = QStringLiteral("127.0.0.1");
        session.proxyPort = m_squid.port();
        session.proxyUserName = user;
        session.proxyPassword = password;
        session.limits.connectTimeoutSeconds = 5;
        session.limits.receiveTimeoutSeconds = 5;
        session.limits.sendTimeoutSeconds = 5;
        return session;
    }

    SquidProxy m_squid;
    int m_prompts = 0;
};

TEST_F(SquidProxyTest, LocatorGets407ThenTheLoginCarriesItAndTheSoapCalls)
{
    HttpFixture site;
    HttpFixture gateway;
    site.addResponse(locatorFor(gateway));
    gateway.addResponse(HttpFixture::soapResponse(QStringLiteral("getVersion"), "<nVersion>103</nVersion>"));

    GatewaySession session;
    session.limits.locatorTimeoutMs = 5000;
    ASSERT_TRUE(locateGateway(session, optionsThroughSquid(site, kUser, kPassword)));
    EXPECT_EQ(m_prompts, 1);
    const QString locatorUrl = QStringLiteral("http://127.0.0.1:%1/WSDLServerLocator.xml").arg(site.port());
    EXPECT_TRUE(m_squid.logged(locatorUrl, QStringLiteral("-"))) << "the first attempt was not refused by squid";
    EXPECT_TRUE(m_squid.logged(locatorUrl, kUser));
    // squid answered the first attempt itself; only the authorised one reached the site.
    ASSERT_EQ(site.requestCount(), 1);
    const CapturedRequest located = CapturedRequest::parse(site.requests().value(0));
    EXPECT_EQ(located.requestLine, "GET /WSDLServerLocator.xml HTTP/1.1");
    // Squid adds Via when it forwards, so its presence shows that the request did not go to the
    // site directly.
    EXPECT_FALSE(located.header("Via").isEmpty());
    // The proxy login is meant for squid alone and must not travel on to the site.
    EXPECT_EQ(located.headerCount("Proxy-Authorization"), 0);

    // The endpoint comes from the locator's reply, the proxy settings from the login callback; the
    // SOAP call below relies on both.
    EXPECT_EQ(session.endpoint, gateway.endpoint());
    EXPECT_EQ(session.proxyHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(session.proxyPort, m_squid.port());
    EXPECT_EQ(session.proxyUserName, kUser);
    // Compared as a bool because EXPECT_EQ would print the password on a mismatch.
    EXPECT_TRUE(session.proxyPassword == kPassword);

    session.limits.connectTimeoutSeconds = 5;
    session.limits.receiveTimeoutSeconds = 5;
    GatewayClient client(session);
    VersionResponse version;
    ASSERT_EQ(client.getVersion(version), 0);
    EXPECT_EQ(version.nVersion, 103);
    EXPECT_TRUE(m_squid.logged(gateway.endpoint(), kUser)) << m_squid.accessLog().constData();
    ASSERT_EQ(gateway.requestCount(), 1);
    const CapturedRequest call = CapturedRequest::parse(gateway.requests().value(0));
    EXPECT_EQ(call.requestLine, "POST /ccx/onlineCommunication HTTP/1.1");
    EXPECT_FALSE(call.header("Via").isEmpty());
    EXPECT_EQ(call.bodyName, QStringLiteral("getVersion"));
}

struct RefusedLogin
{
    // Also the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* label;
    QString user;
    QString password;
};

// Has to stay below kUser and kPassword: objects in one source file are initialised from top to
// bottom, and these copy them.
const RefusedLogin kRefusedLogins[] = {
    { "WrongPassword", kUser, kPassword + QStringLiteral("x") },
    { "UnknownUser", QStringLiteral("mallory"), kPassword },
    { "EmptyUser", QString(), kPassword },
};

// Names the case only, so that no credentials reach the test output.
void PrintTo(const RefusedLogin& c, std::ostream* out)
{
    *out << c.label;
}

class SquidRefusedLogin : public SquidProxyTest, public ::testing::WithParamInterface<RefusedLogin>
{
};

TEST_P(SquidRefusedLogin, FailsTheLocatorAfterOneLoginAndEverySoapCall)
{
    const RefusedLogin& c = GetParam();
    HttpFixture site;
    HttpFixture gateway;
    site.addResponse(locatorFor(gateway));
    gateway.addResponse(HttpFixture::soapResponse(QStringLiteral("getVersion"), "<nVersion>103</nVersion>"));

    GatewaySession located;
    located.limits.locatorTimeoutMs = 5000;
    EXPECT_FALSE(locateGateway(located, optionsThroughSquid(site, c.user, c.password)));
    // A refused login must not lead to a second prompt.
    EXPECT_EQ(m_prompts, 1);
    EXPECT_EQ(site.requestCount(), 0);

    // The locator failed and yields no usable session, so the SOAP half builds its own with the
    // same bad login.
    GatewaySession session = sessionThroughSquid(gateway, c.user, c.password);
    GatewayClient client(session);
    VersionResponse version;
    EXPECT_NE(client.getVersion(version), 0);
    EXPECT_EQ(version.nVersion, 0);
    EXPECT_EQ(gateway.requestCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Logins, SquidRefusedLogin, ::testing::ValuesIn(kRefusedLogins),
    [](const ::testing::TestParamInfo<RefusedLogin>& info) { return std::string(info.param.label); });

// The gateway has a good reply waiting, so a client that went around the proxy would succeed and
// fail this test.
TEST_F(SquidProxyTest, SoapCallWithoutCredentialsIsRefused)
{
    HttpFixture gateway;
    gateway.addResponse(HttpFixture::soapResponse(QStringLiteral("getVersion"), "<nVersion>103</nVersion>"));
    // A proxy host with an empty password sends no authorisation at all.
    GatewaySession session = sessionThroughSquid(gateway, kUser, QString());
    GatewayClient client(session);
    VersionResponse version;
    EXPECT_NE(client.getVersion(version), 0);
    EXPECT_EQ(gateway.requestCount(), 0);
    // The entry without a user shows that the call did reach squid and was refused there, rather
    // than failing before it was sent.
    EXPECT_TRUE(m_squid.logged(gateway.endpoint(), QStringLiteral("-")));
}

} // namespace
