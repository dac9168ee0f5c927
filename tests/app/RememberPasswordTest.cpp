/*
 * Runs the login dialog against a fake gateway and a fake keyring to pin down when a password is
 * offered, stored or forgotten. The fixture points the session at the gateway and swaps the
 * keyring in; the tests then type into the dialog, click its buttons and look at the dialog, the
 * keyring's contents and its call log. Dialogs built one after another share the app and the
 * keyring, which is how a later login sees what an earlier one left.
 */
#include "FakeGateway.h"
#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/CLoginDlg.h"
#include "base/PasswordVault.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A keyring in memory that says what was asked of it.
class FakeVault : public qm::PasswordVault
{
public:
    // Not logged in calls, so an empty log means no read, store or forget, even if availability
    // was asked.
    bool available() override { return up; }
    bool read(const QString& userName, QString& password) override
    {
        calls << "read " + userName;
        // The caller's password is left untouched when there is no entry for the user.
        if (!kept.contains(userName))
            return false;
        password = kept.value(userName);
        return true;
    }
    bool store(const QString& userName, const QString& password, QString* error) override
    {
        // Logged before the refusal, so a refused store still appears in calls while kept stays as
        // it was.
        calls << "store " + userName;
        if (refuses) {
            *error = QStringLiteral("The collection is locked.");
            return false;
        }
        kept.insert(userName, password);
        return true;
    }
    void forget(const QString& userName) override
    {
        calls << "forget " + userName;
        kept.remove(userName);
    }

    bool up = true;
    bool refuses = false;
    QMap<QString, QString> kept;
    QStringList calls;
};

class RememberPasswordTest : public ::testing::Test
{
protected:
    RememberPasswordTest() : app(QStringLiteral("remember-test"))
    {
        app.session().endpoint = gateway.endpoint();
        // The standard answer is an accepted login, with a session and error code 0. A test that
        // needs a refusal replaces it.
        gateway.answer("sessionStart", "<sSession>S-1</sSession><nErrorCode>0</nErrorCode>");
        // The vault is a member of the fixture, so the destructor must put the previous one back
        // or a pointer to a dead object would stay installed.
        previous = qm::setPasswordVault(&vault);
    }
    ~RememberPasswordTest() override { qm::setPasswordVault(previous); }

