#include "game/core/ZEventSystem.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/CaughtError.h"
#include "game/core/GameLog.h"
#include "game/core/TypeName.h"

namespace game {

namespace {

struct HandlerEntry {
    const void* owner = nullptr;
    const std::type_info* ownerType = nullptr;
    ZeventHandler handler;
    bool removed = false;
};

// Entries are shared so that one stays alive while its handler runs, even when a nested
// dispatch of the same id sweeps it out of the list or a registration grows the list.
struct HandlerList : std::vector<std::shared_ptr<HandlerEntry>> {
    int dispatching = 0;  // dispatches of this id running now (they walk the list by position)

    void SweepRemoved() {
        std::erase_if(*this, [](const std::shared_ptr<HandlerEntry>& entry) { return entry->removed; });
    }
};

// Lists are made on first registration and never dropped; the map keeps their addresses stable.
std::unordered_map<ZEventType, HandlerList>& Registry() {
    static std::unordered_map<ZEventType, HandlerList> registry;
    return registry;
}

}  // namespace

void ZEventSystem::RegistEntry(ZEventType eventType, const void* owner, const std::type_info* ownerType,
                               ZeventHandler handler) {
    if (!owner) return;
    if (!handler) {
        GameLog::LogErrorFormat("ZEventSystem.Regist failed, eventType:{0} obj:{1}, no event handler", eventType,
                                TypeName(*ownerType));
        return;
    }
    if (handler.Target() != owner) {
        GameLog::LogErrorFormat("ZEventSystem.Regist failed, eventType:{0} obj:{1}, obj and event handler not compatiable",
                                eventType, TypeName(*ownerType));
        return;
    }
    auto entry = std::make_shared<HandlerEntry>();
    entry->owner = owner;
    entry->ownerType = ownerType;
    entry->handler = std::move(handler);
    Registry()[eventType].push_back(std::move(entry));
}

void ZEventSystem::UnRegist(ZEventType eventType, const void* owner) {
    auto& registry = Registry();
    auto it = registry.find(eventType);
    if (it == registry.end()) return;
    for (auto& entry : it->second)
        if (!owner || entry->owner == owner) entry->removed = true;
    // Gone at once unless a dispatch walks the list now (that one sweeps it when it ends): an id
    // that is seldom dispatched would otherwise keep every window's old registrations.
    if (it->second.dispatching == 0) it->second.SweepRemoved();
}

void ZEventSystem::Dispatch(ZEventType eventType, const engine::Args& args) {
    auto& registry = Registry();
    auto it = registry.find(eventType);
    if (it == registry.end()) return;
    HandlerList& list = it->second;
    ++list.dispatching;
    // The size is read again after every position, so entries appended by a handler are reached.
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; n = list.size(), ++i) {
        if (list[i]->removed) continue;
        std::shared_ptr<HandlerEntry> entry = list[i];
        try {
            entry->handler(args);
        } catch (...) {
            CaughtError error = CaughtError::Current(TypeName(*entry->ownerType) + " (ZEventSystem.Dispatch)");
            GameLog::LogErrorFormat("ZEventSystem.Dispatch failed, eventType {0}\n{1}\n{2}", eventType, error.Message,
                                    error.StackTrace);
        }
    }
    --list.dispatching;
    list.SweepRemoved();
}

}  // namespace game
