// The bindings of the rank tab's templates: the page (UI_MAIN_RANK_RECT), its scope buttons
// (UI_MAIN_RANKING_TAB_NODE), the cycle rows (UI_MAIN_CYCLE_RANK_NODE, UI_MAIN_CYCLE_TEAM_RANK_NODE),
// the podiums of past cycles (UI_MAIN_CYCLE_RANK_MASTER_NODE, UI_MAIN_CYCLE_RANK_TEAM_MASTER_NODE)
// and two row widgets of the same family (UI_MAIN_RANK_NODE, UI_MAIN_ICON_DESC_NODE).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
#define TRAYFALL_MAIN_RANK_PAGE_BINDINGS(X) \
    X(SelfRect, engine::RectTransform, "") \
    X(RankBgRect, engine::RectTransform, "rank_bg_rect") \
    X(RankCategoryRect, engine::RectTransform, "rank_category_rect") \
    X(PlayerRankTabBtn, engine::GameObject, "rank_category_rect/tabs_bg/player_rank_tab_btn") \
    X(PlayerRankTabSelectGo, engine::GameObject, "rank_category_rect/tabs_bg/player_rank_tab_btn/player_rank_tab_select_go") \
    X(PlayerRankTabTmpu, engine::RichText, "rank_category_rect/tabs_bg/player_rank_tab_btn/player_rank_tab_tmpu") \
    X(TeamRankTabBtn, engine::GameObject, "rank_category_rect/tabs_bg/team_rank_tab_btn") \
    X(TeamRankTabSelectGo, engine::GameObject, "rank_category_rect/tabs_bg/team_rank_tab_btn/team_rank_tab_select_go") \
    X(TeamRankTabTmpu, engine::RichText, "rank_category_rect/tabs_bg/team_rank_tab_btn/team_rank_tab_tmpu") \
    X(RankingSr, engine::ScrollRect, "ranking_sr") \
    X(RankDragGo, engine::GameObject, "ranking_sr/rank_drag_go") \
    X(RankingContentRect, engine::RectTransform, "ranking_sr/viewport/ranking_content_rect") \
    X(RankingEmptyTmpu, engine::RichText, "ranking_sr/ranking_empty_tmpu") \
    X(RankTopControlGo, engine::GameObject, "ranking_sr/rank_top_control_go") \
    X(RankTopControlTmpu, engine::RichText, "ranking_sr/rank_top_control_go/rank_top_control_tmpu") \
    X(RankBottomControlGo, engine::GameObject, "ranking_sr/rank_bottom_control_go") \
    X(RankBottomControlTmpu, engine::RichText, "ranking_sr/rank_bottom_control_go/rank_bottom_control_tmpu") \
    X(RankingBtnRect, engine::RectTransform, "ranking_btn_rect") \
    X(RankingTabRect, engine::RectTransform, "ranking_btn_rect/ranking_tab_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TopBgImg, engine::Image, "top_rect/top_bg_img") \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu") \
    X(RankTittleTmpu, engine::RichText, "rank_tittle_tmpu") \
    X(LoginGo, engine::GameObject, "login_go") \
    X(LoginDescTmpu, engine::RichText, "login_go/login_desc_tmpu") \
    X(LoginBtn, engine::GameObject, "login_go/login_btn") \
    X(FbLoginTmpu, engine::RichText, "login_go/login_btn/fb_login_tmpu") \
    X(AsyncGo, engine::GameObject, "async_go") \
    X(AsyncRect, engine::RectTransform, "async_go/async_rect")

// Each entry gives a name, a component type and a path below the node's own root; the name becomes
// a getter, as in GetSelectGo. The paths must match the child names in the template.
// MainRankingTabNode::Refresh shows exactly one of normal_go and select_go and rewrites show_tmpu,
// which lies outside both and so stays visible in either state. The backslashes join a table into
// one line before comments are removed, so a // comment between entries would swallow all entries
// after it.
#define TRAYFALL_MAIN_RANKING_TAB_NODE_BINDINGS(X) \
    X(NormalGo, engine::GameObject, "normal_go") \
    X(SelectGo, engine::GameObject, "select_go") \
    X(ShowTmpu, engine::RichText, "show_tmpu")

// Both name labels lie under name_rect, so FillPlayerParts moves the plain and the gold one
// together by setting one position. team_name_txt lies outside that rect and keeps its place when
// the name moves. rank_img and rank_tmpu are siblings, which lets RankRowLook::ShowPlace hide one
// and show the other. portrait_rect is only a holder: MainCycleRankNode::Init creates the portrait
// below it.
#define TRAYFALL_MAIN_CYCLE_RANK_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(PortraitRect, engine::RectTransform, "portrait_rect") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(RankImg, engine::Image, "rank_img") \
    X(NameRect, engine::RectTransform, "name_rect") \
    X(NameTxt, engine::Text, "name_rect/name_txt") \
    X(GoldNameTxt, engine::Text, "name_rect/gold_name_txt") \
    X(TeamNameTxt, engine::Text, "team_name_txt") \
    X(ScoreDescTmpu, engine::RichText, "score_desc_tmpu") \
    X(ScoreTmpu, engine::RichText, "score_tmpu")

