#include "game/views/level/GuideEntityWindowView.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/core/LocalizationMgr.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/GuideHand.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/level/GameScreenView.h"

namespace game {

void GuideEntityWindowView::OnInit() {
    root_ = engine::RectTransform::Ensure(gameObject());
    if (GuideHand* hand = WidgetFactory::Make<GuideHand>(PrefabName::UI_GUIDE_HAND, GetHandPosRect())) {
        hand->Init();
        hand_ = hand;
    }
}

void GuideEntityWindowView::OnDestroy() {
    root_.Reset();
    hand_.Reset();
    target_.Reset();
    ClearWidgets(descRect_, descTmpu_, handPosRect_);
}

// The controller hands the name over before the window manager has shown the window, so a close
// asked for here waits until the opening has finished (OnOpen ends it).
void GuideEntityWindowView::SetEntity(const std::string& entityName) {
    close_.BeginOpen();
    entityName_ = entityName;
    FindTargetEntity();
}

void GuideEntityWindowView::OnPickEntityOver() { FindTargetEntity(); }

void GuideEntityWindowView::FindTargetEntity() {
    target_.Reset();
    for (MatchEntity* entity : MatchMgr::GetInstance().BoardEntities())
        if (entity->EntityName == entityName_) {
            target_ = entity;
            return;
        }
    CloseSelf();
}

void GuideEntityWindowView::CloseSelf() { close_.Request(); }

void GuideEntityWindowView::OnOpen() {
    close_.BeginOpen();
    if (auto* game = UIMgr::GetInstance().GetView<GameScreenView>(UIId::Game))
        guidewindow::PlaceOver(root_.Get(), GetDescRect(), game->GetTopBottomRect());
    if (engine::RectTransform* desc = GetDescRect()) descHome_ = desc->AnchoredPosition();
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(true);
    close_.EndOpen();
}

void GuideEntityWindowView::OnUpdate() {
    close_.Tick();
    MatchEntity* target = target_.Get();
    engine::RectTransform* root = root_.Get();
    engine::RectTransform* frame = GetHandPosRect();
    if (!target || !root || !frame || !MatchMgr::GetInstance().Board().GetCamera()) return;
    // The frame covers the item as the board camera shows it; the hand hangs below it, or above it
    // when the item lies too low for the hand.
    const engine::Rect item = guidewindow::BoardItemScreenRect(target->transform());
    const engine::Rect area = root->ScreenRect();
    const float scale = root->Size().x > 0 ? area.width / root->Size().x : 1.0f;
    frame->SetAnchoredPosition(guidewindow::ScreenToLocal(root, item.Center()));
    frame->SetSizeDelta(item.Size() / scale);
    GuideHand* hand = hand_.Get();
    if (hand) {
        const float room = (HandRoom + guidewindow::ScreenMargin) * scale;
        guidewindow::HangHand(hand->transform(),
                              item.y - area.y >= room ? guidewindow::Side::Below : guidewindow::Side::Above);
    }
    // The box keeps its place under the top bar unless it would cover the item or the hand.
    engine::RectTransform* desc = GetDescRect();
    if (!desc) return;
    desc->SetAnchoredPosition(descHome_);
    engine::Rect pointed = item;
    if (auto* handRect = hand ? engine::RectTransform::Of(hand->transform()) : nullptr)
        pointed = guidewindow::Around(item, handRect->ScreenRect());
    if (desc->ScreenRect().Overlaps(pointed))
        guidewindow::PlaceBeside(root, desc, pointed, guidewindow::Side::Below, guidewindow::BoxGap,
                                 guidewindow::ScreenMargin);
}

void GuideEntityWindowView::OnClose() {
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(false);
}

void GuideEntityWindowView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetDescTmpu(), "GuideEntityDesc"); }

}  // namespace game
