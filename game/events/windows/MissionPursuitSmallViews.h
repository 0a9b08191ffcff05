// The two small windows of the mission pursuit: MissionPursuitQuit asks whether to leave an ended
// event that still has something to claim and answers its opener (true: leave, false: stay);
// MissionPursuitIntro shows the rules in three parts that scale in one after another.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_MISSION_PURSUIT_QUIT_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(DescTmpu, engine::RichText, "main_rect/desc_rect/desc_tmpu") \
    X(QuitBtn, engine::Button, "main_rect/quit_btn") \
    X(QuitTmpu, engine::RichText, "main_rect/quit_btn/quit_tmpu") \
    X(StayBtn, engine::Button, "main_rect/stay_btn") \
    X(StayTmpu, engine::RichText, "main_rect/stay_btn/stay_tmpu")
#define TRAYFALL_MISSION_PURSUIT_INTRO_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(Intro1Rect, engine::RectTransform, "intro1_rect") \
    X(Intro2Rect, engine::RectTransform, "intro2_rect") \
    X(Intro3Rect, engine::RectTransform, "intro3_rect") \
    X(Intro1Tmpu, engine::RichText, "intro1_tmpu") \
    X(Intro2Tmpu, engine::RichText, "intro2_tmpu") \
    X(Intro3Tmpu, engine::RichText, "intro3_tmpu") \
    X(Arrow1Rect, engine::RectTransform, "arrow1_rect") \
    X(Arrow2Rect, engine::RectTransform, "arrow2_rect") \
    X(CloseTmpu, engine::RichText, "close_tmpu")
// clang-format on

namespace game {

class MissionPursuitQuitViewRefs : public MissionPursuitQuitView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_QUIT_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitQuitWindowView : public MissionPursuitQuitViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    // Reports the answer to the opener, when it gave a callback, and closes the window.
    void Answer(bool leave);
};

class MissionPursuitIntroViewRefs : public MissionPursuitIntroView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_INTRO_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitIntroWindowView : public MissionPursuitIntroViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
};

}  // namespace game
