/*
 * Drives the SMS tab of the real main window against a loopback gateway and checks texts,
 * counters, dialogs and the requests that go out. The fixture builds the app and the window, then
 * each test clicks or types, reads the tab back and compares it with what the message recorder and
 * the gateway have noted. Message boxes are answered by the recorder, so a test gives its answers
 * before the click that asks. Real modal dialogs block the click that opens them, so the code that
 * works them has to be queued first with onNextModal(). The last test stands apart and needs
 * neither gateway nor main window, just the schedule dialog and a fixed time zone.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "WaitUntil.h"
#include "app/CBrevantApp.h"
#include "app/CBrevantDlg.h"
#include "app/CLoginDlg.h"
#include "messaging/CBrevantSMSDlg.h"
#include "messaging/CLoadTemplateDlg.h"
#include "messaging/CSaveTemplateDlg.h"
#include "messaging/CScheduleDlg.h"
#include "messaging/CSenderIdDlg.h"
#include "messaging/MessageTemplate.h"
#include "messaging/SendingTabParts.h"
#include "status/CStatusDlg.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The gateway answer for a call that succeeded: error code 0 and no other value.
const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");

// Acts on the next modal dialog of type Dialog; a missing one fails the test
// and is closed so that nothing hangs.
template<typename Dialog> void onNextModal(std::function<void(Dialog*)> act, bool* seen = nullptr)
{
    // A zero timer fires when an event loop next runs, and that is the loop the dialog starts when
    // it is opened. So call this before the click that opens the dialog, and let nothing in
    // between process events, or the timer finds no dialog. act has to bring the dialog to its
    // end, by a button or reject(), since the click does not return until then.
    QTimer::singleShot(0, [act, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        // Set before the type check, so the caller also learns of a miss; the pointer has to
        // outlive the click that opens the dialog.
        if (seen)
            *seen = dialog != nullptr;
        if (!dialog) {
            ADD_FAILURE() << "expected another modal dialog, found "
                          << (modal ? modal->metaObject()->className() : "none");
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        act(dialog);
    });
}

// Finds the button by object name as a QAbstractButton, which also takes in radio buttons and
// check boxes. The ASSERT leaves just this helper: the test is marked as failed but runs on after
// the call.
void click(QWidget* parent, const char* name)
{
    auto* button = parent->findChild<QAbstractButton*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The main window over a loopback gateway, with the SMS tab in it.
class SmsTabTest : public ::testing::Test
{
protected:
    SmsTabTest()
    {
        // The endpoint and the gateway's answers have to be in place before the window is built,
        // as start-up already sends requests.
        app.session().endpoint = gateway.endpoint();
        // The history has a file, as at start-up; each send saves it.
        app.status().loadStatus(profile.filePath(QStringLiteral("Status.xml")));
        app.session().sessionId = QStringLiteral("S-1");
        app.setTemplatesFolder(profile.filePath("templates"));
        gateway.answer("getAccountBalance", "<dValue>10.0</dValue><nErrorCode>0</nErrorCode>");
        gateway.answer("scheduleMessageDisable", kOk);
        gateway.answer("scheduleMessageEnable", kOk);
        gateway.answer("setSmsSenderId", kOk);
        // No news answer: the main window then opens no news dialog.
        window = std::make_unique<CBrevantDlg>(app.messagingContext());
        // Waits until the news request has arrived, so that this start-up call does not turn up in
        // the middle of a test.
        waitUntil([this] { return gateway.calls().contains("getNews"); });
        app.setMainWindow(window.get());
        sms = qobject_cast<CBrevantSMSDlg*>(window->page(CBrevantDlg::SmsPage));
        box = sms->findChild<QPlainTextEdit*>("messageBox");
        // Drops what start-up may have recorded, so that a test counts from zero.
        messages.clear();
    }
    // Runs before the members are destroyed. The window goes before the app, so the app has to let
    // go of its plain pointer to the window here.
    ~SmsTabTest() override { app.setMainWindow(nullptr); }

    QString field(const char* name) const { return sms->findChild<QLineEdit*>(name)->text(); }
    QString contactsBox() const { return sms->findChild<QPlainTextEdit*>("contactsBox")->toPlainText(); }

    // Recipients as a loaded template gives them.
    void loadTemplate(const QString& contacts, const QString& message)
    {
        // Saves a template named "t" and loads it through the real dialog by its load button,
        // without choosing a list entry. That relies on "t" being the entry selected at opening,
        // which holds while it is the one template in the folder. The question before loading is
        // answered with Yes and stays in the recorder, which is why tests clear the messages after
        // this call.
        MessageTemplate t;
        t.name = QStringLiteral("t");
        t.contacts = contacts;
        t.message = message;
        ASSERT_TRUE(t.save(app.getTemplatesFolder()));
        messages.answer(qm::IDYES);
        onNextModal<CLoadTemplateDlg>([](CLoadTemplateDlg* d) { click(d, "loadButton"); });
        click(sms, "loadTemplateButton");
    }

    // The order of these members matters: they are built from top to bottom and destroyed from
    // bottom to top. The app uses the profile folder and the gateway's endpoint, and the window
    // uses the app, so each stands below what it depends on.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    CBrevantApp app { QStringLiteral("sms-tab-test") };
    std::unique_ptr<CBrevantDlg> window;
    // Borrowed pointers into the window's widgets; they end with the window and must not be
    // deleted.
    CBrevantSMSDlg* sms = nullptr;
    QPlainTextEdit* box = nullptr;
};

TEST_F(SmsTabTest, CountsAsTheUserTypes)
{
    EXPECT_EQ(sms->objectName(), "CBrevantSMSDlg");
    EXPECT_EQ(field("totalSms"), "1");
    // An empty standard message has room for 760 and still counts as one SMS.
    EXPECT_EQ(field("charactersRemaining"), "760");
    EXPECT_EQ(field("scheduleBox"), "Send Message Now");
    QTest::keyClicks(box, QString(160, 'a'));
    EXPECT_EQ(field("totalSms"), "1");
    EXPECT_EQ(field("charactersRemaining"), "600");
    // A brace costs two characters in the standard set: 160 + 2 = 162, which is past the 160 of a
    // single SMS, and 760 - 162 = 598.
    QTest::keyClicks(box, "{");
    EXPECT_EQ(field("totalSms"), "2");
    EXPECT_EQ(field("charactersRemaining"), "598");
    // In Unicode the brace counts once, so the text has 161 characters, and the limit is 335: 335
    // - 161 = 174.
    click(sms, "unicodeButton");
    EXPECT_EQ(field("charactersRemaining"), "174");
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SmsTabTest, SwitchingToUnicodeWithTooMuchTextClearsTheBox)
{
    // 400 characters fit the standard limit of 760 but not the Unicode limit of 335, so the switch
    // empties the box instead of cutting the text.
    box->setPlainText(QString(400, 'x'));
    click(sms, "unicodeButton");
    EXPECT_EQ(messages.texts(), QStringList { "You have entered too much text for messaging. Clearing text to send" });
    EXPECT_EQ(box->toPlainText(), "");
    EXPECT_EQ(field("charactersRemaining"), "335");
    // Typing stops at the Unicode limit; switching back keeps a short text.
    QTest::keyClicks(box, QString(340, 'y'));
    EXPECT_EQ(box->toPlainText().size(), 335);
    // A long Unicode message carries 67 characters per part, so 335 fill exactly 5 parts.
    EXPECT_EQ(field("totalSms"), "5");
    messages.clear();
    click(sms, "standardSetButton");
    EXPECT_EQ(box->toPlainText().size(), 335);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SmsTabTest, CutBackOfTheStandardSetRewritesTheBox)
{
    // Each tilde costs two: 758 + 4 = 762 is over 760, while 758 + 2 = 760 fits exactly. The text
    // is set in one go and not typed, so the limit has to act on the finished text and write it
    // back with one tilde less.
    box->setPlainText(QString(758, 'a') + "~~");
    EXPECT_EQ(box->toPlainText(), QString(758, 'a') + "~");
    EXPECT_EQ(field("charactersRemaining"), "0");
}

// The checks run in a fixed order: message text, then contacts, then balance. Each step of the
// test cures one complaint to reach the next, and a single message each time shows that the first
// failure ends the send.
TEST_F(SmsTabTest, SendChecksComeFirstAndStopTheSend)
{
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { "No SMS message has been provided. Enter a SMS message." });
    QTest::keyClicks(box, "Hello");
    messages.clear();
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { "The contacts list is blank. Select contacts to send message to." });
    loadTemplate("Ann [+6140011]", "Hello");
    app.setZeroBalance(true);
    messages.clear();
    click(sms, "sendButton");
    // An ASSERT, since the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("Your account balance is zero."));
    // This is the first request of a send, so its absence shows that the send stopped before any
    // of its calls.
    EXPECT_FALSE(gateway.calls().contains("scheduleMessageDisable"));
}

TEST_F(SmsTabTest, SuccessClearsTheTabAndShowsTheStatusTab)
{
    // The answer pairs each number with the id the gateway gave it; those ids become the keys of
    // the records in the history.
    gateway.answer("sendSms", "<sListReciepts>+6140011:R1,+6140022:R2</sListReciepts><nErrorCode>0</nErrorCode>");
    loadTemplate("Ann [+6140011],Bob [+6140022]", "Hello");
    EXPECT_EQ(contactsBox(), "Ann [+6140011],Bob [+6140022]");
    click(sms, "flashButton");
    messages.clear();
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { "SMS message successfully delivered to the server." });
    const QByteArray body = gateway.lastRequest("sendSms");
    EXPECT_TRUE(body.contains("<bFlash>true</bFlash>"));
    // The names and brackets of the contacts are stripped, leaving the bare numbers joined by
    // commas.
    EXPECT_TRUE(body.contains("<sListPhoneNumbers>+6140011,+6140022</sListPhoneNumbers>"));
    EXPECT_EQ(app.status().count(), 2);
    EXPECT_EQ(box->toPlainText(), "");
    EXPECT_EQ(contactsBox(), "");
    // The box text and the recipient list are looked at separately, because a cleared box with
    // numbers left behind would send to people the user no longer sees.
    EXPECT_TRUE(sms->recipients().numbers().isEmpty());
    EXPECT_EQ(window->currentPage(), int(CBrevantDlg::StatusPage));
    auto* status = dynamic_cast<CStatusDlg*>(window->page(CBrevantDlg::StatusPage));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->selectedType(), "SMS");
    // The type option keeps its value after Clear.
    EXPECT_TRUE(sms->findChild<QAbstractButton*>("flashButton")->isChecked());
}

TEST_F(SmsTabTest, RefusedNumbersAreListedAndTheTabIsKept)
{
    // FAIL in place of an id marks a refused number. The request as a whole still has error code
    // 0, so the refusal shows up just in this list.
    gateway.answer("sendSms", "<sListReciepts>+6140011:R1,+6140022:FAIL</sListReciepts><nErrorCode>0</nErrorCode>");
    loadTemplate("Ann [+6140011],Bob [+6140022]", "Hello");
    // Puts the SMS page in front first, so that the check of the current page below proves that
    // the send did not move away from it.
    window->selectPage(CBrevantDlg::SmsPage);
    messages.clear();
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(),
        QStringList { "Warning - The server was unable to send your message to the following numbers\n+6140022\n" });
    EXPECT_TRUE(gateway.lastRequest("sendSms").contains("<bFlash>false</bFlash>"));
    EXPECT_EQ(box->toPlainText(), "Hello");
    EXPECT_EQ(contactsBox(), "Ann [+6140011],Bob [+6140022]");
    EXPECT_EQ(window->currentPage(), int(CBrevantDlg::SmsPage));
    // The refused number gets a record as well, so there are two and not one.
    EXPECT_EQ(app.status().count(), 2);
}

// The history holds at most 1000 records: 999 old ones and 2 new ones make 1001, so one old record
// has to go and both new ones must stay.
TEST_F(SmsTabTest, AFullHistorySaysHowManyOldRecordsTheSendPushedOut)
{
    // 999 older records on disk, taken in by the save after the send.
    for (int i = 0; i < 999; ++i)
        app.status().addStatus(std::make_unique<StatusRecord>(QStringLiteral("+1"), QStringLiteral("OLD%1").arg(i),
            QStringLiteral("Delivered to Gateway"), QStringLiteral("SMS"), QStringLiteral("01/01/2011 00:00:00")));
    ASSERT_TRUE(app.status().saveStatus().saved);
    gateway.answer("sendSms", "<sListReciepts>+6140011:R1,+6140022:R2</sListReciepts><nErrorCode>0</nErrorCode>");
    loadTemplate("Ann [+6140011],Bob [+6140022]", "Hello");
    messages.clear();
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(),
        (QStringList { "SMS message successfully delivered to the server.",
            "The history of sent messages keeps only the newest 1000 messages, so the oldest one was removed from "
            "it." }));
    // value(1) gives a default entry if the second message is missing, so the test reports a
    // failure instead of reading past the end.
    EXPECT_EQ(messages.messages().value(1).icon(), unsigned(qm::MB_ICONEXCLAMATION));
    EXPECT_EQ(app.status().count(), 1000);
    EXPECT_NE(app.status().find(QStringLiteral("R1")), nullptr);
    EXPECT_NE(app.status().find(QStringLiteral("R2")), nullptr);
}

TEST_F(SmsTabTest, ExpiredSessionShowsTheLoginDialog)
{
    // Error code 7 is the gateway's sign for a session that has run out.
    gateway.answer("sendSms", "<sListReciepts></sListReciepts><nErrorCode>7</nErrorCode>");
    loadTemplate("Ann [+6140011]", "Hello");
    messages.clear();
    bool loginShown = false;
    // Starts at -1 so that a dialog that was never reached differs from one that came with no
    // message before it.
    int messagesBeforeLogin = -1;
    // The message comes first (answered by the recorder), then the login dialog.
    onNextModal<CLoginDlg>(
        [this, &messagesBeforeLogin](CLoginDlg* d) {
            messagesBeforeLogin = messages.count();
            d->reject();
        },
        &loginShown);
    click(sms, "sendButton");
    EXPECT_TRUE(loginShown);
    EXPECT_EQ(messagesBeforeLogin, 1);
    EXPECT_EQ(messages.texts(), QStringList { "Your Session has expired. Please log back in" });
    // The text stays in the box and no record is made, so the user can send again after logging
    // in.
    EXPECT_EQ(box->toPlainText(), "Hello");
    EXPECT_EQ(app.status().count(), 0);
}

TEST_F(SmsTabTest, StoredSenderIdAndScheduleGoToTheGateway)
{
    gateway.answer("sendSms", "<sListReciepts>+6140011:R1</sListReciepts><nErrorCode>0</nErrorCode>");
    // A refused sender ID keeps the dialog open; a valid one is stored.
    onNextModal<CSenderIdDlg>([this](CSenderIdDlg* d) {
        auto* edit = d->findChild<QLineEdit*>("senderId");
        // Refused because the leading plus is missing; the same number with the plus is taken
        // further down.
        edit->setText("61400111");
        click(d, "saveButton");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(messages.texts(),
            QStringList { "Invalid Phone Number. Ensure that the phone number is in an International format." });
        // The valid number lets the save button close the dialog, which ends the modal loop and
        // lets the click on senderIdButton return.
        edit->setText("+61400111");
        click(d, "saveButton");
    });
    click(sms, "senderIdButton");
    EXPECT_EQ(app.keptSenderPhoneNumber(), "+61400111");

    onNextModal<CScheduleDlg>([](CScheduleDlg* d) { click(d, "okButton"); });
    click(sms, "scheduleButton");
    EXPECT_NE(field("scheduleBox"), "Send Message Now");
    EXPECT_EQ(sms->scheduleText(), field("scheduleBox"));

    loadTemplate("Ann [+6140011]", "Hello");
    messages.clear();
    click(sms, "sendButton");
    // Cuts off the calls made at start-up, so that the comparison covers just this send. The order
    // counts: the old schedule is switched off, the new one and the sender ID are set, and the
    // message goes last so that it is sent under them.
    const QStringList calls = gateway.calls().mid(gateway.calls().indexOf("scheduleMessageDisable"));
    EXPECT_EQ(calls, (QStringList { "scheduleMessageDisable", "scheduleMessageEnable", "setSmsSenderId", "sendSms" }));
    // Without this check the next line would prove nothing, as every request contains an empty
    // string. The GMT value is still there after the send, even though the schedule box is back to
    // its default text.
    ASSERT_FALSE(sms->scheduleGmt().isEmpty());
    EXPECT_TRUE(gateway.lastRequest("scheduleMessageEnable").contains(sms->scheduleGmt().toUtf8()));
    // Success cleared the schedule text.
    EXPECT_EQ(field("scheduleBox"), "Send Message Now");
}

TEST_F(SmsTabTest, CancelledScheduleChangesNothing)
{
    onNextModal<CScheduleDlg>([](CScheduleDlg* d) { click(d, "cancelButton"); });
    click(sms, "scheduleButton");
    EXPECT_EQ(field("scheduleBox"), "Send Message Now");
}

TEST_F(SmsTabTest, TemplateRoundTripThroughTheDialogsKeepsTheUnicodeForm)
{
    loadTemplate("Ann [+6140011]", "x");
    click(sms, "unicodeButton");
    box->setPlainText("Hi");
    onNextModal<CSaveTemplateDlg>([](CSaveTemplateDlg* d) {
        QTest::keyClicks(d->findChild<QLineEdit*>("templateName"), "Weekly report");
        click(d, "saveButton");
    });
    messages.clear();
    click(sms, "saveTemplateButton");
    EXPECT_EQ(messages.texts(), QStringList { "Your template was saved." });
    QString text;
    ASSERT_TRUE(readFileText(app.getTemplatesFolder() + "/Weekly report.tpl", text));
    // The file holds the contacts, the separator and the message. A Unicode message is stored as a
    // marker and four hex digits per UTF-16 unit: H is 0048 and i is 0069.
    EXPECT_EQ(text, "Ann [+6140011]{|/SEP/|}%%UNICODE%%00480069");

    click(sms, "clearButton");
    EXPECT_EQ(contactsBox(), "");
    messages.clear();
    messages.answer(qm::IDYES);
    onNextModal<CLoadTemplateDlg>([](CLoadTemplateDlg* d) {
        auto* list = d->findChild<QListWidget*>("templateList");
        // Two entries: "t" from loadTemplate() and the one just saved, so the wanted one has to be
        // selected by name.
        EXPECT_EQ(list->count(), 2);
        list->setCurrentItem(list->findItems("Weekly report", Qt::MatchExactly).value(0));
        click(d, "loadButton");
    });
    click(sms, "loadTemplateButton");
    EXPECT_EQ(
        messages.texts(), QStringList { "Are you sure you want to load the Template called: \"Weekly report\"?" });
    // Loading puts the stored form into the box as it is; it is not turned back into "Hi".
    EXPECT_EQ(box->toPlainText(), "%%UNICODE%%00480069");
    EXPECT_EQ(contactsBox(), "Ann [+6140011]");
    EXPECT_EQ(sms->recipients().numbers(), "+6140011");
}

TEST_F(SmsTabTest, LoadDialogRefusesBrokenTemplatesAndDeletes)
{
    const QString folder = app.getTemplatesFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // Two separators give three fields, where a template has two, so loading has to fail. The file
    // is written directly and sorts before Good.tpl, which makes it the entry selected at opening.
    ASSERT_TRUE(writeFileText(folder + "/Broken.tpl", "a{|/SEP/|}b{|/SEP/|}c"));
    ASSERT_TRUE(writeFileText(folder + "/Good.tpl", "a{|/SEP/|}b"));
    // A default answer, as more than one question may come up while the dialog is open.
    messages.setDefaultAnswer(qm::IDYES);
    onNextModal<CLoadTemplateDlg>([this, folder](CLoadTemplateDlg* d) {
        auto* list = d->findChild<QListWidget*>("templateList");
        EXPECT_EQ(list->currentItem()->text(), "Broken");
        click(d, "loadButton");
        EXPECT_TRUE(d->isVisible());
        // Index 1, as the question before loading was recorded first.
        EXPECT_EQ(messages.texts().value(1), "Something wrong with the Template as it could not be loaded");
        click(d, "deleteButton");
        EXPECT_FALSE(QFile::exists(folder + "/Broken.tpl"));
        EXPECT_EQ(list->count(), 1);
        EXPECT_TRUE(d->isVisible());
        // Neither the failed load nor the deletion closes the dialog, so the test has to end it
        // itself.
        d->reject();
    });
    click(sms, "loadTemplateButton");
    EXPECT_EQ(box->toPlainText(), "");
}

TEST_F(SmsTabTest, DeleteKeyInTheContactsBoxRemovesAKnownContact)
{
    auto ann = std::make_unique<ContactRecord>();
    ann->Name = "Ann";
    ann->Phone = "+6140011";
    // Ann is put into the app's contacts and Bob is not. Both are selected when Delete is pressed,
    // but just Ann is removed; Bob, known from the template alone, stays in the box and among the
    // recipients.
    app.contacts().put(std::move(ann));
    loadTemplate("Ann [+6140011],Bob [+6140022]", "Hello");
    auto* contacts = sms->findChild<QPlainTextEdit*>("contactsBox");
    contacts->selectAll();
    messages.clear();
    messages.answer(qm::IDYES);
    QTest::keyClick(contacts, Qt::Key_Delete);
    EXPECT_EQ(messages.texts(), QStringList { "Are you sure you want to delete the selected contacts?" });
    EXPECT_EQ(contactsBox(), "Bob [+6140022]");
    EXPECT_EQ(sms->recipients().numbers(), "+6140022");
}

TEST_F(SmsTabTest, TemplateHelp)
{
    click(sms, "templateHelpButton");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.texts()[0].startsWith("You can save templates for frequently used messages. \r\n"));
    EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONINFORMATION));
}

TEST_F(SmsTabTest, MarksTheCharactersThatCostMoreOrCannotBeSentAndSaysWhatTheTextCosts)
{
    auto* edit = sms->findChild<qm::CLimitedTextEdit*>("messageBox");
    ASSERT_NE(edit, nullptr);
    auto* cost = sms->findChild<QLabel*>("costLine");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->text(), "");

    box->insertPlainText(QStringLiteral("Price {5€} “ok”"));
    // Marks only look: the text is what was typed.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Price {5€} “ok”"));
    // Positions count from 0 in "Price {5€} “ok”": the brace, the euro sign and the closing brace
    // at 6, 8 and 9 cost double, and the quotation marks at 11 and 14 are not in the standard set.
    // The sizes are asserted first because the lines below index both lists.
    ASSERT_EQ(edit->marks().size(), 5);
    EXPECT_EQ(box->extraSelections().size(), 5);
    const QList<int> positions { 6, 8, 9, 11, 14 };
    for (int i = 0; i < positions.size(); ++i)
        EXPECT_EQ(edit->marks()[i].position, positions[i]);
    EXPECT_EQ(edit->marks()[0].kind, qm::SmsMarkKind::CountsDouble);
    EXPECT_EQ(edit->marks()[3].kind, qm::SmsMarkKind::NotInStandardSet);
    EXPECT_EQ(box->extraSelections()[3].format.underlineStyle(), QTextCharFormat::WaveUnderline);
    EXPECT_EQ(box->extraSelections()[0].format.underlineStyle(), QTextCharFormat::DotLine);
    // With no recipients yet there is nothing to multiply, so the line gives the cost for one.
    EXPECT_EQ(cost->text(), QStringLiteral("1 SMS per recipient. Needs Unicode: “ ”"));

    // The tooltip of the character under the mouse says why.
    QTextCursor at(box->document());
    // The cursor rectangles before and after character 11 enclose it, so the point halfway between
    // them lies on that character whatever the font.
    at.setPosition(11);
    const QRect before = box->cursorRect(at);
    at.setPosition(12);
    const QPoint middle((before.left() + box->cursorRect(at).left()) / 2, before.center().y());
    EXPECT_EQ(edit->markTipAt(middle),
        QStringLiteral("“ is not in the standard character set: it cannot be sent unless you switch to Unicode, or "
                       "replace it with \""));
    at.setPosition(1);
    EXPECT_EQ(edit->markTipAt(box->cursorRect(at).center()), QString());

    // 150 + 10 × 2 = 170 is more than 160, so the message takes 2 SMS, and with 2 recipients that
    // makes 4.
    loadTemplate("Ann [+6140011],Bob [+6140022]", QString(150, 'a') + QString(10, '{'));
    EXPECT_EQ(cost->text(), QStringLiteral("2 SMS per recipient × 2 recipients = 4 SMS"));
    EXPECT_EQ(edit->marks().size(), 10);

    // Unicode marks nothing and needs nothing more.
    box->setPlainText(QStringLiteral("“ok” 😀"));
    click(sms, "unicodeButton");
    EXPECT_TRUE(edit->marks().isEmpty());
    EXPECT_EQ(cost->text(), QStringLiteral("1 SMS per recipient × 2 recipients = 2 SMS"));
    click(sms, "clearButton");
    EXPECT_EQ(cost->text(), "");
}

TEST_F(SmsTabTest, PlainCharactersAfterThePreviewAndOneUndoTakesThemBack)
{
    // Six characters here have a plain equivalent, each occurring once; the preview lists them in
    // the order of the text.
    const QString typographic = QStringLiteral("“Hi” – it’s Łukasz…");
    box->setPlainText(typographic);
    messages.answer(qm::IDNO);
    click(sms, "plainCharactersButton");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages()[0].buttons(), unsigned(qm::MB_YESNO));
    EXPECT_EQ(messages.texts()[0],
        QStringLiteral("Use plain characters? These characters will be replaced:\r\n\r\n"
                       "“  →  \"   (1×)\r\n”  →  \"   (1×)\r\n–  →  -   (1×)\r\n’  →  '   (1×)\r\n"
                       "Ł  →  L   (1×)\r\n…  →  ...   (1×)\r\n\r\nCtrl+Z takes the change back."));
    // No leaves the text untouched: the preview is asked before anything is replaced.
    EXPECT_EQ(box->toPlainText(), typographic);

    messages.clear();
    messages.answer(qm::IDYES);
    click(sms, "plainCharactersButton");
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\"Hi\" - it's Lukasz..."));
    // The ellipsis grows to three dots, so the plain text has 21 characters: 760 - 21 = 739.
    EXPECT_EQ(field("charactersRemaining"), "739");
    EXPECT_TRUE(sms->findChild<qm::CLimitedTextEdit*>("messageBox")->marks().isEmpty());

    box->setFocus();
    // All the replacements have to form one undo step; as separate steps, a single Ctrl+Z would
    // bring back just one character.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), typographic);
    // setPlainText() empties the undo history, so the replacement was the one step there was and
    // nothing may be left after it.
    EXPECT_FALSE(box->document()->isUndoAvailable());

    messages.clear();
    box->setPlainText(QStringLiteral("plain already"));
    click(sms, "plainCharactersButton");
    EXPECT_EQ(messages.texts(),
        QStringList { "The message holds no typographic or special characters that have a plain equivalent." });
}

TEST_F(SmsTabTest, PlainCharactersThatWouldOverflowTheMessageAreRefused)
{
    // 758 letters and an ellipsis fit; three dots would pass 760.
    box->setPlainText(QString(758, 'a') + QStringLiteral("…"));
    click(sms, "plainCharactersButton");
    // One message in the list means that the length is checked before the preview: no question is
    // asked about a change that cannot be made.
    EXPECT_EQ(messages.texts(),
        QStringList { "With plain characters the message would be longer than it may be, so nothing was replaced. "
                      "Shorten the message first." });
    EXPECT_EQ(box->toPlainText(), QString(758, 'a') + QStringLiteral("…"));
}

TEST_F(SmsTabTest, APasteAtTheUnicodeLimitNeverSplitsAnEmoji)
{
    click(sms, "unicodeButton");
    // filled is the number of letters already in the box, and added is the part of the pasted text
    // that has to arrive. The limit is 335 UTF-16 units and an emoji takes two of them. With 333
    // filled, "a😀" would need three: the letter goes in as number 334, and the emoji is dropped
    // whole because just one unit is left.
    struct Case
    {
        const char* name;
        int filled;
        QString pasted;
        QString added;
    };
    const Case cases[] = {
        { "one unit left: the emoji is not pasted", 334, QStringLiteral("😀"), QString() },
        { "two left: it fits", 333, QStringLiteral("😀"), QStringLiteral("😀") },
        { "two left: a letter and not half the emoji", 333, QStringLiteral("a😀"), QStringLiteral("a") },
        { "three left: letter, emoji, no more", 332, QStringLiteral("a😀b"), QStringLiteral("a😀") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->setPlainText(QString(c.filled, 'x'));
        // setPlainText() leaves the cursor at the start, so it is moved to paste behind the
        // letters.
        box->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(c.pasted);
        box->paste();
        EXPECT_EQ(box->toPlainText(), QString(c.filled, 'x') + c.added);
        // A high surrogate at the very end of the text would be the first half of an emoji whose
        // second half was cut off.
        for (QChar ch : box->toPlainText())
            EXPECT_FALSE(ch.isHighSurrogate() && box->toPlainText().endsWith(ch));
    }
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SmsTabTest, AnEmojiInTheStandardSetIsNamedWholeWhenTheSendIsRefused)
{
    loadTemplate("Ann [+6140011]", QStringLiteral("Hi"));
    box->insertPlainText(QStringLiteral(" 😀"));
    messages.clear();
    click(sms, "sendButton");
    // The emoji is two UTF-16 units, so the message has to join them into one code point, U+1F600,
    // instead of naming half a character.
    EXPECT_EQ(messages.texts(),
        QStringList {
            QStringLiteral("The character 😀 (U+1F600) cannot be sent in the standard character set. "
                           "Select Unicode (Languages support) to send it, or remove it from the message.") });
    EXPECT_FALSE(gateway.calls().contains("sendSms"));
}

TEST_F(SmsTabTest, ASendAboveTheLimitAsksWithTheNumbersAndNoSendsNothing)
{
    gateway.answer("sendSms",
        "<sListReciepts>+6140011:R1,+6140022:R2,+6140033:R3</sListReciepts>"
        "<nErrorCode>0</nErrorCode>");
    EXPECT_EQ(app.largeSendLimit(), 100);
    app.setLargeSendLimit(5);
    loadTemplate("Ann [+6140011],Bob [+6140022],Cy [+6140033]", QString(161, 'a'));

    // Two parts to three recipients: 6, above 5. No: nothing on the wire.
    const int callsBefore = int(gateway.calls().size());
    messages.clear();
    messages.answer(qm::IDNO);
    click(sms, "sendButton");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.texts()[0],
        QStringLiteral("This send takes 2 SMS per recipient × 3 recipients = 6 SMS, more than the 5 set on the "
                       "Settings tab.\r\n\r\nSend it?"));
    EXPECT_EQ(messages.messages()[0].buttons(), unsigned(qm::MB_YESNO));
    EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONQUESTION));
    EXPECT_EQ(gateway.calls().size(), callsBefore);
    EXPECT_EQ(box->toPlainText(), QString(161, 'a'));
    EXPECT_EQ(app.status().count(), 0);

    // Yes sends.
    messages.clear();
    messages.answer(qm::IDYES);
    // No left the text and the recipients in place, so the same message goes out without loading
    // it again.
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts().value(1), "SMS message successfully delivered to the server.");
    EXPECT_TRUE(gateway.calls().contains("sendSms"));

    // Within the limit: no question.
    app.setLargeSendLimit(6);
    loadTemplate("Ann [+6140011],Bob [+6140022],Cy [+6140033]", QString(161, 'a'));
    messages.clear();
    click(sms, "sendButton");
    EXPECT_EQ(messages.texts(), QStringList { "SMS message successfully delivered to the server." });
}

TEST(ScheduleDlgTest, ChosenLocalTimeShowsItsGmt)
{
    // The value alone cannot tell an unset variable from an empty one, so both facts are kept to
    // put the environment back exactly for later tests.
    const QByteArray old = qgetenv("TZ");
    const bool had = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "Australia/Sydney");
    // Makes the C library read TZ again; changing the variable alone may leave the old zone in
    // use.
    tzset();
    {
        CScheduleDlg dlg;
        dlg.findChild<QCalendarWidget*>("calendar")->setSelectedDate(QDate(2011, 12, 25));
        dlg.findChild<QTimeEdit*>("timeEdit")->setTime(QTime(9, 30, 0));
        EXPECT_EQ(dlg.findChild<QLineEdit*>("localText")->text(), "2011/12/25 09:30:00");
        // Sydney has daylight saving time in December and is 11 hours ahead of GMT, so 09:30 on
        // the 25th is 22:30 on the 24th. The time is chosen so that the date has to change too.
        EXPECT_EQ(dlg.findChild<QLineEdit*>("gmtText")->text(), "2011/12/24 22:30:00");
        dlg.accept();
        // Both texts have to stay readable after the dialog was accepted, as the caller fetches
        // them then.
        EXPECT_EQ(dlg.localText(), "2011/12/25 09:30:00");
        EXPECT_EQ(dlg.gmtText(), "2011/12/24 22:30:00");
    }
    if (had)
        qputenv("TZ", old);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace
