// HorizonScrollWidgetViewRefs: the bindings of the horizontal paging scroller (template
// UI_HORIZON_SCROLL_WIDGET): the cards' parent, one page wide, and the row of page dots.
#pragma once

#include "engine/ui/RectTransform.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class HorizonScrollWidgetViewRefs : public UINodeRefs {
public:
    using UINodeRefs::InitRoot;
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Of(transform())); }

    engine::RectTransform* GetShowRect() { return showRect_.Get(GetRoot()); }
    engine::RectTransform* GetSelectRect() { return selectRect_.Get(GetRoot()); }

    void OnDestroy() override { ClearWidgets(showRect_, selectRect_); }

private:
    UIWidget<engine::RectTransform> showRect_{"show_rect"};
    UIWidget<engine::RectTransform> selectRect_{"select_rect"};
};

}  // namespace game
