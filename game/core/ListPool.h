// ListPool<T>: an unbounded queue of released lists of T. Get hands out the oldest released list,
// or a new empty one; Release empties the list and queues it, ignoring one already queued.
// Main thread only.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace game {

template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    ListPool() = delete;

    static std::shared_ptr<List> Get() {
        auto& queue = Queue();
        if (queue.empty()) return std::make_shared<List>();
        std::shared_ptr<List> list = std::move(queue.front());
        queue.pop_front();
        return list;
    }

    static void Release(const std::shared_ptr<List>& list) {
        if (!list) return;
        auto& queue = Queue();
        if (std::find(queue.begin(), queue.end(), list) != queue.end()) return;
        list->clear();
        queue.push_back(list);
    }

private:
    static std::deque<std::shared_ptr<List>>& Queue() {
        static std::deque<std::shared_ptr<List>> queue;
        return queue;
    }
};

}  // namespace game
