/*
 * Holds the fixed settings of each window and hands them out by id. The first call of All runs
 * Build, which writes the rows as a plain list and files copies of them in a map; GetConfig
 * searches that same map, so whichever of the two is called first pays for the building. Nothing
 * changes the map afterwards, so the references and pointers given out stay valid until the
 * program's statics are destroyed. The EnumName functions stand apart from the table and turn a
 * row's two mode values into text.
 */
#include "game/ui/UIConfigTable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

// Passes the columns of the list in Build on in the order the constructor wants, with hideMain
// before goBack. A swap of the two modes does not compile, since scoped enums do not convert into
// each other. Layer and sort are both int32_t, though: 300, 9 written for 9, 300 compiles and
// gives layer 300, so whoever writes a row must keep the layer within 1 to 11.
UIConfig Row(UIId id, int32_t layer, int32_t sort, bool hasSafeArea, UIBgMode bgMode, UIHideMainMode hideMain,
             std::optional<bool> goBack, PrefabName resName) {
    // goBack has three states, and nullopt differs from false. Awards passes false: it joins the
    // back list, and while it is the latest there the back key does nothing. OpenBox passes
    // nullopt: it never joins the list, so the key acts on whichever listed window is latest. Code
    // that reads the field must test has_value() before the value, because a plain truth test on
    // the optional is also true for false.
    return UIConfig(id, layer, sort, hasSafeArea, bgMode, hideMain, goBack, resName);
}

