/*
 * Gives the icon nodes their sprites and scales an icon evenly into its node.
 */
#include "game/views/level/GameIconNodes.h"

#include <algorithm>

#include "game/core/GameUtil.h"

namespace game {

void FitIconToNode(engine::RectTransform* icon, engine::Vector2 nodeSize) {
    if (!icon) return;
    const engine::Vector2 native = icon->SizeDelta();
    // An empty size would divide by zero below.
    if (native.x <= 0 || native.y <= 0) return;
    // The tighter axis decides: 200x100 in a 120x120 node gives min(0.6, 1.2) = 0.6, so 120x60.
    const float f = std::min(nodeSize.x / native.x, nodeSize.y / native.y);
    icon->SetSizeDelta({native.x * f, native.y * f});
}

void GameShowPrePropNode::SetProp(PropType type) {
    if (engine::Image* image = GetPropImg()) image->SetSprite(GameUtil::GetPropSprite(type, true));
}

void GameClaimPropNode::SetProp(PropType type) {
    if (engine::Image* image = GetPropImg()) {
        image->SetSprite(GameUtil::GetPropSprite(type, false));
        image->SetNativeSize();
    }
}

}  // namespace game
