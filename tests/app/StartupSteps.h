#pragma once

#include "MessageRecorder.h"
#include "TempDir.h"
#include "app/CBrevantApp.h"
#include "app/StartupServices.h"
#include "base/Progress.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// Start-up steps that only log, for the tests of the sequences around them.
// Every step, and every show and hide of the progress window, lands in one
// log so that the order of the whole sequence can be compared at once.
inline QStringList g_log;

class LoggingProgress : public qm::ProgressWindow
{
public:
    explicit LoggingProgress(const QString& text) : m_text(text) { g_log << QStringLiteral("progress:") + text; }
    ~LoggingProgress() override { g_log << QStringLiteral("hideProgress"); }
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    void showOnTop() override { }

private:
    QString m_text;
};

class FakeSteps : public qm::StartupServices
{
public:
    explicit FakeSteps(CBrevantApp& app) : m_app(app) { }

    bool addressBookOk = true;
    bool locatorOk = true;
    QString locatorClientVersion = QStringLiteral("2.24");
    int versionStatus = 0;
    int version = 103;
    bool loginOk = true;
    QString sessionAfterLogin = QStringLiteral("S-1");
    // Run inside a step, for tests that act while it is under way.
    std::function<void()> duringLoadStatus;
    std::function<bool()> duringLogin;
    std::function<void()> duringMainWindow;

    bool loadAddressBook() override { return log("loadAddressBook"), addressBookOk; }
    void loadStatus() override
    {
        log("loadStatus");
        if (duringLoadStatus)
            duringLoadStatus();
    }
    bool locateGateway() override
    {
        log("locateGateway");
        m_app.session().locatorClientVersion = locatorClientVersion;
        return locatorOk;
    }
    int getVersion(int* v) override
    {
        log("getVersion");
        *v = version;
        return versionStatus;
    }
    void showUpgrade(const QString& v) override { g_log << QStringLiteral("upgrade:") + v; }
    bool runLogin() override
    {
        log("login");
        if (duringLogin)
            loginOk = duringLogin();
        if (loginOk)
            m_app.session().sessionId = sessionAfterLogin;
        return loginOk;
    }
    void runMainWindow() override
    {
        log("mainWindow");
        if (duringMainWindow)
            duringMainWindow();
    }
    void releaseAddressBook() override { log("releaseAddressBook"); }
    void saveStatus() override { log("saveStatus"); }
    void releaseStatus() override { log("releaseStatus"); }
    void endSession(const QString& id) override { g_log << QStringLiteral("sessionEnd:") + id; }
    void dropAllItemIndexes() override { log("dropAllItemIndexes"); }

private:
    void log(const char* step) { g_log << QString::fromLatin1(step); }
    CBrevantApp& m_app;
};

// The application object with these steps and a progress window that logs;
// run() is the whole start-up and shutdown.
class StartupFixture : public ::testing::Test
{
protected:
    StartupFixture() : app(QStringLiteral("startup-test")), steps(app)
    {
        g_log.clear();
        qm::setProgressWindowFactory([](const QString& text, QWidget*) -> std::unique_ptr<qm::ProgressWindow> {
            return std::make_unique<LoggingProgress>(text);
        });
    }
    ~StartupFixture() override { qm::setProgressWindowFactory({}); }

    QStringList run()
    {
        app.initInstance(steps);
        exitStatus = app.exitInstance(steps);
        return g_log;
    }

    TempProfile profile;
    MessageRecorder messages;
    CBrevantApp app;
    FakeSteps steps;
    int exitStatus = 0;
};
