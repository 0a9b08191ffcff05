// CommonShowBoxAwardsAward: one award tile of the box-award reveal (template
// UI_COMMON_SHOW_BOX_AWARDS_AWARD): coins and timed kinds show their count text centred, other
// kinds "x<count>" right-aligned when more than one.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonShowBoxAwardsAwardViewRefs : public UINodeRefs {
public:
    engine::Image* GetIconImg() { return iconImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(iconImg_, countTmpu_); }

private:
    UIWidget<engine::Image> iconImg_{"icon_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
};

class CommonShowBoxAwardsAward : public CommonShowBoxAwardsAwardViewRefs {
public:
    void SetAward(const PropConfig& award);
    const PropConfig& GetAward() const { return award_; }

private:
    PropConfig award_;
};

}  // namespace game
