// The sky race's podium tables, read by the standings and the banners; the race itself is the
// competitive events' (SkyRaceMgr::Create).
#include "game/meta/SkyRaceMgr.h"

namespace game {

std::optional<std::vector<PropConfig>> SkyRaceMgr::GetRankAwards(int place) {
    using P = PropType;
    static const std::vector<std::vector<PropConfig>> table{
        {{P::Coin, 500}, {P::InfinityLife, 3600}, {P::InfinityPreProp1, 1800}, {P::InfinityPreProp2, 1800},
         {P::Prop1, 2}, {P::Prop2, 2}},
        {{P::Coin, 300}, {P::InfinityLife, 1800}, {P::InfinityPreProp1, 900}, {P::InfinityPreProp2, 900},
         {P::Prop1, 1}, {P::Prop2, 1}},
        {{P::Coin, 200}, {P::Prop1, 1}, {P::PreProp1, 1}, {P::PreProp2, 1}},
    };
    if (place < 1 || place > PodiumPlaces) return std::nullopt;
    return table[static_cast<std::size_t>(place - 1)];
}

SpriteName SkyRaceMgr::GetPodiumBoxSpriteId(int place) {
    switch (place) {
        case 1: return SpriteName::UI_ICON_COMMON_BOX_6;
        case 2: return SpriteName::UI_ICON_COMMON_BOX_4;
        case 3: return SpriteName::UI_ICON_COMMON_BOX_2;
        default: return SpriteName::None;
    }
}

}  // namespace game
