// TopImageViewRefs: the bindings of a node that shows one image on top.
#pragma once

#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class TopImageViewRefs : public UINodeRefs {
public:
    engine::Image* GetTopImg() { return topImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(topImg_); }

private:
    UIWidget<engine::Image> topImg_{"top_img"};
};

}  // namespace game