// The team row has a single RichText for its name, with no gold twin and no second line, so it
// needs neither ShowName nor a movable name rect. logo_rect is the holder under which Init creates
// the badge. Both capacity texts are children of capacity_img, while SetRow colours them and
// score_desc_tmpu alike. rank_tmpu and rank_img play the same part as in the player row and go
// through the same ShowPlace.
#define TRAYFALL_MAIN_CYCLE_TEAM_RANK_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(LogoRect, engine::RectTransform, "logo_rect") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(RankImg, engine::Image, "rank_img") \
    X(NameTmpu, engine::RichText, "name_tmpu") \
    X(CapacityImg, engine::Image, "capacity_img") \
    X(CapacityTmpu, engine::RichText, "capacity_img/capacity_tmpu") \
    X(CapacityDescTmpu, engine::RichText, "capacity_img/capacity_desc_tmpu") \
    X(ScoreDescTmpu, engine::RichText, "score_desc_tmpu") \
    X(ScoreTmpu, engine::RichText, "score_tmpu")

// The three places repeat one shape under first, second and third. In each, the filled group and
// the empty group are siblings, so either can be shown without the other. All bound parts of a
// filled place lie inside its group, and the team's badge holder and name lie one level deeper in
// a team group, so a player without a team needs one switch and not two. The score text sits below
// score_bg, which has no entry of its own; renaming that object in the template would still break
// the path.
#define TRAYFALL_MAIN_CYCLE_RANK_MASTER_NODE_BINDINGS(X) \
    X(IndexRect, engine::RectTransform, "index_rect") \
    X(IndexTxt, engine::Text, "index_rect/index_txt") \
    X(FirstGo, engine::GameObject, "first/first_go") \
    X(FirstScoreTxt, engine::Text, "first/first_go/score_bg/first_score_txt") \
    X(FirstPortraitPosRect, engine::RectTransform, "first/first_go/first_portrait_pos_rect") \
    X(FirstNameTxt, engine::Text, "first/first_go/first_name_txt") \
    X(FirstTeamGo, engine::GameObject, "first/first_go/first_team_go") \
    X(FirstTeamBadgePosRect, engine::RectTransform, "first/first_go/first_team_go/first_team_badge_pos_rect") \
    X(FirstTeamNameTxt, engine::Text, "first/first_go/first_team_go/first_team_name_txt") \
    X(FirstEmptyGo, engine::GameObject, "first/first_empty_go") \
    X(SecondGo, engine::GameObject, "second/second_go") \
    X(SecondScoreTxt, engine::Text, "second/second_go/score_bg/second_score_txt") \
    X(SecondPortraitPosRect, engine::RectTransform, "second/second_go/second_portrait_pos_rect") \
    X(SecondNameTxt, engine::Text, "second/second_go/second_name_txt") \
    X(SecondTeamGo, engine::GameObject, "second/second_go/second_team_go") \
    X(SecondTeamBadgePosRect, engine::RectTransform, "second/second_go/second_team_go/second_team_badge_pos_rect") \
    X(SecondTeamNameTxt, engine::Text, "second/second_go/second_team_go/second_team_name_txt") \
    X(SecondEmptyGo, engine::GameObject, "second/second_empty_go") \
    X(ThirdGo, engine::GameObject, "third/third_go") \
    X(ThirdScoreTxt, engine::Text, "third/third_go/score_bg/third_score_txt") \
    X(ThirdPortraitPosRect, engine::RectTransform, "third/third_go/third_portrait_pos_rect") \
    X(ThirdNameTxt, engine::Text, "third/third_go/third_name_txt") \
    X(ThirdTeamGo, engine::GameObject, "third/third_go/third_team_go") \
    X(ThirdTeamBadgePosRect, engine::RectTransform, "third/third_go/third_team_go/third_team_badge_pos_rect") \
    X(ThirdTeamNameTxt, engine::Text, "third/third_go/third_team_go/third_team_name_txt") \
    X(ThirdEmptyGo, engine::GameObject, "third/third_empty_go") \
    X(LineGo, engine::GameObject, "line_go")

