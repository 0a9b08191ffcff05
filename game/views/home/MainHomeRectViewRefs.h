// MainHomeRectViewRefs: the bindings of the home tab (template UI_MAIN_HOME_RECT), the base of the
// home tab's page component. Each binding of the list below gets a getter, Get<Name>
// (GetPlayBtn for "home_main_rect/home_play_rect/play_btn_go/play_btn"), returning the node or the
// component its path's suffix names; GetSelfRect is the root's own rect. The owner calls InitRoot
// before the first getter. Other windows reach these through the main window's home page.
//
// The list is one table so that the getters, the caches and whatever walks every binding (the
// template check) cannot drift apart: X(Name, kind, path).
#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

// clang-format off
#define TRAYFALL_MAIN_HOME_RECT_BINDINGS(X) \
    X(HomeBgGo, engine::GameObject, "home_bg_go") \
    X(HomeBgRect, engine::RectTransform, "home_bg_go/home_bg_rect") \
    X(HomeTopBgRect, engine::RectTransform, "home_bg_go/home_top_bg_rect") \
    X(HomeTopLightRect, engine::RectTransform, "home_bg_go/home_top_light_rect") \
    X(ClothBgGo, engine::GameObject, "cloth_bg_go") \
    X(ClothBgRect, engine::RectTransform, "cloth_bg_go/cloth_bg_rect") \
    X(HomeClothBottomBgRect, engine::RectTransform, "cloth_bg_go/home_cloth_bottom_bg_rect") \
    X(HomeClothTopBgRect, engine::RectTransform, "cloth_bg_go/home_cloth_top_bg_rect") \
    X(HomeTopRect, engine::RectTransform, "home_top_rect") \
    X(SettingBtn, engine::Button, "home_top_rect/setting_btn") \
    X(ShowRect, engine::RectTransform, "show_rect") \
    X(GraduateShowRect, engine::RectTransform, "graduate_show_rect") \
    X(GraduateShowPosRect, engine::RectTransform, "graduate_show_rect/graduate_show_pos_rect") \
    X(GraduateCloudPosRect, engine::RectTransform, "graduate_show_rect/graduate_show_pos_rect/graduate_cloud_pos_rect") \
    X(HomeMainRect, engine::RectTransform, "home_main_rect") \
    X(HomeLevelGo, engine::GameObject, "home_main_rect/home_level_go") \
    X(HomeLevelDescTmpu, engine::RichText, "home_main_rect/home_level_go/home_level_desc_tmpu") \
    X(HomeLevelTmpu, engine::RichText, "home_main_rect/home_level_go/home_level_tmpu") \
    X(CollectActivityBgImg, engine::Image, "home_main_rect/collect_activity_bg_img") \
    X(CollectActivityCollectPosRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_collect_pos_rect") \
    X(CollectActivityLockRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_lock_rect") \
    X(CollectActivityFestvalLockGo, engine::GameObject, "home_main_rect/collect_activity_bg_img/collect_activity_lock_rect/collect_activity_festval_lock_go") \
    X(CollectActivityLockAwardPosRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_lock_rect/collect_activity_lock_award_pos_rect") \
    X(CollectActivityLockEntityPosRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_lock_rect/collect_activity_lock_entity_pos_rect") \
    X(CollectActivityLockHintTmpu, engine::RichText, "home_main_rect/collect_activity_bg_img/collect_activity_lock_rect/collect_activity_lock_hint_tmpu") \
    X(CollectActivityRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_rect") \
    X(CollectActivityAwardPosRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_rect/collect_activity_award_pos_rect") \
    X(CollectActivityEntityPosRect, engine::RectTransform, "home_main_rect/collect_activity_bg_img/collect_activity_rect/collect_activity_entity_pos_rect") \
    X(CollectActivityFestvalGo, engine::GameObject, "home_main_rect/collect_activity_bg_img/collect_activity_rect/collect_activity_festval_go") \
    X(CollectActivityPro, engine::Image, "home_main_rect/collect_activity_bg_img/collect_activity_rect/pro_bg/collect_activity_pro") \
    X(CollectActivityTmpu, engine::RichText, "home_main_rect/collect_activity_bg_img/collect_activity_rect/pro_bg/collect_activity_tmpu") \
    X(CollectActivityTimeLeftTmpu, engine::RichText, "home_main_rect/collect_activity_bg_img/collect_activity_rect/time_left/collect_activity_time_left_tmpu") \
    X(HomePlayRect, engine::RectTransform, "home_main_rect/home_play_rect") \
    X(EditorBtn, engine::Button, "home_main_rect/home_play_rect/editor_btn") \
    X(EditorTxt, engine::Text, "home_main_rect/home_play_rect/editor_btn/editor_txt") \
    X(GraduateBtnGo, engine::GameObject, "home_main_rect/home_play_rect/graduate_btn_go") \
    X(GraduateBtn, engine::Button, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn") \
    X(GraduateActRect, engine::RectTransform, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn/bg/graduate_act_rect") \
    X(GraduateRankTmpu, engine::RichText, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn/bg/graduate_act_rect/graduate_rank_tmpu") \
    X(GraduateTimeLeftTmpu, engine::RichText, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn/bg/graduate_act_rect/time_left/graduate_time_left_tmpu") \
    X(GraduateTmpu, engine::RichText, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn/bg/graduate_tmpu") \
    X(GraduateDropPosRect, engine::RectTransform, "home_main_rect/home_play_rect/graduate_btn_go/graduate_btn/bg/icon/graduate_drop_pos_rect") \
    X(PlayBtnGo, engine::GameObject, "home_main_rect/home_play_rect/play_btn_go") \
    X(PlayBtn, engine::Button, "home_main_rect/home_play_rect/play_btn_go/play_btn") \
    X(PlayTmpu, engine::RichText, "home_main_rect/home_play_rect/play_btn_go/play_btn/bg/play_tmpu") \
    X(WarnTmpu, engine::RichText, "home_main_rect/home_play_rect/play_btn_go/play_btn/bg/warn_tmpu") \
    X(PlayFestvalGo, engine::GameObject, "home_main_rect/home_play_rect/play_btn_go/play_festval_go") \
    X(SceneBuildBtnsGo, engine::GameObject, "home_main_rect/home_play_rect/scene_build_btns_go") \
    X(SceneBuildBtnGo, engine::GameObject, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go") \
    X(SceneBuildBtn, engine::Button, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn") \
    X(SceneBuildDropPosRect, engine::RectTransform, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_drop_pos_rect") \
    X(SceneBuildHintGo, engine::GameObject, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_hint_go") \
    X(SceneBuildHintTmpu, engine::RichText, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_hint_go/scene_build_hint_tmpu") \
    X(SceneBuildPro, engine::Image, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_pro_bg/scene_build_pro") \
    X(SceneBuildProTmpu, engine::RichText, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_pro_bg/scene_build_pro_tmpu") \
    X(SceneBuildTmpu, engine::RichText, "home_main_rect/home_play_rect/scene_build_btns_go/scene_build_btn_go/scene_build_btn/bg/scene_build_tmpu") \
    X(SceneListBtnGo, engine::GameObject, "home_main_rect/home_play_rect/scene_build_btns_go/scene_list_btn_go") \
    X(SceneListBtn, engine::Button, "home_main_rect/home_play_rect/scene_build_btns_go/scene_list_btn_go/scene_list_btn") \
    X(SceneListDropPosRect, engine::RectTransform, "home_main_rect/home_play_rect/scene_build_btns_go/scene_list_btn_go/scene_list_btn/bg/scene_list_drop_pos_rect") \
    X(SceneListTmpu, engine::RichText, "home_main_rect/home_play_rect/scene_build_btns_go/scene_list_btn_go/scene_list_btn/bg/scene_list_tmpu") \
    X(StarChestBtnGo, engine::GameObject, "home_main_rect/home_play_rect/star_chest_btn_go") \
    X(StarChestBtn, engine::Button, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn") \
    X(StarAnimDropPosRect, engine::RectTransform, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn/bg/star_anim_drop_pos_rect") \
    X(StarChestClaimTmpu, engine::RichText, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn/bg/star_chest_claim_tmpu") \
    X(StarChestPro, engine::Image, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn/bg/star_chest_pro_bg/star_chest_pro") \
    X(StarChestProTmpu, engine::RichText, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn/bg/star_chest_pro_bg/star_chest_pro_tmpu") \
    X(StarChestSg, engine::SkeletonAnimation, "home_main_rect/home_play_rect/star_chest_btn_go/star_chest_btn/bg/star_chest_sg") \
    X(StarCollectPosRect, engine::RectTransform, "home_main_rect/home_play_rect/star_collect_pos_rect") \
    X(HomeEntryRect, engine::RectTransform, "home_main_rect/home_entry_rect") \
    X(HomeLeftRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect") \
    X(CupRaceRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect") \
    X(CupRaceHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/cup_race_hint_go") \
    X(CupRaceImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/cup_race_img") \
    X(CupRaceDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/cup_race_img/cup_race_drop_pos_rect") \
    X(CupRaceMultipleCg, engine::CanvasGroup, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/cup_race_multiple_cg") \
    X(CupRaceMultipleTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/cup_race_multiple_cg/cup_race_multiple_tmpu") \
    X(CupRaceTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/cup_race_rect/bg/entry_desc_bg/cup_race_tmpu") \
    X(LavaRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/lava_rect") \
    X(LavaDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/lava_rect/bg/entry_desc_bg/lava_desc_tmpu") \
    X(LavaImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/lava_rect/bg/lava_img") \
    X(LavaPro, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/lava_rect/bg/lava_pro_bg/lava_pro") \
    X(MissionPursuitRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/mission_pursuit_rect") \
    X(MissionPursuitTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/mission_pursuit_rect/bg/entry_desc_bg/mission_pursuit_tmpu") \
    X(MissionPursuitHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/mission_pursuit_rect/bg/mission_pursuit_hint_go") \
    X(MissionPursuitImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/mission_pursuit_rect/bg/mission_pursuit_img") \
    X(PiggyBankRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/piggy_bank_rect") \
    X(PiggyBankDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/piggy_bank_rect/piggy_bank_desc_tmpu") \
    X(RacingRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/racing_rect") \
    X(RacingClaimBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_claim_bg_go") \
    X(RacingDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_drop_pos_rect") \
    X(RacingEntryClaimGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_entry_claim_go") \
    X(RacingClaimTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_entry_claim_go/racing_claim_tmpu") \
    X(RacingEntryNormalGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_entry_normal_go") \
    X(RacingTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_entry_normal_go/racing_tmpu") \
    X(RacingHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_hint_go") \
    X(RacingImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_img") \
    X(RacingNormalBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_normal_bg_go") \
    X(RacingRankTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/racing_rect/bg/racing_rank_tmpu") \
    X(SignRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/sign_rect") \
    X(SignClaimBtn, engine::Button, "home_main_rect/home_entry_rect/home_left_rect/sign_rect/bg/entry_desc_bg/sign_claim_btn") \
    X(SignClaimTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/sign_rect/bg/entry_desc_bg/sign_claim_btn/sign_claim_tmpu") \
    X(SignDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/sign_rect/bg/entry_desc_bg/sign_desc_tmpu") \
    X(SignImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/sign_rect/bg/sign_img") \
    X(SkyRaceRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect") \
    X(SkyRaceClaimBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_claim_bg_go") \
    X(SkyRaceDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_drop_pos_rect") \
    X(SkyRaceEntryClaimGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_entry_claim_go") \
    X(SkyRaceClaimTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_entry_claim_go/sky_race_claim_tmpu") \
    X(SkyRaceEntryNormalGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_entry_normal_go") \
    X(SkyRaceTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_entry_normal_go/sky_race_tmpu") \
    X(SkyRaceHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_hint_go") \
    X(SkyRaceNormalBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_normal_bg_go") \
    X(SkyRacePlaneRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_plane_rect") \
    X(SkyRaceRankGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_rank_go") \
    X(SkyRaceRankTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/sky_race_rect/bg/sky_race_rank_go/sky_race_rank_tmpu") \
    X(SpaceMissionRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect") \
    X(SpaceMissionClaimBtn, engine::Button, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/entry_desc_bg/space_mission_claim_btn") \
    X(SpaceMissionClaimTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/entry_desc_bg/space_mission_claim_btn/space_mission_claim_tmpu") \
    X(SpaceMissionTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/entry_desc_bg/space_mission_tmpu") \
    X(SpacePosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/mask/space_pos_rect") \
    X(SpaceMissionImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/mask/space_pos_rect/space_mission_img") \
    X(SpaceMissionClaimBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_claim_bg_go") \
    X(SpaceMissionDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_drop_pos_rect") \
    X(SpaceMissionHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_hint_go") \
    X(SpaceMissionNormalBgGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_normal_bg_go") \
    X(SpaceMissionRankRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_rank_rect") \
    X(SpaceMissionRankTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/space_mission_rect/bg/space_mission_rank_rect/space_mission_rank_tmpu") \
    X(TeamBattleRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/team_battle_rect") \
    X(TeamBattleTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/team_battle_rect/bg/entry_desc_bg/team_battle_tmpu") \
    X(TeamBattleHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/team_battle_rect/bg/team_battle_hint_go") \
    X(TeamBattleImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/team_battle_rect/bg/team_battle_img") \
    X(TeamBattleDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/team_battle_rect/bg/team_battle_img/team_battle_drop_pos_rect") \
    X(TeamTreasureRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/team_treasure_rect") \
    X(TeamTreasureTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/team_treasure_rect/bg/entry_desc_bg/team_treasure_tmpu") \
    X(TeamTreasureHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/team_treasure_rect/bg/team_treasure_hint_go") \
    X(TeamTreasureImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/team_treasure_rect/bg/team_treasure_img") \
    X(TeamTreasureDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/team_treasure_rect/bg/team_treasure_img/team_treasure_drop_pos_rect") \
    X(VideoCoinRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/video_coin_rect") \
    X(VideoCoinDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/video_coin_rect/bg/entry_desc_bg/video_coin_desc_tmpu") \
    X(VideoCoinImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/video_coin_rect/bg/video_coin_img") \
    X(WheelRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/wheel_rect") \
    X(WheelDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/wheel_rect/bg/entry_desc_bg/wheel_desc_tmpu") \
    X(MainWheelRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/wheel_rect/bg/main_wheel_rect") \
    X(WinStreakRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_left_rect/win_streak_rect") \
    X(WinStreakTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/win_streak_rect/bg/entry_desc_bg/win_streak_tmpu") \
    X(WinStreakImg, engine::Image, "home_main_rect/home_entry_rect/home_left_rect/win_streak_rect/bg/win_streak_img") \
    X(WinStreakRankGo, engine::GameObject, "home_main_rect/home_entry_rect/home_left_rect/win_streak_rect/bg/win_streak_rank_go") \
    X(WinStreakStageTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_left_rect/win_streak_rect/bg/win_streak_rank_go/win_streak_stage_tmpu") \
    X(HomeRightRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect") \
    X(CalendarRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/calendar_rect") \
    X(CalendarImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/calendar_rect/bg/calendar_img") \
    X(CalendarTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/calendar_rect/bg/entry_desc_bg/calendar_tmpu") \
    X(ChristmasGiftRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/christmas_gift_rect") \
    X(ChristmasGiftImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/christmas_gift_rect/bg/christmas_gift_img") \
    X(ChristmasGiftTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/christmas_gift_rect/bg/entry_desc_bg/christmas_gift_tmpu") \
    X(EndlessTreasureRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/endless_treasure_rect") \
    X(EndlessTreasureImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/endless_treasure_rect/bg/endless_treasure_img") \
    X(EndlessTreasureDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/endless_treasure_rect/bg/entry_desc_bg/endless_treasure_desc_tmpu") \
    X(FestvalDealRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/festval_deal_rect") \
    X(FestvalDealTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/festval_deal_rect/bg/entry_desc_bg/festval_deal_tmpu") \
    X(FestvalDealImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/festval_deal_rect/bg/festval_deal_img") \
    X(FestvalDealOffGo, engine::GameObject, "home_main_rect/home_entry_rect/home_right_rect/festval_deal_rect/bg/festval_deal_off_go") \
    X(FestvalDealOffTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/festval_deal_rect/bg/festval_deal_off_go/festval_deal_off_tmpu") \
    X(FestvalGiftRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/festval_gift_rect") \
    X(FestvalGiftTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/festval_gift_rect/bg/entry_desc_bg/festval_gift_tmpu") \
    X(FestvalGiftImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/festval_gift_rect/bg/festval_gift_img") \
    X(LevelChestPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect") \
    X(LevelChestClaimBtn, engine::Button, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/entry_desc_bg/level_chest_claim_btn") \
    X(LevelChestClaimTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/entry_desc_bg/level_chest_claim_btn/level_chest_claim_tmpu") \
    X(LevelChestPro, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/entry_desc_bg/level_chest_pro") \
    X(LevelChestProTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/entry_desc_bg/level_chest_pro_tmpu") \
    X(LevelChestFullGo, engine::GameObject, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/level_chest_pro_bg/level_chest_full_go") \
    X(LevelChestProPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/level_chest_pos_rect/bg/level_chest_pro_pos_rect") \
    X(LevelGiftRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/level_gift_rect") \
    X(LevelGiftDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/level_gift_rect/bg/entry_desc_bg/level_gift_desc_tmpu") \
    X(LevelGiftImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/level_gift_rect/bg/level_gift_img") \
    X(LevelGftOffGo, engine::GameObject, "home_main_rect/home_entry_rect/home_right_rect/level_gift_rect/bg/level_gift_img/level_gft_off_go") \
    X(LevelGiftOffTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/level_gift_rect/bg/level_gift_img/level_gft_off_go/level_gift_off_tmpu") \
    X(NoAdsRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/no_ads_rect") \
    X(NoAdsDescTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/no_ads_rect/bg/entry_desc_bg/no_ads_desc_tmpu") \
    X(NoAdsImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/no_ads_rect/bg/no_ads_img") \
    X(SeasonRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/season_rect") \
    X(SeasonHintGo, engine::GameObject, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/entry_desc_bg/season_hint_go") \
    X(SeasonHintTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/entry_desc_bg/season_hint_go/season_hint_tmpu") \
    X(SeasonProTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/entry_desc_bg/season_pro_tmpu") \
    X(SeasonAnimDropPosRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/season_anim_drop_pos_rect") \
    X(SeasonImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/season_img") \
    X(SeasonPro, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/season_rect/bg/season_pro_bg/season_pro") \
    X(WeekEndGiftRect, engine::RectTransform, "home_main_rect/home_entry_rect/home_right_rect/week_end_gift_rect") \
    X(WeekendGiftTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/week_end_gift_rect/bg/entry_desc_bg/weekend_gift_tmpu") \
    X(WeekendGiftImg, engine::Image, "home_main_rect/home_entry_rect/home_right_rect/week_end_gift_rect/bg/weekend_gift_img") \
    X(WeekendGiftOffGo, engine::GameObject, "home_main_rect/home_entry_rect/home_right_rect/week_end_gift_rect/bg/weekend_gift_img/weekend_gift_off_go") \
    X(WeekendGiftOffTmpu, engine::RichText, "home_main_rect/home_entry_rect/home_right_rect/week_end_gift_rect/bg/weekend_gift_img/weekend_gift_off_go/weekend_gift_off_tmpu")
