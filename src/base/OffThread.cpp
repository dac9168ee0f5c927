#include "base/OffThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <list>
#include <mutex>
#include <thread>

namespace qm {

namespace {

WaitIndicator* g_indicator = nullptr;

bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Background work reports back through the hub: a worker posts to its
// target under the lock, and the application's end takes the target away
// under the same lock, so a worker that outlives the application posts
// nothing. Never freed: a worker may still reach it while the process ends.
struct Hub
{
    std::mutex mutex;
    QObject* target = nullptr;
};

Hub& hub()
{
    static Hub* const h = new Hub;
    return *h;
}

struct Job
{
    std::thread thread;
    QPointer<QObject> receiver;
    bool hasReceiver = false;
    std::function<void()> finished;
};

// The jobs not yet reported; the window thread's alone.
std::list<Job*>& jobs()
{
    static std::list<Job*> list;
    return list;
}

void finishJob(Job* job)
{
    // The thread has posted its last word; joining orders its writes before
    // the reads of finished.
    job->thread.join();
    jobs().remove(job);
    if (!job->hasReceiver || job->receiver)
        job->finished();
    delete job;
}

void abandonJobs()
{
    {
        const std::lock_guard lock(hub().mutex);
        delete hub().target;
        hub().target = nullptr;
    }
    for (Job* job : jobs()) {
        job->thread.detach();
        delete job;
    }
    jobs().clear();
}

QObject* hubTarget()
{
    const std::lock_guard lock(hub().mutex);
    if (!hub().target) {
        hub().target = new QObject;
        qAddPostRoutine(abandonJobs);
    }
    return hub().target;
}

} // namespace

WaitIndicator* setWaitIndicator(WaitIndicator* indicator)
{
    WaitIndicator* previous = g_indicator;
    g_indicator = indicator;
    return previous;
}

WaitIndicator* waitIndicator()
{
    return g_indicator;
}

void runWaiting(const std::function<void()>& work)
{
    WaitIndicator* indicator = g_indicator;
    if (!indicator || !onWindowThread()) {
        work();
        return;
    }
    indicator->beginWait();
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    // A quitting application ends every loop at once: the work must still
    // be done before anyone reads what it wrote.
    worker.join();
    indicator->endWait();
}

void runDetached(QObject* receiver, std::function<void()> work, std::function<void()> finished)
{
    Q_ASSERT(onWindowThread());
    QObject* target = hubTarget();
    auto* job = new Job;
    job->receiver = receiver;
    job->hasReceiver = receiver != nullptr;
    job->finished = std::move(finished);
    jobs().push_back(job);
    job->thread = std::thread([job, target, work = std::move(work)] {
        work();
        const std::lock_guard lock(hub().mutex);
        if (hub().target == target)
            QMetaObject::invokeMethod(
                target, [job] { finishJob(job); }, Qt::QueuedConnection);
    });
}

} // namespace qm
