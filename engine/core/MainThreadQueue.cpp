/*
 * Runs the swapped-out batch with the mutex released, so tasks can Post; a throwing task still
 * counts.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Guard.h"

namespace engine {

int MainThreadQueue::Drain() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) GuardedCall("MainThreadQueue task", task);
    return static_cast<int>(batch.size());
}

}  // namespace engine