// A new window needs one row here. Its template has to be spelled out, as it does not always
// follow from the id: CupRaceStart uses UI_CUP_START and SceneBuild_Talk uses UI_TALK. The layers
// in use are 1, 7, 9 and 11, all odd, so the sort column counts in every row. Windows may share
// both numbers, as Victory and Fail do with 9 and 300, and then the table sets no order between
// them. Rows with HideMain have no dimmed background, while those with HideMainWithTexture use the
// Normal one.
std::map<UIId, UIConfig> Build() {
    // Columns: id, layer, sort, safe area, background, hide main, back key, template.
    const std::vector<UIConfig> rows = {
        Row(UIId::DebugInfo, 11, 100, true, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_DEBUG_INFO),
        Row(UIId::Game, 7, 0, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_GAME),
        Row(UIId::Victory, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, std::nullopt, PrefabName::UI_VICTORY),
        Row(UIId::TimeUp, 9, 300, true, UIBgMode::Normal, UIHideMainMode::None, std::nullopt, PrefabName::UI_TIME_UP),
        Row(UIId::SlotFull, 9, 300, true, UIBgMode::Normal, UIHideMainMode::None, std::nullopt, PrefabName::UI_SLOT_FULL),
        Row(UIId::Fail, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, std::nullopt, PrefabName::UI_FAIL),
        Row(UIId::Editor, 7, 0, true, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_EDITOR),
        Row(UIId::EditorEntitySelect, 9, 300, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_EDITOR_ENTITY_SELECT),
        Row(UIId::EditorAllEntitySprite, 7, 100, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_EDITOR_ALL_ENTITY_SPRITE),
        Row(UIId::EditorNotice, 9, 900, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_EDITOR_NOTICE),
        Row(UIId::Background, 1, 100, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_BACKGROUND),
        Row(UIId::Main, 9, 100, true, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_MAIN),
        Row(UIId::Level, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LEVEL),
        Row(UIId::AdjustEntity, 9, 400, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_ADJUST_ENTITY),
        Row(UIId::Pause, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_PAUSE),
        Row(UIId::BuyProp, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_BUY_PROP),
        Row(UIId::Shop, 9, 600, true, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SHOP),
        Row(UIId::BuyLives, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_BUY_LIVES),
        Row(UIId::QuitLevel, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_QUIT_LEVEL),
        Row(UIId::Language, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LANGUAGE),
        Row(UIId::StarChest, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_STAR_CHEST),
        Row(UIId::LevelChest, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LEVEL_CHEST),
        Row(UIId::RemoveAds, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_REMOVE_ADS),
        Row(UIId::Sign, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SIGN),
        Row(UIId::Rate, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_RATE),
        Row(UIId::OpenBox, 9, 300, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_OPEN_BOX),
        Row(UIId::Quit, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_QUIT),
        Row(UIId::Debug, 9, 500, true, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_DEBUG),
        Row(UIId::Awards, 9, 1000, false, UIBgMode::Normal, UIHideMainMode::None, false, PrefabName::UI_AWARDS),
        Row(UIId::GuideEntity, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_GUIDE_ENTITY),
        Row(UIId::GuideGoal, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_GUIDE_GOAL),
        Row(UIId::GuideProp, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_GUIDE_PROP),
        Row(UIId::GuidePreProp, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_GUIDE_PRE_PROP),
        Row(UIId::PrivacyPolocy, 11, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_PRIVACY_POLOCY),
        Row(UIId::Fb, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_FB),
        Row(UIId::FbFailed, 9, 310, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_FB_FAILED),
        Row(UIId::CollectActivity, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_COLLECT_ACTIVITY),
        Row(UIId::CollectActivityClaim, 9, 500, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_COLLECT_ACTIVITY_CLAIM),
        Row(UIId::CollectActivityInfo, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_COLLECT_ACTIVITY_INFO),
        Row(UIId::SelectPortrait, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SELECT_PORTRAIT),
        Row(UIId::ChangeName, 9, 420, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CHANGE_NAME),
        Row(UIId::PropAd, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_PROP_AD),
        Row(UIId::GameClaimProp, 9, 400, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_GAME_CLAIM_PROP),
        Row(UIId::VideoCoin, 9, 400, true, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_VIDEO_COIN),
        Row(UIId::EndlessTreasure, 9, 400, true, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_ENDLESS_TREASURE),
        Row(UIId::EndlessTreasure2, 9, 400, true, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_ENDLESS_TREASURE2),
        Row(UIId::GetCoin, 11, 400, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_GET_COIN),
        Row(UIId::ShowBubble, 11, 400, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SHOW_BUBBLE),
        Row(UIId::Wheel, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_WHEEL),
        Row(UIId::LevelGift, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LEVEL_GIFT),
        Row(UIId::Season, 9, 400, false, UIBgMode::None, UIHideMainMode::HideMain, true, PrefabName::UI_SEASON),
        Row(UIId::BuyPass, 9, 650, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_BUY_PASS),
        Row(UIId::PassIntro, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_PASS_INTRO),
        Row(UIId::Graduate, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_GRADUATE),
        Row(UIId::GraduateRank, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_GRADUATE_RANK),
        Row(UIId::GraduateFinish, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, std::nullopt, PrefabName::UI_GRADUATE_FINISH),
        Row(UIId::Update, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, std::nullopt, PrefabName::UI_UPDATE),
        Row(UIId::CrownLv, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CROWN_LV),
        Row(UIId::SelectBadge, 9, 300, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SELECT_BADGE),
        Row(UIId::TeamInfo, 9, 500, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_TEAM_INFO),
        Row(UIId::ChangeTeamConfirm, 9, 550, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CHANGE_TEAM_CONFIRM),
        Row(UIId::ShowFuncBubble, 11, 400, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SHOW_FUNC_BUBBLE),
        Row(UIId::LeaveTeamConfirm, 9, 550, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LEAVE_TEAM_CONFIRM),
        Row(UIId::TeamEdit, 9, 550, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_TEAM_EDIT),
        Row(UIId::FreeLives, 9, 550, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_FREE_LIVES),
        Row(UIId::Setting, 9, 200, true, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SETTING),
        Row(UIId::JoinTeamHint, 9, 200, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_JOIN_TEAM_HINT),
        Row(UIId::WeekendGift, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_WEEKEND_GIFT),
        Row(UIId::CupRace, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CUP_RACE),
        Row(UIId::CupRaceStart, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CUP_START),
        Row(UIId::CupRank, 9, 450, false, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_CUP_RANK),
        Row(UIId::CupFinish, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_CUP_FINISH),
        Row(UIId::TeamBattle, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_TEAM_BATTLE),
        Row(UIId::TeamBattleRank, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_TEAM_BATTLE_RANK),
        Row(UIId::TeamBattleFinish, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, std::nullopt, PrefabName::UI_TEAM_BATTLE_FINISH),
        Row(UIId::TeamTreasure, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_TEAM_TREASURE),
        Row(UIId::TeamTreasureRank, 9, 450, true, UIBgMode::Normal, UIHideMainMode::HideMainWithTexture, true, PrefabName::UI_TEAM_TREASURE_RANK),
        Row(UIId::SkyRace, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SKY_RACE),
        Row(UIId::SkyRaceRank, 9, 450, false, UIBgMode::None, UIHideMainMode::HideMain, true, PrefabName::UI_SKY_RACE_RANK),
        Row(UIId::SpaceMission, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SPACE_MISSION),
        Row(UIId::SpaceMissionRank, 9, 450, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SPACE_MISSION_RANK),
        Row(UIId::SpaceMIssionInfo, 9, 550, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SPACE_MISSION_INFO),
        Row(UIId::ShowEntryBubble, 11, 400, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_MAIN_ENTRY_BUBBLE),
        Row(UIId::SeasonStart, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SEASON_START),
        Row(UIId::SeasonEnd, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_SEASON_END),
        Row(UIId::Lava, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LAVA),
        Row(UIId::LavaStart, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LAVA_START),
        Row(UIId::LavaActivity, 9, 450, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_LAVA_ACTIVITY),
        Row(UIId::LavaIntro, 9, 480, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LAVA_INTRO),
        Row(UIId::LavaComplete, 9, 480, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_LAVA_COMPLETE),
        Row(UIId::FestvalGift, 9, 480, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_FESTVAL_GIFT),
        Row(UIId::WinStreak, 9, 500, false, UIBgMode::None, UIHideMainMode::HideMain, true, PrefabName::UI_WIN_STREAK),
        Row(UIId::WinStreak_Intro, 9, 550, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_WIN_STREAK_INTRO),
        Row(UIId::ChristmasGift, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_CHRISTMAS_GIFT),
        Row(UIId::SceneBuild, 9, 200, true, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SCENE_BUILD),
        Row(UIId::NotEnoughBuildTicket, 9, 500, true, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_NOT_ENOUGH_BUILD_TICKET),
        Row(UIId::SceneBuild_Talk, 9, 500, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_TALK),
        Row(UIId::SceneList, 9, 300, true, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_SCENE_LIST),
        Row(UIId::SceneComplete, 9, 500, true, UIBgMode::Normal, UIHideMainMode::None, false, PrefabName::UI_SCENE_COMPLETE),
        Row(UIId::Guide, 11, 150, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_GUIDE),
        Row(UIId::ShowFly, 9, 1100, false, UIBgMode::None, UIHideMainMode::None, std::nullopt, PrefabName::UI_SHOW_FLY),
        Row(UIId::UnlockProp, 9, 500, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_UNLOCK_PROP),
        Row(UIId::RacingAwards, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_RACING_AWARDS),
        Row(UIId::RacingStart, 9, 400, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_RACING_START),
        Row(UIId::RacingRank, 9, 450, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_RACING_RANK),
        Row(UIId::Racing, 9, 350, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_RACING),
        Row(UIId::RacingInfo, 9, 550, false, UIBgMode::None, UIHideMainMode::None, true, PrefabName::UI_RACING_INFO),
        Row(UIId::MissionPursuit, 9, 400, false, UIBgMode::None, UIHideMainMode::HideMain, true, PrefabName::UI_MISSION_PURSUIT),
        Row(UIId::MissionPursuitIntro, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_MISSION_PURSUIT_INTRO),
        Row(UIId::CommonShowBoxAwards, 9, 1000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_COMMON_SHOW_BOX_AWARDS),
        Row(UIId::MissionPursuitNotice, 11, 2000, false, UIBgMode::None, UIHideMainMode::None, false, PrefabName::UI_MISSION_PURSUIT_NOTICE),
        Row(UIId::MissionPursuitQuit, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, false, PrefabName::UI_MISSIONI_PURSUIT_QUIT),
        Row(UIId::FestvalDeal, 9, 450, false, UIBgMode::Normal, UIHideMainMode::None, true, PrefabName::UI_FESTVAL_DEAL),
    };
    // The map orders its entries by the id's numeric value, so the rows above may stand in any
    // order: DebugInfo comes first in the list, but its place in All depends on its id alone.
    std::map<UIId, UIConfig> table;
    // The key is taken from the row itself, so an entry's key and its ID field cannot disagree.
    // emplace keeps the first row of an id and drops later ones without an error: a second Shop
    // row with sort 700, placed below the present one, would leave Shop at 600. Assigning through
    // table[row.ID] would not compile, because UIConfig has const fields and no default
    // constructor.
    for (const UIConfig& row : rows) table.emplace(row.ID, row);
    // The list is destroyed on return, which is why the map needs copies of the rows and not
    // pointers into it.
    return table;
}

}  // namespace

