/*
 * Gives a printable name for a UIId value, whether or not the value has an enumerator listed here.
 * EnumName asks the switch in KnownName first and falls back to the decimal number, which it
 * stores in a map that lives as long as the program. Callers therefore get a non-null pointer in
 * both cases, and they must not free it.
 */
#include "game/core/UIId.h"

#include <string>
#include <unordered_map>

namespace game {

namespace {

// Maps an id to a string literal, or to null when no case matches; null is the signal for EnumName
// to print the number. Literals have static storage, so these pointers need no keeping. The
// function stays internal to this file because its null result would be a trap for code that
// prints the name directly.
const char* KnownName(UIId id) {
    // There is no default label, so a compiler with switch warnings enabled can point out an
    // enumerator that has no case. Two enumerators of equal value could not both be listed, since
    // duplicate case labels do not compile.
    switch (id) {
        // None has a name like the other ids: it prints as "None" and does not take the null path.
        case UIId::None: return "None";
        case UIId::DebugInfo: return "DebugInfo";
        case UIId::Game: return "Game";
        case UIId::Victory: return "Victory";
        case UIId::TimeUp: return "TimeUp";
        case UIId::SlotFull: return "SlotFull";
        case UIId::Fail: return "Fail";
        case UIId::Editor: return "Editor";
        case UIId::EditorEntitySelect: return "EditorEntitySelect";
        case UIId::EditorAllEntitySprite: return "EditorAllEntitySprite";
        case UIId::EditorNotice: return "EditorNotice";
        case UIId::Background: return "Background";
        case UIId::Main: return "Main";
        case UIId::Level: return "Level";
        case UIId::AdjustEntity: return "AdjustEntity";
        case UIId::Pause: return "Pause";
        case UIId::BuyProp: return "BuyProp";
        case UIId::Shop: return "Shop";
        case UIId::BuyLives: return "BuyLives";
        case UIId::QuitLevel: return "QuitLevel";
        case UIId::Language: return "Language";
        case UIId::StarChest: return "StarChest";
        case UIId::LevelChest: return "LevelChest";
        case UIId::RemoveAds: return "RemoveAds";
        case UIId::Sign: return "Sign";
        case UIId::Rate: return "Rate";
        case UIId::OpenBox: return "OpenBox";
        case UIId::Quit: return "Quit";
        case UIId::Debug: return "Debug";
        case UIId::Awards: return "Awards";
        case UIId::GuideEntity: return "GuideEntity";
        case UIId::GuideGoal: return "GuideGoal";
        case UIId::GuideProp: return "GuideProp";
        case UIId::GuidePreProp: return "GuidePreProp";
        // The text follows the enumerator letter for letter, here and in the other cases. The
        // compiler does not tie the two together, so a renamed enumerator needs its string changed
        // by hand, and code that compares or stores the name would see the change.
        case UIId::PrivacyPolocy: return "PrivacyPolocy";
        case UIId::Fb: return "Fb";
        case UIId::FbFailed: return "FbFailed";
        case UIId::CollectActivity: return "CollectActivity";
        case UIId::CollectActivityClaim: return "CollectActivityClaim";
        case UIId::CollectActivityInfo: return "CollectActivityInfo";
        case UIId::SelectPortrait: return "SelectPortrait";
        case UIId::ChangeName: return "ChangeName";
        case UIId::PropAd: return "PropAd";
        case UIId::GameClaimProp: return "GameClaimProp";
        case UIId::VideoCoin: return "VideoCoin";
        case UIId::EndlessTreasure: return "EndlessTreasure";
        case UIId::EndlessTreasure2: return "EndlessTreasure2";
        case UIId::GetCoin: return "GetCoin";
        case UIId::ShowBubble: return "ShowBubble";
        case UIId::Wheel: return "Wheel";
        case UIId::LevelGift: return "LevelGift";
        case UIId::Season: return "Season";
        case UIId::BuyPass: return "BuyPass";
        case UIId::PassIntro: return "PassIntro";
        case UIId::Graduate: return "Graduate";
        case UIId::GraduateRank: return "GraduateRank";
        case UIId::GraduateFinish: return "GraduateFinish";
        case UIId::Update: return "Update";
        case UIId::CrownLv: return "CrownLv";
        case UIId::SelectBadge: return "SelectBadge";
        case UIId::TeamInfo: return "TeamInfo";
        case UIId::ChangeTeamConfirm: return "ChangeTeamConfirm";
        case UIId::ShowFuncBubble: return "ShowFuncBubble";
        case UIId::LeaveTeamConfirm: return "LeaveTeamConfirm";
        case UIId::TeamEdit: return "TeamEdit";
        case UIId::FreeLives: return "FreeLives";
        case UIId::Setting: return "Setting";
        case UIId::JoinTeamHint: return "JoinTeamHint";
        case UIId::WeekendGift: return "WeekendGift";
        case UIId::CupRace: return "CupRace";
        case UIId::CupRaceStart: return "CupRaceStart";
        case UIId::CupRank: return "CupRank";
        case UIId::CupFinish: return "CupFinish";
        case UIId::TeamBattle: return "TeamBattle";
        case UIId::TeamBattleRank: return "TeamBattleRank";
        case UIId::TeamBattleFinish: return "TeamBattleFinish";
        case UIId::TeamTreasure: return "TeamTreasure";
        case UIId::TeamTreasureRank: return "TeamTreasureRank";
        case UIId::SkyRace: return "SkyRace";
        case UIId::SkyRaceRank: return "SkyRaceRank";
        case UIId::SpaceMission: return "SpaceMission";
        case UIId::SpaceMissionRank: return "SpaceMissionRank";
        case UIId::SpaceMIssionInfo: return "SpaceMIssionInfo";
        case UIId::ShowEntryBubble: return "ShowEntryBubble";
        case UIId::SeasonStart: return "SeasonStart";
        case UIId::SeasonEnd: return "SeasonEnd";
        case UIId::Lava: return "Lava";
        case UIId::LavaStart: return "LavaStart";
        case UIId::LavaActivity: return "LavaActivity";
        case UIId::LavaIntro: return "LavaIntro";
        case UIId::LavaComplete: return "LavaComplete";
        case UIId::FestvalGift: return "FestvalGift";
        case UIId::WinStreak: return "WinStreak";
        // Underscores are kept as they stand in the enumerator.
        case UIId::WinStreak_Intro: return "WinStreak_Intro";
        case UIId::ChristmasGift: return "ChristmasGift";
        case UIId::SceneBuild: return "SceneBuild";
        case UIId::NotEnoughBuildTicket: return "NotEnoughBuildTicket";
        case UIId::SceneBuild_Talk: return "SceneBuild_Talk";
        case UIId::SceneList: return "SceneList";
        case UIId::SceneComplete: return "SceneComplete";
        case UIId::Guide: return "Guide";
        case UIId::ShowFly: return "ShowFly";
        case UIId::UnlockProp: return "UnlockProp";
        case UIId::RacingAwards: return "RacingAwards";
        case UIId::RacingStart: return "RacingStart";
        case UIId::RacingRank: return "RacingRank";
        case UIId::Racing: return "Racing";
        case UIId::RacingInfo: return "RacingInfo";
        case UIId::MissionPursuit: return "MissionPursuit";
        case UIId::MissionPursuitIntro: return "MissionPursuitIntro";
        case UIId::CommonShowBoxAwards: return "CommonShowBoxAwards";
        case UIId::MissionPursuitNotice: return "MissionPursuitNotice";
        case UIId::MissionPursuitQuit: return "MissionPursuitQuit";
        case UIId::FestvalDeal: return "FestvalDeal";
    }
    // Reached when a value was cast from an integer that matches no case, or when an enumerator
    // was added without one.
    return nullptr;
}

}  // namespace

// The result can go straight into a log call or a std::string, as it is never null.
const char* EnumName(UIId id) {
    if (const char* name = KnownName(id)) return name;
    // Unknown values print as their number; the texts are kept so the pointer stays valid.
    static std::unordered_map<int32_t, std::string> numbers;
    // The map's elements stay at their addresses when it rehashes, so a pointer handed out earlier
    // survives later insertions. try_emplace leaves an existing entry untouched: asking twice for
    // an unlisted value -1 yields the same "-1" buffer both times. Entries are not erased, so the
    // map grows by one for each distinct unlisted value.
    auto it = numbers.try_emplace(static_cast<int32_t>(id), std::to_string(static_cast<int32_t>(id))).first;
    return it->second.c_str();
}

}  // namespace game
