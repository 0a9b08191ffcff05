// UpdateDispatcher: calls every registered IUpdatable once per frame, by five priority levels
// (0 first). Registration and removal only queue, so both are safe during the walk:
//   - an entry registered during a frame is first called in the next frame's walk;
//   - an unregistered entry is not called again from that moment, even later in the same walk;
//   - at the end of the walk removals are applied before additions, so an unregister followed by
//     a register of the same entry in one frame leaves it registered.
// Each call is guarded: a failure is logged and the walk goes on; the entry stays registered.
// The game registers everything at level 2; the other levels work but stay empty.
#pragma once

#include <array>
#include <vector>

#include "game/core/IUpdatable.h"
#include "game/core/SceneSingleton.h"

namespace game {

class UpdateDispatcher : public SceneSingleton<UpdateDispatcher> {
public:
    static constexpr int LevelCount = 5;
    static constexpr int DefaultPriority = 2;

    UpdateDispatcher();

    // Null is ignored; the priority is clamped to 0..4. Makes the dispatcher on first use.
    static void Register(IUpdatable* entry, int priority);
    // Null is ignored. Makes the dispatcher on first use.
    static void Unregister(IUpdatable* entry);

    // The per-frame walk, driven by the frame loop.
    void Update() override;

private:
    friend class IUpdatable;
    // Drops a destroyed entry from every list at once (slots of the ticked lists become null, so
    // a running walk keeps its positions).
    static void Forget(IUpdatable* entry);

    void Add(IUpdatable* entry, int priority);
    void Remove(IUpdatable* entry);
    bool IsPendingRemoval(const IUpdatable* entry) const;

    std::array<std::vector<IUpdatable*>, LevelCount> ticked_;
    std::array<std::vector<IUpdatable*>, LevelCount> pendingAdd_;
    std::vector<IUpdatable*> pendingRemove_;
};

}  // namespace game
