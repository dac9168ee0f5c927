/*
 * Keeps one password per user name in the desktop's keyring through QtKeychain. Reading, storing
 * and forgetting first ask available(), which searches the session bus once and remembers the
 * result. Each then runs a job under the name from service() in finish(), which waits in a local
 * event loop, so the caller blocks while other events are still handled.
 */
#include "app/KeyringVault.h"

#include "controls/Site.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace qm {
namespace {

// The bus names of the keyrings QtKeychain talks to.
QStringList keyringNames()
{
    QStringList names { QStringLiteral("org.freedesktop.secrets") };
    // Searched for within the value, since the variable can list several desktops, as in
    // "ubuntu:KDE".
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("KDE"), Qt::CaseInsensitive))
        names << QStringLiteral("org.kde.kwalletd5") << QStringLiteral("org.kde.kwalletd6");
    return names;
}

// A job run to its end; the keyring answers through the event loop.
bool finish(QKeychain::Job& job)
{
    // The jobs are locals of the callers, which still read them after the end, so they must not
    // delete themselves.
    job.setAutoDelete(false);
    // Never the plain-text file QtKeychain could fall back to.
    job.setInsecureFallback(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    // Keys and clicks are held back until the loop ends, so the user cannot start something else
    // in the middle of a job.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

} // namespace

KeyringVault::KeyringVault(Reach reach) : m_reach(reach) { }

QString KeyringVault::service()
{
    // The host is part of the name, which keeps the passwords of different sites apart.
    return QStringLiteral("Quillmoor Messaging Client (%1)").arg(siteHost());
}

bool KeyringVault::available()
{
    // Below 0 means not yet looked, 0 no, 1 yes. The answer holds for the life of the object, so a
    // keyring that appears later is not noticed.
    if (m_available >= 0)
        return m_available == 1;
    m_available = 0;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QStringList names = keyringNames();
    // With Reach::Activatable, a keyring that is not running but that the bus can start counts
    // too.
    const QStringList activatable
        = m_reach == Reach::Activatable ? bus.interface()->activatableServiceNames().value() : QStringList();
    for (const QString& name : names) {
        if (bus.interface()->isServiceRegistered(name).value() || activatable.contains(name)) {
            m_available = 1;
            break;
        }
    }
    return m_available == 1;
}

bool KeyringVault::read(const QString& userName, QString& password)
{
    if (userName.isEmpty() || !available())
        return false;
    QKeychain::ReadPasswordJob job(service());
    job.setKey(userName);
    if (!finish(job))
        return false;
    // A failed job leaves the caller's password untouched; an empty stored one is copied but
    // reported as not found.
    password = job.textData();
    return !password.isEmpty();
}

bool KeyringVault::store(const QString& userName, const QString& password, QString* error)
{
    if (!available()) {
        if (error)
            *error = QCoreApplication::translate("qm::KeyringVault", "No keyring service is available.");
        return false;
    }
    QKeychain::WritePasswordJob job(service());
    job.setKey(userName);
    job.setTextData(password);
    if (finish(job))
        return true;
    if (error)
        *error = job.errorString();
    return false;
}

void KeyringVault::forget(const QString& userName)
{
    if (userName.isEmpty() || !available())
        return;
    QKeychain::DeletePasswordJob job(service());
    job.setKey(userName);
    // The result is dropped, so a name without an entry passes silently.
    finish(job);
}

} // namespace qm
