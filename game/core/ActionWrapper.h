// ActionWrapper: a callback packed as a value, so that it can travel inside an argument array
// (a window that reports a choice back to the code that opened it takes an ActionWrapper<bool>).
// ActionWrapper<> carries a callback without arguments.
#pragma once

#include <functional>
#include <utility>

namespace game {

template <class... T>
struct ActionWrapper {
    std::function<void(T...)> Action;

    explicit ActionWrapper(std::function<void(T...)> action) : Action(std::move(action)) {}
};

}  // namespace game