const std::map<UIId, UIConfig>& UIConfigTable::All() {
    // A function-local static is built at the first call, and the language makes other threads
    // that arrive meanwhile wait until it is complete. It also lets code that runs during static
    // initialisation elsewhere ask for a row, since the table does not depend on the order in
    // which source files are initialised. Should Build throw, for example for lack of memory, the
    // static stays unbuilt and the next call tries again.
    static const std::map<UIId, UIConfig> table = Build();
    return table;
}

// Returns a pointer into the shared table, so the caller must not delete it and may keep it while
// the program runs. For Shop it leads to the row with layer 9, sort 600, the safe area on, no
// dimmed background and a back key that closes the window. Callers must check for null before they
// read a field.
const UIConfig* UIConfigTable::GetConfig(UIId id) {
    const auto& table = All();
    // find leaves the table as it is and reports an id without a row through end(), where at()
    // would throw.
    auto it = table.find(id);
    // The address is that of the entry inside the map, not of a copy, so two calls with the same
    // id return the same pointer.
    return it == table.end() ? nullptr : &it->second;
}

// The results are string literals: they last for the whole run and nobody frees them. The switch
// has no default case, so compilers that warn about unhandled enumerators can point here when a
// mode is added.
const char* EnumName(UIBgMode mode) {
    switch (mode) {
        case UIBgMode::None: return "None";
        case UIBgMode::Normal: return "Normal";
        case UIBgMode::Texture: return "Texture";
    }
    // Reached only by a number that matches no enumerator, such as a mode cast from the integer 7;
    // the enum's int32_t base allows such values.
    return "Unknown";
}

// Chosen by the argument's type, not its number: the value 2 gives HideMainWithTexture here but
// Texture in the overload above. Both overloads answer None for 0, so printed text should also say
// which mode it shows.
const char* EnumName(UIHideMainMode mode) {
    switch (mode) {
        case UIHideMainMode::None: return "None";
        case UIHideMainMode::HideMain: return "HideMain";
        case UIHideMainMode::HideMainWithTexture: return "HideMainWithTexture";
    }
    // As above, a value outside 0 to 2 gets a readable word and never a null pointer, so the
    // result can be printed without a check.
    return "Unknown";
}

}  // namespace game
