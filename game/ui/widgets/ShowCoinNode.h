// ShowCoinNode: one flying coin of the coin burst (template UI_SHOW_COIN_NODE), pooled by the burst.
#pragma once

#include "engine/ui/Image.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class ShowCoinNode : public UINodeRefs {
public:
    engine::Image* GetCoinImg() { return coinImg_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(coinImg_); }

private:
    UIWidget<engine::Image> coinImg_{"coin_img"};
};

}  // namespace game
