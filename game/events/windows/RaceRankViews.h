// The standings windows of the three group races, views over their managers:
//   RacingRankWindowView       RacingRank (UI_RACING_RANK): five, four or three vertical lanes by
//                              stage, with separators (UI_RACING_RANK_LINE), the stage's award box
//                              and a continue button
//   SpaceMissionRankWindowView SpaceMissionRank (UI_SPACE_MISSION_RANK): always five lanes with
//                              floating rockets under the stage's picture (UI_SPACE_MISSION_RANK_LINE)
//   SkyRaceRankWindowView      SkyRaceRank (UI_SKY_RACE_RANK): five horizontal rows beside a column
//                              of podium cells under a podium of three stands
// Each showing animates the progress made since the window last showed the group (the manager's
// row cache, saved before the animation so that every step is animated and credited once), tells
// in one line how the race stands, and asks the manager to re-query about once a second while
// nothing moves and nothing can be claimed. Closing hands over to a close task that outlives the
// window: it claims, resets the race for the next one, waits for the awards window and leads back
// to the level start (opened with [Level]) or to the entry window (not in a group any more).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/meta/RaceRows.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_RACING_RANK_VIEW_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(RankRect, engine::RectTransform, "main_rect/rank_rect") \
    X(RankBgRect, engine::RectTransform, "main_rect/rank_rect/rank_bg_rect") \
    X(RankLineRect, engine::RectTransform, "main_rect/rank_rect/rank_line_rect") \
    X(RankContentRect, engine::RectTransform, "main_rect/rank_rect/rank_content_rect") \
    X(TopRect, engine::RectTransform, "main_rect/top_rect") \
    X(TopBgRaw, engine::RawImage, "main_rect/top_rect/top_bg_raw") \
    X(RankBoxImg, engine::Image, "main_rect/top_rect/box_stage/rank_box_img") \
    X(RankTittleTmpu, engine::RichText, "main_rect/top_rect/rank_top/rank_tittle_tmpu") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/top_rect/rank_top/time_left/time_left_tmpu") \
    X(RankDescTmpu, engine::RichText, "main_rect/top_rect/rank_top/rank_desc_tmpu") \
    X(TopContentRect, engine::RectTransform, "main_rect/top_rect/top_content_rect") \
    X(InfoBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/info_btn") \
    X(CloseBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/close_btn") \
    X(BottomRect, engine::RectTransform, "main_rect/bottom_rect") \
    X(ContinueBtn, engine::RectTransform, "main_rect/bottom_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "main_rect/bottom_rect/continue_btn/continue_tmpu")
