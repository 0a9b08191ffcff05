// The entry windows of the three group races, shown before the player is in the race's group:
//   RacingWindowView       Racing (UI_RACING): the three stage cards with their first-place coins
//   SkyRaceWindowView      SkyRace (UI_SKY_RACE)
//   SpaceMissionWindowView SpaceMission (UI_SPACE_MISSION), its description naming the planet
// Each shows its title, description and time left, and has a start button: start joins the race's
// backend group (the busy mark stands in for the button meanwhile); once in a group the window
// closes and the race's standings open, or the racing start popup for the first race of a racing
// event. A failed join leaves the window as it was. The background and the close button close it.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/UIId.h"
#include "game/events/competitive/RacingStageCards.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_RACING_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(FestvalRect, engine::RectTransform, "main_rect/inner_bg/festval_rect") \
    X(StagePos1Rect, engine::RectTransform, "main_rect/inner_bg/stage_pos_1_rect") \
    X(StagePos2Rect, engine::RectTransform, "main_rect/inner_bg/stage_pos_2_rect") \
    X(StagePos3Rect, engine::RectTransform, "main_rect/inner_bg/stage_pos_3_rect") \
    X(Award1PosRect, engine::RectTransform, "main_rect/inner_bg/stage_pro_bg/award_1_pos_rect") \
    X(Award2PosRect, engine::RectTransform, "main_rect/inner_bg/stage_pro_bg/award_2_pos_rect") \
    X(Award3PosRect, engine::RectTransform, "main_rect/inner_bg/stage_pro_bg/award_3_pos_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/inner_bg/time_left/time_left_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::GameObject, "main_rect/close_btn") \
    X(InfoTmpu, engine::RichText, "main_rect/info_tmpu") \
    X(StartBtn, engine::GameObject, "main_rect/start_btn") \
    X(StartTmpu, engine::RichText, "main_rect/start_btn/start_tmpu") \
    X(AsyncGo, engine::GameObject, "main_rect/async_go") \
    X(AsyncRect, engine::RectTransform, "main_rect/async_go/async_rect")
// The sky race's paths, which the space mission's template shares.
#define TRAYFALL_SKY_RACE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::GameObject, "main_rect/close_btn") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/cup_bg/time_left/time_left_tmpu") \
    X(InfoTmpu, engine::RichText, "main_rect/info_tmpu") \
    X(StartBtn, engine::GameObject, "main_rect/start_btn") \
    X(StartTmpu, engine::RichText, "main_rect/start_btn/start_tmpu") \
    X(AsyncGo, engine::GameObject, "main_rect/async_go") \
    X(AsyncRect, engine::RectTransform, "main_rect/async_go/async_rect")
// clang-format on

namespace game {

class CoroutineRunner;

class RacingViewRefs : public RacingView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SkyRaceViewRefs : public SkyRaceView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SKY_RACE_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SpaceMissionViewRefs : public SpaceMissionView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SKY_RACE_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// What the three entry windows share; TRefs is the window's binding class. The window says which
// race it stands for through the hooks at the end.
template <class TRefs>
class RaceEntryWindow : public TRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    // "ActivityFinishDesc" once the race is off or over, else its time left.
    void RefreshTimeText();
    // The busy mark instead of the start button while on.
    void SetWaiting(bool on);
    bool IsStartRunning() const { return startRunner_ != nullptr; }

protected:
    virtual UIId WindowId() const = 0;
    virtual bool IsOver() = 0;
    virtual void ShowTimeLeft(engine::RichText* label) = 0;
    // The race manager's join, waited for by the start task.
    virtual engine::Coroutine Join() = 0;
    virtual bool HasJoined() = 0;
    // The window that follows a successful join (it may mark the join first).
    virtual UIId NextWindow() = 0;

    void Close();

private:
    void OnCloseClick();
    void OnStartClick();
    void StopStartTask();
    engine::Coroutine StartTask();
    // Closes the window, then opens `next` (none: nothing more) once it has closed.
    static engine::Coroutine CloseAndOpen(UIId self, UIId next);

    std::shared_ptr<CoroutineRunner> startRunner_;
    double lastTimeTextRefresh_ = 0;
};

class RacingWindowView : public RaceEntryWindow<RacingViewRefs> {
public:
    using Base = RaceEntryWindow<RacingViewRefs>;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;

    // "RacingStartBtn", with the start gift's infinite-life icon before the first race of the event.
    void RefreshStartText();
    RacingStage* Stage(int i) const;
    RacingStageAward* StageAward(int i) const;

protected:
    UIId WindowId() const override { return UIId::Racing; }
    bool IsOver() override;
    void ShowTimeLeft(engine::RichText* label) override;
    engine::Coroutine Join() override;
    bool HasJoined() override;
    UIId NextWindow() override;

private:
    void CreateStage(engine::RectTransform* parent, int stage);
    void CreateStageAward(engine::RectTransform* parent, int stage);

    std::vector<engine::WeakRef<RacingStage>> stages_;
    std::vector<engine::WeakRef<RacingStageAward>> stageAwards_;
};

class SkyRaceWindowView : public RaceEntryWindow<SkyRaceViewRefs> {
public:
    void OnInit() override;
    void OnRefreshTexts() override;

protected:
    UIId WindowId() const override { return UIId::SkyRace; }
    bool IsOver() override;
    void ShowTimeLeft(engine::RichText* label) override;
    engine::Coroutine Join() override;
    bool HasJoined() override;
    UIId NextWindow() override { return UIId::SkyRaceRank; }
};

class SpaceMissionWindowView : public RaceEntryWindow<SpaceMissionViewRefs> {
public:
    void OnInit() override;
    void OnRefreshTexts() override;

    // The planet of the description: "SpaceMission1" up to stage 0, 2 at stage 1, 3 from stage 2.
    static std::string_view GetStageNameKey(int stage);

protected:
    UIId WindowId() const override { return UIId::SpaceMission; }
    bool IsOver() override;
    void ShowTimeLeft(engine::RichText* label) override;
    engine::Coroutine Join() override;
    bool HasJoined() override;
    UIId NextWindow() override { return UIId::SpaceMissionRank; }
};

// Registers the three views under the names their templates give.
void RegisterRaceEntryViews();

}  // namespace game
