#include "game/core/CoroutineRunner.h"

#include <utility>

#include "game/core/CoroutineHost.h"
#include "game/core/GlobalCoroutineHost.h"
#include "game/core/TypeObjectPool.h"

namespace game {

std::shared_ptr<CoroutineRunner> CoroutineRunner::Run(engine::Coroutine routine, bool onGlobalHost) {
    std::shared_ptr<CoroutineRunner> self = shared_from_this();
    if (running_) return self;
    running_ = true;
    onGlobalHost_ = onGlobalHost;
    int run = ++run_;
    engine::Behaviour* host = Host(true);
    // The first step runs inside StartCoroutine: the routine may end, or stop this runner, before
    // the handle comes back.
    engine::CoroutineHandle handle = host->StartCoroutine(WrapRoutine(std::move(routine), self, run));
    if (IsCurrentRun(run)) {
        handle_ = handle;
        if (!handle) Stop();  // the host refused the task (logged by the engine)
    } else if (handle.IsRunning()) {
        host->StopCoroutine(handle);  // stopped during its first step: never advance it again
    }
    return self;
}

void CoroutineRunner::Stop() {
    if (!running_) return;
    running_ = false;
    if (handle_) {
        if (engine::Behaviour* host = Host(false)) host->StopCoroutine(handle_);
    }
    Pool<CoroutineRunner>::Release(shared_from_this());
}

void CoroutineRunner::Dispose() {
    handle_ = {};
    running_ = false;
    onGlobalHost_ = false;
}

engine::Behaviour* CoroutineRunner::Host(bool make) const {
    if (onGlobalHost_) return make ? GlobalCoroutineHost::GetInstance() : GlobalCoroutineHost::ExistingInstance();
    return make ? CoroutineHost::GetInstance() : CoroutineHost::ExistingInstance();
}

engine::Coroutine CoroutineRunner::WrapRoutine(engine::Coroutine routine, std::shared_ptr<CoroutineRunner> runner,
                                               int run) {
    if (!routine.Valid()) {
        runner->Stop();
        co_return;
    }
    if (!runner->IsCurrentRun(run)) co_return;
    // The inner routine's waits are the task's own: the engine resumes it exactly as if it ran alone.
    co_await std::move(routine);
    if (!runner->IsCurrentRun(run)) co_return;
    runner->handle_ = {};
    runner->Stop();
}

}  // namespace game
