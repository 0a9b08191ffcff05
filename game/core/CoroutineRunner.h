// CoroutineRunner: the pooled handle of one frame task. Take one from the pool and start the
// routine in one expression, keeping the runner only if the task may have to be stopped early:
//
//   auto runner = Pool<CoroutineRunner>::Get()->Run(ShowReward(), false);
//   ...
//   runner->Stop();
//
// The runner goes back to the pool by itself when its routine ends or it is stopped; after that
// it may already serve another caller, so a kept runner must not be used once its task is over.
// Tasks run on CoroutineHost, or on GlobalCoroutineHost when `onGlobalHost` is set.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace game {

class CoroutineRunner : public std::enable_shared_from_this<CoroutineRunner> {
public:
    // Ignored while the runner runs (the second routine never starts). A missing routine ends
    // the task at once and returns the runner to the pool. Returns this runner.
    std::shared_ptr<CoroutineRunner> Run(engine::Coroutine routine, bool onGlobalHost);
    // Stops the task and returns the runner to the pool; does nothing when not running.
    void Stop();
    bool IsRunning() const { return running_; }
    bool OnGlobalHost() const { return onGlobalHost_; }

    // The pool's reset.
    void Dispose();

private:
    static engine::Coroutine WrapRoutine(engine::Coroutine routine, std::shared_ptr<CoroutineRunner> runner, int run);
    engine::Behaviour* Host(bool make) const;
    // Whether `run` is still the current, running use of this runner (it may have been stopped and
    // handed to another caller meanwhile).
    bool IsCurrentRun(int run) const { return running_ && run_ == run; }

    engine::CoroutineHandle handle_;
    bool running_ = false;
    bool onGlobalHost_ = false;
    int run_ = 0;
};

}  // namespace game
