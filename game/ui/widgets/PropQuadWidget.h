// PropQuadWidget: the reward tile (template UI_PROP_QUAD_WIDGET). Coins and timed kinds show their
// count text in the coin label, other kinds "x<count>" in the count label.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/IAwardSlot.h"

namespace game {

class PropQuadWidgetViewRefs : public UINodeRefs {
public:
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    engine::RichText* GetCoinTmpu() { return coinTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_, countTmpu_, coinTmpu_); }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
    UIWidget<engine::RichText> coinTmpu_{"coin_tmpu"};
};

class PropQuadWidget : public PropQuadWidgetViewRefs, public IAwardSlot {
public:
    void BindRoot() override { InitRoot(engine::RectTransform::Of(transform())); }
    engine::RectTransform* GetRect() override;
    void SetProp(const PropConfig& award) override;
    void SetActive(bool show) override { gameObject()->SetActive(show); }

private:
    engine::WeakRef<engine::RectTransform> ownRect_;
};

}  // namespace game
