/*
 * Registers the compiled-in bitmaps once; the helper is global because Q_INIT_RESOURCE cannot be
 * used inside a namespace.
 */
#include "controls/ControlResources.h"

#include <QtGlobal>

static void registerControlResources()
{
    Q_INIT_RESOURCE(controls);
}

namespace qm {

void initControlResources()
{
    static const bool done = (registerControlResources(), true);
    (void)done;
}

} // namespace qm
