#include "game/ui/widgets/PortraitNode.h"

#include "engine/ui/Mask.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {
void Show(engine::GameObject* go, bool show) {
    if (go) go->SetActive(show);
}
}  // namespace

void PortraitNode::SetRaycastAndMask(bool raycast, bool masked) {
    InitRoot(engine::RectTransform::Of(transform()));
    if (auto* image = GetComponent<engine::Image>()) image->SetRaycastTarget(raycast);
    if (engine::GameObject* mask = GetMaskGo()) {
        if (auto* m = mask->GetComponent<engine::Mask>()) m->SetEnabled(masked);
        if (auto* image = mask->GetComponent<engine::Image>()) image->SetEnabled(masked);
    }
}

void PortraitNode::SetPortrait(int id) {
    if (engine::Image* image = GetPortraitImg()) image->SetSprite(WidgetServices::GetInstance().GetHeadIconSprite(id));
}

void PortraitNode::SetGoldBorder(bool gold) {
    Show(GetGoldBorderGo(), gold);
    Show(GetBorderGo(), !gold);
}

void PortraitNode::SetSelected(bool show) { Show(GetSelectFlagGo(), show); }

void PortraitNode::SetEditorMark(bool show) { Show(GetEditorGo(), show); }

}  // namespace game
