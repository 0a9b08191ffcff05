// An operation that completes in a later frame: scene loads, asset loads, requests.
// Completion and its callbacks happen on the main thread. Frame coroutines can await one.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }
    bool Failed() const { return done_ && !error_.empty(); }
    const std::string& Error() const { return error_; }

    // Runs `callback` when the operation completes, or at once if it already has.
    void OnCompleted(std::function<void()> callback) {
        if (done_) { callback(); return; }
        callbacks_.push_back(std::move(callback));
    }

    void SetProgress(float p) { progress_ = p; }
    // Marks the operation done (an empty error means success) and runs the callbacks once.
    void Complete(std::string error = {}) {
        if (done_) return;
        done_ = true;
        error_ = std::move(error);
        auto callbacks = std::move(callbacks_);
        callbacks_.clear();
        for (auto& c : callbacks) {
            try {
                c();
            } catch (const std::exception& e) {
                Log::Error(std::string("AsyncOperation completion callback failed: ") + e.what());
            }
        }
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::string error_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
