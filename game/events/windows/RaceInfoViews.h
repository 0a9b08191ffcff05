// The rules windows of racing and the space mission, opened from the info button of their
// standings:
//   RacingInfoWindowView        RacingInfo (UI_RACING_INFO): how a race runs, collecting wins and
//                               the awards, with arrows between them
//   SpaceMissionInfoWindowView  SpaceMIssionInfo (UI_SPACE_MISSION_INFO): the three planets and the
//                               player's progress through them on a bar with the stages' boxes;
//                               closing it gives the standings their main panel back
// Each page comes in piece by piece (a staggered pop-in) and closes on a tap anywhere once complete.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/events/competitive/RaceBoxes.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_RACING_INFO_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(AwardsRect, engine::RectTransform, "awards_rect") \
    X(AwardsTmpu, engine::RichText, "awards_rect/awards_tmpu") \
    X(CollectRect, engine::RectTransform, "collect_rect") \
    X(CollectTmpu, engine::RichText, "collect_rect/collect_tmpu") \
    X(RacingRect, engine::RectTransform, "racing_rect") \
    X(RacingTmpu, engine::RichText, "racing_rect/racing_tmpu") \
    X(Arrow1Rect, engine::RectTransform, "arrow1_rect") \
    X(Arrow2Rect, engine::RectTransform, "arrow2_rect") \
    X(ContinueTmpu, engine::RichText, "continue_tmpu")
#define TRAYFALL_SPACE_MISSION_INFO_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(Desc1Tmpu, engine::RichText, "desc1_tmpu") \
    X(MoonRect, engine::RectTransform, "moon_rect") \
    X(MoonTmpu, engine::RichText, "moon_rect/moon_tmpu") \
    X(MarsRect, engine::RectTransform, "mars_rect") \
    X(MarsTmpu, engine::RichText, "mars_rect/mars_tmpu") \
    X(SaturnRect, engine::RectTransform, "saturn_rect") \
    X(SaturnTmpu, engine::RichText, "saturn_rect/saturn_tmpu") \
    X(Arrow1Rect, engine::RectTransform, "arrow1_rect") \
    X(Arrow2Rect, engine::RectTransform, "arrow2_rect") \
    X(Desc2Tmpu, engine::RichText, "desc2_tmpu") \
    X(StageProRect, engine::RectTransform, "stage_pro_rect") \
    X(StagePro, engine::Image, "stage_pro_rect/stage_pro") \
    X(ContinueTmpu, engine::RichText, "continue_tmpu")
// clang-format on

namespace game {

// One piece of a rules page and the time its pop-in starts.
using PopInPiece = std::pair<engine::Transform*, float>;

// Every piece at scale 0, then each grows to 1 over PopInSeconds (out-back) from its start time;
// ends once the last has.
engine::Coroutine PlayPopIn(std::vector<PopInPiece> pieces);
inline constexpr float PopInSeconds = 0.5f;

class RacingInfoViewRefs : public RacingInfoView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_INFO_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SpaceMissionInfoViewRefs : public SpaceMissionInfoView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SPACE_MISSION_INFO_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingInfoWindowView : public RacingInfoViewRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;

    // The pieces in the order they come in, with their start times.
    std::vector<PopInPiece> Pieces();

private:
    engine::WeakRef<engine::Transform> titleRect_;
    engine::WeakRef<engine::Transform> continueRect_;
};

class SpaceMissionInfoWindowView : public SpaceMissionInfoViewRefs {
public:
    static constexpr float BoxScale = 0.7f;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;

    std::vector<PopInPiece> Pieces();
    // The bar's fill: each stage a third, the current one filled by its wins out of its target
    // (none with a target of 0 or less).
    static float ProgressOf(int stage, int count, int target);
    // Where box i stands on a bar of that width: the end of its third.
    static float GetBoxX(int i, float width);
    SpaceMissionBox* Box(int i) const;

private:
    engine::WeakRef<engine::Transform> titleRect_;
    engine::WeakRef<engine::Transform> desc1Rect_;
    engine::WeakRef<engine::Transform> desc2Rect_;
    engine::WeakRef<engine::Transform> continueRect_;
    std::vector<engine::WeakRef<SpaceMissionBox>> boxes_;
};

// Registers both views under the names their templates give.
void RegisterRaceInfoViews();

}  // namespace game
