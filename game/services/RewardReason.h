// RewardReason: why items were granted or spent. Every grant or spending through
// PlayerData::AddProp carries one, and analytics reports it by its member name. The numbers are
// stored and compared, so both numbers and names are fixed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class RewardReason : int {
    None = 0,
    VideoAddLife = 1,
    AddLife = 2,
    BuyPreProp = 3,
    BuyProp = 4,
    UseProp = 5,
    UsePreProp = 6,
    OpenBox = 7,
    RemoveAdsAward = 8,
    Sign = 9,
    ReviveSweep = 10,
    ReviveAddTime = 11,
    Shop = 12,
    EnterLv = 13,
    VictoryAddLife = 14,
    LifeRecover = 15,
    Challenge = 16,
    CollectActivity = 17,
    LevelEntryAd = 18,
    VictoryAward = 19,
    VideoCoin = 20,
    EndlessTresure = 21,
    BottomBannerGift = 22,
    BottomBannerLife = 23,
    Wheel = 24,
    LevelGift = 25,
    Season = 26,
    Graduate = 27,
    RestoreOrder = 28,
    CreateTeam = 29,
    TeamGiveLife = 30,
    TeamHelp = 31,
    WeekendGift = 32,
    CupRaceStart = 33,
    CupRace = 34,
    TeamBattle = 35,
    TeamTreasure = 36,
    SkyRace = 37,
    SpaceMission = 38,
    LavaActivity = 39,
    PickOneGift = 40,
    WinStreak = 41,
    ChristmasGift = 42,
    SceneBuild = 43,
    Racing = 44,
    MissionPursuit = 45,
    PickOne = 46,
    FestvalDeal = 47,
};

inline constexpr int RewardReasonCount = 48;

inline constexpr std::array<std::string_view, RewardReasonCount> RewardReasonNames = {
    "None", "VideoAddLife", "AddLife", "BuyPreProp", "BuyProp", "UseProp", "UsePreProp",
    "OpenBox", "RemoveAdsAward", "Sign", "ReviveSweep", "ReviveAddTime", "Shop", "EnterLv",
    "VictoryAddLife", "LifeRecover", "Challenge", "CollectActivity", "LevelEntryAd",
    "VictoryAward", "VideoCoin", "EndlessTresure", "BottomBannerGift", "BottomBannerLife",
    "Wheel", "LevelGift", "Season", "Graduate", "RestoreOrder", "CreateTeam", "TeamGiveLife",
    "TeamHelp", "WeekendGift", "CupRaceStart", "CupRace", "TeamBattle", "TeamTreasure",
    "SkyRace", "SpaceMission", "LavaActivity", "PickOneGift", "WinStreak", "ChristmasGift",
    "SceneBuild", "Racing", "MissionPursuit", "PickOne", "FestvalDeal",
};

// The member name ("LifeRecover"); empty for a number outside the enumeration.
constexpr std::string_view EnumName(RewardReason reason) { return NameInTable(RewardReasonNames, reason); }
constexpr std::optional<RewardReason> RewardReasonFromName(std::string_view name) {
    return ValueInTable<RewardReason>(RewardReasonNames, name);
}

}  // namespace game
