#pragma once

namespace qm {

// Registers the controls' bitmaps (":/controls/..."); a static library's
// resources are not registered unless something asks for them. Idempotent.
void initControlResources();

} // namespace qm