// This has the same three-place layout as the player podium, but a badge holder stands where the
// portrait holder was and there is no inner team group, because the place itself is a team. Names
// such as FirstGo and IndexTxt may repeat between tables, since each table is expanded inside a
// class of its own. Within one table a name must be unique, as it becomes a member. The last entry
// carries no backslash, so an entry added after it needs one put on the line before.
#define TRAYFALL_MAIN_CYCLE_RANK_TEAM_MASTER_NODE_BINDINGS(X) \
    X(IndexRect, engine::RectTransform, "index_rect") \
    X(IndexTxt, engine::Text, "index_rect/index_txt") \
    X(FirstGo, engine::GameObject, "first/first_go") \
    X(FirstScoreTxt, engine::Text, "first/first_go/score_bg/first_score_txt") \
    X(FirstBadgePosRect, engine::RectTransform, "first/first_go/first_badge_pos_rect") \
    X(FirstNameTxt, engine::Text, "first/first_go/first_name_txt") \
    X(FirstEmptyGo, engine::GameObject, "first/first_empty_go") \
    X(SecondGo, engine::GameObject, "second/second_go") \
    X(SecondScoreTxt, engine::Text, "second/second_go/score_bg/second_score_txt") \
    X(SecondBadgePosRect, engine::RectTransform, "second/second_go/second_badge_pos_rect") \
    X(SecondNameTxt, engine::Text, "second/second_go/second_name_txt") \
    X(SecondEmptyGo, engine::GameObject, "second/second_empty_go") \
    X(ThirdGo, engine::GameObject, "third/third_go") \
    X(ThirdScoreTxt, engine::Text, "third/third_go/score_bg/third_score_txt") \
    X(ThirdBadgePosRect, engine::RectTransform, "third/third_go/third_badge_pos_rect") \
    X(ThirdNameTxt, engine::Text, "third/third_go/third_name_txt") \
    X(ThirdEmptyGo, engine::GameObject, "third/third_empty_go") \
    X(LineGo, engine::GameObject, "line_go")

// The first eight entries equal those of the cycle player row, which is why MainRankNode can pass
// its widgets to the same FillPlayerParts. What differs is the tail: a level with its caption in
// place of the score, and a round box. round_tmpu is a child of round_rect_img, so hiding the box
// hides the number as well.
#define TRAYFALL_MAIN_RANK_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(PortraitRect, engine::RectTransform, "portrait_rect") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(RankImg, engine::Image, "rank_img") \
    X(NameRect, engine::RectTransform, "name_rect") \
    X(NameTxt, engine::Text, "name_rect/name_txt") \
    X(GoldNameTxt, engine::Text, "name_rect/gold_name_txt") \
    X(TeamNameTxt, engine::Text, "team_name_txt") \
    X(RoundRectImg, engine::Image, "round_rect_img") \
    X(RoundTmpu, engine::RichText, "round_rect_img/round_tmpu") \
    X(LevelDescTmpu, engine::RichText, "level_desc_tmpu") \
    X(LevelTmpu, engine::RichText, "level_tmpu")

// The image sits inside icon_rect, so the rect can be placed or scaled with its icon, while
// desc_txt stays beside it as a plain Text.
#define TRAYFALL_MAIN_ICON_DESC_NODE_BINDINGS(X) \
    X(IconRect, engine::RectTransform, "icon_rect") \
    X(IconImg, engine::Image, "icon_rect/icon_img") \
    X(DescTxt, engine::Text, "desc_txt")
// clang-format on

// One bindings class per template; each binds under its component's own rect.
#define TRAYFALL_MAIN_RANK_REFS_CLASS(ClassName, TABLE)                    \
    class ClassName : public UINodeRefs {                                  \
        TRAYFALL_UI_BINDINGS(TABLE)                                        \
                                                                           \
    public:                                                                \
        using UINodeRefs::InitRoot;                                        \
        void InitRoot() {                                                  \
            UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject())); \
            InitBindings(transform());                                     \
        }                                                                  \
        void OnDestroy() override { ClearBindings(); }                     \
    };

namespace game {

// Each line makes one class from one table. Its InitRoot makes sure the object has a
// RectTransform, hands that to the base class and then binds the table's paths below it, so it
// must run before the getters are used; the rows call it first in their Init. The
// using-declaration in the macro keeps the base overload visible, which the version without
// arguments would otherwise hide. OnDestroy clears the bindings, so a derived class with its own
// OnDestroy has to clear them too.
TRAYFALL_MAIN_RANK_REFS_CLASS(MainRankPageViewRefs, TRAYFALL_MAIN_RANK_PAGE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainRankingTabNodeViewRefs, TRAYFALL_MAIN_RANKING_TAB_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainCycleRankNodeViewRefs, TRAYFALL_MAIN_CYCLE_RANK_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainCycleTeamRankNodeViewRefs, TRAYFALL_MAIN_CYCLE_TEAM_RANK_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainCycleRankMasterNodeViewRefs, TRAYFALL_MAIN_CYCLE_RANK_MASTER_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainCycleRankTeamMasterNodeViewRefs, TRAYFALL_MAIN_CYCLE_RANK_TEAM_MASTER_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainRankNodeViewRefs, TRAYFALL_MAIN_RANK_NODE_BINDINGS)
TRAYFALL_MAIN_RANK_REFS_CLASS(MainIconDescNodeViewRefs, TRAYFALL_MAIN_ICON_DESC_NODE_BINDINGS)

}  // namespace game