    static QCheckBox* box(CLoginDlg& dlg) { return dlg.findChild<QCheckBox*>("rememberPassword"); }
    static QLineEdit* passwordEdit(CLoginDlg& dlg) { return dlg.findChild<QLineEdit*>("password"); }
    static void typeAndLogIn(CLoginDlg& dlg, const QString& user, const QString& password, bool remember)
    {
        dlg.show();
        auto* userEdit = dlg.findChild<QLineEdit*>("userName");
        // The dialog may open with a remembered user and password, so both fields are emptied
        // before typing; otherwise the keys would add to the old text.
        userEdit->clear();
        QTest::keyClicks(userEdit, user);
        passwordEdit(dlg)->clear();
        QTest::keyClicks(passwordEdit(dlg), password);
        // A click toggles the box, so it is sent only when the state differs. It lands 4 pixels
        // from the left at half height, on the check mark's side rather than in the space after
        // the label.
        if (box(dlg)->isChecked() != remember)
            QTest::mouseClick(box(dlg), Qt::LeftButton, {}, QPoint(4, box(dlg)->height() / 2));
        QTest::mouseClick(dlg.findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    }
    // Every file of the profile and the data folders, read whole.
    QByteArray everythingOnDisk() const
    {
        QByteArray all;
        // Without QDir::Hidden the iterator would pass over dot files, and a password written to
        // one would go unnoticed.
        QDirIterator files(profile.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
        return all;
    }

    // Members are built in this order and destroyed in reverse, so the profile, gateway and vault
    // exist before app and outlive it.
    TempProfile profile;
    MessageRecorder messages;
    FakeGateway gateway;
    FakeVault vault;
    CBrevantApp app;
    qm::PasswordVault* previous = nullptr;
};

} // namespace

TEST_F(RememberPasswordTest, WithoutAKeyringTheBoxIsHidden)
{
    // Two ways to have no keyring: one that is installed but not available, and further down none
    // installed at all. Both must hide the box, and login must still work.
    vault.up = false;
    CLoginDlg down(app.session(), app);
    down.show();
    EXPECT_FALSE(box(down)->isVisible());
    qm::setPasswordVault(nullptr);
    CLoginDlg none(app.session(), app);
    none.show();
    EXPECT_FALSE(box(none)->isVisible());
    typeAndLogIn(none, "demo", "pw-1", false);
    EXPECT_EQ(none.result(), QDialog::Accepted);
    EXPECT_TRUE(vault.calls.isEmpty()) << vault.calls.join(", ").toStdString();
}

TEST_F(RememberPasswordTest, OffByDefaultAndKeptOnlyInTheKeyringWhenAskedFor)
{
    CLoginDlg first(app.session(), app);
    first.show();
    ASSERT_TRUE(box(first)->isVisible());
    EXPECT_FALSE(box(first)->isChecked());
    EXPECT_EQ(box(first)->text(), "Remember password");
    typeAndLogIn(first, "demo", "s3cret-pw", true);
    ASSERT_EQ(first.result(), QDialog::Accepted);
    EXPECT_EQ(vault.kept.value("demo"), "s3cret-pw");
    EXPECT_FALSE(everythingOnDisk().contains("s3cret-pw"));

    // The next login offers it, checked, for the remembered user.
    CLoginDlg next(app.session(), app);
    EXPECT_EQ(passwordEdit(next)->text(), "s3cret-pw");
    EXPECT_TRUE(box(next)->isChecked());
    EXPECT_TRUE(next.remembersPassword());
    next.show();
    QTest::mouseClick(next.findChild<QPushButton*>("loginButton"), Qt::LeftButton);
    EXPECT_EQ(next.result(), QDialog::Accepted);
    // Nothing was typed into this dialog, so the request shows that the text filled in from the
    // keyring is what gets sent.
    EXPECT_TRUE(gateway.lastRequest("sessionStart").contains("s3cret-pw"));

    // Unchecked at a login, it is forgotten.
    CLoginDlg third(app.session(), app);
    typeAndLogIn(third, "demo", "s3cret-pw", false);
    EXPECT_EQ(third.result(), QDialog::Accepted);
    EXPECT_FALSE(vault.kept.contains("demo"));
    EXPECT_EQ(vault.calls.last(), "forget demo");
    CLoginDlg fourth(app.session(), app);
    EXPECT_TRUE(passwordEdit(fourth)->text().isEmpty());
    EXPECT_FALSE(box(fourth)->isChecked());
}

TEST_F(RememberPasswordTest, ARefusedLoginKeepsNothingAndARememberedPasswordStaysWithItsUser)
{
    // An older entry is planted so that the refused login has something it could wrongly overwrite
    // or remove.
    vault.kept.insert("demo", "old-pw");
    app.setLoginUserName("demo");
    // An empty session with error code 4 replaces the accepting answer from the fixture.
    gateway.answer("sessionStart", "<sSession></sSession><nErrorCode>4</nErrorCode>");
    CLoginDlg dlg(app.session(), app);
    typeAndLogIn(dlg, "demo", "wrong-pw", true);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(vault.kept.value("demo"), "old-pw");
    EXPECT_FALSE(vault.calls.contains("store demo"));

    // Another user name typed over: the remembered password goes with the old one.
    CLoginDlg other(app.session(), app);
    other.show();
    ASSERT_EQ(passwordEdit(other)->text(), "old-pw");
    // One edit is enough: with the cursor at the end "demo" becomes "dem", and the password filled
    // in for "demo" must not be left standing beside another name.
    QTest::keyClick(other.findChild<QLineEdit*>("userName"), Qt::Key_Backspace);
    EXPECT_TRUE(passwordEdit(other)->text().isEmpty());
    EXPECT_FALSE(box(other)->isChecked());
}

TEST_F(RememberPasswordTest, AKeyringThatRefusesWarnsAndTheLoginStillSucceeds)
{
    vault.refuses = true;
    CLoginDlg dlg(app.session(), app);
    typeAndLogIn(dlg, "demo", "pw", true);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Fatal, because last() must not be called on an empty list.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.messages().last().text, "The password could not be kept in the keyring: The collection is locked.");
    EXPECT_EQ(messages.messages().last().style, unsigned(qm::MB_ICONEXCLAMATION));
}
