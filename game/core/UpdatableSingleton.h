// UpdatableSingleton<T>: a singleton that ticks once per frame while it is started. StartUpdate
// registers it with the update dispatcher at level 2, StopUpdate unregisters it; `Paused`
// suspends the ticking without unregistering. T implements Tick().
#pragma once

#include "game/core/IUpdatable.h"
#include "game/core/Singleton.h"
#include "game/core/UpdateDispatcher.h"

namespace game {

template <class T>
class UpdatableSingleton : public Singleton<T>, public IUpdatable {
public:
    // Any caller may set this to suspend the ticks; StopUpdate clears it.
    bool Paused = false;

    void OnFrame() override {
        if (!Paused) Tick();
    }
    // Subclasses that override it load their stored state first, then call this.
    virtual void StartUpdate() {
        if (registered_) return;
        registered_ = true;
        UpdateDispatcher::Register(this, UpdateDispatcher::DefaultPriority);
    }
    virtual void StopUpdate() {
        if (!registered_) return;
        registered_ = false;
        Paused = false;
        UpdateDispatcher::Unregister(this);
    }
    bool IsRegistered() const { return registered_; }

protected:
    UpdatableSingleton() = default;
    virtual void Tick() = 0;

private:
    bool registered_ = false;
};

}  // namespace game