// clang-format on

namespace game {

// The list macro is expanded three times in this class: for the getters, for the clears in
// OnDestroy and for the fields. An object goes through fixed stages. Construction gives each field
// its path and nothing else, InitRoot or SetRoot supplies the root, the getters pass that root to
// the field they wrap, and OnDestroy clears the fields. The fields are instance members, so two
// pages built from the same template keep separate lookups. Adding a binding takes one new X line
// in the list and a matching change to BindingCount; the getter, field and clear follow by
// themselves.
class MainHomeRectViewRefs : public UINodeRefs {
public:
    // The number is typed by hand, not computed from the list, so it has to change whenever an X
    // line is added or removed. The list runs from HomeBgGo to WeekendGiftOffTmpu and holds 193
    // entries; selfRect_, which stands outside the list, makes 194. With one more X line the right
    // value would be 195. Being static constexpr, it can be read as
    // MainHomeRectViewRefs::BindingCount without an object and used in compile-time checks.
    static constexpr int BindingCount = 194;  // the list and the root

    using UINodeRefs::InitRoot;
    // The component's own rect becomes the root.
    void InitRoot() { UINodeRefs::InitRoot(engine::RectTransform::Ensure(gameObject())); }
    // For a caller that already holds the root rect, where the InitRoot without arguments takes
    // the rect of this component's own game object. The qualified call goes straight to the base,
    // so that wrapper and its Ensure step are skipped. The pointer is passed on without a check
    // here. It has to be the node that directly holds home_bg_go, cloth_bg_go, home_top_rect,
    // show_rect, graduate_show_rect and home_main_rect, because the paths in the list start with
    // one of these six names. A rect one level higher or lower would not match them.
    void SetRoot(engine::RectTransform* root) { UINodeRefs::InitRoot(root); }

