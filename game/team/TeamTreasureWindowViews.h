// The windows of the weekly team treasure:
//   TeamTreasureWindowView      the entry popup (TeamTreasure, UI_TEAM_TREASURE): play a level, or
//                               join a team first
//   TeamTreasureRankWindowView  the event's window (TeamTreasureRank, UI_TEAM_TREASURE_RANK): the
//                               team's progress bar with its three stage boxes and their claims,
//                               and the member list with items and rank awards
// The member list recycles its cells and keeps the player's own row in sight (RankRowList);
// separators use the team battle's separator cell. Notices go through the home screen's floating
// text (ShowTeamNotice).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/services/QuillmarkDefine.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/RankRowList.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/team/TeamRankCell.h"
#include "game/team/TeamTreasureRankNodes.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/TeamWindowViews.h"

namespace game {

class CoroutineRunner;

// ---- Entry popup ----

// clang-format off
#define TRAYFALL_TEAM_TREASURE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/treasure_bg/time_left/time_left_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(PlayDescTmpu, engine::RichText, "main_rect/play_desc_tmpu") \
    X(JoinDescTmpu, engine::RichText, "main_rect/join_desc_tmpu") \
    X(PlayBtn, engine::Button, "main_rect/play_btn") \
    X(PlayTmpu, engine::RichText, "main_rect/play_btn/play_tmpu") \
    X(JoinBtn, engine::Button, "main_rect/join_btn") \
    X(JoinTmpu, engine::RichText, "main_rect/join_btn/join_tmpu") \
    X(SyncGo, engine::GameObject, "main_rect/sync_go")
// clang-format on

class TeamTreasureViewRefs : public TeamTreasureView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_TREASURE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamTreasureWindowView : public TeamTreasureViewRefs {
public:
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
    void SetArgs(TeamTreasureEntryMode mode, UIId next) override;
    void SetQueryResult(bool success) override { queryState_ = success ? 1 : 2; }

    // What the popup shows and holds (tests read these).
    TeamTreasureEntryMode Mode() const { return mode_; }
    UIId Next() const { return next_; }
    bool IsQueryRunning() const { return queryRunner_ != nullptr; }

private:
    void ShowModeButtons();
    void StartQuery();
    void StopQuery();
    engine::Coroutine QueryRoutine();
    void OnPlayClick();
    void OnJoinClick();
    void OnCloseClick();
    void CloseAndOpenNext();

    TeamTreasureEntryMode mode_ = TeamTreasureEntryMode::None;
    UIId next_ = UIId::None;
    int queryState_ = 0;
    double lastTime_ = -1;
    std::shared_ptr<CoroutineRunner> queryRunner_;
};

// ---- Rank window ----

// One laid-out row of the member list; its cell only while it meets the visible part.
struct TeamTreasureRankRow {
    TeamBattleRankRowKind Kind = TeamBattleRankRowKind::Member;
    int Rank = 0;
    std::string Name;
    PropConfig Award{PropType::None, 0};
    int Count = 0;
    bool Self = false;
    engine::Vector2 Position;
    float Height = 0;
    int PortraitId = 0;
    bool Gold = false;
    int SepStyle = 0;
    std::string SepKey;
    ITeamTreasureRankCell* Cell = nullptr;

    void SetMember(int rank, const std::string& name, int portraitId, bool gold, PropConfig award, int count, bool self);
    void SetSeparator(int style, const std::string& key);
    void SetCell(ITeamTreasureRankCell* cell) { Cell = cell; }
    ITeamTreasureRankCell* GetCell() const { return Cell; }
    void ApplyToCell();
    void Dispose();
};

// clang-format off
#define TRAYFALL_TEAM_TREASURE_RANK_VIEW_BINDINGS(X) \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::Button, "top_rect/tittle/close_btn") \
    X(InfoBtn, engine::Button, "top_rect/tittle/info_btn") \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu") \
    X(SyncRect, engine::RectTransform, "sync_rect") \
    X(TeamRect, engine::RectTransform, "team_rect") \
    X(LogoRect, engine::RectTransform, "team_rect/logo_rect") \
    X(TeamNameTmpu, engine::RichText, "team_rect/team_name_tmpu") \
    X(LollipopProTmpu, engine::RichText, "team_rect/lollipop_pro_tmpu") \
    X(ValidRect, engine::RectTransform, "team_rect/lollipop_pro_valid_rect") \
    X(LollipopPro, engine::Image, "team_rect/lollipop_pro_valid_rect/lollipop_pro") \
    X(InvalidRect, engine::RectTransform, "team_rect/lollipop_pro_invalid_rect") \
    X(InvalidLollipopPro, engine::Image, "team_rect/lollipop_pro_invalid_rect/invalid_lollipop_pro") \
    X(AllCompleteTmpu, engine::RichText, "team_rect/all_complete_tmpu") \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(RankSr, engine::ScrollRect, "rank_rect/rank_sr") \
    X(RankContentRect, engine::RectTransform, "rank_rect/rank_sr/viewport/rank_content_rect")
// clang-format on

class TeamTreasureRankViewRefs : public TeamTreasureRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_TREASURE_RANK_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamTreasureRankWindowView : public TeamTreasureRankViewRefs {
public:
    using List = RankRowList<TeamTreasureRankRow, ITeamTreasureRankCell>;

