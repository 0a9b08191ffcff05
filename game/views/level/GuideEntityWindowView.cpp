#include "game/views/level/GuideEntityWindowView.h"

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
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(true);
    close_.EndOpen();
}

void GuideEntityWindowView::OnUpdate() {
    close_.Tick();
    MatchEntity* target = target_.Get();
    engine::Camera* camera = MatchMgr::GetInstance().Board().GetCamera();
    engine::RectTransform* hand = GetHandPosRect();
    if (!target || !camera || !hand) return;
    const engine::Vector2 screen = camera->WorldToScreenPoint(target->transform()->Position()).XY();
    hand->SetAnchoredPosition(guidewindow::ScreenToLocal(root_.Get(), screen));
}

void GuideEntityWindowView::OnClose() {
    if (GuideHand* hand = hand_.Get()) hand->SetVisible(false);
}

void GuideEntityWindowView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetDescTmpu(), "GuideEntityDesc"); }

}  // namespace game