    // Written out by hand because the root has no X line, yet it works like the generated getters:
    // the field receives the current root on every call, so a root must be set first. The name
    // GetSelfRect is therefore taken. An entry called SelfRect in the list would generate a second
    // member function with the same signature and stop the build. Like the generated getters it is
    // not const, so code that holds only a const reference to the page cannot call it.
    engine::RectTransform* GetSelfRect() { return selfRect_.Get(GetRoot()); }
// Pastes Get in front of the entry's name and an underscore behind it. X(PlayBtn, engine::Button,
// ...) becomes engine::Button* GetPlayBtn() { return PlayBtn_.Get(GetRoot()); }. Kind is not
// pasted, so a qualified type such as engine::Button works. Path is unused here but must stay a
// parameter, since each entry passes three arguments. The fields are declared further down, which
// is fine because member function bodies may use members declared later in the class. An entry
// must not be named Root: its getter would hide the inherited GetRoot and end up calling itself.
#define TRAYFALL_BINDING_GETTER(Name, Kind, Path) \
    Kind* Get##Name() { return Name##_.Get(GetRoot()); }
    // All 193 getters come out of this one line, so compiler errors and debugger stops in any of
    // them point here and not at the entry concerned. A text search for GetSettingBtn finds no
    // declaration either; search the list for X(SettingBtn instead. Names must be unique, since a
    // repeated one declares the same getter and field twice. Inside the list a // comment would
    // swallow the entries after it, because the backslashes join the lines before comments are
    // removed. A type with a bare comma in its template arguments would be split into extra macro
    // arguments.
    TRAYFALL_MAIN_HOME_RECT_BINDINGS(TRAYFALL_BINDING_GETTER)
#undef TRAYFALL_BINDING_GETTER

