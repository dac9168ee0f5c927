/*
 * Checks the settings tab: loading and saving the email messaging preferences, changing the
 * password, choosing the storage folders and keeping the limit for large sends. The tab talks to a
 * fake gateway that records requests and gives prepared answers, while message boxes are collected
 * in a list to be compared. Tests that try several gateway answers create a new FakeGateway for
 * each case and point the session's endpoint at it before building the tab, so calls do not add up
 * across cases. Controls are found by object name, which makes those names part of what the tests
 * rely on.
 */
#include "AccountTabsFixture.h"
#include "controls/CFolderBrowser.h"
#include "status/CSettingsDlg.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// The smallest answer that counts as success for both saving preferences and setting a password:
// an error code of zero and nothing else.
const QString kOk = QStringLiteral("<nErrorCode>0</nErrorCode>");

// getEmailMessaging is read by position: every part, in this order.
QString emailAnswer(bool enable, const QString& code, bool filter, const QString& f1, const QString& f2,
    const QString& f3, bool split, bool doubleLine, bool endStop, int errorCode = 0)
{
    // Flags travel as the words "true" and "false", not as digits.
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The nine values go into one arg call, so text such as "%2" inside a code or an address is
    // not taken for a place marker. The error code is added separately with a marker of its own.
    return QStringLiteral("<bEmailEnable>%1</bEmailEnable><sEmailCode>%2</sEmailCode><bEmailFilter>%3</bEmailFilter>"
                          "<sEmailFilter1>%4</sEmailFilter1><sEmailFilter2>%5</sEmailFilter2>"
                          "<sEmailFilter3>%6</sEmailFilter3><bEmailSmsSplit>%7</bEmailSmsSplit>"
                          "<bEmailEndDoubleLine>%8</bEmailEndDoubleLine><bEmailEndStop>%9</bEmailEndStop>")
               .arg(flag(enable), code, flag(filter), f1, f2, f3, flag(split), flag(doubleLine), flag(endStop))
        + QStringLiteral("<nErrorCode>%1</nErrorCode>").arg(errorCode);
}

class SettingsTabTest : public AccountTabTest
{
protected:
    // Setting a chooser hands back the one before it, which the destructor puts back. Each test
    // starts with an empty chooser and sets its own if it needs one.
    SettingsTabTest() { previousChooser = qm::setFolderChooser({}); }
    ~SettingsTabTest() override { qm::setFolderChooser(previousChooser); }

