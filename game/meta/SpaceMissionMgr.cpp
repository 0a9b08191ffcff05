// The space mission's stage tables, read by the standings and the banners; the race itself is the
// competitive events' (SpaceMissionMgr::Create).
#include "game/meta/SpaceMissionMgr.h"

#include <array>

#include "game/core/TextKey.h"

namespace game {

namespace {

// Shared guard of both key lookups. It has to run before the cast to size_t, since a negative
// stage would become a huge index.
bool InStages(int stage) { return stage >= 0 && stage < SpaceMissionMgr::StageCount; }

}  // namespace

std::string_view SpaceMissionMgr::GetStageTitleKey(int stage) {
    // One key for each stage below StageCount. Raising StageCount alone would let InStages pass an
    // index beyond these arrays.
    static constexpr std::array<const char*, 3> keys{TextKey("SpaceMission1"), TextKey("SpaceMission2"),
                                                     TextKey("SpaceMission3")};
    return InStages(stage) ? keys[static_cast<std::size_t>(stage)] : "";
}

std::string_view SpaceMissionMgr::GetPlanetNameKey(int stage) {
    static constexpr std::array<const char*, 3> keys{TextKey("SpaceMissionMoon"), TextKey("SpaceMissionMars"),
                                                     TextKey("SpaceMissionSaturn")};
    return InStages(stage) ? keys[static_cast<std::size_t>(stage)] : "";
}

// A higher kind gives a bigger box number, the reverse of the sky race's places: kind 2 shows
// BOX_6, which is the picture of place 1 there.
SpriteName SpaceMissionMgr::GetBoxSpriteId(int kind, bool open) {
    switch (kind) {
        case 0: return open ? SpriteName::UI_ICON_COMMON_BOX_2_OPEN : SpriteName::UI_ICON_COMMON_BOX_2;
        case 1: return open ? SpriteName::UI_ICON_COMMON_BOX_4_OPEN : SpriteName::UI_ICON_COMMON_BOX_4;
        case 2: return open ? SpriteName::UI_ICON_COMMON_BOX_6_OPEN : SpriteName::UI_ICON_COMMON_BOX_6;
        default: return SpriteName::None;
    }
}

}  // namespace game
