#pragma once

namespace qm {

// Lets pending window events through during long loops on the UI thread:
// count - 1 turns, so 1 handles nothing. Address book loading uses 3,
// everything else 20.
void pumpMessages(int count);

} // namespace qm
