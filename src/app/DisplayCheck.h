#pragma once

#include <QString>

namespace qm {

// Before QApplication: Qt ends the process with an abort and a hint to
// reinstall when it cannot open the display. An empty text means the
// display opens (or another platform than X is chosen); otherwise the one
// line to print before ending with status 1.
QString displayProblem();

} // namespace qm
