// The two windows that open the cup race to the player:
//   CupRaceWindowView       CupRace (UI_CUP_RACE): the running race's title, rules, time left and
//                           a play button into the next level; closing returns to the window it
//                           was opened from (CupRank's info button), if any
//   CupRaceStartWindowView  CupRaceStart (UI_CUP_START): the player has entered the race; grants
//                           thirty minutes of infinite lives, joins the race's group and, once
//                           joined, leads on to the live ranking CupRank
#pragma once

#include <memory>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/UIId.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_CUP_RACE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/cup_bg/time_left/time_left_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(InfoTmpu, engine::RichText, "main_rect/info_tmpu") \
    X(StartInfoTmpu, engine::RichText, "main_rect/start_info_tmpu") \
    X(PlayBtn, engine::Button, "main_rect/play_btn") \
    X(PlayTmpu, engine::RichText, "main_rect/play_btn/play_tmpu") \
    X(StartBtn, engine::Button, "main_rect/start_btn") \
    X(StartTmpu, engine::RichText, "main_rect/start_btn/start_tmpu") \
    X(AsyncGo, engine::GameObject, "main_rect/async_go") \
    X(AsyncRect, engine::RectTransform, "main_rect/async_go/async_rect")
#define TRAYFALL_CUP_RACE_START_VIEW_BINDINGS(X) \
    X(LightRect, engine::RawImage, "light_rect") \
    X(TittleRect, engine::RectTransform, "tittle_rect") \
    X(TittleTmpu, engine::RichText, "tittle_rect/tittle_tmpu") \
    X(StartTmpu, engine::RichText, "tittle_rect/start_tmpu") \
    X(HeartRect, engine::RectTransform, "heart_rect") \
    X(LifeCountTmpu, engine::RichText, "heart_rect/life_count_tmpu") \
    X(ContinueGo, engine::GameObject, "continue_go") \
    X(ContinueTmpu, engine::RichText, "continue_go/continue_tmpu") \
    X(SyncRect, engine::RectTransform, "continue_go/sync_rect")
// clang-format on

namespace game {

class CoroutineRunner;

class CupRaceViewRefs : public CupRaceView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_RACE_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupRaceWindowView : public CupRaceViewRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    // While the race runs the play layout shows (the start layout stays for a race not yet on).
    void RefreshLayout();
    // "ActivityFinishDesc" once the race has ended, else its countdown.
    void RefreshTimeText();
    bool IsJoinRunning() const { return joinRunner_ != nullptr; }

private:
    void OnPlayClick();
    void OnStartClick();
    void CloseAndReturn();
    bool CloseToOpener() override {
        CloseAndReturn();
        return true;
    }
    // Closes this window, then opens `next` (none: nothing) once it has closed.
    static engine::Coroutine CloseThenOpen(UIId next);
    engine::Coroutine JoinTask();
    void StopJoinTask();

    std::shared_ptr<CoroutineRunner> joinRunner_;
    double lastTimeRefresh_ = 0;
    bool timeShown_ = false;
};

class CupRaceStartViewRefs : public CupRaceStartView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_RACE_START_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupRaceStartWindowView : public CupRaceStartViewRefs {
public:
    static constexpr float MinJoinSeconds = 0.5f;
    static constexpr int PauseMs = 400;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;

    bool IsIntroRunning() const { return introRunner_ != nullptr; }

private:
    engine::Coroutine IntroTask();
    // Runs past the window's close: it neither touches the view nor is stopped with it.
    static engine::Coroutine ContinueTask();
    void StopIntro();

    std::shared_ptr<CoroutineRunner> introRunner_;
};

// The join of the cup windows: the race's group for its period, with the player's cup record.
engine::Coroutine JoinCupRaceGroup();

// Registers the cup race's views (these two and the ranking windows) under the names their
// templates give.
void RegisterCupRaceViews();

}  // namespace game
