// The views of the scene-building windows until scene building gives them their content: each
// window opens and closes. The small popup for missing build tickets is complete; the story talk
// and scene-complete windows live in game/scenebuild/scene.
#pragma once

#include "engine/ui/Button.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/MinimalView.h"
#include "game/ui/TextPopupView.h"

namespace game {

// The scene-build window until it shows its build tasks: no task button, never busy.
class SceneBuildView : public MinimalView {
public:
    // The button of the first build task in the list; null when the list is empty.
    virtual engine::Button* GetFirstTaskButton() { return nullptr; }
    // True while a build plays its animation (the next task is not shown yet).
    virtual bool IsBusy() { return false; }
};
TRAYFALL_MINIMAL_VIEW(SceneListView);

// Sends the player to the next level to earn build tickets.
class NotEnoughBuildTicketView : public TextPopupView {
public:
    NotEnoughBuildTicketView()
        : TextPopupView(UIId::NotEnoughBuildTicket,
                        {{"main_rect/tittle/tittle_tmpu", "NotEnoughTicket", {}},
                         {"main_rect/desc_tmpu", "BuildTicketNotEnoughDesc", {}},
                         {"main_rect/continue_btn/continue_tmpu", "ContinueButton", {}}},
                        {"main_rect/close_btn"}) {}

    void OnInit() override {
        TextPopupView::OnInit();
        SetTap("main_rect/continue_btn", [] {
            GameUtil::PlayClickFeedback();
            Continue();
        });
    }

    // Closes this window and, once it has closed, opens the level start of the next playable level.
    static void Continue() {
        Pool<CoroutineRunner>::Get()->Run(GameFlowUtil::CloseThenOpenLevelStart(UIId::NotEnoughBuildTicket), false);
    }
};

}  // namespace game
