// ZEventSystem: the game's one event bus. Subsystems that do not call each other announce changes
// here: a dispatch calls, at once and in registration order, every handler registered for the id.
// There is no queue. Handlers may unregister themselves or others while a dispatch walks the list:
// unregistering only marks an entry (it is never called again), and the marked entries leave the
// list at the end of the next dispatch of their id. A handler registered during a dispatch of its
// id is called in that same dispatch. A failing handler is logged and the walk goes on.
//
// Owners unregister per id before they are destroyed; the bus does not notice destroyed owners.
// Main thread only.
#pragma once

#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Value.h"
#include "game/core/ZEventType.h"
#include "game/core/ZeventHandler.h"

namespace game {

class ZEventSystem {
public:
    ZEventSystem() = delete;

    // Appends {owner, handler}. A null owner is ignored; a missing handler, or one not bound to
    // this very owner, is logged and ignored. The same pair may be registered more than once.
    template <class T>
    static void Regist(ZEventType eventType, const T* owner, ZeventHandler handler) {
        RegistEntry(eventType, owner, owner ? &OwnerType(owner) : nullptr, std::move(handler));
    }
    // Marks every entry of `owner` for the id; a null owner marks every entry of the id.
    static void UnRegist(ZEventType eventType, const void* owner);
    // Calls every live handler of the id with `args` (the same array for every handler).
    static void Dispatch(ZEventType eventType, const engine::Args& args);

private:
    template <class T>
    static const std::type_info& OwnerType(const T* owner) {
        if constexpr (std::is_polymorphic_v<T>) return typeid(*owner);
        else return typeid(T);
    }
    static void RegistEntry(ZEventType eventType, const void* owner, const std::type_info* ownerType,
                            ZeventHandler handler);
};

}  // namespace game