    template<typename T> static T* child(CSettingsDlg& tab, const char* name)
    {
        // Reports a wrong name in the failure output before the caller uses the pointer.
        T* found = tab.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(CSettingsDlg& tab, const char* name)
    {
        QTest::mouseClick(child<QPushButton>(tab, name), Qt::LeftButton);
    }
    // For tabs that have loaded nothing, where the box starts unticked. It has to come before
    // type() on a dependent edit, because a disabled edit takes no keys. The identity code stands
    // for the whole dependent group here.
    static void tickEnable(CSettingsDlg& tab)
    {
        QTest::mouseClick(child<QCheckBox>(tab, "enableEmail"), Qt::LeftButton);
        EXPECT_TRUE(child<QLineEdit>(tab, "identityCode")->isEnabled());
    }
    static void type(CSettingsDlg& tab, const char* name, const QString& text)
    {
        // Clearing first makes the new text replace the old. Key presses then go through the edit
        // as a user's would, including its length limit.
        QLineEdit* edit = child<QLineEdit>(tab, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Text QTest cannot type (outside ASCII) arrives as a paste would.
    static void paste(CSettingsDlg& tab, const char* name, const QString& text)
    {
        QLineEdit* edit = child<QLineEdit>(tab, name);
        edit->clear();
        edit->insert(text);
    }
    // The usual stored preferences: every flag differs from its neighbour in the request.
    void answerStored()
    {
        // In the answer's order the flags read true, false, true, false, true, so a value read
        // from the neighbouring place shows up as a wrong tick. The double line and end stop flags
        // differ too, which matters because the request sends those two the other way round.
        gateway.answer(
            "getEmailMessaging", emailAnswer(true, "ID77", false, "a@x.com", "b@x.com", "c@x.com", true, false, true));
    }

    qm::FolderChooser previousChooser;
};

} // namespace

TEST_F(SettingsTabTest, LoadsThePreferencesWhenFirstShown)
{
    // An empty second address between two filled ones shows that an empty part keeps its place and
    // the third address does not move up.
    gateway.answer("getEmailMessaging", emailAnswer(true, "ID77", true, "a@x.com", "", "c@x.com", false, true, false));
    CSettingsDlg tab(app.accountContext());
    // Lets the event loop run for a moment, so that a load queued by the constructor would have
    // reached the gateway before the next check.
    QTest::qWait(10);
    EXPECT_TRUE(gateway.calls().isEmpty());
    tab.show();
    // Two waits are needed: the gateway records the call when the request arrives, but the edits
    // are filled only after the answer has been handled.
    EXPECT_TRUE(waitUntil([&] { return gateway.calls().contains("getEmailMessaging"); }));
    EXPECT_TRUE(waitUntil([&] { return child<QLineEdit>(tab, "identityCode")->text() == "ID77"; }));
    EXPECT_TRUE(child<QCheckBox>(tab, "enableEmail")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(tab, "filterEmail")->isChecked());
    EXPECT_EQ(child<QLineEdit>(tab, "emailAddress1")->text(), "a@x.com");
    EXPECT_EQ(child<QLineEdit>(tab, "emailAddress2")->text(), "");
    EXPECT_EQ(child<QLineEdit>(tab, "emailAddress3")->text(), "c@x.com");
    EXPECT_FALSE(child<QCheckBox>(tab, "splitSms")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(tab, "stopAtDoubleLine")->isChecked()); // from bEmailEndDoubleLine
    EXPECT_FALSE(child<QCheckBox>(tab, "stopAtEnd")->isChecked());
    for (QWidget* control : tab.emailDependentControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // Counted after the controls are filled, so a second load started by the same show() would be
    // noticed here.
    EXPECT_EQ(gateway.calls().count("getEmailMessaging"), 1);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(SettingsTabTest, AFailedLoadLeavesEverythingEmptyAndSilent)
{
    // Two kinds of failure. In the first pass the gateway sends a full set of preferences together
    // with error code 7, and none of those values may reach the controls. In the second it has no
    // answer prepared at all.
    for (bool answers : { true, false }) {
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        if (answers)
            gw.answer("getEmailMessaging", emailAnswer(true, "ID77", true, "a@x.com", "", "", true, true, true, 7));
        CSettingsDlg tab(app.accountContext());
        // Called directly on a tab that is not shown, so exactly one load is expected. The checks
        // follow without a wait because the call returns only when the load is over.
        tab.loadEmailMessaging();
        EXPECT_EQ(gw.calls(), QStringList { "getEmailMessaging" });
        EXPECT_EQ(child<QLineEdit>(tab, "identityCode")->text(), "");
        for (const char* box : { "enableEmail", "filterEmail", "splitSms", "stopAtDoubleLine", "stopAtEnd" })
            EXPECT_FALSE(child<QCheckBox>(tab, box)->isChecked()) << box;
        // The dependent controls follow the enable box, which a failed load leaves unticked.
        for (QWidget* control : tab.emailDependentControls())
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(messages.count(), 0);
    }
}

TEST_F(SettingsTabTest, UncheckingEnableGreysExactlyTheTwelveAndSaveSendsFalseWithTheRest)
{
    answerStored();
    gateway.answer("editEmailMessaging", kOk);
    CSettingsDlg tab(app.accountContext());
    tab.show();
    // Loading by hand fills the controls before the next line runs; relying on show() alone would
    // need a wait, as in the first test.
    tab.loadEmailMessaging();
    const QList<QWidget*> dependent = tab.emailDependentControls();
    // Counted through a set so that a control listed twice cannot make up for one left out.
    EXPECT_EQ(QSet<QWidget*>(dependent.begin(), dependent.end()).size(), 12);
    QStringList names;
    for (QWidget* control : dependent)
        names << control->objectName();
    // Sorted because the order in which the tab lists its dependent controls does not matter, only
    // which ones they are.
    names.sort();
    EXPECT_EQ(names,
        (QStringList { "emailAddress1", "emailAddress1Label", "emailAddress2", "emailAddress2Label", "emailAddress3",
            "emailAddress3Label", "filterEmail", "identityCode", "identityCodeLabel", "splitSms", "stopAtDoubleLine",
            "stopAtEnd" }));

    // The stored answer had the box ticked, so this click turns email messaging off.
    QTest::mouseClick(child<QCheckBox>(tab, "enableEmail"), Qt::LeftButton);
    EXPECT_FALSE(child<QCheckBox>(tab, "enableEmail")->isChecked());
    // Every control of the tab but the twelve stays usable.
    for (QWidget* control : tab.findChildren<QWidget*>()) {
        // Leaves out nameless widgets and the inner parts of compound controls, which are not
        // direct children of the tab.
        if (control->objectName().isEmpty() || control->parentWidget() != &tab)
            continue;
        // Checks both directions at once: a dependent control must be disabled and another one
        // must be enabled.
        EXPECT_EQ(control->isEnabled(), !dependent.contains(control)) << control->objectName().toStdString();
    }

    click(tab, "saveChanges");
    EXPECT_EQ(messages.texts(), QStringList { "Saved email messaging preferences" });
    EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONINFORMATION));
    // Greyed controls still send their contents, so switching the feature off does not lose the
    // code or the addresses. The list comparison also fixes the order: end stop goes before double
    // line, the reverse of the answer, and the double line part is called bEmailDoubleLine here
    // but bEmailEndDoubleLine in the answer.
    const QList<QPair<QString, QString>> expected
        = { { "sSession", "S-42" }, { "bEmailEnable", "false" }, { "sEmailCode", "ID77" }, { "bEmailFilter", "false" },
              { "sEmailFilter1", "a@x.com" }, { "sEmailFilter2", "b@x.com" }, { "sEmailFilter3", "c@x.com" },
              { "bEmailSmsSplit", "true" }, { "bEmailEndStop", "true" }, { "bEmailDoubleLine", "false" } };
    EXPECT_EQ(requestParts(gateway.lastRequest("editEmailMessaging"), "editEmailMessaging"), expected);

    // Checking it again brings them back.
    QTest::mouseClick(child<QCheckBox>(tab, "enableEmail"), Qt::LeftButton);
    for (QWidget* control : dependent)
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(SettingsTabTest, SaveSendsWhatTheUserChangedInWireOrder)
{
    answerStored();
    gateway.answer("editEmailMessaging", kOk);
    CSettingsDlg tab(app.accountContext());
    tab.show();
    tab.loadEmailMessaging();
    type(tab, "identityCode", "NEW 1");
    type(tab, "emailAddress2", "boss@example.com");
    // These clicks flip stored values: double line from false to true, end stop from true to false
    // and filter from false to true. Enable, split and addresses 1 and 3 are not touched and must
    // go out as they were loaded.
    QTest::mouseClick(child<QCheckBox>(tab, "stopAtDoubleLine"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(tab, "stopAtEnd"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>(tab, "filterEmail"), Qt::LeftButton);
    click(tab, "saveChanges");
    const QList<QPair<QString, QString>> expected
        = { { "sSession", "S-42" }, { "bEmailEnable", "true" }, { "sEmailCode", "NEW 1" }, { "bEmailFilter", "true" },
              { "sEmailFilter1", "a@x.com" }, { "sEmailFilter2", "boss@example.com" }, { "sEmailFilter3", "c@x.com" },
              { "bEmailSmsSplit", "true" }, { "bEmailEndStop", "false" }, { "bEmailDoubleLine", "true" } };
    EXPECT_EQ(requestParts(gateway.lastRequest("editEmailMessaging"), "editEmailMessaging"), expected);
}

TEST_F(SettingsTabTest, SaveChangesOutcomes)
{
    struct Case
    {
        QString answer; // empty: no usable answer
        QString message;
        unsigned icon;
    };
    // Code 2 has a message of its own, while 7 stands for other errors and gets the general one.
    // An answer without nErrorCode must also end in the general error: a code that is absent may
    // not be read as zero, which would report a save that was not confirmed.
    const Case cases[] = {
        { kOk, "Saved email messaging preferences", qm::MB_ICONINFORMATION },
        { "<nErrorCode>2</nErrorCode>",
            "Bad email messaging settings provided. You must provide an email code (and email addresses to filter if "
            "email filtering is enabled)",
            qm::MB_ICONSTOP },
        { "<nErrorCode>7</nErrorCode>", "An error occured while trying to save your email messaging preferences",
            qm::MB_ICONSTOP },
        { "<nOther>0</nOther>", "An error occured while trying to save your email messaging preferences",
            qm::MB_ICONSTOP },
        { "", "An error occured while trying to save your email messaging preferences", qm::MB_ICONSTOP },
    };
    for (const Case& c : cases) {
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        // With an empty entry the method gets no prepared answer. The request is still recorded,
        // so the check on calls holds for this case too.
        if (!c.answer.isEmpty())
            gw.answer("editEmailMessaging", c.answer);
        // The message list belongs to the fixture and outlives the case, unlike the gateway, so it
        // is emptied before each count.
        messages.clear();
        CSettingsDlg tab(app.accountContext());
        tab.show();
        tickEnable(tab);
        type(tab, "identityCode", "ID77");
        click(tab, "saveChanges");
        EXPECT_EQ(gw.calls(), QStringList { "editEmailMessaging" });
        // Stops the test here when the count is wrong, because the next lines index the first
        // message.
        ASSERT_EQ(messages.count(), 1) << c.answer.toStdString();
        EXPECT_EQ(messages.messages()[0].text, c.message) << c.answer.toStdString();
        EXPECT_EQ(messages.messages()[0].icon(), c.icon);
        EXPECT_EQ(child<QLineEdit>(tab, "identityCode")->text(), "ID77"); // nothing cleared
    }
}

TEST_F(SettingsTabTest, ACharacterTheWireCannotCarryIsRefusedBeforeSending)
{
    CSettingsDlg tab(app.accountContext());
    tab.show();
    tickEnable(tab);
    // The accented letter and the euro sign are accepted; the third special character is the one
    // refused. The message names that character, its code point and the edit's label. The identity
    // code is still empty, yet the tab does not complain about it: that judgement is left to the
    // gateway, which has error code 2 for it.
    paste(tab, "emailAddress3", QStringLiteral("jos\u00e9@x.com \u20ac \u4e2d"));
    click(tab, "saveChanges");
    EXPECT_TRUE(gateway.calls().isEmpty());
    EXPECT_EQ(messages.texts(),
        QStringList { QStringLiteral("The character \u4e2d (U+4E2D) in \"Email address 3\" cannot be sent to the "
                                     "gateway. Remove it and try again.") });
}

TEST_F(SettingsTabTest, PasswordChecksInTheirOrder)
{
    const QString oldLength = "No old password has been provided that is between 6 and 10 characters.";
    const QString newLength = "No new password has been provided that is between 6 and 10 characters.";
    const QString lettersDigits = "Password must contain some characters and some numbers.";
    const QString retypeLength = "No new retype password has been provided that is between 6 and 10 characters.";
    const QString mismatch = "The new password and retyped password does not match. Please enter the passwords match.";
    struct Case
    {
        QString oldPassword, newPassword, retyped, message; // empty message: sent to the gateway
    };
    // The letters and digits rule follows the retyped text. With abc456 retyped as abcdef its
    // message appears, although the new password satisfies it. With abcdef retyped as abc456 the
    // rule is met and the mismatch is reported instead. A password with letters alone still cannot
    // get through, since both texts must be equal before anything is sent. The length limits show
    // in abcd1, five characters and refused, abcde1 with six, and abcdefghi9 with ten.
    const Case cases[] = {
        { "abcd1", "abcde1", "abcde1", oldLength }, { "", "abcde1", "abcde1", oldLength },
        { "abc123", "abcd1", "abcd1", newLength },
        { "abc123", "abcdef", "abcdef", lettersDigits }, // six letters, no digit, typed the same twice
        { "abc123", "abc456", "abcdef", lettersDigits }, // letters and digits, retyped without digits
        { "abc123", "123456", "123456", lettersDigits },
        { "abc123", "abcdef", "abc456", mismatch }, // no digit in the new one, different retype
        { "abc123", "abc456", "ab4", retypeLength }, { "abc123", "abc456", "ABC456", mismatch }, // case counts
        { "abc123", "a-b 45!", "a-b 45!", "" }, // other characters are allowed
        { "abcdefghij", "abcdefghi9", "abcdefghi9", "" }, // ten characters fit
        { "123456", "pass99", "pass99", "" }, // the old one is not checked for letters
    };
    for (const Case& c : cases) {
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        // Prepared even for the cases that must be refused: if a bad password got through, it
        // would produce the success message and a recorded call, and both checks would fail.
        gw.answer("setAccountPassword", kOk);
        messages.clear();
        CSettingsDlg tab(app.accountContext());
        type(tab, "oldPassword", c.oldPassword);
        type(tab, "newPassword", c.newPassword);
        type(tab, "retypedPassword", c.retyped);
        click(tab, "changePassword");
        const std::string label = (c.oldPassword + "|" + c.newPassword + "|" + c.retyped).toStdString();
        ASSERT_EQ(messages.count(), 1) << label;
        EXPECT_EQ(messages.messages()[0].text,
            c.message.isEmpty() ? "Your password has successfully been updated!" : c.message)
            << label;
        EXPECT_EQ(
            messages.messages()[0].icon(), unsigned(c.message.isEmpty() ? qm::MB_ICONINFORMATION : qm::MB_ICONSTOP))
            << label;
        EXPECT_EQ(gw.calls(), c.message.isEmpty() ? QStringList { "setAccountPassword" } : QStringList()) << label;
        if (c.message.isEmpty()) {
            // The retyped password is compared on the tab and not sent.
            const QList<QPair<QString, QString>> sent
                = { { "sSession", "S-42" }, { "sOldPassword", c.oldPassword }, { "sNewPassword", c.newPassword } };
            EXPECT_EQ(requestParts(gw.lastRequest("setAccountPassword"), "setAccountPassword"), sent) << label;
        }
        // The edits keep what was typed.
        EXPECT_EQ(child<QLineEdit>(tab, "retypedPassword")->text(), c.retyped) << label;
    }
}

TEST_F(SettingsTabTest, PasswordEditsHideTheTextAndTakeTenCharacters)
{
    CSettingsDlg tab(app.accountContext());
    for (const char* name : { "oldPassword", "newPassword", "retypedPassword" }) {
        // Eleven letters are typed and the last one, k, is dropped. text() returns the real
        // characters even though the edit displays masks.
        type(tab, name, "abcdefghijk");
        EXPECT_EQ(child<QLineEdit>(tab, name)->text(), "abcdefghij") << name;
        EXPECT_EQ(child<QLineEdit>(tab, name)->echoMode(), QLineEdit::Password) << name;
    }
}

TEST_F(SettingsTabTest, PasswordRefusalsFromTheGatewayShowTheCode)
{
    struct Case
    {
        QString answer; // empty: no usable answer
        QString message;
    };
    // The gateway's code goes into the message as a number, without a text of its own for each
    // code as the preferences have. When no answer comes the message shows 0, so a zero in this
    // text means that no code was received, not that the change succeeded.
    const Case cases[] = {
        { "<nErrorCode>4</nErrorCode>", "Could not successfully set the new password. Error: 4" },
        { "<nErrorCode>7</nErrorCode>", "Could not successfully set the new password. Error: 7" },
        { "", "Could not successfully set the new password. Error: 0" },
    };
    for (const Case& c : cases) {
        FakeGateway gw;
        app.session().endpoint = gw.endpoint();
        if (!c.answer.isEmpty())
            gw.answer("setAccountPassword", c.answer);
        messages.clear();
        CSettingsDlg tab(app.accountContext());
        type(tab, "oldPassword", "old123");
        type(tab, "newPassword", "new456");
        type(tab, "retypedPassword", "new456");
        click(tab, "changePassword");
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        // value(0) yields a default entry when the list is empty, so a failed comparison above
        // does not turn into an access out of range.
        EXPECT_EQ(messages.messages().value(0).icon(), unsigned(qm::MB_ICONSTOP));
    }
}

TEST_F(SettingsTabTest, PasswordsAreNeverNamedInMessagesNorKeptInTheProfile)
{
    gateway.answer("setAccountPassword", kOk);
    CSettingsDlg tab(app.accountContext());
    // Six characters long, so it passes the length check and reaches the check for characters that
    // cannot be sent.
    paste(tab, "oldPassword", QStringLiteral("old12\u4e2d"));
    type(tab, "newPassword", "new456");
    type(tab, "retypedPassword", "new456");
    click(tab, "changePassword");
    EXPECT_TRUE(gateway.calls().isEmpty());
    // For an address the tab quotes the offending character; for a password it names the edit
    // alone, so no part of the password appears on screen.
    EXPECT_EQ(messages.texts(),
        QStringList { "\"Old password\" holds a character that cannot be sent to the gateway. Remove it and try "
                      "again." });

    // The new and retyped edits still hold new456 from before the refusal, so correcting the old
    // password is enough to send.
    type(tab, "oldPassword", "old123");
    click(tab, "changePassword");
    EXPECT_EQ(gateway.calls(), QStringList { "setAccountPassword" });
    app.writeProfileString("Login", "User", "demo"); // make sure the profile file exists
    QFile file(app.profileFilePath());
    // Must stop here on failure: an unread file would give empty bytes, and the two checks for
    // absence would pass without having looked at anything.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // Searches the raw bytes of the file, so a password kept under an unexpected section or key
    // would be found as well.
    EXPECT_FALSE(saved.contains("old123"));
    EXPECT_FALSE(saved.contains("new456"));
}

TEST_F(SettingsTabTest, ChoosingAFolderStoresItAndAsksForARestart)
{
    struct Case
    {
        const char* button;
        const char* edit;
        QString entry;
        QString title;
        QString message;
    };
    const Case cases[] = {
        { "contactsFolderButton", "contactsFolder", "Contacts",
            "Select the folder where your Contacts will be stored. Store this on a network if you wish to share with "
            "other users.",
            "You have changed your storage directory for your Contacts. You must exit application and restart "
            "application before using" },
        { "templatesFolderButton", "templatesFolder", "Templates",
            "Select the folder where your Templates will be stored. Store this on a network if you wish to share with "
            "other users.",
            "You have changed your storage directory for your Templates. You must exit application and restart "
            "application before using" },
    };
    // Both folders go through the same steps. The pass for Contacts runs first, and its result is
    // checked again after Templates has been changed.
    for (const Case& c : cases) {
        const QString current = profile.filePath("shared/" + c.entry + "/old");
        const QString chosen = profile.filePath("chosen-" + c.entry);
        if (c.entry == "Contacts")
            app.setContactsFolder(current);
        else
            app.setTemplatesFolder(current);
        CSettingsDlg tab(app.accountContext());
        EXPECT_EQ(child<QLineEdit>(tab, c.edit)->text(), current);
        EXPECT_TRUE(child<QLineEdit>(tab, c.edit)->isReadOnly());

        // Cancel first: nothing changes.
        QString seenTitle;
        QString seenInitial;
        bool existedWhenAsked = false;
        // An empty optional stands for a cancelled browser. Whether the folder exists is noted
        // inside the chooser, since looking after the click could not tell if it was made before
        // or after the browser opened.
        qm::setFolderChooser([&](const CFolderBrowser& browser) -> std::optional<QString> {
            seenTitle = browser.title();
            seenInitial = browser.initialFolder();
            existedWhenAsked = QFileInfo(browser.initialFolder()).isDir();
            EXPECT_EQ(browser.owner(), &tab);
            return std::nullopt;
        });
        messages.clear();
        click(tab, c.button);
        EXPECT_EQ(seenTitle, c.title);
        EXPECT_EQ(seenInitial, current);
        EXPECT_TRUE(existedWhenAsked); // made before the browser opened
        EXPECT_EQ(messages.count(), 0);
        EXPECT_EQ(child<QLineEdit>(tab, c.edit)->text(), current);
        // The profile entry must still hold the folder set at the start of the pass, so cancelling
        // neither clears nor rewrites it.
        EXPECT_EQ(app.readProfileString("Path", c.entry), current);

        // Replaces the cancelling chooser. Both capture locals of this pass by reference, so no
        // browser may be opened after the pass ends until another chooser has been set.
        qm::setFolderChooser([&](const CFolderBrowser&) -> std::optional<QString> { return chosen; });
        click(tab, c.button);
        EXPECT_EQ(child<QLineEdit>(tab, c.edit)->text(), chosen);
        EXPECT_EQ(app.readProfileString("Path", c.entry), chosen);
        // The application returns the new folder at once, even though the message asks the user to
        // restart before using it.
        EXPECT_EQ(c.entry == "Contacts" ? app.getContactsFolder() : app.getTemplatesFolder(), chosen);
        EXPECT_EQ(messages.texts(), QStringList { c.message });
        EXPECT_EQ(messages.messages()[0].icon(), unsigned(qm::MB_ICONEXCLAMATION));
    }
    // Neither change touched the other folder.
    EXPECT_EQ(app.getContactsFolder(), profile.filePath("chosen-Contacts"));
}

TEST_F(SettingsTabTest, EveryControlHasANameForScreenReaders)
{
    CSettingsDlg tab(app.accountContext());
    for (QWidget* control : tab.findChildren<QWidget*>()) {
        // Qt gives the inner parts of its own widgets names that start with "qt_", such as the
        // edit inside a spin box. The tab does not name those, so they are left out.
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_"))
            continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->objectName().toStdString();
    }
    EXPECT_EQ(child<QLineEdit>(tab, "identityCode")->accessibleName(), "Identity Code");
    EXPECT_EQ(child<QPushButton>(tab, "saveChanges")->accessibleName(), "Save Changes");
    EXPECT_EQ(child<QPushButton>(tab, "contactsFolderButton")->accessibleName(), "Choose Contacts Folder");
}

TEST_F(SettingsTabTest, TheLimitOfABigSendIsKeptInTheProfile)
{
    {
        // The inner block destroys this tab before the profile is read and a second tab is built,
        // so the kept value cannot come from a control that is still alive.
        CSettingsDlg tab(app.accountContext());
        tab.show();
        auto* limit = child<QSpinBox>(tab, "largeSendLimit");
        EXPECT_EQ(limit->value(), 100);
        EXPECT_EQ(limit->accessibleName(), "Ask before a send that takes more messages than");
        // Without the selection the typed digits would join the 100 already in the box instead of
        // replacing it.
        limit->selectAll();
        QTest::keyClicks(limit, "250");
        // Kept when the entry is finished, not at every keystroke.
        EXPECT_EQ(app.largeSendLimit(), 100);
        // Return finishes the entry, and the limit goes from 100 to 250 at this point.
        QTest::keyClick(limit, Qt::Key_Return);
        EXPECT_EQ(app.largeSendLimit(), 250);
    }
    EXPECT_EQ(app.readProfileString("Sending", "ConfirmAbove"), "250");
    // A new tab shows the kept value; nonsense in the profile gives the default.
    CSettingsDlg again(app.accountContext());
    EXPECT_EQ(child<QSpinBox>(again, "largeSendLimit")->value(), 250);
    // Covers text that is not a number and, below, a number that is negative; both give 100. The
    // new result appears right after each write, so the limit is read from the profile on each
    // call and not remembered from the 250 before.
    app.writeProfileString("Sending", "ConfirmAbove", "lots");
    EXPECT_EQ(app.largeSendLimit(), 100);
    app.writeProfileString("Sending", "ConfirmAbove", "-3");
    EXPECT_EQ(app.largeSendLimit(), 100);
}
