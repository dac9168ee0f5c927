#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// Gateway calls and downloads off the window thread.
//
// waitOffThread(work) is for the calls the user waits for: it runs work on a
// worker thread and returns its result when work is done, exactly as a plain
// call would, so the code around it keeps its order. Meanwhile the window
// thread runs a nested event loop: windows repaint, the progress window
// animates, accessibility queries get their answers, and the installed
// WaitIndicator shows the busy cursor and keeps the user's input from the
// windows that were open when the wait began.
//
// startOffThread(receiver, work, done) is for work nobody waits for (a
// refresh in the background): it returns at once, and done(result) runs
// later on the window thread, from its event loop, unless receiver is gone.
//
// What work touches: only what it owns or what nothing else touches until
// it returns. Copy what it reads from shared state (a GatewaySession, a
// receipt) into it; give it objects made for it (a GatewayClient, the
// response records). Widgets never. A GatewayClient may be made on one
// thread and used on another, as long as only one thread uses it at a time.
//
// Without an indicator (the command line, logic tests) waitOffThread runs
// work inline, on the caller's thread; startOffThread still uses a thread.
namespace qm {

class WaitIndicator
{
public:
    virtual ~WaitIndicator() = default;
    // Around every wait, nested ones included; on the window thread.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// Turns waits off the window thread on (null: off). Returns the previous
// indicator; the caller keeps ownership.
WaitIndicator* setWaitIndicator(WaitIndicator* indicator);
WaitIndicator* waitIndicator();

// The untyped forms of the two templates below.
void runWaiting(const std::function<void()>& work);
void runDetached(QObject* receiver, std::function<void()> work, std::function<void()> finished);

template<typename Work> std::invoke_result_t<Work&> waitOffThread(Work&& work)
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        runWaiting(std::function<void()>(std::ref(work)));
    } else {
        std::optional<Result> result;
        runWaiting([&] { result.emplace(work()); });
        return std::move(*result);
    }
}

template<typename Work, typename Done> void startOffThread(QObject* receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work&>;
    if constexpr (std::is_void_v<Result>) {
        runDetached(receiver, std::move(work), std::move(done));
    } else {
        auto result = std::make_shared<std::optional<Result>>();
        runDetached(
            receiver, [work = std::move(work), result]() mutable { result->emplace(work()); },
            [done = std::move(done), result]() mutable { done(std::move(**result)); });
    }
}

} // namespace qm