#define TRAYFALL_SPACE_MISSION_RANK_VIEW_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(RankRect, engine::RectTransform, "main_rect/rank_rect") \
    X(RankBgRect, engine::RectTransform, "main_rect/rank_rect/rank_bg_rect") \
    X(RankLineRect, engine::RectTransform, "main_rect/rank_rect/rank_line_rect") \
    X(RankContentRect, engine::RectTransform, "main_rect/rank_rect/rank_content_rect") \
    X(TopRect, engine::RectTransform, "main_rect/top_rect") \
    X(TopBgRaw, engine::RawImage, "main_rect/top_rect/top_bg_raw") \
    X(BoxClickRect, engine::RectTransform, "main_rect/top_rect/top_bg_raw/box_click_rect") \
    X(RankTittleTmpu, engine::RichText, "main_rect/top_rect/rank_top/rank_tittle_tmpu") \
    X(RankPlanetTmpu, engine::RichText, "main_rect/top_rect/rank_top/rank_planet_tmpu") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/top_rect/rank_top/time_left/time_left_tmpu") \
    X(RankDescTmpu, engine::RichText, "main_rect/top_rect/rank_top/rank_desc_tmpu") \
    X(TopContentRect, engine::RectTransform, "main_rect/top_rect/top_content_rect") \
    X(InfoBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/info_btn") \
    X(CloseBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/close_btn")
#define TRAYFALL_SKY_RACE_RANK_VIEW_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TopRect, engine::RectTransform, "main_rect/top_rect") \
    X(TopBgRect, engine::RectTransform, "main_rect/top_rect/top_bg_rect") \
    X(Top1PosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_1_pos_rect") \
    X(Rank1BubblePosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_1_pos_rect/rank_1_bubble_pos_rect") \
    X(Top2PosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_2_pos_rect") \
    X(Rank2BubblePosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_2_pos_rect/rank_2_bubble_pos_rect") \
    X(Top3PosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_3_pos_rect") \
    X(Rank3BubblePosRect, engine::RectTransform, "main_rect/top_rect/top_stage/top_3_pos_rect/rank_3_bubble_pos_rect") \
    X(TopContentRect, engine::RectTransform, "main_rect/top_rect/top_content_rect") \
    X(InfoBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/info_btn") \
    X(CloseBtn, engine::RectTransform, "main_rect/top_rect/top_content_rect/close_btn") \
    X(RankRect, engine::RectTransform, "main_rect/rank_rect") \
    X(RankTopRect, engine::RectTransform, "main_rect/rank_rect/rank_top_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/rank_rect/rank_top_rect/tittle_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/rank_rect/rank_top_rect/desc_tmpu") \
    X(RankMainRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect") \
    X(RankMainBgRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/rank_main_bg_rect") \
    X(VictoryNodeRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/victory_node_rect") \
    X(RankMainEndBgRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/rank_main_end_bg_rect") \
    X(RankBottomRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/rank_bottom_rect") \
    X(RankNodeRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/rank_node_rect") \
    X(RankEmptyTmpu, engine::RichText, "main_rect/rank_rect/rank_main_rect/empty_tmpu") \
    X(FinishFlagRect, engine::RectTransform, "main_rect/rank_rect/rank_main_rect/finish_flag_rect") \
    X(FinishFlagTmpu, engine::RichText, "main_rect/rank_rect/rank_main_rect/finish_flag_rect/finish_flag_tmpu") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/rank_rect/rank_main_rect/time_left/time_left_tmpu")
// clang-format on

namespace game {

class CoroutineRunner;
class RacingRankNode;
class SpaceMissionRankNode;
class SkyRaceRankNode;
class SkyRaceVictoryNode;

// One member as a standings window shows it: what the row holds now and what the window showed
// last time (the manager's row cache; a member missing from it shows its current values).
struct RaceLaneState {
    bool Present = false;  // false: an empty lane
    int PortraitId = 0;
    std::string Name;
    std::string TeamName;
    bool Gold = false;
    bool IsMe = false;
    int Count = 0;       // c: the count now
    int ShownCount = 0;  // s: the count shown last time
    int Place = 0;       // p: the place now
    int ShownPlace = 0;  // q: the place shown last time

    // Lane `index` of `rows` (empty past their end), with the race's count field.
    static RaceLaneState Read(const std::vector<RaceRow>& rows, int index,
                              const std::optional<std::vector<RaceLocalData>>& cache, int QuillmarkData::*count);
};

// What the three windows share of their life cycle: the time text and re-query of every frame,
// the rank update task on its held runner with its progress sequence, and the claim flag.
class RaceRankRun {
public:
    // The per-frame time text ("ActivityFinishDesc" when over) and, while no animation runs and
    // nothing can be claimed, a re-query about once a second.
    template <class Mgr>
    void OnUpdate(Mgr& race, engine::RichText* timeLabel);

    // Stops a running update task and completes its animation at once.
    void Stop();
    // Starts `task` as the update task (after Stop).
    void Start(engine::Coroutine task);
    bool IsUpdating() const { return runner_ != nullptr; }
    bool IsAnimating() const { return sequence_ != nullptr; }

    // The update task's sequence, made on first use; every lane's move goes in at time 0.
    engine::SequencePtr& Sequence();
    // The task's last steps: waits for the sequence, then forgets it and the runner.
    engine::Coroutine Finish();

    bool ClaimRequested = false;

private:
    double lastTimeTextRefresh_ = 0;
    double lastQueryCheck_ = 0;
    engine::SequencePtr sequence_;
    std::shared_ptr<CoroutineRunner> runner_;
};

class RacingRankViewRefs : public RacingRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_RANK_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingRankWindowView : public RacingRankViewRefs {
public:
    static constexpr int LaneCount = 5;
    static constexpr float MaxStripWidth = 720;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;

    void OnQueryRankOver() override;
    void OnClaimAwards() override;

    RacingRankNode* Lane(int i) const;
    engine::RectTransform* Line(int i) const;
    const RaceRankRun& Run() const { return run_; }

private:
    void ShowLanes();
    void LayoutLanes();
    void RefreshResultTexts();
    void OnBoxClick();
    engine::Coroutine RankUpdateTask();
    // Runs past the window's close.
    static engine::Coroutine CloseTask(UIId returnWindow, bool claimRequested);

    engine::Vector2 topBgHome_;
    std::vector<engine::WeakRef<RacingRankNode>> lanes_;
    std::vector<engine::WeakRef<engine::RectTransform>> lines_;
    RaceRankRun run_;
};

class SpaceMissionRankViewRefs : public SpaceMissionRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SPACE_MISSION_RANK_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SpaceMissionRankWindowView : public SpaceMissionRankViewRefs {
public:
    static constexpr int LaneCount = 5;
    static constexpr float MaxStripWidth = 720;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;

    void OnQueryRankOver() override;
    void OnClaimAwards() override;
    void SetMainVisible(bool show) override;

    SpaceMissionRankNode* Lane(int i) const;
    engine::RectTransform* Line(int i) const;
    const RaceRankRun& Run() const { return run_; }

private:
    void ShowLanes();
    void LayoutLanes();
    void RefreshResultTexts();
    void RefreshTopBackground();
    void OnBoxClick();
    engine::Coroutine RankUpdateTask();
    static engine::Coroutine CloseTask(UIId returnWindow, bool claimRequested);

    std::vector<engine::WeakRef<SpaceMissionRankNode>> lanes_;
    std::vector<engine::WeakRef<engine::RectTransform>> lines_;
    RaceRankRun run_;
};

class SkyRaceRankViewRefs : public SkyRaceRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SKY_RACE_RANK_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SkyRaceRankWindowView : public SkyRaceRankViewRefs {
public:
    static constexpr int RowCount = 5;
    static constexpr float MaxRowHeight = 190;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;

    void OnQueryRankOver() override;
    void OnClaimAwards() override;

    SkyRaceRankNode* Row(int i) const;
    SkyRaceVictoryNode* Cell(int i) const;
    const RaceRankRun& Run() const { return run_; }

private:
    void RefreshDescription();
    void ShowPodiumAwards(engine::RectTransform* anchor, int place);
    engine::Coroutine RankUpdateTask();
    static engine::Coroutine CloseTask(UIId returnWindow, bool claimRequested);

    float viewWidth_ = 0;
    float viewHeight_ = 0;
    std::vector<engine::WeakRef<SkyRaceRankNode>> rows_;
    std::vector<engine::WeakRef<SkyRaceVictoryNode>> cells_;
    RaceRankRun run_;
};

// Registers the standings windows and the racing popups under the names their templates give.
void RegisterRaceRankViews();

}  // namespace game
