#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One desktop program per user and data folder, so that two windows never
// write one history from two memories: the first start holds a lock and
// listens; a later start asks it to come to the front and ends. The lock and
// the socket live in the user's runtime folder under a name made from the
// data folder's full path; the kernel's view of the lock's process tells a
// lock left by a crash from a live one.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Claim {
        First, // this program runs; it now listens for later starts
        OtherRaised, // another runs and was asked to show its window
        OtherUnreachable, // another holds the lock but did not answer
    };
    Claim claim();

    // Where the lock and the socket are, for messages and tests.
    QString lockPath() const;
    QString socketPath() const;

signals:
    // A later start asked this program to show its window.
    void raiseRequested();

private:
    bool askOtherToRaise();
    void onConnection();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};
