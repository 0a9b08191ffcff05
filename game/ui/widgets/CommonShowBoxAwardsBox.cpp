/*
 * Plays the reveal box: PlayOpen resets the skeleton, queues drop and open on one track and starts
 * the sound. Init must come first to set the root.
 */
#include "game/ui/widgets/CommonShowBoxAwardsBox.h"

#include "game/core/SoundMgr.h"

namespace game {

void CommonShowBoxAwardsBox::Init() {
    InitRoot(engine::RectTransform::Of(transform()));
    InitSkeleton();
}

void CommonShowBoxAwardsBox::InitSkeleton() {
    engine::SkeletonAnimation* box = GetBoxSg();
    if (!box) return;
    // The element's own skeleton wins; Skeleton is only the fallback.
    const std::string name = box->SkeletonName().empty() ? Skeleton : box->SkeletonName();
    if (!name.empty()) box->SetSkeleton(name);
}

void CommonShowBoxAwardsBox::PlayOpen() {
    InitSkeleton();
    if (engine::SkeletonAnimation* box = GetBoxSg()) {
        box->ClearTracks();
        box->AddAnimation(0, DropAnimation, false, 0);
        // Queued behind the drop on track 0, so it starts when the drop ends.
        box->AddAnimation(0, OpenAnimation, false, 0);
    }
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_MISSION_PURSUIT_BOX_APPEAR, SoundMgr::DefaultGuard, 1.0f);
}

}  // namespace game
