// CommonCrownLvWidget: the crown level badge of the level start, fail and crown windows (template
// UI_COMMON_CROWN_LV_WIDGET): a crown per level from 1 to 5, grey until the first level is reached.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonCrownLvWidgetViewRefs : public UINodeRefs {
public:
    engine::Image* GetCrownLvImg() { return crownLvImg_.Get(GetRoot()); }
    engine::Image* GetLightImg() { return lightImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(crownLvImg_, lightImg_); }

private:
    UIWidget<engine::Image> crownLvImg_{"crown_lv_img"};
    UIWidget<engine::Image> lightImg_{"light_img"};
};

class CommonCrownLvWidget : public CommonCrownLvWidgetViewRefs {
public:
    static constexpr engine::Color LitColor{1, 1, 1, 1};
    static constexpr engine::Color GreyColor{160.0f / 255, 160.0f / 255, 160.0f / 255, 1};

    // The crown sprites by level (the names keep the registry's spelling).
    std::string CrownLv1;
    std::string CorwnLv2;
    std::string CorwnLv3;
    std::string CorwnLv4;
    std::string CorwnLv5;

    CommonCrownLvWidget();
    void Init(bool allowLight);
    // Levels below 2 show the first crown, 5 and above the fifth; level 0 is grey.
    void SetCrownLv(int level);
    void SetLit(bool lit);

private:
    bool allowLight_ = false;
};

}  // namespace game