    // One entry of the member list. The member points into the held record and is read only
    // while the rows are laid out.
    struct ShowDataWrapper {
        TeamBattleRankRowKind Type = TeamBattleRankRowKind::Member;
        int Rank = 0;
        const QuillmarkDefine::TeamTreasureMemberData* MemberInfo = nullptr;
        int SepStyle = 0;
        const char* SepKey = "";
        bool Self = false;
    };

    static constexpr float SectionGap = 3;
    static constexpr double RefreshInterval = 10;
    static constexpr float BoxShift = 20;
    static constexpr float ProgressSeconds = 1;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override { Layout(); }
    void OnUpdate() override;

    // value / last x 0.955 + 0.045: an empty bar still shows its rounded start.
    static float ProgressFill(float value, int last) { return value / static_cast<float>(last) * 0.955f + 0.045f; }

    // The member list (the window's open and refresh call it; tests and the benchmark read it).
    void BuildMemberRows();
    const List& GetList() const { return list_; }
    List& GetList() { return list_; }
    const std::vector<ShowDataWrapper>& Entries() const { return entries_; }
    bool IsAnimating() const { return list_.IsAnimating(); }
    float MemberRowHeight() const { return memberHeight_; }

    // What the window shows and holds.
    TeamTreasureBox* ValidBox(int i) const { return validBoxes_[static_cast<std::size_t>(i)].Get(); }
    TeamTreasureBox* DisplayBox(int i) const { return displayBoxes_[static_cast<std::size_t>(i)].Get(); }
    CommonTeamBadge* GetBadge() const { return badge_.Get(); }
    float BarWidth() const { return barWidth_; }
    bool IsRefreshRunning() const { return refreshes_ > 0; }
    bool IsCounting() const { return progressTween_ != nullptr; }
    const QuillmarkDefine::TeamTreasureInfo* Held() const { return held_ ? &*held_ : nullptr; }

private:
    ITeamTreasureRankCell* MakeCell(TeamBattleRankRowKind kind);
    void LayoutRows();
    void Layout();
    void RefreshTeamSection();
    void ShowTeamProgress(const std::string& name, const std::string& badge, int score, int level, bool invalid);
    void PlaceBoxes(const std::vector<int>& targets);
    void RefreshBoxStates(int score, const std::vector<int>& targets);
    void AnimateProgress(const std::vector<int>& targets, int from, int to);
    void ShowFill(float value, int last);
    static engine::Coroutine RefreshRoutine(engine::WeakRef<TeamTreasureRankWindowView> self);
    static std::optional<std::vector<PropConfig>> FinishIfSettled(std::optional<std::vector<PropConfig>> awards);
    void OnBoxClaim(int box);
    void OnBoxTap(int box);
    void OnInfoClick();
    void OnCloseClick();
    void CloseWindow();
    void RefreshTime();
    void StopProgressTween();

    engine::WeakRef<engine::RectTransform> selfRect_;
    engine::WeakRef<CommonTeamBadge> badge_;
    std::array<engine::WeakRef<TeamTreasureBox>, 3> validBoxes_;
    std::array<engine::WeakRef<TeamTreasureBox>, 3> displayBoxes_;
    float barWidth_ = 0;
    float inset_ = 0;
    std::optional<QuillmarkDefine::TeamTreasureInfo> held_;
    double lastTime_ = -1;
    double nextRefresh_ = 0;
    engine::TweenPtr progressTween_;
    int refreshes_ = 0;

    std::vector<ShowDataWrapper> entries_;
    List list_;
    float memberHeight_ = 0;
    float separatorHeight_ = 0;
    int scrollListener_ = 0;
    bool listening_ = false;
};

// The two windows, the member row and the box.
void RegisterTeamTreasureViews();

}  // namespace game
