#include "HttpFixture.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "controls/CFlatButton.h"
#include "gateway/CProxyLoginDlg.h"
#include "gateway/Credentials.h"

#include <QAccessible>
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds PrintTo by the namespace of the argument type, so this overload has to sit
// where QString lives, which is a named namespace if Qt was configured with one. Without it a
// failed comparison would not print readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// Test-only password; compared without printing it.
const QString kPassword = QStringLiteral("Sq-Pr0xy!pw");

// Host and port are captured by value, because the returned detector is called after the arguments
// of this function are gone.
CProxyLoginDlg::Detector finds(const QString& host, int port)
{
    return [host, port](QString& h, int& p) {
        h = host;
        p = port;
        return true;
    };
}

// Leaves both outputs untouched and reports failure, which makes the dialog fall back to an empty
// host and port 8080.
bool findsNothing(QString&, int&)
{
    return false;
}

// The lookup needs both the type and the object name to match; it gives null otherwise, so
// renaming a widget in the dialog breaks these tests.
QLineEdit* edit(QWidget& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

CFlatButton* button(QWidget& dialog, const char* name)
{
    return dialog.findChild<CFlatButton*>(QLatin1String(name));
}

// Runs CProxyLoginDlg::run; act gets the dialog once it is the active modal
// window. A dialog that act left open is cancelled so that no test hangs;
// leftOpen tells.
struct RunResult
{
    bool accepted = false;
    // Tells a run in which act was called from one that returned before the dialog was ever seen.
    bool acted = false;
    bool leftOpen = false;
};

RunResult runDialog(qm::ProxyLogin& login, CProxyLoginDlg::Detector detector, const std::function<void(QDialog&)>& act)
{
    RunResult result;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CProxyLoginDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        result.acted = true;
        act(*dialog);
        if (dialog->isVisible()) {
            result.leftOpen = true;
            dialog->reject();
        }
    });
    poll.start();
    result.accepted = CProxyLoginDlg::run(login, nullptr, std::move(detector));
    return result;
}

TEST(ProxyLoginDlg, OpensWithTheDetectedProxyOrTheDefaults)
{
    struct Case
    {
        CProxyLoginDlg::Detector detector;
        QString host;
        QString port;
    };
    // The second row shows that a detected port of 0 is displayed as "0"; the default 8080 appears
    // when the detector returns false, not when the port is missing.
    const Case cases[] = {
        { finds(QStringLiteral("proxyhost"), 3128), QStringLiteral("proxyhost"), QStringLiteral("3128") },
        { finds(QStringLiteral("myproxy"), 0), QStringLiteral("myproxy"), QStringLiteral("0") },
        { &findsNothing, QString(), QStringLiteral("8080") },
    };
    for (const Case& c : cases) {
        MessageRecorder recorder;
        CProxyLoginDlg dialog(nullptr, c.detector);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillmoor(TM) : Proxy Login"));
        EXPECT_EQ(edit(dialog, "proxyHost")->text(), c.host);
        EXPECT_EQ(edit(dialog, "proxyPort")->text(), c.port);
        EXPECT_TRUE(edit(dialog, "proxyUserName")->text().isEmpty());
        EXPECT_TRUE(edit(dialog, "proxyPassword")->text().isEmpty());
        ASSERT_NE(button(dialog, "ok"), nullptr);
        ASSERT_NE(button(dialog, "cancel"), nullptr);
        // With no credentials typed yet OK stays disabled, although the port is valid in each
        // case.
        EXPECT_FALSE(button(dialog, "ok")->isEnabled());
        EXPECT_TRUE(button(dialog, "ok")->isDefault());
        EXPECT_EQ(recorder.count(), 0);
    }
}

struct OkCheckCase
{
    const char* label;
    const char* port;
    const char* user;
    QString password;
    bool okEnabled;
    const char* message; // null: none
};

void PrintTo(const OkCheckCase& c, std::ostream* out)
{
    *out << c.label;
}

