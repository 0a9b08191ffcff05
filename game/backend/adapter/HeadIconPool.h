// HeadIconPool: the default portraits as the player data uses them. Until the backend folder
// installs the real pool, the random pick is the first portrait.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class HeadIconPool {
public:
    virtual ~HeadIconPool() = default;

    static HeadIconPool& GetInstance() { return ServiceSlot<HeadIconPool>::Get(); }
    static void Install(std::unique_ptr<HeadIconPool> pool) { ServiceSlot<HeadIconPool>::Install(std::move(pool)); }

    // A default portrait index, 0 to 8.
    virtual int GetRandomHeadIconIndex() { return 0; }
};

}  // namespace game
