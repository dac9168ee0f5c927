/*
 * Drives the MMS, WAP and Fax tabs of a real main window against a loopback gateway and checks
 * what they show, send and keep. The fixture prepares the session, address book, gateway answers
 * and window; tests then click the buttons, with a stored path in place of the file dialog and
 * timers armed beforehand to operate modal dialogs. Results are read from the recorded messages,
 * the requests the gateway received, the tabs and the status records. A table holds what differs
 * per tab, so the shared tests run once per row; tests for a single tab follow them.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "addressbook/AddressBook.h"
#include "addressbook/CContactView.h"
#include "addressbook/CSelectContactsDlg.h"
#include "addressbook/ContactListModel.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "gateway/GatewayText.h"
#include "messaging/CBrevantFaxDlg.h"
#include "messaging/CBrevantMMSDlg.h"
#include "messaging/CBrevantWAPDlg.h"
#include "messaging/FileChooser.h"
#include "status/CStatusDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");
const QString kUnreachable = GatewayText::kGatewayUnreachable;

// What differs between the three tabs, as the tests expect it.
struct TabCase
{
    const char* name;
    CBrevantDlg::Page page;
    const char* type;
    const char* operation;
    const char* textBox; // nullptr: the tab has none
    const char* textPart; // the text's element on the wire
    // True: the session's maxFileSizeMobile applies to the tab; false: its maxFileSize.
    bool mobileLimit;
    const char* noFile;
    const char* tooLarge;
    const char* openError; // before the system's text
    QString unreachable;
    const char* sendError; // before the code
    const char* someRefused;
    const char* delivered;
    bool sendsSenderId;
    QStringList parts; // the request's elements in order
};

// The texts are compared exactly, spelling and spacing included, so a row changes together with
// the text its tab shows. Fax is the odd one: no text box, the other size limit, and its own text
// for a failed call.
const TabCase kTabs[] = {
    { "MMS", CBrevantDlg::MmsPage, "MMS", "sendMms", "descriptionBox", "sDescription", true,
        "No MMS media file has been selected. Select a MMS media file.", "Error media files must be 50Kb or less",
        "Error opening media file :", kUnreachable, "An error occured while sending the media file. Error code: ",
        "Warning - The server was unable to send your media file to the following numbers",
        "Media message successfully delivered to the server.", true,
        { "sSession", "sDescription", "sFileName", "oData", "sListPhoneNumbers" } },
    { "WAP", CBrevantDlg::WapPage, "WAP", "sendWap", "senderNoteBox", "sMessage", true,
        "No WAP media file has been selected. Select a WAP media file.", "WAP files must be 50Kb or less",
        "Error opening WAP file :", kUnreachable, "An error occured while sending the WAP file. Error code: ",
        "Warning - The server was unable to send your WAP file to the following numbers",
        "WAP message successfully delivered to the server.", false,
        { "sSession", "sMessage", "sFileName", "oData", "sListPhoneNumbers" } },
    { "Fax", CBrevantDlg::FaxPage, "Fax", "sendFax", nullptr, nullptr, false,
        "No fax file has been selected. Select a fax file.", "Fax files must be 2MB or less", "Error opening Fax file:",
        QStringLiteral("Error sending fax file."), "An error occured while sending the fax file. Error code: ",
        "Warning - The server was unable to send your fax file to the following numbers",
        "Fax message successfully delivered to the server.", true,
        { "sSession", "sFileName", "oData", "sListPhoneNumbers" } },
};

// GoogleTest finds this by argument-dependent lookup and prints the tab's name in failures;
// without it the parameter would appear as a dump of bytes.
void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << c.name;
}

// The parts of the operation's element in the request body, in order.
QList<std::pair<QString, QString>> requestParts(const QByteArray& body, const QString& operation)
{
    QList<std::pair<QString, QString>> parts;
    QXmlStreamReader xml(body);
    while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == operation))
        xml.readNext();
    // Visits only direct children: readElementText() leaves the reader on the child's end tag, so
    // the next step reaches its sibling, and readNextStartElement() returns false at the
    // operation's own end tag. A body without the operation gives an empty list.
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        parts.append({ name, xml.readElementText() });
    }
    return parts;
}

// The marker returned for an absent element keeps it distinct from an element that is present but
// empty, which gives "". With repeated names the first one counts.
QString part(const QList<std::pair<QString, QString>>& parts, const QString& name)
{
    for (const auto& [key, value] : parts)
        if (key == name)
            return value;
    return QStringLiteral("<missing>");
}

void click(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The main window over a loopback gateway, with two contacts.
class MainWindowFixture : public ::testing::Test
{
protected:
    // Order matters here: the endpoint and the answers must be in place before the window is
    // created, because the window calls the gateway while it starts up.
    MainWindowFixture()
    {
        app.session().endpoint = gateway.endpoint();
        // The history has a file, as at start-up; each send saves it.
        app.status().loadStatus(profile.filePath(QStringLiteral("Status.xml")));
        app.session().sessionId = QStringLiteral("S-1");
        app.session().maxFileSize = 51200;
        app.session().maxFileSizeMobile = 51200;
        gateway.answer("getAccountBalance", "<dValue>10.0</dValue><nErrorCode>0</nErrorCode>");
        gateway.answer("scheduleMessageDisable", kOk);
        gateway.answer("scheduleMessageEnable", kOk);
        gateway.answer("setSmsSenderId", kOk);
        addContact("Ann", "+6140011", "+6190011");
        addContact("Bob", "+6140022", "+6190022");
        window = std::make_unique<CBrevantDlg>(app.messagingContext());
        // Waits for a start-up call to arrive. Coming later, it would upset tests that count the
        // gateway's calls around a click.
        waitUntil([this] { return gateway.calls().contains("getNews"); });
        app.setMainWindow(window.get());
        // The lambda reads chosenFile at the moment of the click, so a test changes the dialog's
        // result by assigning that member.
        previousChooser = qm::setFileChooser([this](QWidget*) { return chosenFile; });
        messages.clear();
    }
    ~MainWindowFixture() override
    {
        // The installed chooser holds this fixture's address and has to go before the fixture
        // does. The body runs before any member is destroyed, so the window still exists when the
        // application lets go of it.
        qm::setFileChooser(previousChooser);
        app.setMainWindow(nullptr);
    }

    void addContact(const char* name, const char* phone, const char* fax)
    {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = QString::fromLatin1(name);
        contact->Phone = QString::fromLatin1(phone);
        contact->Fax = QString::fromLatin1(fax);
        app.contacts().put(std::move(contact));
    }

    qm::CMediaSendDlg* tab() const { return qobject_cast<qm::CMediaSendDlg*>(window->page(page)); }
    QString field(const char* name) const { return tab()->findChild<QLineEdit*>(name)->text(); }
    QString contactsBox() const { return tab()->findChild<QPlainTextEdit*>("contactsBox")->toPlainText(); }
    QString numbers() const { return page == CBrevantDlg::FaxPage ? "+6190011,+6190022" : "+6140011,+6140022"; }

    // Every contact ticked in the Select Contacts dialog.
    void selectEveryone()
    {
        // Queued before the click below, because the click does not return while the modal dialog
        // is open; the timer fires inside the dialog's own event loop and finds it as the active
        // modal widget. Pressing selectButton ends the dialog and lets the click return.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<CSelectContactsDlg*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no Select Contacts dialog";
                return;
            }
            QAbstractItemModel* model = dialog->findChild<qm::CContactView*>("contactList")->model();
            for (int row = 0; row < model->rowCount(); ++row)
                model->setData(model->index(row, qm::ContactListModel::SelectColumn), Qt::Checked, Qt::CheckStateRole);
            click(dialog, "selectButton");
        });
        click(tab(), "selectContactsButton");
    }

    QString makeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = profile.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Bytes of every value, so that nothing may be converted on the way.
    static QByteArray content(qsizetype size)
    {
        // As 7 is odd, any 256 bytes in a row hold each value once: the sequence starts 3, 10, 17,
        // reaches 255 at index 36 and wraps to 6 at index 37.
        QByteArray bytes(size, '\0');
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + 3) % 256);
        return bytes;
    }
    void browse(const QString& path)
    {
        chosenFile = path;
        click(tab(), "browseButton");
    }
    // A file and both recipients, ready for Send.
    void prepare(qsizetype size)
    {
        browse(makeFile(QStringLiteral("file.bin"), content(size)));
        selectEveryone();
        messages.clear();
    }
    void answerSend(const QString& receipts, int code = 0)
    {
        gateway.answer(operation,
            QStringLiteral("<sListReciepts>%1</sListReciepts><nErrorCode>%2</nErrorCode>").arg(receipts).arg(code));
    }
    void answerSuccess()
    {
        // "+1" and "+2" are placeholders. On the MMS tab the receipts become
        // "+6140011:R1,+6140022:R2"; the first number does not contain "+2", so the second
        // replacement cannot touch it.
        answerSend(QStringLiteral("+1:R1,+2:R2")
                       .replace("+1", numbers().section(',', 0, 0))
                       .replace("+2", numbers().section(',', 1, 1)));
    }

    // The declaration order is needed: members are destroyed in reverse, so the window goes before
    // the application it was built from, and that goes before the gateway and the temporary
    // profile with its files.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app { QStringLiteral("media-tab-test") };
    std::unique_ptr<CBrevantDlg> window;
    qm::FileChooser previousChooser;
    std::optional<QString> chosenFile;
    // Read by the helpers only, at each call. The window is built without it, so changing it later
    // is enough to aim them at another tab.
    CBrevantDlg::Page page = CBrevantDlg::MmsPage;
    QString operation = QStringLiteral("sendMms");
};

// Each test runs on each of the three tabs.
class MediaTabTest : public MainWindowFixture, public ::testing::WithParamInterface<TabCase>
{
protected:
    MediaTabTest()
    {
        page = GetParam().page;
        operation = QString::fromLatin1(GetParam().operation);
    }
    QPlainTextEdit* textBox() const
    {
        return GetParam().textBox ? tab()->findChild<QPlainTextEdit*>(GetParam().textBox) : nullptr;
    }
};

TEST_P(MediaTabTest, OpensEmptyUnderItsClassName)
{
    const TabCase& c = GetParam();
    ASSERT_NE(tab(), nullptr);
    EXPECT_EQ(tab()->objectName(), QStringLiteral("CBrevant%1Dlg").arg(c.name));
    EXPECT_EQ(field("fileBox"), "");
    EXPECT_EQ(field("scheduleBox"), "Send Message Now");
    EXPECT_EQ(tab()->findChild<QAbstractButton*>("senderIdButton") != nullptr, c.sendsSenderId);
    EXPECT_EQ(textBox() != nullptr, c.textBox != nullptr);
    for (const char* name : { "fileBox", "browseButton", "contactsBox", "sendButton", "clearButton" })
        EXPECT_FALSE(tab()->findChild<QWidget*>(name)->accessibleName().isEmpty()) << name;
}

TEST_P(MediaTabTest, ChecksBeforeTheFileStopTheSend)
{
    const TabCase& c = GetParam();
    // Each click gets one check further: no file, then a file without recipients, then both with a
    // zero balance. Neither Browse nor the contact selection may add a message, or the count of
    // three fails.
    click(tab(), "sendButton");
    browse(makeFile("a.bin", "x"));
    click(tab(), "sendButton");
    selectEveryone();
    app.setZeroBalance(true);
    click(tab(), "sendButton");
    ASSERT_EQ(messages.count(), 3) << messages.texts().join("|").toStdString();
    EXPECT_EQ(messages.texts()[0], c.noFile);
    EXPECT_EQ(messages.texts()[1], "The contacts list is blank. Select contacts to send message to.");
    EXPECT_TRUE(messages.texts()[2].startsWith("Your account balance is zero."));
    // scheduleMessageDisable is the first call of an unscheduled send, so its absence shows that
    // the send never began.
    EXPECT_FALSE(gateway.calls().contains("scheduleMessageDisable"));
}

// A cancelled Browse keeps the file already chosen.
TEST_P(MediaTabTest, BrowseShowsTheFullPathAndCancelKeepsIt)
{
    const QString path = makeFile("picture.gif", "GIF89a");
    browse(path);
    EXPECT_EQ(field("fileBox"), path);
    chosenFile.reset();
    click(tab(), "browseButton");
    EXPECT_EQ(field("fileBox"), path);
    EXPECT_EQ(tab()->filePath(), path);
}

TEST_P(MediaTabTest, FileAtTheLimitIsSentAndOneByteMoreIsRefused)
{
    // MMS and WAP are limited by maxFileSizeMobile, Fax by maxFileSize; the fixture sets both to
    // 51200, and the one not in use becomes 10 here. A tab reading the wrong one would refuse the
    // 51200-byte file below. The Fax text says 2MB all the same, so the text is fixed and not made
    // from the limit.
    const TabCase& c = GetParam();
    // The other limit is tiny: only the tab's own limit may let the file through.
    (c.mobileLimit ? app.session().maxFileSize : app.session().maxFileSizeMobile) = 10;
    answerSuccess();
    prepare(51201);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { c.tooLarge });
    EXPECT_FALSE(gateway.calls().contains("scheduleMessageDisable"));
    EXPECT_FALSE(contactsBox().isEmpty());

    messages.clear();
    browse(makeFile("limit.bin", content(51200)));
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { c.delivered });
    EXPECT_EQ(
        QByteArray::fromBase64(part(requestParts(gateway.lastRequest(c.operation), c.operation), "oData").toLatin1()),
        content(51200));
}

TEST_P(MediaTabTest, WithoutALocatorEveryFileIsRefused)
{
    // Both limits, as the tabs differ in the one they use. With -1 even the empty file is too
    // large, because 0 > -1: a negative limit refuses everything and doesn't mean "no limit".
    app.session().maxFileSize = -1;
    app.session().maxFileSizeMobile = -1;
    prepare(0);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { GetParam().tooLarge });
    EXPECT_FALSE(gateway.calls().contains(GetParam().operation));
}

TEST_P(MediaTabTest, EmptyFileIsSentWithAnEmptyOData)
{
    const TabCase& c = GetParam();
    answerSuccess();
    prepare(0);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { c.delivered });
    const auto parts = requestParts(gateway.lastRequest(c.operation), c.operation);
    // An element left out would give "<missing>" here, so this also proves that oData is present
    // though empty.
    EXPECT_EQ(part(parts, "oData"), "");
}

TEST_P(MediaTabTest, FileThatVanishedSinceBrowseGivesTheOpenError)
{
    const TabCase& c = GetParam();
    answerSuccess();
    prepare(10);
    ASSERT_TRUE(QFile::remove(tab()->filePath()));
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(c.openError) + "No such file or directory" });
    // The file is opened before the first gateway call, so a failure leaves the gateway untouched.
    EXPECT_FALSE(gateway.calls().contains("scheduleMessageDisable"));
    EXPECT_EQ(field("fileBox"), profile.filePath("file.bin"));
}

TEST_P(MediaTabTest, UnreadableFileGivesTheOpenErrorWithTheSystemText)
{
    prepare(10);
    // Leaves the owner without read permission. An account such as root can read the file anyway,
    // in which case the error cannot be provoked and the probe skips the test.
    QFile::setPermissions(tab()->filePath(), QFileDevice::WriteOwner);
    QFile probe(tab()->filePath());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(GetParam().openError) + "Permission denied" });
}

TEST_P(MediaTabTest, FailedCallGivesTheTabsConnectionText)
{
    // No answer for the operation: the fake gateway sends HTTP 500.
    prepare(10);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { GetParam().unreachable });
    EXPECT_EQ(app.status().count(), 0);
    EXPECT_FALSE(contactsBox().isEmpty());
}

TEST_P(MediaTabTest, ErrorCodeAndRefusedNumbersUseTheTabsTexts)
{
    const TabCase& c = GetParam();
    prepare(10);
    answerSend("", 5);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(c.sendError) + "5" });

    messages.clear();
    const QString second = numbers().section(',', 1, 1);
    // On the MMS tab this makes "+6140011:R1,+6140022:FAIL": one accepted number and one refused.
    // Only the refused one is listed in the warning, on a line of its own.
    answerSend(numbers().section(',', 0, 0) + ":R1," + second + ":FAIL");
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(c.someRefused) + "\n" + second + "\n" });
    // Every entry with a receipt part makes a record, "FAIL" included, as on the SMS tab.
    EXPECT_EQ(app.status().count(), 2);
    // A partly refused send is not treated as a success: the file stays and the window does not
    // move on to the status page.
    EXPECT_FALSE(field("fileBox").isEmpty());
    EXPECT_NE(window->currentPage(), int(CBrevantDlg::StatusPage));
}

TEST_P(MediaTabTest, ASendAboveTheLimitAsksFirstAndNoSendsNothing)
{
    app.setLargeSendLimit(1);
    prepare(10);
    answerSuccess();
    const int callsBefore = int(gateway.calls().size());
    messages.answer(qm::IDNO);
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(),
        QStringList { "This send takes 1 message per recipient × 2 recipients = 2 messages, more than the 1 set on "
                      "the Settings tab.\r\n\r\nSend it?" });
    EXPECT_EQ(gateway.calls().size(), callsBefore);
    EXPECT_EQ(app.status().count(), 0);
    EXPECT_FALSE(field("fileBox").isEmpty());

    // The limit itself is allowed: 2 messages against a limit of 2 are sent without a question.
    // File and recipients are still there from the declined send.
    app.setLargeSendLimit(2);
    messages.clear();
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { QString::fromLatin1(GetParam().delivered) });
}

TEST_P(MediaTabTest, ExpiredSessionShowsTheLoginDialog)
{
    prepare(10);
    answerSend("", 7);
    bool loginShown = false;
    // Armed before the click for the same reason as in selectEveryone(). Rejecting the dialog lets
    // the click return, and only then is the flag read.
    QTimer::singleShot(0, [&loginShown] {
        auto* login = qobject_cast<CLoginDlg*>(QApplication::activeModalWidget());
        loginShown = login != nullptr;
        if (login)
            login->reject();
    });
    click(tab(), "sendButton");
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(messages.texts(), QStringList { "Your Session has expired. Please log back in" });
}

TEST_P(MediaTabTest, ArgumentsGoOnTheWireInTheirOrder)
{
    const TabCase& c = GetParam();
    answerSuccess();
    app.setSenderPhoneNumber(QStringLiteral("+61400111"));
    prepare(3000);
    // & and < are markup in XML, so the text comes back unchanged only if the request escapes it.
    if (textBox())
        QTest::keyClicks(textBox(), "Hi & <all>");
    click(tab(), "sendButton");
    ASSERT_EQ(messages.texts(), QStringList { c.delivered });

    const auto parts = requestParts(gateway.lastRequest(c.operation), c.operation);
    QStringList names;
    for (const auto& p : parts)
        names << p.first;
    EXPECT_EQ(names, c.parts);
    EXPECT_EQ(part(parts, "sSession"), "S-1");
    EXPECT_EQ(part(parts, "sFileName"), profile.filePath("file.bin"));
    EXPECT_EQ(QByteArray::fromBase64(part(parts, "oData").toLatin1()), content(3000));
    EXPECT_EQ(part(parts, "sListPhoneNumbers"), numbers());
    if (c.textPart) {
        EXPECT_EQ(part(parts, c.textPart), "Hi & <all>");
    }

    // The WAP tab never sends the sender ID, even with one kept.
    QStringList expected { "scheduleMessageDisable" };
    if (c.sendsSenderId)
        expected << "setSmsSenderId";
    expected << c.operation;
    // Calls before scheduleMessageDisable belong to start-up and are cut off. The rest is compared
    // to its end, so a surplus call fails as well as a wrong order.
    EXPECT_EQ(gateway.calls().mid(gateway.calls().indexOf("scheduleMessageDisable")), expected);
}

TEST_P(MediaTabTest, SuccessClearsTheTabAndShowsTheStatusTab)
{
    const TabCase& c = GetParam();
    answerSuccess();
    prepare(100);
    if (textBox())
        QTest::keyClicks(textBox(), "Note");
    QTimer::singleShot(0, [] {
        if (auto* schedule = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            click(schedule, "okButton");
    });
    click(tab(), "scheduleButton");
    EXPECT_NE(field("scheduleBox"), "Send Message Now");
    click(tab(), "sendButton");
    ASSERT_EQ(messages.texts(), QStringList { c.delivered });
    EXPECT_EQ(field("fileBox"), "");
    EXPECT_EQ(contactsBox(), "");
    EXPECT_TRUE(tab()->recipients().numbers().isEmpty());
    EXPECT_EQ(field("scheduleBox"), "Send Message Now");
    if (textBox()) {
        EXPECT_EQ(textBox()->toPlainText(), "");
    }
    EXPECT_EQ(window->currentPage(), int(CBrevantDlg::StatusPage));
    auto* status = dynamic_cast<CStatusDlg*>(window->page(CBrevantDlg::StatusPage));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->selectedType(), c.type);
    // ASSERT, so that the loop below cannot pass on an empty set of records.
    ASSERT_EQ(app.status().count(), 2);
    for (const auto& [receipt, record] : app.status().records())
        EXPECT_EQ(record->Type, c.type) << receipt.toStdString();
}

// Gives names such as Tabs/MediaTabTest.EmptyFileIsSentWithAnEmptyOData/WAP in place of numbers.
// GoogleTest accepts only letters, digits and underscores there, and each name once.
INSTANTIATE_TEST_SUITE_P(Tabs, MediaTabTest, ::testing::ValuesIn(kTabs),
    [](const ::testing::TestParamInfo<TabCase>& info) { return std::string(info.param.name); });

using OneTabTest = MainWindowFixture;

TEST_F(OneTabTest, WapCountsTheCharactersRemaining)
{
    page = CBrevantDlg::WapPage;
    auto* note = tab()->findChild<QPlainTextEdit*>("senderNoteBox");
    auto* remaining = tab()->findChild<QLineEdit*>("charactersRemaining");
    EXPECT_EQ(remaining->text(), "40");
    QTest::keyClicks(note, QString(15, 'n'));
    EXPECT_EQ(remaining->text(), "25");
    // 15 + 30 would be 45, but typing stops at 40: 25 of the 30 are taken and none remain.
    QTest::keyClicks(note, QString(30, 'm'));
    EXPECT_EQ(note->toPlainText().size(), 40);
    EXPECT_EQ(remaining->text(), "0");
    click(tab(), "clearButton");
    EXPECT_EQ(note->toPlainText(), "");
    EXPECT_EQ(remaining->text(), "40");
}

TEST_F(OneTabTest, MmsDescriptionSurvivesBrowse)
{
    auto* description = tab()->findChild<QPlainTextEdit*>("descriptionBox");
    QTest::keyClicks(description, "typed first");
    browse(makeFile("p.gif", "GIF89a"));
    EXPECT_EQ(description->toPlainText(), "typed first");
    EXPECT_EQ(tab()->text(), "typed first");
}

// Line breaks go out as "\r\n" and count two bytes each.
TEST_F(OneTabTest, MmsDescriptionOfAtMost10240BytesIsSent)
{
    answerSuccess();
    prepare(10);
    auto* description = tab()->findChild<QPlainTextEdit*>("descriptionBox");
    // By bytes: 10241 is one too many; 10238 + 2 × 2 = 10242 is refused although the text has just
    // 10240 characters; 10238 + 2 = 10240 and 10240 plain ones are the largest that pass.
    const struct
    {
        QString text;
        bool sent;
    } cases[] = {
        { QString(10241, 'd'), false },
        { QString(10238, 'd') + "\n\n", false },
        { QString(10238, 'd') + "\n", true },
        { QString(10240, 'd'), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        // A delivered round empties the tab and a refused one does not, so every round starts from
        // a cleared tab and fills it anew.
        tab()->onClear();
        browse(profile.filePath("file.bin"));
        selectEveryone();
        description->setPlainText(c.text);
        messages.clear();
        click(tab(), "sendButton");
        EXPECT_EQ(messages.texts(),
            QStringList {
                c.sent ? "Media message successfully delivered to the server." : "Description must be 10Kb or less" });
        if (c.sent) {
            QString wire = c.text;
            // An XML reader turns a literal "\r\n" into "\n", so the comparison holds only if the
            // carriage return travels as a character reference.
            wire.replace("\n", "\r\n");
            EXPECT_EQ(part(requestParts(gateway.lastRequest("sendMms"), "sendMms"), "sDescription"), wire);
        }
    }
}

// The code page has one byte per character; anything else is refused, never sent as "?".
TEST_F(OneTabTest, TextOutsideTheCodePageIsRefused)
{
    answerSuccess();
    prepare(10);
    tab()->findChild<QPlainTextEdit*>("descriptionBox")->insertPlainText(QString::fromUtf8("caf\u00e9 \u4e2d"));
    click(tab(), "sendButton");
    EXPECT_EQ(messages.texts(),
        QStringList { QString::fromUtf8(
            "The character \u4e2d (U+4E2D) cannot be sent. Remove it from the description and send again.") });
    EXPECT_FALSE(gateway.calls().contains("sendMms"));
}

} // namespace
