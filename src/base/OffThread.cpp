#include "base/OffThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <cstdint>
#include <list>
#include <mutex>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qm {

namespace {

WaitIndicator* g_indicator = nullptr;

bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// A worker says "done" by writing to an eventfd that a socket notifier of the
// window thread watches: no Qt object is touched off the window thread, and
// the write and the read order the worker's results before their readers
// (ThreadSanitizer sees both, where Qt's own queues are hidden from it).
class DoneSignal
{
public:
    DoneSignal() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) { }
    ~DoneSignal()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DoneSignal(const DoneSignal&) = delete;
    DoneSignal& operator=(const DoneSignal&) = delete;

    bool isValid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    void raise() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_fd, &one, sizeof one);
    }
    void clear() const
    {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_fd, &count, sizeof count);
    }

private:
    int m_fd;
};

struct Job
{
    std::thread thread;
    QPointer<QObject> receiver;
    bool hasReceiver = false;
    std::function<void()> finished;
};

// Background work reports to the hub: a worker queues its job under the lock
// and raises the signal; the window thread takes the queue under the same
// lock. The application's end closes the hub under that lock, so a worker
// that outlives the application touches nothing but the hub, which is never
// freed for that reason.
struct Hub
{
    std::mutex mutex;
    bool open = false;
    std::unique_ptr<DoneSignal> signal;
    std::vector<Job*> done;
    // The window thread's alone.
    std::list<Job*> running;
    QSocketNotifier* notifier = nullptr;
};

Hub& hub()
{
    static Hub* const h = new Hub;
    return *h;
}

void finishJobs()
{
    Hub& h = hub();
    std::vector<Job*> done;
    {
        const std::lock_guard lock(h.mutex);
        h.signal->clear();
        done.swap(h.done);
    }
    for (Job* job : done) {
        job->thread.join();
        h.running.remove(job);
        if (!job->hasReceiver || job->receiver)
            job->finished();
        delete job;
    }
}

void abandonJobs()
{
    Hub& h = hub();
    {
        const std::lock_guard lock(h.mutex);
        h.open = false;
        h.done.clear();
    }
    delete h.notifier;
    h.notifier = nullptr;
    for (Job* job : h.running) {
        job->thread.detach();
        delete job;
    }
    h.running.clear();
}

bool openHub()
{
    Hub& h = hub();
    const std::lock_guard lock(h.mutex);
    if (h.open)
        return true;
    h.signal = std::make_unique<DoneSignal>();
    if (!h.signal->isValid())
        return false;
    h.notifier = new QSocketNotifier(h.signal->fd(), QSocketNotifier::Read);
    QObject::connect(h.notifier, &QSocketNotifier::activated, h.notifier, [] { finishJobs(); });
    qAddPostRoutine(abandonJobs);
    h.open = true;
    return true;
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
    const DoneSignal done;
    if (!indicator || !onWindowThread() || !done.isValid()) {
        work();
        return;
    }
    indicator->beginWait();
    QEventLoop loop;
    QSocketNotifier notifier(done.fd(), QSocketNotifier::Read);
    // Once is enough: a wait nested in this one must not spin on the signal.
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        notifier.setEnabled(false);
        loop.quit();
    });
    std::thread worker([&work, &done] {
        work();
        done.raise();
    });
    loop.exec();
    // A quitting application ends every loop at once: the work must still
    // be done before anyone reads what it wrote.
    worker.join();
    done.clear();
    indicator->endWait();
}

void runDetached(QObject* receiver, std::function<void()> work, std::function<void()> finished)
{
    Q_ASSERT(onWindowThread());
    if (!openHub()) {
        // No eventfd to be had: the work at once, on this thread.
        work();
        finished();
        return;
    }
    auto* job = new Job;
    job->receiver = receiver;
    job->hasReceiver = receiver != nullptr;
    job->finished = std::move(finished);
    hub().running.push_back(job);
    job->thread = std::thread([job, work = std::move(work)] {
        work();
        Hub& h = hub();
        const std::lock_guard lock(h.mutex);
        if (!h.open)
            return;
        h.done.push_back(job);
        h.signal->raise();
    });
}

} // namespace qm
