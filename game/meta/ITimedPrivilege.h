// ITimedPrivilege: a benefit the player holds until a date (a higher life cap, the gold portrait),
// as a list of privileges sees it.
#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/data/PrefKey.h"
#include "game/define/ResourceNames.h"

namespace game {

class ITimedPrivilege {
public:
    virtual ~ITimedPrivilege() = default;

    // Binds the privilege to its end-time (date) and state (int) entries of the local store.
    virtual void Init(PrefKey endTimeKey, PrefKey stateKey) = 0;
    virtual void AddDuration(int days, int hours, int minutes, int seconds) = 0;
    virtual bool IsActiveAt(engine::DateTime time) = 0;
    virtual float GetRemainingSeconds() = 0;
    virtual void ShowCountdown(engine::RichText* label) = 0;
    virtual bool IsActive() = 0;
    virtual bool CanShow() = 0;
    virtual SpriteName GetIcon() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDesc() = 0;
    virtual void Refresh() = 0;
};

}  // namespace game
