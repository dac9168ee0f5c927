/*
 * Gives window tests an application object over a temporary contacts folder, and helpers that find
 * widgets by object name and work them as a user would. Contacts are added before the groups that
 * list them, and a handler for a modal dialog is set before the call that opens it.
 */
#pragma once

#include "MessageRecorder.h"
#include "TempDir.h"
#include "addressbook/AddressBook.h"
#include "app/CBrevantApp.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// An application object over a temporary contacts folder, with a recorder
// that answers every message.
class AddressBookUiTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so the folder can be handed to app.
    AddressBookUiTest() { app.setContactsFolder(folder()); }

    QString folder() const { return profile.filePath(QStringLiteral("contacts")); }

    // Saves through the same path as the program and then looks the contact up, so the pointer
    // returned is the one app holds.
    ContactRecord* addContact(const QString& name, const QString& phone = QStringLiteral("+6140011"),
        const QString& sms = QStringLiteral("Y"), const QString& fax = QString())
    {
        auto contact = std::make_unique<ContactRecord>();
        contact->Name = name;
        contact->Phone = phone;
        contact->SMS = sms;
        contact->Fax = fax;
        qm::Notices notices;
        saveContact(folder(), app.contacts(), std::move(contact), notices);
        EXPECT_TRUE(notices.isEmpty());
        return app.contacts().find(name);
    }

    // The members must name contacts added earlier, because each is looked up in app's contacts.
    ContactGroup* addGroup(const QString& name, const QStringList& members = {})
    {
        qm::Notices notices;
        ContactGroup* group = saveGroup(folder(), app.groups(), std::make_unique<ContactGroup>(name), notices);
        for (const QString& member : members)
            group->addContact(app.contacts().find(member), folder(), notices);
        EXPECT_TRUE(notices.isEmpty());
        return app.groups().find(name);
    }

    qm::AddressBookContext book() { return app.addressBookContext(); }

    TempProfile profile;
    // Declared after profile and so destroyed before it.
    CBrevantApp app { QStringLiteral("ab-ui-test") };
    MessageRecorder rec;
};

// Acts on the next modal dialog of type Dialog once its loop runs; a
// missing dialog fails the test instead of hanging it.
template<typename Dialog> void onNextModal(std::function<void(Dialog*)> act)
{
    // A modal dialog blocks its caller, so this has to be called first. The timer then fires
    // inside the dialog's own loop, and act is copied because the caller's argument is gone by
    // then.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "expected a modal dialog";
            // Closing an unexpected dialog ends its loop, so the test can go on to its end.
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            return;
        }
        act(dialog);
    });
}

template<typename Widget = QWidget> Widget* child(QWidget* parent, const char* name)
{
    // A missing widget fails the test but still returns null, so callers check before use.
    auto* widget = parent->findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

inline void click(QWidget* parent, const char* name)
{
    if (auto* button = child<QPushButton>(parent, name))
        QTest::mouseClick(button, Qt::LeftButton);
}

inline void typeInto(QWidget* parent, const char* name, const QString& text)
{
    if (auto* edit = child<QLineEdit>(parent, name)) {
        edit->clear();
        // QTest types printable ASCII only; the rest comes as a paste would.
        const bool ascii
            = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
        if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->setText(text);
    }
}