class ProxyLoginOkCheck : public ::testing::TestWithParam<OkCheckCase>
{
};

TEST_P(ProxyLoginOkCheck, FollowsTheCredentialsAndThePort)
{
    const OkCheckCase& c = GetParam();
    MessageRecorder recorder;
    CProxyLoginDlg dialog(nullptr, &findsNothing);
    dialog.show();
    // The port edit itself re-runs nothing; the next credential keystroke does.
    edit(dialog, "proxyPort")->setText(QString::fromLatin1(c.port));
    // Real key events are sent one by one, so the dialog's check runs again after each character
    // and the port set above is judged by it.
    QTest::keyClicks(edit(dialog, "proxyUserName"), QString::fromLatin1(c.user));
    QTest::keyClicks(edit(dialog, "proxyPassword"), c.password);

    EXPECT_EQ(button(dialog, "ok")->isEnabled(), c.okEnabled);
    if (!c.message) {
        EXPECT_EQ(recorder.count(), 0) << recorder.texts().join(QLatin1Char('|')).toStdString();
        return;
    }
    // The port may be complained about on more than one keystroke, so the number of messages is
    // left open, but each of them must carry the expected text and a single OK button.
    ASSERT_GT(recorder.count(), 0);
    for (const MessageRecorder::Message& m : recorder.messages()) {
        EXPECT_EQ(m.text, QString::fromLatin1(c.message));
        EXPECT_EQ(m.buttons(), unsigned(qm::MB_OK));
    }
}

const char* const kInteger = "Please enter an integer.";
const char* const kRange = "Please enter an integer between 0 and 999999.";

// Both credentials are needed for OK, and one character each is enough. The port may be 0 to
// 999999 with spaces around it. A number too long for an int, such as the 20-digit one, counts as
// not an integer, while 1000000 and -1 parse and fail the range. The last row shows that the port
// is checked even while the password is still empty. The rows use kPassword, which must stay
// defined above them in this file.
const OkCheckCase kOkChecks[] = {
    { "UserOnly", "8080", "alice", QString(), false, nullptr },
    { "PasswordOnly", "8080", "", kPassword, false, nullptr },
    { "UserAndPassword", "8080", "alice", kPassword, true, nullptr },
    { "OneCharacterEach", "8080", "a", QStringLiteral("p"), true, nullptr },
    { "PortZero", "0", "alice", kPassword, true, nullptr },
    { "PortAtItsLimit", "999999", "alice", kPassword, true, nullptr },
    { "PortWithSpaces", " 3128 ", "alice", kPassword, true, nullptr },
    { "EmptyPort", "", "alice", kPassword, false, kInteger },
    { "LettersInPort", "80a", "alice", kPassword, false, kInteger },
    { "FractionalPort", "80.5", "alice", kPassword, false, kInteger },
    { "PortBeyondAnyInteger", "99999999999999999999", "alice", kPassword, false, kInteger },
    { "PortAboveItsLimit", "1000000", "alice", kPassword, false, kRange },
    { "NegativePort", "-1", "alice", kPassword, false, kRange },
    { "EmptyPortThenUserNameOnly", "", "a", QString(), false, kInteger },
};

// The label becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProxyLoginOkCheck, ::testing::ValuesIn(kOkChecks),
    [](const ::testing::TestParamInfo<OkCheckCase>& info) { return std::string(info.param.label); });

TEST(ProxyLoginDlg, UserNameTakesAtMostFiftyCharacters)
{
    CProxyLoginDlg dialog(nullptr, &findsNothing);
    dialog.show();
    // Ten characters more than the limit are typed, and the surplus is dropped rather than
    // replacing earlier ones.
    QTest::keyClicks(edit(dialog, "proxyUserName"), QString(60, QLatin1Char('u')));
    EXPECT_EQ(edit(dialog, "proxyUserName")->text(), QString(50, QLatin1Char('u')));
}

