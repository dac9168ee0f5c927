#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

const QByteArray kRaise = "raise\n";
// How long a later start waits for the first to listen (it takes the lock
// just before) and to take the request.
constexpr int kAnswerMs = 3000;

QString runtimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& dataFolder, QObject* parent) : QObject(parent)
{
    const QFileInfo folder(dataFolder);
    const QString full = folder.exists() ? folder.canonicalFilePath() : QDir::cleanPath(folder.absoluteFilePath());
    // Short enough for a socket path whatever the folder's length.
    m_key = QStringLiteral("quillmoor-")
        + QString::fromLatin1(QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(20));
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::lockPath() const
{
    return runtimeFolder() + QLatin1Char('/') + m_key + QStringLiteral(".lock");
}

QString SingleInstance::socketPath() const
{
    return runtimeFolder() + QLatin1Char('/') + m_key + QStringLiteral(".socket");
}

SingleInstance::Claim SingleInstance::claim()
{
    m_lock = std::make_unique<QLockFile>(lockPath());
    // A lock whose process is gone is taken over at once.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return askOtherToRaise() ? Claim::OtherRaised : Claim::OtherUnreachable;
    }
    // A socket left by a crash would refuse the listen.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    m_server->listen(socketPath());
    return Claim::First;
}

bool SingleInstance::askOtherToRaise()
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kAnswerMs) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(kAnswerMs)) {
            socket.write(kRaise);
            const bool sent = socket.waitForBytesWritten(kAnswerMs);
            // The first program closes the connection once it has read the request.
            socket.waitForDisconnected(kAnswerMs);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            const QByteArray request = socket->readAll();
            if (request.contains(kRaise.trimmed()))
                emit raiseRequested();
            socket->disconnectFromServer();
        });
    }
}
