/*
 * Applies the look of a portrait node: touch, clipping, picture, border and marks. Each setter
 * changes its own part, and the bindings are looked up under the node's root.
 */
#include "game/ui/widgets/PortraitNode.h"

#include "engine/ui/Mask.h"
#include "game/core/CommonExtensions.h"
#include "game/core/ShowNode.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

void PortraitNode::SetRaycastAndMask(bool raycast, bool masked) {
    // Bound first, because GetMaskGo below searches under this root.
    InitRoot(engine::RectTransform::Of(transform()));
    if (auto* image = GetComponent<engine::Image>()) image->SetRaycastTarget(raycast);
    if (engine::GameObject* mask = GetMaskGo()) {
        // Only the components are switched. The portrait is a child of the mask object, so
        // deactivating that object would hide the portrait too.
        if (auto* m = mask->GetComponent<engine::Mask>()) m->SetEnabled(masked);
        if (auto* image = mask->GetComponent<engine::Image>()) image->SetEnabled(masked);
    }
}

void PortraitNode::SetMaskable(bool on) {
    CommonExtensions::SetMaskable(GetPortraitImg(), on);
    for (engine::GameObject* border : {GetGoldBorderGo(), GetBorderGo()})
        if (border) CommonExtensions::SetMaskable(border->GetComponent<engine::Image>(), on);
}

void PortraitNode::SetPortrait(int id) {
    if (engine::Image* image = GetPortraitImg()) image->SetSprite(WidgetServices::GetInstance().GetHeadIconSprite(id));
}

void PortraitNode::SetGoldBorder(bool gold) {
    // The two borders take opposite states, so one call leaves a single border on.
    ShowNode(GetGoldBorderGo(), gold);
    ShowNode(GetBorderGo(), !gold);
}

void PortraitNode::SetSelected(bool show) { ShowNode(GetSelectFlagGo(), show); }

void PortraitNode::SetEditorMark(bool show) { ShowNode(GetEditorGo(), show); }

}  // namespace game
