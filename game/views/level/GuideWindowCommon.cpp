#include "game/views/level/GuideWindowCommon.h"

#include <memory>

#include "game/match/MatchGuide.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/LevelPlayViews.h"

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

bool PlaceOver(engine::RectTransform* root, engine::RectTransform* element, engine::Transform* target) {
    if (!root || !element || !target) return false;
    element->SetAnchoredPosition(ScreenToLocal(root, target->Position().XY()));
    return true;
}

void Borrowed::Take(engine::Transform* item, engine::Transform* frame) {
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
