// ShowCoinTextNode: the count text of a coin burst (template UI_SHOW_COIN_TXT_NODE), pooled by the
// burst. The burst itself keeps the template's text and leaves the node at scale 0.
#pragma once

#include <string>

#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class ShowCoinTextNode : public UINodeRefs {
public:
    engine::RichText* GetCoinTmpu() { return coinTmpu_.Get(GetRoot()); }
    // "+<count>".
    void SetCount(int count) {
        if (engine::RichText* label = GetCoinTmpu()) label->SetText("+" + std::to_string(count));
    }
    void OnDestroy() override { ClearWidgets(coinTmpu_); }

private:
    UIWidget<engine::RichText> coinTmpu_{"coin_tmpu"};
};

}  // namespace game
