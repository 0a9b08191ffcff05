// GameLoseNode: one thing the player would lose by giving up a level (template UI_GAME_LOSE_NODE),
// shown by the revive and quit-level windows: the icon fitted to the node, "x{count}" when the
// count is above 0, and a turning light behind it.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/AutoRotate.h"
#include "game/match/MatchResults.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class GameLoseNode : public UINodeRefs {
public:
    void Init();
    // One line of the loss summary; a count of 0 shows the icon alone.
    void Set(const CollectShowData& data);

    engine::Image* GetIconImg() { return iconImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    engine::Image* GetLightImg() { return lightImg_.Get(GetRoot()); }

    void OnDestroy() override;

private:
    engine::WeakRef<engine::RectTransform> iconRect_;
    engine::WeakRef<AutoRotate> light_;
    UIWidget<engine::Image> iconImg_{"icon_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
    UIWidget<engine::Image> lightImg_{"light_img"};
};

}  // namespace game
