// LeaveTeamConfirmWindowView: the question before the player leaves the team (window
// LeaveTeamConfirm, view name "LeaveTeamConfirmView"). Agreeing closes the window and asks the
// backend to take the player out of the team, behind the waiting mark; the request outlives the
// window and its outcome reaches the team windows through OnLeaveTeamSuccess. Every other way out
// (background, close, refuse, back key) closes the window and sends nothing.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_LEAVE_TEAM_CONFIRM_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(DescTmpu, engine::RichText, "main_rect/desc_rect/desc_tmpu") \
    X(AgreeBtn, engine::Button, "main_rect/agree_btn") \
    X(AgreeTmpu, engine::RichText, "main_rect/agree_btn/agree_tmpu") \
    X(RefuseBtn, engine::Button, "main_rect/refuse_btn") \
    X(RefuseTmpu, engine::RichText, "main_rect/refuse_btn/refuse_tmpu")
// clang-format on

namespace game {

class LeaveTeamConfirmViewRefs : public LeaveTeamConfirmView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LEAVE_TEAM_CONFIRM_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LeaveTeamConfirmWindowView : public LeaveTeamConfirmViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void CloseWindow();
    void OnCloseClicked();
    void OnRefuseClicked();
    void OnAgreeClicked();
};

}  // namespace game
