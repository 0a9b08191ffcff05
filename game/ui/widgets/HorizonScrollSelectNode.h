// HorizonScrollSelectNode: one page dot of the horizontal scroller (template
// UI_HORIZON_SCROLL_SELECT_NODE), with its bindings.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class HorizonScrollSelectNodeViewRefs : public UINodeRefs {
public:
    engine::Image* GetDotImg() { return dotImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(dotImg_); }

private:
    UIWidget<engine::Image> dotImg_{"dot_img"};
};

class HorizonScrollSelectNode : public HorizonScrollSelectNodeViewRefs {
public:
    std::string NormalSp = "ui_common_dot_normal";
    std::string SelectSp = "ui_common_dot_select";

    void SetSelected(bool selected);
    bool IsSelected();
};

}  // namespace game
