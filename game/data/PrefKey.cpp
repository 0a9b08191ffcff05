/*
 * Turns a PrefKey into its text name by using the key's number as an index into a fixed table. The
 * table and the enum are two lists held together by position alone, so a key added, removed or
 * moved in one needs the same change in the other. A number outside the table gives an empty view
 * instead of a read past its end. Nothing here changes at run time, so names can be asked for at
 * any moment and from any thread.
 */
#include "game/data/PrefKey.h"

#include <array>

namespace game {

namespace {
// Position is the enum value: 0 is "None", 1 is "HasInit", 3 is "CurLevel". A name put in the
// wrong place shifts those after it, and the compiler does not notice. Nor does it notice too few
// names, which leave empty entries at the end; too many fail to compile. A forgotten comma joins
// two neighbours into one string and has the same effect as a missing name. Odd spellings such as
// "LevelFailTImesCopy" and "LevelVarientTry" repeat those of the enumerators. The order matters
// elsewhere too: PlayerData finds its variant keys by counting on from LevelVarientNormal and
// LevelVarientSumNormal.
constexpr std::array<std::string_view, PrefKeyCount> Names = {
    "None", "HasInit", "CurrentLanguage", "CurLevel", "CurStar", "TotalStar", "CurSign", "Coin",
    "Life", "ShowFpsState", "MuteSound", "MuteMusic", "DisableShake", "PreProp1", "PreProp2",
    "Prop1", "Prop2", "Prop3", "Prop4", "InfinityLife", "InfinityPreProp1", "InfinityPreProp2",
    "InfinityProp1", "InfinityProp2", "InfinityProp3", "InfinityProp4", "LifeRecoverTime",
    "LifeMgrLastUpdate", "EditorLevel", "TotalPay", "PayCount", "UserAdDataRefreshTime",
    "UserAdData", "EditorSelectTag", "HasRate", "LvChestClaimLv", "TimeResetCheckTime",
    "TimeResetCheckTimeUtc", "HasSigned", "SignTime", "HasRemoveAds", "SelectPreProp1",
    "SelectPreProp2", "HasBuyNewbieGift", "AcceptPrivacyPolocy", "LevelFailTimes",
    "LevelFailTImesNormal", "LevelFailTImesCopy", "LevelFailTImesRound",
    "LevelFailTimeUpTimesNormal", "LevelFailTimeUpTimesCopy", "LevelFailTimeUpTimesRound",
    "LevelQuitTImesNormal", "LevelQuitTImesCopy", "LevelQuitTImesRound",
    "GlobalLevelWinTimesNormal", "GlobalLevelWinTimesCopy", "GlobalLevelWinTimesRound",
    "GlobalLevelFailTimesNormal", "GlobalLevelFailTimesCopy", "GlobalLevelFailTimesRound",
    "GlobalWinStreakUsePropNormal", "GlobalWinStreakUsePropCopy", "GlobalWinStreakUsePropRound",
    "GlobalWinStreakReviveNormal", "GlobalWinStreakReviveCopy", "GlobalWinStreakReviveRound",
    "LevelVarientNormal", "LevelVarientCopy", "LevelVarientRound", "LevelVarientTry",
    "LevelVarientSumNormal", "LevelVarientSumCopy", "LevelVarientSumRound", "GameTime",
    "GameTimeDaily", "AdjustEventSingle", "AdjustEventDaily", "AppInstallTime", "DailyVideoTimes",
    "DailyInterstitialTimes", "AccVictoryIn24", "DailyAccVictoryBeyond24", "OnlineParamTestData",
    "InterstitialAdAmount", "VideoAdAmount", "BannerAdAmount", "TotalAdAmount", "AdjustAdAmount",
    "CampaignInformation", "ChannelInfomation", "InterstitialTimesControl",
    "TotalInterstitialTimes", "TotalVideoTimes", "SDKShowPrivacyWindowValue", "ChallengeRecords",
    "ShowChallengeRecords", "ChallengeUnlocks", "ChallengeLevel", "ChallengeBindingLevel",
    "ChallengeAwards", "CompleteChallengeYear", "CompleteChallengeMonth", "CompleteChallengeDay",
    "LocalRankData", "CollectActivityState", "CollectActivityIdx", "CollectStage", "CollectPro",
    "CollectEndTime", "CollectEntityTmp", "DisableShadow", "Name", "HasInputName",
    "ChangeNameCount", "PortraitId", "LastSaveInfinityLife", "CrownLv", "ShopFreeCoinTime",
    "VideoCoinStage", "EndlessTreasureStage", "EndlessTreasureEndTime", "EndLessTreasureState",
    "HasPopEndless", "BannerGiftData", "PayLifeTime", "PayTime", "LocalShowInterstitialLevel",
    "LocalVictoryQuitLevel", "OpenTimes", "LoginTime", "ActiveDays", "GameTimeLogin",
    "EnterLevelCountLogin", "WinCountLogin", "FailCountLogin", "IsPlayingVideo",
    "IsPlayingInterstitial", "PlayVideoCountLogin", "PlayInterstitialCountLogin", "RankFakeName",
    "UserLevel", "WheelAdTime", "LevelGiftClaimState", "LevelGiftPopRecord", "SeasonState",
    "SeasonEndTime", "SeasonStage", "SeasonClaimState", "SeasonPassState", "SeasonPopState",
    "SeasonOldUser", "SeasonCollect", "SeasonCollectExtra", "SeasonShowStage", "SeasonShowCollect",
    "SeasonShowExtraCollect", "SeasonCollectTmp", "LifePrivilegeEndTime", "LifePrivilegeState",
    "GoldProtraitPrivilegeEndTime", "GoldProtraitPrivilegeState", "RoundCompCnt",
    "TotalRoundCompCnt", "GraduateActivityCycle", "GraduateActivityState",
    "GraduateActivityEndTime", "IsInGame", "GameType", "CurVersionCode", "OrderIdRecord",
    "UpdateShowTimes", "DisableSaveData", "DisableValidTime", "LastRequestLifeTime", "UnlockTeam",
    "WeekendGiftState", "WeekendGiftType", "WeekendGiftEndTime", "WeekendGiftBuyTimes",
    "PickOneActivityState", "PickOneActivityEndTime", "PickOneActivityBuyTimes", "HasJoinedTeam",
    "PadItemScale", "GridCellArea", "CupActivityState", "CupActivityStartTime",
    "CupActivityEndTime", "CupCnt", "HasTryJoinCupRace", "CupRaceTimeRecord", "CupRaceStartLevel",
    "CupMultipleIndex", "TeamBattleState", "TeamBattleEndTime", "BattleCnt", "TotalBattleCnt",
    "TeamBattleStartLv", "TeamTreasureActivityState", "TeamTreasureActivityEndTime",
    "TeamTreasureStartLv", "TeamTreasureCnt", "TotalTeamTreasureCnt", "QuillmarkInitDataIndex",
    "TeamTreasureClaimState", "TeamTreasureRecord", "EnableLog", "DropAbTest",
    "LastGenerateThemeLevel", "D7DailyVictory", "D7DailyPlayTime", "DailyUseItem", "DailyUseCoin",
    "D7DailyUseItem", "D7DailyUseCoin", "D7UseFan", "SkyRaceActivityStartTime",
    "SkyRaceActivityEndTime", "SkyRaceActivityState", "SkyRaceCnt", "SkyRaceTime",
    "SkyRaceLocalData", "SkyRaceClaimed", "SpaceMissionActivityStartTime",
    "SpaceMissionActivityEndTime", "SpaceMissionActivityState", "SpaceMissionStage",
    "SpaceMissionCnt", "SpaceMissionTime", "SpaceMissionClaimed", "SpaceMissionLocalData",
    "SpaceMissionCycle", "SpaceMissionCycleDay", "RacingActivityStartTime", "RacingActivityEndTime",
    "RacingActivityState", "RacingStage", "RacingCnt", "RacingTime", "RacingClaimed",
    "RacingLocalData", "RacingCycle", "RacingCycleDay", "RacingStartAwardState", "RacingFakeUser",
    "RacingFakeUserJoinTime", "SkyRaceCycle", "SkyRaceCycleDay", "SystemMemory", "DeviceInfo",
    "SystemMemoryUpload", "LavaActivityResetTime", "LavaActivityEndTime", "LavaActivityOpenState",
    "LavaActivityHasOpened", "LavaActivityStage", "LavaActivityCd", "LavaActivityStageMember",
    "LavaActivityShowData", "LavaActivityGuideState", "ChristmasGiftPopTime",
    "ChristmasActivityState", "ChristmasGiftBuyState", "LavaJoinCount", "LavaHasPopped",
    "ThirdPartyUserId", "WinStreakActivityState", "WinStreakActivityStartTime",
    "WinStreakActivityEndTime", "WinStreakStage", "LastWinStreakStage", "WinStreakTimeRecord",
    "WinStreakClaimRecord", "HasPopChristmasGift", "HasBuyChristmasGift", "SDKCampaignRecord",
    "SDKChannelRecord", "SDKCampaignErrorCnt", "TeamHelpRecords", "TeamGiftActivityStartTime",
    "TeamGiftActivityEndTime", "TeamGiftActivityState", "TeamGift1BuyCount", "TeamGift2BuyCount",
    "TeamGift3BuyCount", "DebugUserLevel", "DebugLevelVarient", "IsDebugUser", "DebugShowVarient",
    "BuildTicket", "GuideSceneNum", "GuideSceneList", "ShowSafeArea", "UnlockProp1", "UnlockProp2",
    "UnlockProp3", "UnlockProp4", "UnlockPreProp1", "UnlockPreProp2", "AdGroupInfomation",
    "CreativeInfomation", "GroupTime", "VideoAdAmountRecord", "InterstitialAdAmountRecord",
    "MaxAdAmount", "MaxInterstitialAmount", "MaxVideoAmount", "CRScore", "GameWinStreak",
    "LevelFirstVarientNormal", "LevelFirstVarientCopy", "LevelFirstVarientRound",
    "MissionPersuitState", "MissionPersuitStartTime", "MissionPersuitEndTime",
    "MissionPersuitIndex", "MissionPersuitData", "MissionPersuitHasPoped", "MissionPersuitHint",
    "ShopFreeCoinCount", "UseServerLevel", "FestvalDealHasPoped", "SignHasPopped",
};
}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller neither
// copies nor frees it. None is an ordinary entry and gives "None"; an empty result means the
// number is no key at all. That empty view has a null data pointer, so check it before handing
// data() to code that expects a C string.
std::string_view EnumName(PrefKey key) {
    // An enum can hold a number without an enumerator, for example after a cast such as those in
    // PlayerData's variant key functions, so the value is checked as a plain int before use. Being
    // signed, it lets a negative value show up as one.
    int index = static_cast<int>(key);
    // PrefKeyCount is one past the last valid index, so it is refused as well; the last name sits
    // at PrefKeyCount - 1.
    if (index < 0 || index >= PrefKeyCount) return {};
    // The array's operator[] does no bounds check of its own and relies on the test above. The
    // cast to size_t comes after that test, because a negative number cast first would turn into a
    // huge index.
    return Names[static_cast<size_t>(index)];
}

}  // namespace game
