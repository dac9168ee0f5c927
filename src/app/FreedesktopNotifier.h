#pragma once

#include "base/DesktopNotifier.h"

#include <QDBusConnection>
#include <QObject>

namespace qm {

// Desktop notes through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus). The call is made
// without waiting for its answer, so a desktop without the service (or
// without a session bus) costs nothing and shows nothing.
class FreedesktopNotifier : public QObject, public DesktopNotifier
{
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kAppName = QStringLiteral("Quillmoor Messaging Client");

    explicit FreedesktopNotifier(QObject* parent = nullptr);
    FreedesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    void notify(const QString& summary, const QString& body) override;

    // The id the service gave the last note: the next one replaces it.
    uint lastId() const { return m_lastId; }

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
};

} // namespace qm
