// GoldPortraitPrivilege: the timed privilege that gives the player's portrait its gold border and
// the name its gold lettering, as the portrait widgets ask it. Until the shop installs the real
// privilege it never runs.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class GoldPortraitPrivilege {
public:
    virtual ~GoldPortraitPrivilege() = default;

    static GoldPortraitPrivilege& GetInstance() { return ServiceSlot<GoldPortraitPrivilege>::Get(); }
    static void Install(std::unique_ptr<GoldPortraitPrivilege> privilege) {
        ServiceSlot<GoldPortraitPrivilege>::Install(std::move(privilege));
    }

    // While the privilege runs; its start, extension and end dispatch OnGoldPortraitChange.
    virtual bool IsActive() { return false; }
};

}  // namespace game
