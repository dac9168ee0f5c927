#include "app/CBrevantApp.h"
#include "app/CProgressDlg.h"
#include "app/DesktopStartup.h"
#include "app/DesktopWait.h"
#include "app/DisplayCheck.h"
#include "controls/DialogUtil.h"
#include "status/CNotificationDlg.h"

#include <QApplication>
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
    qm::DesktopStartup startup(app);
    app.initInstance(startup);
    const int status = app.exitInstance(startup);
    qm::setProgressWindowFactory({});
    return status;
}
