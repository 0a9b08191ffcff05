// Signal: a list of listeners a UI component invokes (a button's click, a toggle's value ...).
// A listener added during an invoke waits for the next one; a listener removed during an invoke
// is not called. Each listener is guarded: one that throws is logged and the others still run.
// Copies start empty: listeners belong to the object they were added to, not to its clones.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace engine {

template <class... A>
class Signal {
public:
    using Listener = std::function<void(A...)>;

    explicit Signal(std::string name = "UI event") : name_(std::move(name)) {}
    Signal(const Signal& other) : name_(other.name_) {}
    Signal& operator=(const Signal&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        entries_.push_back({++lastId_, std::make_shared<Listener>(std::move(listener))});
        return lastId_;
    }
    void RemoveListener(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) { entries_.erase(it); return; }
    }
    void RemoveAllListeners() { entries_.clear(); }
    int ListenerCount() const { return static_cast<int>(entries_.size()); }

    void Invoke(A... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            GuardedCall(name_ + " listener", [&] { (*e.fn)(args...); });
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> fn;
    };
    bool Contains(int id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::string name_;
    std::vector<Entry> entries_;
    int lastId_ = 0;
};

}  // namespace engine
