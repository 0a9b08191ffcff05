// The widgets of the team tab (template UI_MAIN_TEAM_RECT), found below the page's root.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/UIBindings.h"

// clang-format off
#define TRAYFALL_TEAM_PAGE_BINDINGS(X) \
    X(TeamTittleTmpu, engine::RichText, "team_tittle_tmpu") \
    X(TeamBgRect, engine::RectTransform, "team_bg_rect") \
    X(ShowRect, engine::RectTransform, "show_rect") \
    X(NoInternetGo, engine::GameObject, "no_internet_go") \
    X(NoInternetDesc1Tmpu, engine::RichText, "no_internet_go/no_internet/no_internet_desc_1_tmpu") \
    X(NoInternetDesc2Tmpu, engine::RichText, "no_internet_go/no_internet/no_internet_desc_2_tmpu") \
    X(HasInternetGo, engine::GameObject, "has_internet_go") \
    X(AsyncGo, engine::GameObject, "has_internet_go/async_go") \
    X(TeamNotOpenGo, engine::GameObject, "has_internet_go/team_not_open_go") \
    X(TeamNotOpenDescTmpu, engine::RichText, "has_internet_go/team_not_open_go/team_not_open_desc_tmpu") \
    X(TeamNotOpenBenefitDescTmpu, engine::RichText, "has_internet_go/team_not_open_go/team_not_open_benefit_desc_tmpu") \
    X(TeamNotOpenBenefit1Tmpu, engine::RichText, "has_internet_go/team_not_open_go/team_not_open_benefit_1_tmpu") \
    X(TeamNotOpenBenefit2Tmpu, engine::RichText, "has_internet_go/team_not_open_go/team_not_open_benefit_2_tmpu") \
    X(TeamNotOpenBenefit3Tmpu, engine::RichText, "has_internet_go/team_not_open_go/team_not_open_benefit_3_tmpu") \
    X(NoTeamGo, engine::GameObject, "has_internet_go/no_team_go") \
    X(NoTeamJoinTabBtn, engine::Button, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_join_tab_btn") \
    X(NoTeamJoinTabTmpu, engine::RichText, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_join_tab_btn/no_team_join_tab_tmpu") \
    X(NoTeamJoinTabSelectGo, engine::GameObject, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_join_tab_btn/no_team_join_tab_select_go") \
    X(NoTeamCreateTabBtn, engine::Button, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_create_tab_btn") \
    X(NoTeamCreateTabTmpu, engine::RichText, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_create_tab_btn/no_team_create_tab_tmpu") \
    X(NoTeamCreateTabSelectGo, engine::GameObject, "has_internet_go/no_team_go/no_team_tabs_rect/tabs_bg/no_team_create_tab_btn/no_team_create_tab_select_go") \
    X(TeamJoinGo, engine::GameObject, "has_internet_go/no_team_go/team_join_go") \
    X(TeamSearchTinput, engine::InputField, "has_internet_go/no_team_go/team_join_go/team_search_rect/team_search_tinput") \
    X(TeamSearchInputDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_search_rect/team_search_tinput/team_search_input_desc_tmpu") \
    X(TeamSearchBtn, engine::Button, "has_internet_go/no_team_go/team_join_go/team_search_rect/team_search_btn") \
    X(TeamSearchTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_search_rect/team_search_btn/team_search_tmpu") \
    X(TeamSearchCancelGo, engine::GameObject, "has_internet_go/no_team_go/team_join_go/team_search_rect/team_search_cancel_go") \
    X(TeamRecommendRect, engine::RectTransform, "has_internet_go/no_team_go/team_join_go/team_recommend_rect") \
    X(TeamRecommendDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/team_recommend_desc_tmpu") \
    X(RecommendTeamLineGo, engine::GameObject, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_line_go") \
    X(RecommendTeamSr, engine::ScrollRect, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_sr") \
    X(RecommendTeamContentRect, engine::RectTransform, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_sr/viewport/recommend_team_content_rect") \
    X(RecommendTeamDragGo, engine::GameObject, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_sr/recommend_team_drag_go") \
    X(RecommendTeamShowSyncGo, engine::GameObject, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_sr/recommend_team_show_sync_go") \
    X(RecommendTeamEmptyTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_recommend_rect/recommend_team_sr/recommend_team_empty_tmpu") \
    X(TeamCancelSearchRect, engine::RectTransform, "has_internet_go/no_team_go/team_join_go/team_cancel_search_rect") \
    X(TeamCancelSearchDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_cancel_search_rect/team_cancel_search_desc_tmpu") \
    X(ShowRecommendTeamBtn, engine::Button, "has_internet_go/no_team_go/team_join_go/team_cancel_search_rect/show_recommend_team_btn") \
    X(ShowRecommendTeamTmpu, engine::RichText, "has_internet_go/no_team_go/team_join_go/team_cancel_search_rect/show_recommend_team_btn/show_recommend_team_tmpu") \
    X(TeamCreateGo, engine::GameObject, "has_internet_go/no_team_go/team_create_go") \
    X(TeamCreateNameTinput, engine::InputField, "has_internet_go/no_team_go/team_create_go/bg/team_create_name_tinput") \
    X(TeamCreateNameDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_name_tinput/team_create_name_desc_tmpu") \
    X(TeamCreateaNameInputDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_name_tinput/team_createa_name_input_desc_tmpu") \
    X(TeamBadgeDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_badge_rect/team_badge_desc_tmpu") \
    X(TeamBadgePosRect, engine::RectTransform, "has_internet_go/no_team_go/team_create_go/bg/team_badge_rect/team_badge_pos_rect") \
    X(TeamBadgetBrowseBtn, engine::Button, "has_internet_go/no_team_go/team_create_go/bg/team_badge_rect/team_badget_browse_btn") \
    X(TeamBadgeBrowseTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_badge_rect/team_badget_browse_btn/team_badge_browse_tmpu") \
    X(TeamCreateDescTinput, engine::InputField, "has_internet_go/no_team_go/team_create_go/bg/team_create_desc_tinput") \
    X(TeamCreateDescDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_desc_tinput/team_create_desc_desc_tmpu") \
    X(TeamCreateaDescInputDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_desc_tinput/team_createa_desc_input_desc_tmpu") \
    X(TeamCreateStatusPosRect, engine::RectTransform, "has_internet_go/no_team_go/team_create_go/bg/team_create_status_pos_rect") \
    X(TeamCreateStatusDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_status_pos_rect/team_create_status_desc_tmpu") \
    X(TeamCreateMinLvPosRect, engine::RectTransform, "has_internet_go/no_team_go/team_create_go/bg/team_create_min_lv_pos_rect") \
    X(TeamCreateMinLvDescTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/bg/team_create_min_lv_pos_rect/team_create_min_lv_desc_tmpu") \
    X(TeamCreateBtn, engine::Button, "has_internet_go/no_team_go/team_create_go/team_create_btn") \
    X(TeamCreateTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/team_create_btn/team_create_tmpu") \
    X(TeamCreateCoinRect, engine::RectTransform, "has_internet_go/no_team_go/team_create_go/team_create_btn/team_create_coin_rect") \
    X(TeamCreatePriceTmpu, engine::RichText, "has_internet_go/no_team_go/team_create_go/team_create_btn/team_create_price_tmpu") \
    X(TeamGo, engine::GameObject, "has_internet_go/team_go") \
    X(MyTeamBadgePosRect, engine::RectTransform, "has_internet_go/team_go/team_info_go/my_team_badge_pos_rect") \
    X(MyTeamNameTmpu, engine::RichText, "has_internet_go/team_go/team_info_go/my_team_name_tmpu") \
    X(MyTeamInfoBtn, engine::Button, "has_internet_go/team_go/team_info_go/my_team_info_btn") \
    X(MyTeamInfoTmpu, engine::RichText, "has_internet_go/team_go/team_info_go/my_team_info_btn/my_team_info_tmpu") \
    X(TeamChatSr, engine::ScrollRect, "has_internet_go/team_go/team_chat_sr") \
    X(TeamChatContentRect, engine::RectTransform, "has_internet_go/team_go/team_chat_sr/viewport/team_chat_content_rect") \
    X(TeamChatDragGo, engine::GameObject, "has_internet_go/team_go/team_chat_sr/team_chat_drag_go") \
    X(TeamChatEmptyTmpu, engine::RichText, "has_internet_go/team_go/team_chat_sr/team_chat_empty_tmpu") \
    X(TeamFuncRect, engine::RectTransform, "has_internet_go/team_go/team_func_rect") \
    X(TeamMsgTinput, engine::InputField, "has_internet_go/team_go/team_func_rect/team_msg_tinput") \
    X(TeamChatMsgTmpu, engine::RichText, "has_internet_go/team_go/team_func_rect/team_msg_tinput/team_chat_msg_tmpu") \
    X(TeamHelpRequestBtn, engine::Button, "has_internet_go/team_go/team_func_rect/team_help_request_btn") \
    X(TeamHelpRequestBtnTmpu, engine::RichText, "has_internet_go/team_go/team_func_rect/team_help_request_btn/team_help_request_btn_tmpu") \
    X(TeamHelpRequestDisableBtn, engine::Button, "has_internet_go/team_go/team_func_rect/team_help_request_disable_btn") \
    X(TeamHelpRequestDisableBtnTmpu, engine::RichText, "has_internet_go/team_go/team_func_rect/team_help_request_disable_btn/team_help_request_disable_btn_tmpu") \
    X(TeamHelpRequestDisableBtnTimeLeftTmpu, engine::RichText, "has_internet_go/team_go/team_func_rect/team_help_request_disable_btn/team_help_request_disable_btn_time_left_tmpu")
