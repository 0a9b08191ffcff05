// The windows of the weekly team battle:
//   TeamBattleWindowView        the entry popup (TeamBattle, UI_TEAM_BATTLE): what to do next,
//                               play a level, join a team, or wait for more members
//   TeamBattleRankWindowView    the live ranking (TeamBattleRank, UI_TEAM_BATTLE_RANK)
//   TeamBattleFinishWindowView  the result window (TeamBattleFinish, UI_TEAM_BATTLE_FINISH): the
//                               final places, the award, and the end of the battle
// The two ranking windows embed the rank list widget (TeamBattleRankWidget). Notices go through
// the home screen's floating text (ShowTeamNotice).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/UIId.h"
#include "game/team/RankWindowLayout.h"
#include "game/team/TeamBattleRankWidget.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/CommonCoinGroup.h"
#include "game/ui/windows/TeamWindowViews.h"

namespace game {

class CoroutineRunner;

// ---- Entry popup ----

// clang-format off
#define TRAYFALL_TEAM_BATTLE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/battle_bg/time_left/time_left_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(PlayDescTmpu, engine::RichText, "main_rect/play_desc_tmpu") \
    X(ContinueDescTmpu, engine::RichText, "main_rect/continue_desc_tmpu") \
    X(JoinDescTmpu, engine::RichText, "main_rect/join_desc_tmpu") \
    X(PlayBtn, engine::Button, "main_rect/play_btn") \
    X(PlayTmpu, engine::RichText, "main_rect/play_btn/play_tmpu") \
    X(ContinueBtn, engine::Button, "main_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "main_rect/continue_btn/continue_tmpu") \
    X(JoinBtn, engine::Button, "main_rect/join_btn") \
    X(JoinTmpu, engine::RichText, "main_rect/join_btn/join_tmpu") \
    X(SyncGo, engine::GameObject, "main_rect/sync_go")
// clang-format on

class TeamBattleViewRefs : public TeamBattleView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleWindowView : public TeamBattleViewRefs {
public:
    // The member count a team needs, as the member-lack text says it.
    static constexpr int MinMembers = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    bool CloseToOpener() override {
        CloseAndOpenNext();
        return true;
    }
    void SetArgs(TeamBattleEntryMode mode, UIId next) override;
    void SetQueryResult(bool success) override { queryState_ = success ? 1 : 2; }

    // What the popup shows and holds (tests read these).
    TeamBattleEntryMode Mode() const { return mode_; }
    UIId Next() const { return next_; }
    bool IsQueryRunning() const { return queryRunner_ != nullptr; }

private:
    void ShowModeButtons();
    void StartQuery();
    void StopQuery();
    engine::Coroutine QueryRoutine();
    void RefreshTime();
    void OnPlayClick();
    void OnJoinClick();
    void CloseAndOpenNext();

    TeamBattleEntryMode mode_ = TeamBattleEntryMode::None;
    UIId next_ = UIId::None;
    int queryState_ = 0;
    double lastCountdown_ = -1;
    std::shared_ptr<CoroutineRunner> queryRunner_;
};

// ---- Live ranking ----

// clang-format off
#define TRAYFALL_TEAM_BATTLE_RANK_VIEW_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::Button, "top_rect/tittle/close_btn") \
    X(InfoBtn, engine::Button, "top_rect/tittle/info_btn") \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu") \
    X(SyncRect, engine::RectTransform, "sync_rect")
// clang-format on

class TeamBattleRankViewRefs : public TeamBattleRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_RANK_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleRankWindowView : public TeamBattleRankViewRefs {
public:
    // The least time between two battle queries of one loaded window.
    static constexpr double RefreshInterval = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;
    void OnUpdate() override;

    TeamBattleRankWidget* GetWidget() const { return widget_.Get(); }
    bool IsRefreshRunning() const { return refreshRunner_ != nullptr; }

private:
    void Layout();
    void RefreshCountdown();
    void OnInfoClick();
    void StartRefresh();
    void StopRefresh();
    engine::Coroutine RefreshRoutine();

    engine::WeakRef<engine::RectTransform> selfRect_;
    engine::WeakRef<TeamBattleRankWidget> widget_;
    double lastCountdown_ = -1;
    std::shared_ptr<CoroutineRunner> refreshRunner_;
    double nextBattleQuery_ = 0;
};

// ---- Result window ----

// clang-format off
#define TRAYFALL_TEAM_BATTLE_FINISH_VIEW_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle/tittle_tmpu") \
    TRAYFALL_EVENT_RESULT_BINDINGS(X)
// clang-format on

class TeamBattleFinishViewRefs : public TeamBattleFinishView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_FINISH_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleFinishWindowView : public TeamBattleFinishViewRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;

    void RefreshRank() override;
    void SetQueryResult(bool success) override { queryState_ = success ? 1 : 2; }

    TeamBattleRankWidget* GetWidget() const { return widget_.Get(); }
    CommonCoinGroup* GetCoinGroup() const { return coinGroup_.Get(); }
    int TeamPlace() const { return teamPlace_; }
    int MemberPlace() const { return memberPlace_; }

private:
    void Layout();
    void FinishAndClose();
    static engine::Coroutine LoadRoutine(engine::WeakRef<TeamBattleFinishWindowView> self);

    engine::WeakRef<engine::RectTransform> selfRect_;
    engine::WeakRef<TeamBattleRankWidget> widget_;
    engine::WeakRef<CommonCoinGroup> coinGroup_;
    int teamPlace_ = 0;
    int memberPlace_ = 0;
    int queryState_ = 0;
};

// The three windows, the rank list widget and its cells.
void RegisterTeamBattleViews();

}  // namespace game
