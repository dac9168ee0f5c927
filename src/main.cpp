#include "app/CBrevantApp.h"
#include "app/CProgressDlg.h"
#include "app/DesktopStartup.h"
#include "controls/DialogUtil.h"
#include "status/CNotificationDlg.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    qm::applyDialogColours(qapp);
    qm::installNotificationBox();
    qm::installDesktopProgress();

    CBrevantApp app;
    qm::DesktopStartup startup(app);
    app.initInstance(startup);
    const int status = app.exitInstance(startup);
    qm::setProgressWindowFactory({});
    return status;
}