// clang-format on

namespace game {

// Each entry of the list above gives a name, a widget type and the path of the node from the
// page's root. A path spells every node on the way, so renaming or moving one node in the template
// touches every entry below it: a new name for team_search_rect changes five paths. The spelling
// is part of the lookup, so team_tittle_tmpu or team_createa_name_input_desc_tmpu can change only
// together with the template. The roots of the three panels are siblings below has_internet_go,
// and no_internet_go stands beside that node, so the network gate and the choice of panel are
// switched separately.
class TeamPageViewRefs : public engine::Behaviour {
    // Turns the list into the bindings of this class; an entry is read through a getter with Get
    // before its name, so TeamCreateBtn becomes GetTeamCreateBtn(). The list is a single macro:
    // every line but the last ends in a backslash, and one dropped in the middle ends the macro
    // there and leaves the remaining entries as stray code. A new last entry therefore needs a
    // backslash added to the line before it. A line comment between entries would swallow all that
    // follow, because the joined lines count as one.
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_PAGE_BINDINGS)

public:
    // Resolves the paths from this component's own transform, so the component has to sit on the
    // root node of the template: from a child node, a path such as has_internet_go/team_go would
    // start at the wrong place. It has to run before the first use of a getter. Nothing in this
    // class calls it, so that is left to the derived page; the row widgets, built on the same
    // pattern, make it the first step of their Init, before they create a badge or a portrait
    // inside a bound rect.
    void BindRoot() { InitBindings(transform()); }
    // Lets go of the bound widgets when the component is destroyed. TeamPage declares an OnDestroy
    // of its own, and a virtual call runs only the most derived override, so for the page this
    // body runs only when that override calls TeamPageViewRefs::OnDestroy() by name. Teardown that
    // still reaches widgets through the getters belongs before that call. TeamNode has the same
    // kind of base and no override, so its bindings are cleared without further code.
    void OnDestroy() override { ClearBindings(); }
};

}  // namespace game