TEST(ProxyLoginDlg, OkHandsOverTheFourFields)
{
    MessageRecorder recorder;
    qm::ProxyLogin login;
    const RunResult result = runDialog(login, finds(QStringLiteral("proxyhost"), 3128), [](QDialog& dialog) {
        QTest::keyClicks(edit(dialog, "proxyUserName"), QStringLiteral("alice"));
        QTest::keyClicks(edit(dialog, "proxyPassword"), kPassword);
        edit(dialog, "proxyHost")->setText(QStringLiteral("  other.proxy "));
        edit(dialog, "proxyPort")->setText(QStringLiteral("8081"));
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
    });
    ASSERT_TRUE(result.acted);
    EXPECT_FALSE(result.leftOpen);
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(login.userName, QStringLiteral("alice"));
    EXPECT_TRUE(login.password == kPassword);
    EXPECT_EQ(login.host, QStringLiteral("other.proxy"));
    EXPECT_EQ(login.port, 8081);
    EXPECT_EQ(recorder.count(), 0);
}

TEST(ProxyLoginDlg, EnterInThePasswordEditIsOk)
{
    qm::ProxyLogin login;
    const RunResult result = runDialog(login, finds(QStringLiteral("proxyhost"), 3128), [](QDialog& dialog) {
        QTest::keyClicks(edit(dialog, "proxyUserName"), QStringLiteral("alice"));
        QTest::keyClicks(edit(dialog, "proxyPassword"), kPassword);
        QTest::keyClick(edit(dialog, "proxyPassword"), Qt::Key_Return);
    });
    EXPECT_FALSE(result.leftOpen);
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(login.host, QStringLiteral("proxyhost"));
    EXPECT_EQ(login.port, 3128);
}

