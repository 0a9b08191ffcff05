// PropCount: the plain item tile, an icon with its count text for every kind. It has no template
// of its own; its owners' templates carry its children.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/IAwardSlot.h"

namespace game {

class PropCountViewRefs : public UINodeRefs {
public:
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_, countTmpu_); }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
};

class PropCount : public PropCountViewRefs, public IAwardSlot {
public:
    void BindRoot() override { InitRoot(engine::RectTransform::Of(transform())); }
    engine::RectTransform* GetRect() override;
    void SetProp(const PropConfig& award) override;
    void SetActive(bool show) override { gameObject()->SetActive(show); }

private:
    engine::WeakRef<engine::RectTransform> ownRect_;
};

}  // namespace game
