// ZeventHandler: a bus handler, a callback that knows the object it is bound to. The bus only
// accepts a handler whose bound object is the owner it is registered for, so that unregistering
// an owner removes exactly the handlers that act on it.
//
//   ZEventSystem::Regist(ZEventType::OnAddProp, this, ZeventHandler(this, &TopWidget::OnAddProp));
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Value.h"

namespace game {

class ZeventHandler {
public:
    using Callback = std::function<void(const engine::Args&)>;

    ZeventHandler() = default;
    // A callback bound to `target` (a lambda that acts on it).
    ZeventHandler(const void* target, Callback callback) : target_(target), callback_(std::move(callback)) {}
    // A member function (of T or a base of T) bound to its object.
    template <class T, class M>
        requires std::is_base_of_v<M, T>
    ZeventHandler(T* target, void (M::*method)(const engine::Args&))
        : target_(target), callback_(method ? Callback([target, method](const engine::Args& args) { (target->*method)(args); })
                                            : Callback()) {}
    // A free function: bound to no object, so the bus refuses it.
    ZeventHandler(void (*function)(const engine::Args&)) : callback_(function ? Callback(function) : Callback()) {}

    const void* Target() const { return target_; }
    explicit operator bool() const { return static_cast<bool>(callback_); }
    void operator()(const engine::Args& args) const { callback_(args); }

private:
    const void* target_ = nullptr;
    Callback callback_;
};

}  // namespace game
