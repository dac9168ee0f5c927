#pragma once

#include <QString>

namespace qm {

// QUILLMOOR_SITE ("host" or "host:port") points the locator and every web
// link at another site, such as the local simulator.
struct SiteOverride
{
    QString host; // empty: no usable override
    int port = -1; // -1: none given
};

// The override as read now; a value that is not a plain host with an
// optional port 1 to 65535 counts as none, so a typo cannot turn into a path
// or another scheme.
SiteOverride siteOverride();

} // namespace qm
