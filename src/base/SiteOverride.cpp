/*
 * Parses a host with an optional port and keeps the command line's choice, which siteOverride()
 * prefers to the environment variable, read afresh on each call that needs it.
 */
#include "base/SiteOverride.h"

#include <QUrl>
#include <QtGlobal>

namespace qm {
namespace {
// Set once while the command line is read, before any other thread starts.
SiteOverride g_commandLineSite;
} // namespace

SiteOverride parseSite(const QString& text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return {};
    QString host = value;
    int port = -1;
    // The last colon starts the port: "localhost:8080" gives localhost and 8080, while
    // "localhost:" is refused because an empty port is no number.
    const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        bool ok = false;
        port = value.mid(colon + 1).toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return {};
        host = value.left(colon);
    }
    QUrl probe;
    probe.setHost(host, QUrl::StrictMode);
    if (host.isEmpty() || !probe.isValid() || probe.host().isEmpty())
        return {};
    return { host, port };
}

SiteOverride siteOverride()
{
    if (!g_commandLineSite.host.isEmpty())
        return g_commandLineSite;
    return parseSite(qEnvironmentVariable("QUILLMOOR_SITE"));
}

void setSiteOverride(const SiteOverride& site)
{
    g_commandLineSite = site;
}

} // namespace qm
