// Frame coroutines: routines that run on the main thread across frames.
//
//   Coroutine Blink(Image* img) {
//       for (int i = 0; i < 3; ++i) {
//           img->SetEnabled(!img->Enabled());
//           co_await WaitForSeconds(0.5f);
//       }
//       co_await Other();              // nested routine: runs now, resumes us when it ends
//   }
//   behaviour->StartCoroutine(Blink(img));
//
// A started routine runs its first step at once (up to its first wait). Every wait is checked
// first in a later frame, after Update (WaitForEndOfFrame: at the end of the current frame).
// A routine is stopped by handle, when its host behaviour is destroyed or its object deactivated,
// or when the scheduler is cleared. An exception escaping a routine is logged and ends it; an
// exception in a nested routine propagates to its awaiting parent first.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class CoroutineScheduler;
struct CoroutineTask;

enum class WaitKind { None, NextFrame, Seconds, SecondsRealtime, Until, EndOfFrame, Operation, Task };

struct WaitState {
    WaitKind kind = WaitKind::None;
    int frame = 0;              // frame in which the wait began
    double until = 0;           // target time for the timed waits
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    int taskId = 0;
};

class Coroutine {
public:
    struct promise_type {
        WaitState wait;
        std::coroutine_handle<promise_type> child;   // nested routine being awaited
        std::coroutine_handle<promise_type> parent;  // who awaits this one
        std::exception_ptr error;
        CoroutineTask* task = nullptr;

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) return parent;  // continue the awaiting routine in the same step
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) { Reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a nested step of the caller.
    struct NestedAwaiter {
        Handle child;
        Handle parent;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle p) noexcept {
            parent = p;
            child.promise().parent = parent;
            child.promise().task = parent.promise().task;
            parent.promise().child = child;
            parent.promise().wait = {};
            return child;
        }
        void await_resume() {
            if (parent) parent.promise().child = {};
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_, {}}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The handle of a started routine. Cheap to copy; reads as not running once the routine ended.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(int id) : id_(id) {}
    int Id() const { return id_; }
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }
    bool operator==(const CoroutineHandle&) const = default;

private:
    int id_ = 0;
};

// Base of the wait values: each sets the awaiting routine's wait state.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Resume in the next frame.
WaitAwaiter NextFrame();
// Resume after `seconds` of scaled time (never while the time scale is 0).
WaitAwaiter WaitForSeconds(float seconds);
// Resume after `seconds` of unscaled time.
WaitAwaiter WaitForSecondsRealtime(float seconds);
// Resume in the first later frame in which `predicate` holds.
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);
// Resume at the end of the current frame, after rendering.
WaitAwaiter WaitForEndOfFrame();
// Resume when the operation has completed (at once if it already has).
struct OperationAwaiter : WaitAwaiter {
    bool await_ready() const noexcept { return !state.operation || state.operation->IsDone(); }
};
OperationAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);
// Resume when another started routine has ended.
struct TaskAwaiter : WaitAwaiter {
    bool await_ready() const noexcept;
};
TaskAwaiter WaitFor(const CoroutineHandle& handle);

struct CoroutineTask {
    int id = 0;
    Coroutine::Handle root;
    std::shared_ptr<ObjectAnchor> host;  // null for routines without a host
    const Object* hostObject = nullptr;
    bool hasHost = false;
    bool running = false;   // a step is executing
    bool stopped = false;   // asked to stop while running
};

class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Starts `routine` hosted on `host` (may be null) and runs its first step now.
    CoroutineHandle Start(const Object* host, Coroutine routine);
    void Stop(const CoroutineHandle& handle);
    void StopAllOn(const Object* host);
    void StopAll();
    bool IsRunning(int id) const;
    int Count() const { return static_cast<int>(tasks_.size()); }

    // Frame hooks, called by the frame loop.
    void ResumeFrame(int frame, double time, double unscaledTime);
    void ResumeEndOfFrame(int frame);

private:
    bool Ready(const WaitState& w, int frame, double time, double unscaledTime, bool endOfFrame) const;
    void Step(CoroutineTask& task);
    void Finish(std::size_t index);
    void Compact();

    std::vector<std::unique_ptr<CoroutineTask>> tasks_;
    int nextId_ = 1;
    int walking_ = 0;
};

}  // namespace engine
