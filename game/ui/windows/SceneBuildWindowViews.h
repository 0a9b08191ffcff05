// The small popup for missing build tickets. The other scene-building windows live in
// game/scenebuild/scene.
#pragma once

#include "engine/ui/Button.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/MinimalView.h"
#include "game/ui/TextPopupView.h"

namespace game {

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
