/*
 * Starts the desktop program and returns its exit status. The options are read first, so that
 * help, version and bad usage are answered on the terminal without a display, and a display
 * problem then ends the start with a message. After that come QApplication, the hooks for boxes,
 * progress, waits and passwords, and CBrevantApp. The claim on the data folder decides whether
 * this process runs initInstance and exitInstance or leaves the folder to another one.
 */
#include "app/CBrevantApp.h"
#include "app/CProgressDlg.h"
#include "app/DesktopShutdown.h"
#include "app/DesktopStartup.h"
#include "app/DesktopWait.h"
#include "app/DisplayCheck.h"
#include "app/KeyringVault.h"
#include "app/ProgramOptions.h"
#include "app/SingleInstance.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "base/Translations.h"
#include "controls/DialogUtil.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// Works from argv directly, because main needs the options before any application object exists.
// Element 0 is the program's own name.
QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Adds no line break; the text has to bring its own.
void print(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// --help, --version and bad usage, answered without a display.
int answerWithoutWindows(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    qm::installTranslations(core);
    // Read a second time, now that the translations are installed, so that options.problem is made
    // with them in place.
    const qm::DesktopOptions options = qm::readDesktopOptions(argumentList(argc, argv));
    switch (options.action) {
    case qm::DesktopOptions::Action::Help:
        print(stdout, qm::desktopHelpText());
        return 0;
    case qm::DesktopOptions::Action::Version:
        print(stdout, qm::versionText(QStringLiteral("quillmoor")));
        return 0;
    case qm::DesktopOptions::Action::Usage:
    case qm::DesktopOptions::Action::Run:
        break;
    }
    print(stderr, qm::usageText(QStringLiteral("quillmoor"), options.problem));
    // 2 stands for bad usage, apart from the 1 that main returns when the start itself fails.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const qm::DesktopOptions options = qm::readDesktopOptions(argumentList(argc, argv));
    if (options.action != qm::DesktopOptions::Action::Run)
        return answerWithoutWindows(argc, argv);
    qm::setSiteOverride(options.site);

    if (!qm::displayProblem().isEmpty()) {
        // Said in the desktop's language, as every other message.
        QCoreApplication core(argc, argv);
        qm::installTranslations(core);
        std::fprintf(stderr, "%s\n", qm::displayProblem().toLocal8Bit().constData());
        return 1;
    }
    QApplication::setDesktopFileName(qm::kDesktopFileName);
    QApplication qapp(argc, argv);
    qm::installTranslations(qapp);
    qm::applyDialogColours(qapp);
    qm::installNotificationBox();
    qm::installDesktopProgress();
    qm::installDesktopWaits();
    // Remember password in the login, when the desktop has a keyring.
    qm::KeyringVault keyring(qm::KeyringVault::Reach::Activatable);
    qm::setPasswordVault(&keyring);

    CBrevantApp app;
    // One window per data folder: two would each write the history.
    const QString dataFolder = QFileInfo(app.statusFilePath()).absolutePath();
    // Made now, so that every start names it by the same full path.
    qm::makeFolderPath(dataFolder);
    SingleInstance instance(dataFolder);
    switch (instance.claim()) {
    case SingleInstance::Claim::OtherRaised:
        return 0;
    case SingleInstance::Claim::OtherUnreachable:
        qm::messageBox(AppText::kOtherInstanceSilent.arg(dataFolder), qm::MB_ICONSTOP);
        return 1;
    case SingleInstance::Claim::First:
        break;
    }
    // The lambda holds app by reference, which is sound because app is declared before instance
    // and outlives it.
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&app] { qm::raiseProgramWindow(app.mainWindow()); });

    qm::installDesktopProgress();
    qm::installDesktopWaits();
    qm::DesktopShutdown shutdown(app);
    qm::DesktopStartup startup(app);
    app.initInstance(startup);
    const int status = app.exitInstance(startup);
    qm::setProgressWindowFactory({});
    // The vault was registered by its address on this stack, so it is withdrawn before keyring
    // goes out of scope, but after exitInstance.
    qm::setPasswordVault(nullptr);
    return status;
}
