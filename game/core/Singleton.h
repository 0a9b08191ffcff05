// Singleton<T>: one instance of T per process, made by T's constructor without arguments the first
// time it is asked for, and kept until the process ends.
//
// Tests that make a fresh Application per test call ResetSingletonsForTests() so that no singleton
// carries state (or a registration with an old application's dispatcher) into the next test.
#pragma once

#include <functional>
#include <memory>

namespace game {

namespace detail {
void RememberSingletonReset(std::function<void()> reset);
}

// Destroys every singleton made so far, the latest first; each is made anew when next asked for.
// The game calls it on shutdown while the application still runs (singletons that tick leave the
// update dispatcher when destroyed); tests call it between applications.
void DestroySingletons();
inline void ResetSingletonsForTests() { DestroySingletons(); }

template <class T>
class Singleton {
public:
    static T& GetInstance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot = std::make_unique<T>();
            detail::RememberSingletonReset([] { Slot().reset(); });
        }
        return *slot;
    }
    // Whether the instance exists now (teardown code asks before touching it, so as not to make
    // it again).
    static bool HasInstance() { return static_cast<bool>(Slot()); }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

}  // namespace game
