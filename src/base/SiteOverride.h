#pragma once

#include <QString>

namespace qm {

// QUILLMOOR_SITE ("host" or "host:port"), or the --site option of either
// program, points the locator and every web link at another site, such as
// the local simulator.
struct SiteOverride
{
    QString host; // empty: no usable override
    int port = -1; // -1: none given
};

// text as a site: a plain host with an optional port 1 to 65535, else an
// empty override, so that a typo cannot turn into a path or another scheme.
SiteOverride parseSite(const QString& text);

// The override as read now: the one the command line set, else
// QUILLMOOR_SITE parsed as above.
SiteOverride siteOverride();

// The --site of the command line, which wins over the environment for the
// rest of the run; an empty host forgets it.
void setSiteOverride(const SiteOverride& site);

} // namespace qm
