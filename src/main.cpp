#include "app/CBrevantApp.h"
#include "app/CProgressDlg.h"
#include "app/DesktopShutdown.h"
#include "app/DesktopStartup.h"
#include "app/DesktopWait.h"
#include "app/DisplayCheck.h"
#include "app/SingleInstance.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "controls/DialogUtil.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    if (const QString problem = qm::displayProblem(); !problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        return 1;
    }
    QApplication qapp(argc, argv);
    qm::applyDialogColours(qapp);
    qm::installNotificationBox();
    qm::installDesktopProgress();
    qm::installDesktopWaits();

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
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&app] { qm::raiseProgramWindow(app.mainWindow()); });

    qm::installDesktopProgress();
    qm::installDesktopWaits();
    qm::DesktopShutdown shutdown(app);
    qm::DesktopStartup startup(app);
    app.initInstance(startup);
    const int status = app.exitInstance(startup);
    qm::setProgressWindowFactory({});
    return status;
}
