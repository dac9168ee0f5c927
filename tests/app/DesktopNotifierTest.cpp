/*
 * Checks the desktop notifier against a real D-Bus daemon started for the test, with a fake
 * notification service on one connection and the notifier on another. Each note thus travels over
 * the bus to the fake, which records it and answers with an id that the notifier should send along
 * with its next note. Service and notifier live in the same thread, so the tests have to let
 * events run between a call and the check of its effect.
 */
#include "MessageRecorder.h"
#include "WaitUntil.h"
#include "app/FreedesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QVariantMap>
#include <gtest/gtest.h>

namespace {

// A session bus of the test's own, so that no desktop's service answers.
class PrivateBus
{
public:
    PrivateBus()
    {
        // With --nofork the daemon stays the direct child of QProcess, so the destructor's kill
        // reaches it. It prints its address as a line on stdout, which also shows that it is
        // ready; if that fails the address stays empty, and the tests assert on this first.
        m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
        if (m_daemon.waitForStarted(5000) && m_daemon.waitForReadyRead(5000))
            m_address = QString::fromLatin1(m_daemon.readLine().trimmed());
    }
    ~PrivateBus()
    {
        // Qt keeps connections in a table by name for the whole process. Without this, the next
        // test's "program" or "desktop" would get the old connection to a bus that is gone.
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    QString address() const { return m_address; }
    QDBusConnection connect(const QString& name)
    {
        m_names << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};

// The notification service as a desktop offers it; it keeps every Notify.
class FakeNotifications : public QObject
{
    Q_OBJECT
public:
    struct Note
    {
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
    };
    QList<Note> notes;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& icon, const QString& summary,
        const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(icon);
        Q_UNUSED(actions);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        notes.append({ appName, replacesId, summary, body });
        // A replaced note keeps its id; a new one gets 41 plus the count after the append, so the
        // first note gets 42. The answer is never 0, which the tests read as "no id yet".
        return replacesId != 0 ? replacesId : 41 + uint(notes.size());
    }
};

TEST(DesktopNotifierTest, NotesGoToTheNotificationServiceAndTheNextReplacesTheLast)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
    FakeNotifications service;
    // The object is exported before the name is claimed, so a call that finds the service also
    // finds its object.
    ASSERT_TRUE(desktop.registerObject(
        qm::FreedesktopNotifier::kPath, qm::FreedesktopNotifier::kService, &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService(qm::FreedesktopNotifier::kService));

    qm::FreedesktopNotifier notifier(bus.connect(QStringLiteral("program")));
    notifier.notify(QStringLiteral("Quillmoor Messaging Client"), QStringLiteral("Delivered to +61400111222"));
    // The id is set only once the answer is back, so waiting for it also ensures that the service
    // has recorded the note.
    waitUntil([&] { return notifier.lastId() != 0; });
    ASSERT_EQ(service.notes.size(), 1);
    EXPECT_EQ(service.notes[0].appName, "Quillmoor Messaging Client");
    EXPECT_EQ(service.notes[0].replacesId, 0u);
    EXPECT_EQ(service.notes[0].summary, "Quillmoor Messaging Client");
    EXPECT_EQ(service.notes[0].body, "Delivered to +61400111222");
    EXPECT_EQ(notifier.lastId(), 42u);

    notifier.notify(QStringLiteral("Quillmoor Messaging Client"), QStringLiteral("Delivered to +61400111223"));
    waitUntil([&] { return service.notes.size() == 2; });
    ASSERT_EQ(service.notes.size(), 2);
    // The 42 from the first answer comes back here as the note to replace.
    EXPECT_EQ(service.notes[1].replacesId, 42u);
}

TEST(DesktopNotifierTest, WithoutTheServiceOrABusNothingHappens)
{
    MessageRecorder messages;
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon did not start";
    qm::FreedesktopNotifier notifier(bus.connect(QStringLiteral("program")));
    QDBusConnection desktop = bus.connect(QStringLiteral("desktop"));
    FakeNotifications service;
    ASSERT_TRUE(desktop.registerObject(
        qm::FreedesktopNotifier::kPath, qm::FreedesktopNotifier::kService, &service, QDBusConnection::ExportAllSlots));
    // No one owns the name yet: the call's error answer is dropped.
    notifier.notify(QStringLiteral("Quillmoor Messaging Client"), QStringLiteral("Delivered to +61400111222"));
    // The condition never holds, so the wait uses up its whole limit and gives an error answer
    // time to arrive before the checks.
    waitUntil([] { return false; }, 300);
    EXPECT_EQ(notifier.lastId(), 0u);
    EXPECT_TRUE(service.notes.isEmpty());

    // Once the desktop offers the service, the next note arrives as a new one.
    ASSERT_TRUE(desktop.registerService(qm::FreedesktopNotifier::kService));
    notifier.notify(QStringLiteral("Quillmoor Messaging Client"), QStringLiteral("Delivered to +61400111223"));
    waitUntil([&] { return !service.notes.isEmpty(); });
    ASSERT_EQ(service.notes.size(), 1);
    // The failed first call left no id behind, so there is nothing to replace and 0 is sent.
    EXPECT_EQ(service.notes[0].replacesId, 0u);

    // Without a bus at all.
    qm::FreedesktopNotifier nowhere(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("nowhere")));
    nowhere.notify(QStringLiteral("Quillmoor Messaging Client"), QStringLiteral("Delivered to +61400111222"));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(nowhere.lastId(), 0u);
    // This connection was not made through PrivateBus, whose destructor therefore does not know
    // its name.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace

#include "DesktopNotifierTest.moc"
