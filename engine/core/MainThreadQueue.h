// The one door from other threads to the main thread: work posted here runs at the
// start of the next frame, in posting order. Hold it by shared_ptr from worker threads
// so a late post after shutdown is dropped rather than touching freed memory.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    using Task = std::function<void()>;

    void Post(Task task) {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        tasks_.push_back(std::move(task));
    }

    // Runs every task posted before the call; tasks posted while draining wait for the next drain.
    // Returns how many ran.
    int Drain();

    // After Close, posts are dropped (the application is shutting down).
    void Close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        tasks_.clear();
    }

    bool Empty() const {
        std::lock_guard lock(mutex_);
        return tasks_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    bool closed_ = false;
};

}  // namespace engine
