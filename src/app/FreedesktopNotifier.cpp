/*
 * Sends each note as an asynchronous D-Bus call and keeps the id from the answer, which the next
 * call passes on so that the new note replaces the old. notify() returns before the answer, which
 * the event loop delivers later.
 */
#include "app/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace qm {

FreedesktopNotifier::FreedesktopNotifier(QObject* parent) : FreedesktopNotifier(QDBusConnection::sessionBus(), parent)
{
}

FreedesktopNotifier::FreedesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), m_bus(bus) { }

void FreedesktopNotifier::notify(const QString& summary, const QString& body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    const QVariantMap hints { { QStringLiteral("desktop-entry"), QStringLiteral("com.quillmoor.MessagingClient") } };
    // An id of 0 asks for a new note, the empty list means no actions, and -1 leaves the display
    // time to the service.
    call << kAppName << m_lastId << QStringLiteral("quillmoor") << summary << body << QStringList() << hints << int(-1);
    // A child of the notifier, so an answer that comes after its end is dropped.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> reply = *finished;
        // No service: an error answer, and nothing to do about it.
        if (reply.isValid())
            m_lastId = reply.value();
        finished->deleteLater();
    });
}

} // namespace qm
