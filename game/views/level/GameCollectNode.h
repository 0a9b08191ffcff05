// GameCollectNode: one counter of a running collect activity on the in-level screen (template
// UI_GAME_COLLECT_NODE): the collected item's icon, fitted to the node, and "x{count}".
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class GameCollectNode : public UINodeRefs {
public:
    void Init();
    void Set(const std::string& entityId, int count);
    const std::string& GetEntityId() const { return entityId_; }

    engine::Image* GetIconImg() { return iconImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }

    void OnDestroy() override;

private:
    std::string entityId_;
    engine::WeakRef<engine::RectTransform> iconRect_;
    UIWidget<engine::Image> iconImg_{"icon_img"};
    UIWidget<engine::RichText> countTmpu_{"count_tmpu"};
};

}  // namespace game
