// CommonShowBoxAwardsBox: the opening box of the box-award reveal window (template
// UI_COMMON_SHOW_BOX_AWARDS_BOX): a skeletal animation that drops the box in and opens it.
#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonShowBoxAwardsBoxViewRefs : public UINodeRefs {
public:
    engine::SkeletonAnimation* GetBoxSg() { return boxSg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(boxSg_); }

private:
    UIWidget<engine::SkeletonAnimation> boxSg_{"box_sg"};
};

class CommonShowBoxAwardsBox : public CommonShowBoxAwardsBoxViewRefs {
public:
    static constexpr const char* DropAnimation = "down2";
    static constexpr const char* OpenAnimation = "open";

    // The registered skeleton the element shows when it has none of its own (templates cannot
    // name one).
    std::string Skeleton = "common_show_box_awards_box";

    void Init();
    // Drops the box in, then opens it, with the box's sound.
    void PlayOpen();

private:
    // Rebuilds the element from its skeleton: the tracks start empty.
    void InitSkeleton();
};

}  // namespace game
