// CommonCoinGroup: a coin icon with a count (template UI_COMMON_COIN_GROUP), as the team battle
// rows and result show it.
#pragma once

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonCoinGroupViewRefs : public UINodeRefs {
public:
    engine::Image* GetCoinImg() { return coinImg_.Get(GetRoot()); }
    engine::RichText* GetCoinTmpu() { return coinTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(coinImg_, coinTmpu_); }

private:
    UIWidget<engine::Image> coinImg_{"coin_img"};
    UIWidget<engine::RichText> coinTmpu_{"coin_tmpu"};
};

class CommonCoinGroup : public CommonCoinGroupViewRefs {
public:
    // The icon at its native size and the count of the first award; an empty list keeps the label.
    void SetAward(SpriteName icon, const std::vector<PropConfig>& awards);
    // Whether masks above the group clip its icon and count.
    void SetMaskable(bool on);
};

}  // namespace game