    void OnDestroy() override {
        // The root's field is not in the list, so the expansion below does not reach it and it
        // needs its own line. The same goes for any field added to this class by hand: it must be
        // cleared here explicitly, while a binding added to the list is covered automatically. The
        // clears act only on the fields of this object, and none of them reads GetRoot, so this
        // step does not depend on whether a root was ever set.
        selfRect_.Clear();
// The semicolon belongs to this helper because the list puts nothing between its entries.
// X(PlayBtn, ...) becomes PlayBtn_.Clear(); and the next entry follows directly, so without the
// semicolon the second statement would not compile. Kind and Path are ignored but must be
// accepted. The helper is undefined again right after use, as are the getter and field helpers:
// macros ignore class and namespace scope, so they would otherwise stay visible in each source
// file that includes this header.
#define TRAYFALL_BINDING_CLEAR(Name, Kind, Path) Name##_.Clear();
        // Expands to 193 statements that run from HomeBgRect's neighbour HomeBgGo at the top of
        // the list down to WeekendGiftOffTmpu. Together with selfRect_ that makes the 194 of
        // BindingCount. Each field is cleared whether or not its getter was ever called, as
        // nothing here tracks which bindings were used. The same list declares the fields, so a
        // field generated from it cannot be left out, and a removed entry cannot leave a clear
        // behind for a field that no longer exists.
        TRAYFALL_MAIN_HOME_RECT_BINDINGS(TRAYFALL_BINDING_CLEAR)
#undef TRAYFALL_BINDING_CLEAR
    }

private:
    // Declared outside the list, so this field is kept in step by hand in three places: its
    // getter, its clear in OnDestroy and the extra one in BindingCount. It stands before the
    // generated fields, and members are initialized in declaration order, so it is built first and
    // destroyed last among the fields of this class. It shares the UIWidget type with the list's
    // rect bindings and so is read and cleared in the same way as they are.
    UIWidget<engine::RectTransform> selfRect_{""};
// The one helper in this class that uses all three arguments, and the only place where Path has an
// effect. X(SettingBtn, engine::Button, "home_top_rect/setting_btn") becomes
// UIWidget<engine::Button> SettingBtn_{"home_top_rect/setting_btn"};. The braces are required, as
// a default member initializer cannot be written with parentheses. The compiler checks that Kind
// is a type but sees Path as plain text, so a path that matches no node still builds. Spellings
// such as festval or level_gft_off_go are part of the lookup text and may change only together
// with the template.
#define TRAYFALL_BINDING_FIELD(Name, Kind, Path) UIWidget<Kind> Name##_{Path};
    // Private, so the derived page component reaches its nodes through the getters too, which
    // keeps the root lookup in one place. Each path is spelled in full from the root, so moving or
    // renaming a node affects the entries beneath it as well. A new name for play_btn_go, for
    // example, touches five entries: PlayBtnGo, PlayBtn, PlayTmpu, WarnTmpu and PlayFestvalGo.
    // Plain segments such as bg, icon, mask or time_left have no binding of their own but still
    // count as steps of the paths through them. Reordering the list changes the order of
    // construction and clearing, not what a getter returns.
    TRAYFALL_MAIN_HOME_RECT_BINDINGS(TRAYFALL_BINDING_FIELD)
#undef TRAYFALL_BINDING_FIELD
};

}  // namespace game
