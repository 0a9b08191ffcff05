/*
 * Rectangles are measured and compared in screen pixels here, and turned into a window's own units
 * only when an anchored position is written. That lets an element of one window, or a board item
 * seen by the camera, be matched with a box in another window. Borrowed and SelfClose carry state
 * between calls: the first remembers where a lent element came from, the second a close that still
 * has to happen.
 */
#include "game/views/level/GuideWindowCommon.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/match/MatchGuide.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game::guidewindow {

namespace {

class GameScreenGuideHost : public MatchGuideHost {
public:
    bool IsGameWindowBusy() override {
        GameView* game = UIMgr::GetInstance().GetView<GameView>(UIId::Game);
        return game && game->IsGoalsAppearing;
    }
};

}  // namespace

void InstallMatchGuideHost() { MatchGuideHost::Install(std::make_unique<GameScreenGuideHost>()); }

engine::Vector2 ScreenToLocal(engine::RectTransform* root, engine::Vector2 screen) {
    return root ? root->ScreenPointToLocal(screen) : screen;
}

// Follows the target's pivot, not its middle: a target with its pivot in a corner gets the element
// over that corner.
bool PlaceOver(engine::RectTransform* root, engine::RectTransform* element, engine::Transform* target) {
    if (!root || !element || !target) return false;
    element->SetAnchoredPosition(ScreenToLocal(root, target->Position().XY()));
    return true;
}

engine::Rect Around(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.XMax(), b.XMax()),
                                std::max(a.YMax(), b.YMax()));
}

// Works out both candidate positions of the box's lower edge first, then picks a side. With a
// window 500 units wide shown on 1000 pixels the scale is 2, so a gap of 24 is 48 pixels and a
// margin of 20 is 40. A target from y 300 to 400 and a box 200 high give below = 300 - 48 - 200 =
// 52, which is over 40 and fits.
Side PlaceBeside(engine::RectTransform* root, engine::RectTransform* box, const engine::Rect& target, Side preferred,
                 float gap, float margin) {
    if (!root || !box) return preferred;
    const engine::Rect area = root->ScreenRect();
    const engine::Rect now = box->ScreenRect();
    // Window units to screen pixels.
    const float scale = root->Size().x > 0 ? area.width / root->Size().x : 1.0f;
    const float g = gap * scale, m = margin * scale;
    const float low = area.y + m, high = area.YMax() - m;
    const float below = target.y - g - now.height;
    const float above = target.YMax() + g;
    const bool fitsBelow = below >= low, fitsAbove = above + now.height <= high;
    Side side = preferred;
    if (preferred == Side::Below && !fitsBelow && fitsAbove) side = Side::Above;
    if (preferred == Side::Above && !fitsAbove && fitsBelow) side = Side::Below;
    // Equal room on both sides goes to Below.
    if (!fitsBelow && !fitsAbove) side = target.y - area.y >= area.YMax() - target.YMax() ? Side::Below : Side::Above;
    float y = side == Side::Below ? below : above;
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp does
    // not allow; a box taller than the area ends up at its bottom edge.
    y = std::clamp(y, area.y, std::max(area.y, area.YMax() - now.height));
    const float left = area.x + m, right = std::max(left, area.XMax() - m - now.width);
    const float x = std::clamp(target.Center().x - now.width / 2, left, right);
    // Moving by the difference of two converted corners makes the result independent of the box's
    // own anchors and pivot.
    const engine::Vector2 from = root->ScreenPointToLocal({now.x, now.y});
    const engine::Vector2 to = root->ScreenPointToLocal({x, y});
    box->SetAnchoredPosition(box->AnchoredPosition() + (to - from));
    return side;
}

void HangHand(engine::Transform* hand, Side side) {
    engine::RectTransform* rect = engine::RectTransform::Of(hand);
    if (!rect) return;
    constexpr float gap = 6;
    const float edge = side == Side::Below ? 0.0f : 1.0f;
    rect->SetAnchors({0.5f, edge}, {0.5f, edge});
    // The pivot is the hand's top middle, so the half turn used for Above swings its body upwards,
    // away from the frame.
    rect->SetPivot({0.5f, 1});
    rect->SetAnchoredPosition({0, side == Side::Below ? -gap : gap});
    rect->SetRotationZ(side == Side::Below ? 0.0f : 180.0f);
}

engine::Rect BoardItemScreenRect(engine::Transform* item) {
    engine::Camera* camera = MatchMgr::GetInstance().Board().GetCamera();
    if (!item || !camera) return {};
    // The limits start inside out, so x0 > x1 later means that no mesh corner was taken.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    const auto take = [&](engine::Vector3 world) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    for (engine::MeshRenderer* renderer : item->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
        const engine::Bounds b = renderer->WorldBounds();
        // The three low bits of i choose the signs of a corner: i = 5 takes +x, -y, +z.
        for (int i = 0; i < 8; ++i)
            take(b.center + engine::Vector3{(i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                            (i & 4) ? b.extents.z : -b.extents.z});
    }
    if (x0 > x1) take(item->Position());
    return engine::Rect::MinMax(x0, y0, x1, y1);
}

void Borrowed::Take(engine::Transform* item, engine::Transform* frame) {
    // An element still on loan goes home first, since only one can be remembered.
    Return();
    if (!item || !frame) return;
    item_ = item;
    parent_ = item->Parent();
    sibling_ = item->GetSiblingIndex();
    item->SetParent(frame, true);
    item->SetAsFirstSibling();
}

void Borrowed::Return() {
    engine::Transform* item = item_.Get();
    engine::Transform* parent = parent_.Get();
    // If the former parent is gone, the element stays under the frame and is merely forgotten.
    if (item && parent) {
        item->SetParent(parent, true);
        item->SetSiblingIndex(sibling_);
    }
    item_.Reset();
    parent_.Reset();
}

void SelfClose::Request() {
    UIMgr& windows = UIMgr::GetInstance();
    const UICtrlBase* ctrl = windows.GetCtrl(id_);
    if (!ctrl || !ctrl->IsOpened) {
        due_ = false;
        return;
    }
    // Tick comes back here each time until the window can be closed or is found not open.
    if (opening_ || ctrl->IsBusy) {
        due_ = true;
        return;
    }
    due_ = false;
    windows.Close(id_);
}

void SelfClose::Tick() {
    if (due_) Request();
}

}  // namespace game::guidewindow
