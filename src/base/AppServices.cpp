#include "base/AppServices.h"

#include <QCoreApplication>

namespace qm {

void pumpMessages(int count)
{
    if (!QCoreApplication::instance())
        return;
    for (int turn = 1; turn < count; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace qm
