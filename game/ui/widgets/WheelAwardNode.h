// WheelAwardNode: one of the eight slots of the lucky wheel (template UI_WHEEL_AWARD_NODE).
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class WheelAwardNodeViewRefs : public UINodeRefs {
public:
    engine::Image* GetPropImg() { return propImg_.Get(GetRoot()); }
    engine::RichText* GetPropCountTmpu() { return propCountTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(propImg_, propCountTmpu_); }

private:
    UIWidget<engine::Image> propImg_{"prop_img"};
    UIWidget<engine::RichText> propCountTmpu_{"prop_count_tmpu"};
};

class WheelAwardNode : public WheelAwardNodeViewRefs {
public:
    // The count text, after "x" unless the kind is coins or a timed kind.
    void SetAward(const PropConfig& award);
};

}  // namespace game
