/*
 * Sets a box's sprite and its tap catching through the one bound image; both calls do nothing
 * while that image is missing.
 */
#include "game/events/competitive/RaceBoxes.h"

#include "game/core/ResRef.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SpaceMissionMgr.h"

namespace game {

// An empty name still clears the sprite, but SetNativeSize is skipped so the rect keeps its last
// size.
void RaceBoxViewRefs::ShowBox(const std::string& sprite) {
    engine::Image* image = GetBoxImg();
    if (!image) return;
    image->SetSprite(sprite);
    if (!sprite.empty()) image->SetNativeSize();
}

void RaceBoxViewRefs::SetBoxClickable(bool clickable) {
    if (engine::Image* image = GetBoxImg()) image->SetRaycastTarget(clickable);
}

void RacingBox::SetStageBox(int stage) { ShowBox(ResRef::GetSprite(RacingMgr::GetStageBoxSpriteId(stage))); }

void SpaceMissionBox::Init(bool clickable) {
    InitRoot();
    SetClickable(clickable);
}

void SpaceMissionBox::SetBox(int kind, bool open) { ShowBox(ResRef::GetSprite(SpaceMissionMgr::GetBoxSpriteId(kind, open))); }

}  // namespace game
