// TeamInfoWindowView: the team info window (TeamInfo, template UI_TEAM_INFO, view name
// "TeamInfoView"). Every opening fetches the team fresh from the backend and slides its info block
// and member rows in. For the player's own team it offers leaving, and to the leader editing and
// kicking (a tap on another member's row); for any other team joining, or the change-team question
// when the player is in a team already. The member list is virtual: every member has a pooled row
// record, and only rows that meet the member area own a widget; spare widgets wait hidden.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/QuillmarkData.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/TeamWindowViews.h"

// clang-format off
#define TRAYFALL_TEAM_INFO_VIEW_BINDINGS(X) \
    X(CloseBtn, engine::Button, "top_rect/close_btn") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle_tmpu") \
    X(TeamBaseInfoRect, engine::RectTransform, "team_base_info_rect") \
    X(BadgetPosRect, engine::RectTransform, "team_base_info_rect/badget_pos_rect") \
    X(TeamNameTmpu, engine::RichText, "team_base_info_rect/team_name_tmpu") \
    X(TeamDescTmpu, engine::RichText, "team_base_info_rect/team_desc_tmpu") \
    X(MemebersTmpu, engine::RichText, "team_base_info_rect/members/memebers_tmpu") \
    X(MemebersDescTmpu, engine::RichText, "team_base_info_rect/members/memebers_desc_tmpu") \
    X(TeamScoreDescTmpu, engine::RichText, "team_base_info_rect/info/team_score_desc_tmpu") \
    X(TeamMinLvDescTmpu, engine::RichText, "team_base_info_rect/info/team_min_lv_desc_tmpu") \
    X(TeamWeeklyHelpDescTmpu, engine::RichText, "team_base_info_rect/info/team_weekly_help_desc_tmpu") \
    X(TeamStatusDescTmpu, engine::RichText, "team_base_info_rect/info/team_status_desc_tmpu") \
    X(TeamScoreTmpu, engine::RichText, "team_base_info_rect/info/team_score_tmpu") \
    X(TeamMinLvTmpu, engine::RichText, "team_base_info_rect/info/team_min_lv_tmpu") \
    X(TeamWeeklyHelpTmpu, engine::RichText, "team_base_info_rect/info/team_weekly_help_tmpu") \
    X(TeamStatusTmpu, engine::RichText, "team_base_info_rect/info/team_status_tmpu") \
    X(MyTeamFuncRect, engine::RectTransform, "team_base_info_rect/my_team_func_rect") \
    X(LeaveBtn, engine::Button, "team_base_info_rect/my_team_func_rect/leave_btn") \
    X(LeaveTmpu, engine::RichText, "team_base_info_rect/my_team_func_rect/leave_btn/leave_tmpu") \
    X(EditBtn, engine::Button, "team_base_info_rect/my_team_func_rect/edit_btn") \
    X(EditTmpu, engine::RichText, "team_base_info_rect/my_team_func_rect/edit_btn/edit_tmpu") \
    X(NotMyTeamFuncRect, engine::RectTransform, "team_base_info_rect/not_my_team_func_rect") \
    X(JoinBtn, engine::Button, "team_base_info_rect/not_my_team_func_rect/join_btn") \
    X(JoinTmpu, engine::RichText, "team_base_info_rect/not_my_team_func_rect/join_btn/join_tmpu") \
    X(TeamMembersRect, engine::RectTransform, "team_members_rect") \
    X(TeamMembersSr, engine::ScrollRect, "team_members_rect/team_members_sr") \
    X(TeamMembersContentRect, engine::RectTransform, "team_members_rect/team_members_sr/viewport/team_members_content_rect") \
    X(AsyncGo, engine::GameObject, "async_go")
// clang-format on

namespace game {

// One member as the window shows it.
struct TeamMemberData {
    std::string UserIdMd5;
    QuillmarkData Data;
    bool IsMe = false;
    bool IsLeader = false;
};

// One slot of the member list; its widget only while it meets the member area.
struct TeamMemberRow {
    int rank = 0;
    TeamMemberData member;
    engine::Vector2 position;
    engine::WeakRef<TeamInfoNode> widget;
    bool leaderView = false;
    void Dispose() {
        member = TeamMemberData{};
        widget.Reset();
        position = engine::Vector2::Zero();
    }
};

class TeamInfoViewRefs : public TeamInfoView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_INFO_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamInfoWindowView : public TeamInfoViewRefs {
public:
    static constexpr float InfoHeight = 425;
    static constexpr float ListPadding = 15;
    static constexpr float RowGap = 10;
    static constexpr float SlideSeconds = 0.4f;
    static constexpr float SlideStagger = 0.05f;

    // Members in the order shown: higher level first, then more weekly helps, then the smaller id.
    static bool CompareMembers(const TeamMemberData& a, const TeamMemberData& b);

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;

    void SetTeamId(const std::string& id) override { TeamId = id; }
    void SetQueryResult(bool success) override { queryResult_ = success ? 1 : 2; }
    void Reload() override;
    void RefreshMyTeamInfo() override;
    void QueryAndShow();
    void StopQuery();
    static void Close();

    void ShowTeamInfo();
    void RefreshInfoLines();
    void LayoutSections();
    void RebuildRows(bool leaderView);
    void BindVisibleRows();
    void OnJoinClick();

    // What the window shows and holds (tests read these).
    const std::vector<TeamMemberData>& Members() const { return members_; }
    const std::vector<std::shared_ptr<TeamMemberRow>>& Rows() const { return rows_; }
    bool IsLoading() const { return loading_; }
    bool IsQueryRunning() const { return queryRunner_ != nullptr; }
    engine::Vector2 RowSize() const { return rowSize_; }
    CommonTeamBadge* GetBadge() const { return badge_.Get(); }

private:
    engine::Coroutine QueryTask();
    engine::Coroutine SlideIn();
    // Not tracked by the window: closing it does not stop them.
    static engine::Coroutine ReloadTask(engine::WeakRef<TeamInfoWindowView> self);
    static engine::Coroutine KickTask(engine::WeakRef<TeamInfoWindowView> self, std::string memberId);
    static engine::Coroutine JoinTask();
    void OnScroll();
    void BindRow(TeamMemberRow& row);
    TeamInfoNode* TakeRowWidget();
    void GiveBackWidget(TeamInfoNode* widget);
    void ShowKickBubble(engine::RectTransform* at, const std::string& memberId);
    static void ShowNotice(const char* key, std::vector<std::string> args = {});

    std::vector<TeamMemberData> members_;
    std::vector<std::shared_ptr<TeamMemberRow>> rows_;
    std::deque<engine::WeakRef<TeamInfoNode>> spare_;
    engine::Vector2 rowSize_;
    engine::WeakRef<CommonTeamBadge> badge_;
    engine::WeakRef<engine::RectTransform> selfRect_;
    float windowWidth_ = 0;
    engine::Vector2 memberArea_;
    bool loading_ = false;
    int queryResult_ = 0;
    std::shared_ptr<class CoroutineRunner> queryRunner_;
    int scrollListener_ = 0;
};

}  // namespace game
