// The racing stages' fixed tables, read by every screen that shows a stage; the race itself is
// the competitive events' (RacingMgr::Create).
#include "game/meta/RacingMgr.h"

#include <array>

#include "game/core/TextKey.h"

namespace game {

std::string_view RacingMgr::GetStageTitleKey(int stage) {
    if (stage == 0) return TextKey("RacingRankTittle1");
    if (stage == 1) return TextKey("RacingRankTittle2");
    return TextKey("RacingRankTittle3");
}

std::optional<std::vector<PropConfig>> RacingMgr::GetStageRankAwards(int stage, int place) {
    static constexpr std::array<int, 3> coins{200, 500, 1200};
    if (stage < 0 || stage >= StageCount || place != 1) return std::nullopt;
    return std::vector<PropConfig>{{PropType::Coin, coins[static_cast<std::size_t>(stage)]}};
}

SpriteName RacingMgr::GetStageBoxSpriteId(int stage) {
    if (stage == 0) return SpriteName::UI_ICON_RACING_BOX_1;
    if (stage == 1) return SpriteName::UI_ICON_RACING_BOX_2;
    return SpriteName::UI_ICON_RACING_BOX_3;
}

}  // namespace game
