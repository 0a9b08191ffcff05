// HeadIconPool: the nine default portraits. A portrait id (QuillmarkData::PortraitId) is an index
// into them. Header-only, over the shared random source and the resource registry, so the local
// store and the portrait widgets reach it without depending on the backend adapter's library.
#pragma once

#include <algorithm>
#include <array>
#include <string>

#include "game/core/GameRandom.h"
#include "game/core/ResRef.h"

namespace game {

class HeadIconPool {
public:
    HeadIconPool() = delete;

    static constexpr std::array<SpriteName, 9> Icons = {
        SpriteName::UI_ICON_HEAD_1, SpriteName::UI_ICON_HEAD_2, SpriteName::UI_ICON_HEAD_3,
        SpriteName::UI_ICON_HEAD_4, SpriteName::UI_ICON_HEAD_5, SpriteName::UI_ICON_HEAD_6,
        SpriteName::UI_ICON_HEAD_7, SpriteName::UI_ICON_HEAD_8, SpriteName::UI_ICON_HEAD_9};

    static int GetHeadIconCount() { return static_cast<int>(Icons.size()); }
    static int GetRandomHeadIconIndex() { return GameRandom::Range(0, GetHeadIconCount()); }
    // The sprite of the portrait nearest to the index (0 to 8); empty when it is not registered.
    static std::string GetHeadIconSprite(int index) {
        return ResRef::GetSprite(Icons[static_cast<size_t>(std::clamp(index, 0, GetHeadIconCount() - 1))]);
    }
};

}  // namespace game
