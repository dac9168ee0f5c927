#include "base/SiteOverride.h"

#include <QUrl>
#include <QtGlobal>

namespace qm {

SiteOverride siteOverride()
{
    const QString value = qEnvironmentVariable("QUILLMOOR_SITE").trimmed();
    if (value.isEmpty())
        return {};
    QString host = value;
    int port = -1;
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

} // namespace qm
