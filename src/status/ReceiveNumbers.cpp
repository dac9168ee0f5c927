#include "status/ReceiveNumbers.h"

namespace qm {

// The build defines these; the fallbacks keep a stray build compiling.
#ifndef QM_RECEIVE_NUMBER_AUSTRALIA
#define QM_RECEIVE_NUMBER_AUSTRALIA ""
#endif
#ifndef QM_RECEIVE_NUMBER_MALAYSIA
#define QM_RECEIVE_NUMBER_MALAYSIA ""
#endif
#ifndef QM_RECEIVE_NUMBER_CHINA
#define QM_RECEIVE_NUMBER_CHINA ""
#endif

ReceivingNumbers receivingNumbers()
{
    return { QStringLiteral(QM_RECEIVE_NUMBER_AUSTRALIA), QStringLiteral(QM_RECEIVE_NUMBER_MALAYSIA),
        QStringLiteral(QM_RECEIVE_NUMBER_CHINA) };
}

} // namespace qm
