// StarIconViewRefs: the bindings of a star node of the home tab.
#pragma once

#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class StarIconViewRefs : public UINodeRefs {
public:
    engine::Image* GetStarImg() { return starImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(starImg_); }

private:
    UIWidget<engine::Image> starImg_{"star_img"};
};

}  // namespace game
