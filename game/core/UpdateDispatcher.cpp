/*
 * Walks the registered entries by level and calls them, then applies the queued changes. Register
 * and Unregister touch just the pending lists, so the ticked lists keep their length while entries
 * run. The entries are raw, unowned pointers; the destructor of IUpdatable reports to Forget so
 * that no list keeps a dead one.
 */
#include "game/core/UpdateDispatcher.h"

#include <algorithm>
#include <typeinfo>

#include "game/core/CaughtError.h"
#include "game/core/GameLog.h"
#include "game/core/TypeName.h"

namespace game {

IUpdatable::~IUpdatable() { UpdateDispatcher::Forget(this); }

UpdateDispatcher::UpdateDispatcher() {
    for (auto& level : ticked_) level.reserve(16);
}

void UpdateDispatcher::Register(IUpdatable* entry, int priority) {
    if (!entry) return;
    GetInstance()->Add(entry, priority);
}

void UpdateDispatcher::Unregister(IUpdatable* entry) {
    // Leaving never makes a dispatcher: after the application has gone there is none to leave.
    if (!entry) return;
    if (UpdateDispatcher* dispatcher = ExistingInstance()) dispatcher->Remove(entry);
}

void UpdateDispatcher::Add(IUpdatable* entry, int priority) {
    // Clamps to a valid array index: -3 becomes 0 and 9 becomes 4.
    int level = priority < 0 ? 0 : (priority >= LevelCount ? LevelCount - 1 : priority);
    pendingAdd_[level].push_back(entry);
}

void UpdateDispatcher::Remove(IUpdatable* entry) { pendingRemove_.push_back(entry); }

bool UpdateDispatcher::IsPendingRemoval(const IUpdatable* entry) const {
    return std::find(pendingRemove_.begin(), pendingRemove_.end(), entry) != pendingRemove_.end();
}

void UpdateDispatcher::Update() {
    for (auto& level : ticked_) {
        for (std::size_t i = 0; i < level.size(); ++i) {
            IUpdatable* entry = level[i];
            // Null marks an entry destroyed since the last cleanup. The pending check stops an
            // entry that was unregistered earlier in this same walk.
            if (!entry || IsPendingRemoval(entry)) continue;
            try {
                entry->OnFrame();
            } catch (...) {
                // The entry may have been dropped while it failed; name it only if it is still there.
                bool alive = i < level.size() && level[i] == entry;
                CaughtError error = CaughtError::Current(
                    (alive ? TypeName(typeid(*entry)) : std::string("a dropped entry")) + " (UpdateDispatcher.OnFrame)");
                GameLog::LogErrorFormat("{0}\n{1}", error.Message, error.StackTrace);
            }
        }
    }
    // The removal queue does not record a level, so all levels are searched.
    for (IUpdatable* entry : pendingRemove_) {
        for (auto& level : ticked_) {
            auto it = std::find(level.begin(), level.end(), entry);
            if (it != level.end()) level.erase(it);
        }
    }
    pendingRemove_.clear();
    // Compacting waits until the walk is over, since erasing earlier would shift the entries still
    // to be called.
    for (auto& level : ticked_) std::erase(level, nullptr);  // slots of dropped entries
    for (int p = 0; p < LevelCount; ++p) {
        // Registering an entry again at the same level adds nothing, so it is not called twice
        // there.
        for (IUpdatable* entry : pendingAdd_[p])
            if (std::find(ticked_[p].begin(), ticked_[p].end(), entry) == ticked_[p].end()) ticked_[p].push_back(entry);
        pendingAdd_[p].clear();
    }
}

void UpdateDispatcher::Forget(IUpdatable* entry) {
    UpdateDispatcher* dispatcher = ExistingInstance();
    if (!dispatcher) return;
    // Overwriting in place keeps the index of a running walk valid. The pending lists are not
    // being walked while entries run, so those can be erased from directly.
    for (auto& level : dispatcher->ticked_) std::replace(level.begin(), level.end(), entry, static_cast<IUpdatable*>(nullptr));
    for (auto& level : dispatcher->pendingAdd_) std::erase(level, entry);
    // A stale pointer left here could remove a new entry later created at the same address.
    std::erase(dispatcher->pendingRemove_, entry);
}

}  // namespace game
