// DictionaryPool<K, V>: an unbounded queue of released dictionaries, used like ListPool.
// Main thread only.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_map>

namespace game {

template <class K, class V>
class DictionaryPool {
public:
    using Dictionary = std::unordered_map<K, V>;

    DictionaryPool() = delete;

    static std::shared_ptr<Dictionary> Get() {
        auto& queue = Queue();
        if (queue.empty()) return std::make_shared<Dictionary>();
        std::shared_ptr<Dictionary> dictionary = std::move(queue.front());
        queue.pop_front();
        return dictionary;
    }

    static void Release(const std::shared_ptr<Dictionary>& dictionary) {
        if (!dictionary) return;
        auto& queue = Queue();
        if (std::find(queue.begin(), queue.end(), dictionary) != queue.end()) return;
        dictionary->clear();
        queue.push_back(dictionary);
    }

private:
    static std::deque<std::shared_ptr<Dictionary>>& Queue() {
        static std::deque<std::shared_ptr<Dictionary>> queue;
        return queue;
    }
};

}  // namespace game
