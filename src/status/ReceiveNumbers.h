#pragma once

#include <QString>

namespace qm {

// The operator's numbers at which this deployment's accounts receive
// messages. They belong to the deployment, not to the user: a build sets
// them with the CMake cache entries QM_RECEIVE_NUMBER_AUSTRALIA,
// QM_RECEIVE_NUMBER_MALAYSIA and QM_RECEIVE_NUMBER_CHINA.
struct ReceivingNumbers
{
    QString australia;
    QString malaysia;
    QString china;
};

ReceivingNumbers receivingNumbers();

} // namespace qm
