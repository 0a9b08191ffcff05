// HeadIconPool: the default portraits, nine pictures UI_ICON_HEAD_1 to UI_ICON_HEAD_9 found by
// their index 0 to 8. Until the backend folder installs the real pool, the random pick is the
// first portrait.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

class HeadIconPool {
public:
    static constexpr int HeadIconCount = 9;

    virtual ~HeadIconPool() = default;

    static HeadIconPool& GetInstance() { return ServiceSlot<HeadIconPool>::Get(); }
    static void Install(std::unique_ptr<HeadIconPool> pool) { ServiceSlot<HeadIconPool>::Install(std::move(pool)); }

    // A default portrait index, 0 to 8.
    virtual int GetRandomHeadIconIndex() { return 0; }
    virtual int GetHeadIconCount() { return HeadIconCount; }
    // The picture of a portrait index; an index outside the pool takes the nearest end.
    virtual SpriteName GetHeadIconSprite(int index) {
        const int clamped = std::clamp(index, 0, HeadIconCount - 1);
        return static_cast<SpriteName>(static_cast<int>(SpriteName::UI_ICON_HEAD_1) + clamped);
    }
};

}  // namespace game
