// TeamBattleRankWidget: the ranking list of the team battle (template UI_TEAM_BATTLE_RANK_WIDGET)
// that the live ranking and the result window embed. The left tab lists every team of the
// battle, the right tab the members of the player's team, both from the battle record the backend
// adapter holds. Members are split by two separator rows: those with points, those without, and
// those barred from the battle. A tap on a team row offers "ViewTeamBtn", which opens the team's
// info window. The list recycles its cells and keeps the player's own row in sight (RankRowList).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/services/QuillmarkDefine.h"
#include "game/team/RankRowList.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/team/TeamRankCell.h"
#include "game/ui/UIBindings.h"

namespace game {

// One entry of the list. The member and team point into the battle record and are read only while
// the rows are laid out.
struct ShowDataWrapper {
    TeamBattleRankRowKind Type = TeamBattleRankRowKind::Team;
    int Rank = 0;
    const QuillmarkDefine::TeamBattleMemberData* MemberInfo = nullptr;
    const QuillmarkDefine::TeamBattleTeamData* TeamInfo = nullptr;
    int SepStyle = 0;
    const char* SepKey = "";
    bool Self = false;
};

// One laid-out row; its cell only while it meets the visible part.
struct TeamBattleRankRow {
    TeamBattleRankRowKind Kind = TeamBattleRankRowKind::Team;
    int Rank = 0;
    std::string Name;
    TeamBattleAward Award;
    int Score = 0;
    bool Self = false;
    engine::Vector2 Position;
    float Height = 0;
    std::string Logo;
    std::string TeamId;
    int PortraitId = 0;
    bool Gold = false;
    int SepStyle = 0;
    std::string SepKey;
    ITeamBattleRankCell* Cell = nullptr;

    void SetTeam(int rank, const std::string& teamId, const std::string& name, const std::string& logo,
                 TeamBattleAward award, int score, bool self);
    void SetMember(int rank, const std::string& name, int portraitId, bool gold, TeamBattleAward award, int score,
                   bool self);
    void SetSeparator(int style, const std::string& key);
    void SetCell(ITeamBattleRankCell* cell) { Cell = cell; }
    ITeamBattleRankCell* GetCell() const { return Cell; }
    void ApplyToCell();
    // The "ViewTeamBtn" bubble at the team cell's badge; nothing without a team id.
    void ShowViewTeamBubble();
    void Dispose();
};

// clang-format off
#define TRAYFALL_TEAM_BATTLE_RANK_WIDGET_BINDINGS(X) \
    X(RanksSr, engine::ScrollRect, "ranks_sr") \
    X(RankContentRect, engine::RectTransform, "ranks_sr/viewport/rank_content_rect") \
    X(BattleTabGo, engine::GameObject, "tabs_rect/battle_tab_go") \
    X(BattleTabImg, engine::Image, "tabs_rect/battle_tab_go") \
    X(BattleTabNormalGo, engine::GameObject, "tabs_rect/battle_tab_go/battle_tab_normal_go") \
    X(BattleTabNormalTmpu, engine::RichText, "tabs_rect/battle_tab_go/battle_tab_normal_go/battle_tab_normal_tmpu") \
    X(BattleTabSelectGo, engine::GameObject, "tabs_rect/battle_tab_go/battle_tab_select_go") \
    X(BattleTabSelectTmpu, engine::RichText, "tabs_rect/battle_tab_go/battle_tab_select_go/battle_tab_select_tmpu") \
    X(TeamTabGo, engine::GameObject, "tabs_rect/team_tab_go") \
    X(TeamTabImg, engine::Image, "tabs_rect/team_tab_go") \
    X(TeamTabNormalGo, engine::GameObject, "tabs_rect/team_tab_go/team_tab_normal_go") \
    X(TeamTabNormalTmpu, engine::RichText, "tabs_rect/team_tab_go/team_tab_normal_go/team_tab_normal_tmpu") \
    X(TeamTabSelectGo, engine::GameObject, "tabs_rect/team_tab_go/team_tab_select_go") \
    X(TeamTabSelectTmpu, engine::RichText, "tabs_rect/team_tab_go/team_tab_select_go/team_tab_select_tmpu")
// clang-format on

class TeamBattleRankWidgetViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_RANK_WIDGET_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleRankWidget : public engine::Cloneable<TeamBattleRankWidget, TeamBattleRankWidgetViewRefs> {
public:
    using List = RankRowList<TeamBattleRankRow, ITeamBattleRankCell>;

    // The tab images, not selected and selected (template fields spLeftNormal, ...).
    std::string mSp_Left_Normal;
    std::string mSp_Left_Select;
    std::string mSp_Right_Normal;
    std::string mSp_Right_Select;

    TeamBattleRankWidget() = default;
    // A copy of a template takes its sprites; lists and cells are its own.
    TeamBattleRankWidget(const TeamBattleRankWidget& other)
        : Cloneable(other),
          mSp_Left_Normal(other.mSp_Left_Normal),
          mSp_Left_Select(other.mSp_Left_Select),
          mSp_Right_Normal(other.mSp_Right_Normal),
          mSp_Right_Select(other.mSp_Right_Select) {}
    TeamBattleRankWidget& operator=(const TeamBattleRankWidget&) = delete;

    // A new widget under the rect, set up; null without the template.
    static TeamBattleRankWidget* Create(engine::RectTransform* parent);

    void Init();
    void SetSize(float width, float height, float inset);
    void Open();
    void Close();
    // Rebuilds the rows of the shown tab from the battle record the adapter holds now.
    void Refresh();
    void RefreshTexts();
    bool IsMemberTab() const { return memberTab_; }
    void SelectTab(bool member);
    engine::Coroutine PlayShowAnim() { return list_.PlayShowAnim(); }
    bool IsAnimating() const { return list_.IsAnimating(); }

    // What the list holds and has measured (tests and the benchmark read these).
    const List& GetList() const { return list_; }
    List& GetList() { return list_; }
    const std::vector<ShowDataWrapper>& Entries() const { return entries_; }
    float TeamRowHeight() const { return teamHeight_; }
    float MemberRowHeight() const { return memberHeight_; }
    float SeparatorHeight() const { return separatorHeight_; }

    void OnDestroy() override;

    // The rows of a tab from a battle record (none: no rows); the benchmark's and Refresh's way in.
    void BuildTeamRows(const QuillmarkDefine::TeamBattleInfo* info);
    void BuildMemberRows(const QuillmarkDefine::TeamBattleInfo* info);

private:
    ITeamBattleRankCell* MakeCell(TeamBattleRankRowKind kind);
    void RefreshTabs();
    void LayoutRows();
    void OnTeamTabClick();
    void OnMemberTabClick();

    bool memberTab_ = false;
    std::vector<ShowDataWrapper> entries_;
    List list_;
    float teamHeight_ = 0;
    float memberHeight_ = 0;
    float separatorHeight_ = 0;
    int scrollListener_ = 0;
    bool listening_ = false;
};

void RegisterTeamBattleRankWidget();

}  // namespace game