TEST(ProxyLoginDlg, OkChecksThePortAgainAndStaysOpenOnABadOne)
{
    MessageRecorder recorder;
    qm::ProxyLogin login;
    bool stayedOpen = false;
    const RunResult result = runDialog(login, &findsNothing, [&](QDialog& dialog) {
        QTest::keyClicks(edit(dialog, "proxyUserName"), QStringLiteral("alice"));
        QTest::keyClicks(edit(dialog, "proxyPassword"), kPassword);
        // OK is enabled now; the port changes behind it.
        edit(dialog, "proxyPort")->setText(QStringLiteral("70000x"));
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
        stayedOpen = dialog.isVisible();
        edit(dialog, "proxyPort")->setText(QStringLiteral("1234567"));
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
        stayedOpen = stayedOpen && dialog.isVisible();
        edit(dialog, "proxyPort")->setText(QStringLiteral("3128"));
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(recorder.texts(), QStringList({ QString::fromLatin1(kInteger), QString::fromLatin1(kRange) }));
    EXPECT_FALSE(result.leftOpen);
    ASSERT_TRUE(result.accepted);
    EXPECT_EQ(login.port, 3128);
}

TEST(ProxyLoginDlg, CancelLeavesTheLoginAlone)
{
    for (const bool filled : { false, true }) {
        qm::ProxyLogin login { QStringLiteral("before"), QString(), QStringLiteral("before.host"), 1 };
        const RunResult result = runDialog(login, finds(QStringLiteral("proxyhost"), 3128), [&](QDialog& dialog) {
            if (filled) {
                QTest::keyClicks(edit(dialog, "proxyUserName"), QStringLiteral("alice"));
                QTest::keyClicks(edit(dialog, "proxyPassword"), kPassword);
            }
            QTest::mouseClick(button(dialog, "cancel"), Qt::LeftButton);
        });
        EXPECT_TRUE(result.acted);
        EXPECT_FALSE(result.leftOpen);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(login.userName, QStringLiteral("before"));
        EXPECT_TRUE(login.password.isEmpty());
        EXPECT_EQ(login.host, QStringLiteral("before.host"));
        EXPECT_EQ(login.port, 1);
    }
}

TEST(ProxyLoginDlg, PasswordIsNeverShown)
{
    CProxyLoginDlg dialog(nullptr, &findsNothing);
    dialog.show();
    QLineEdit* password = edit(dialog, "proxyPassword");
    QTest::keyClicks(password, kPassword);
    // Confirms that the typing arrived; without this the checks below would also pass on an empty
    // edit.
    ASSERT_TRUE(password->text() == kPassword);
    EXPECT_FALSE(password->displayText().contains(kPassword));
    // What a screen reader (or an end-to-end test) can read of it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(password);
    ASSERT_NE(accessible, nullptr);
    EXPECT_FALSE(accessible->text(QAccessible::Value).contains(kPassword));
    // The text interface is optional, so its absence is accepted; where it exists, the whole range
    // is read through it.
    if (QAccessibleTextInterface* text = accessible->textInterface()) {
        EXPECT_FALSE(text->text(0, text->characterCount()).contains(kPassword));
    }
}

TEST(ProxyLoginDlg, NothingOfThePasswordIsWritten)
{
    TempProfile profile;
    MessageRecorder recorder;
    qm::ProxyLogin login;
    const RunResult result = runDialog(login, finds(QStringLiteral("proxyhost"), 3128), [](QDialog& dialog) {
        QTest::keyClicks(edit(dialog, "proxyUserName"), QStringLiteral("alice"));
        QTest::keyClicks(edit(dialog, "proxyPassword"), kPassword);
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
    });
    ASSERT_TRUE(result.accepted);
    QSettings().sync();
    QDirIterator files(profile.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(kPassword.toUtf8())) << file.fileName().toStdString();
    }
    for (const MessageRecorder::Message& m : recorder.messages())
        EXPECT_FALSE(m.text.contains(kPassword));
}

// Credentials the code page cannot hold: OK names the problem and keeps the
// dialog open, and nothing reaches the proxy.
TEST(ProxyLoginDlg, CredentialsTheCodePageCannotHoldAreRefusedAndNotSent)
{
    struct Case
    {
        QString user;
        QString password;
        QString message;
    };
    const Case cases[] = {
        { QStringLiteral("al\u4e2dce"), kPassword,
            CredentialsText::kProxyUserNameNotSendable.arg(QStringLiteral("\u4e2d")) },
        { QStringLiteral("alice"), QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c"),
            CredentialsText::kProxyPasswordNotSendable },
        { QStringLiteral("\U0001F600"), kPassword,
            CredentialsText::kProxyUserNameNotSendable.arg(QStringLiteral("\U0001F600")) },
    };
    for (const Case& c : cases) {
        HttpFixture site;
        HttpFixture proxy;
        site.addResponse(HttpFixture::httpResponse(407, "<html>proxy</html>", "text/html"));
        MessageRecorder recorder;
        bool stayedOpen = false;
        GatewaySession session;
        session.limits.locatorTimeoutMs = 5000;
        qm::LocatorOptions options;
        options.siteHost = QStringLiteral("127.0.0.1");
        options.sitePort = site.port();
        options.systemProxy = [](const QString&) { return QString(); };
        options.proxyLogin = [&](qm::ProxyLogin& login) {
            const RunResult result
                = runDialog(login, finds(QStringLiteral("127.0.0.1"), proxy.port()), [&](QDialog& dialog) {
                      edit(dialog, "proxyUserName")->setText(c.user);
                      edit(dialog, "proxyPassword")->setText(c.password);
                      QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
                      stayedOpen = dialog.isVisible();
                  });
            return result.accepted;
        };
        EXPECT_FALSE(locateGateway(session, options));
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(recorder.texts(), QStringList({ c.message }));
        EXPECT_EQ(site.requestCount(), 1);
        EXPECT_EQ(proxy.requestCount(), 0);
        EXPECT_TRUE(session.proxyPassword.isEmpty());
    }
}

} // namespace
