/*
 * Builds the wait values and drives started routines by polling. co_await moves a wait's state
 * into the promise of the suspended routine; the scheduler then follows each task's child links to
 * the innermost routine, tests that wait and resumes it once it holds. A null root marks a dead
 * task, which Compact removes when no walk over the list is under way. The stop calls only flag a
 * task whose step is executing, and Step destroys it after control returns.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
WaitAwaiter Make(WaitKind kind) {
    WaitAwaiter a;
    a.state.kind = kind;
    a.state.frame = Time::FrameCount();
    return a;
}

// Only the deepest routine of a nested chain is suspended on a real wait; its callers hold an
// empty one until it ends, so polling and resuming both start here.
Coroutine::Handle Innermost(Coroutine::Handle h) {
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

std::string HostName(const CoroutineTask& task) {
    if (!task.hasHost) return "a routine without host";
    if (!task.host || !task.host->object) return "a destroyed host";
    if (auto* c = dynamic_cast<const Component*>(task.host->object))
        if (c->gameObject()) return "'" + c->gameObject()->Name() + "'";
    return "'" + task.host->object->Name() + "'";
}
}  // namespace

void WaitAwaiter::await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = std::move(state); }

WaitAwaiter NextFrame() { return Make(WaitKind::NextFrame); }

WaitAwaiter WaitForSeconds(float seconds) {
    WaitAwaiter a = Make(WaitKind::Seconds);
    // The target is an absolute time fixed when the wait is built: 0.5 s asked for at 2.0 s gives
    // 2.5. A wait of zero still costs a frame, because Ready also needs the frame number to
    // advance.
    a.state.until = Time::TimeSinceStart() + seconds;
    return a;
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    WaitAwaiter a = Make(WaitKind::SecondsRealtime);
    a.state.until = Time::UnscaledTime() + seconds;
    return a;
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter a = Make(WaitKind::Until);
    a.state.predicate = std::move(predicate);
    return a;
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

WaitAwaiter WaitForEndOfFrame() { return Make(WaitKind::EndOfFrame); }

OperationAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    OperationAwaiter a;
    a.state.kind = WaitKind::Operation;
    a.state.frame = Time::FrameCount();
    a.state.operation = std::move(operation);
    return a;
}

TaskAwaiter WaitFor(const CoroutineHandle& handle) {
    TaskAwaiter a;
    a.state.kind = WaitKind::Task;
    a.state.frame = Time::FrameCount();
    a.state.taskId = handle.Id();
    return a;
}

bool TaskAwaiter::await_ready() const noexcept {
    Application* app = Application::Current();
    // With no current application there is nothing to wait on, so the awaiting routine carries on
    // without suspending.
    return !app || !app->Coroutines().IsRunning(state.taskId);
}

bool CoroutineHandle::IsRunning() const {
    Application* app = Application::Current();
    return id_ != 0 && app && app->Coroutines().IsRunning(id_);
}

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& t : tasks_)
        if (t->root && !t->running) t->root.destroy();
}

CoroutineHandle CoroutineScheduler::Start(const Object* host, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    // An empty routine gets no task; the default handle has id 0, which no task uses as ids start
    // at 1.
    if (!h) return {};
    auto task = std::make_unique<CoroutineTask>();
    task->id = nextId_++;
    task->root = h;
    task->hasHost = host != nullptr;
    task->host = host ? host->Anchor() : nullptr;
    task->hostObject = host;
    h.promise().task = task.get();
    CoroutineTask* raw = task.get();
    int id = raw->id;
    tasks_.push_back(std::move(task));
    ++walking_;  // keep the task list stable while the first step runs
    Step(*raw);
    --walking_;
    if (walking_ == 0) Compact();
    return CoroutineHandle(id);
}

void CoroutineScheduler::Step(CoroutineTask& task) {
    Coroutine::Handle inner = Innermost(task.root);
    task.running = true;
    // One resume may run several routines: a finished child passes control straight to its parent,
    // so this returns only at the next real wait or the end of the root.
    inner.resume();
    task.running = false;
    if (task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error("Coroutine on " + HostName(task) + " failed: " + e.what());
            } catch (...) {
                Log::Error("Coroutine on " + HostName(task) + " failed: unknown exception");
            }
        }
        task.root.destroy();
        task.root = {};
    } else if (task.stopped) {
        task.root.destroy();
        task.root = {};
    }
}

bool CoroutineScheduler::Ready(const WaitState& w, int frame, double time, double unscaledTime, bool endOfFrame) const {
    // The end-of-frame pass accepts the frame in which the wait began, so a wait started during
    // Update of frame 10 resumes at the end of frame 10.
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame && frame >= w.frame;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return frame > w.frame;
        case WaitKind::Seconds: return frame > w.frame && time >= w.until;
        case WaitKind::SecondsRealtime: return frame > w.frame && unscaledTime >= w.until;
        case WaitKind::Until: return frame > w.frame && (!w.predicate || w.predicate());
        case WaitKind::EndOfFrame: return false;
        // Operation and Task have no frame test, so one that finishes between the wait and the
        // next poll can resume the routine within the same frame.
        case WaitKind::Operation: return !w.operation || w.operation->IsDone();
        case WaitKind::Task: return !IsRunning(w.taskId);
    }
    return true;
}

void CoroutineScheduler::ResumeFrame(int frame, double time, double unscaledTime) {
    ++walking_;
    // The count is taken up front so that routines started during the walk, which have already run
    // their first step, are not polled in it. Such a start may reallocate the vector, but each
    // task stays put behind its unique_ptr.
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineTask& task = *tasks_[i];
        if (!task.root || task.running) continue;
        if (task.hasHost && (!task.host || !task.host->object)) {
            task.root.destroy();
            task.root = {};
            continue;
        }
        bool ready = false;
        // Predicates are caller code; one that throws a std::exception ends its own routine and
        // the walk goes on.
        try {
            ready = Ready(Innermost(task.root).promise().wait, frame, time, unscaledTime, false);
        } catch (const std::exception& e) {
            Log::Error("Coroutine wait condition on " + HostName(task) + " failed: " + e.what());
            task.root.destroy();
            task.root = {};
            continue;
        }
        if (ready) Step(task);
    }
    if (--walking_ == 0) Compact();
}

void CoroutineScheduler::ResumeEndOfFrame(int frame) {
    ++walking_;
    const std::size_t n = tasks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineTask& task = *tasks_[i];
        if (!task.root || task.running) continue;
        if (Ready(Innermost(task.root).promise().wait, frame, 0, 0, true)) Step(task);
    }
    if (--walking_ == 0) Compact();
}

void CoroutineScheduler::Stop(const CoroutineHandle& handle) {
    for (auto& t : tasks_) {
        if (t->id != handle.Id() || !t->root) continue;
        // A coroutine frame must not be destroyed while it executes, so a routine that stops
        // itself runs on to its next suspension.
        if (t->running) t->stopped = true;
        else {
            t->root.destroy();
            t->root = {};
        }
    }
    if (walking_ == 0) Compact();
}

void CoroutineScheduler::StopAllOn(const Object* host) {
    if (!host) return;
    bool any = false;
    for (auto& t : tasks_) {
        // hostObject is compared as an address and not dereferenced, so the match does not depend
        // on the anchor still pointing at the object.
        if (!t->root || !t->hasHost || t->hostObject != host) continue;
        any = true;
        if (t->running) t->stopped = true;
        else {
            t->root.destroy();
            t->root = {};
        }
    }
    if (any && walking_ == 0) Compact();
}

void CoroutineScheduler::StopAll() {
    for (auto& t : tasks_) {
        if (!t->root) continue;
        if (t->running) t->stopped = true;
        else {
            t->root.destroy();
            t->root = {};
        }
    }
    if (walking_ == 0) Compact();
}

bool CoroutineScheduler::IsRunning(int id) const {
    for (auto& t : tasks_)
        if (t->id == id) return t->root && !t->stopped;
    return false;
}

void CoroutineScheduler::Compact() {
    // Erasing shifts indices and frees tasks that a walk or Step further up the call stack still
    // uses, hence callers first check that walking_ is zero.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->root; }), tasks_.end());
}

}  // namespace engine
