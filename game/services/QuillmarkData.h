// QuillmarkData: the player's published record. The cloud save writes some of its fields, every
// rank, group, battle, treasure and fame row carries one, and a login may return one. Its JSON keys
// are the field names ("weeklyHelps" begins in lower case); dates are texts of Dt2Str.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

namespace game {

struct QuillmarkData {
    int PortraitId = 0;
    std::string Name;
    std::string FbId;
    int CurLevel = 0;
    int Star = 0;
    int BoxStar = 0;
    int Coin = 0;
    int PreProp1 = 0;
    int PreProp2 = 0;
    int Prop1 = 0;
    int Prop2 = 0;
    int Prop3 = 0;
    int Prop4 = 0;
    float InfinityLife = 0;
    int LvChestClaim = 0;
    int CollectActivityState = 0;
    int CollectActivityIdx = 0;
    int CollectStage = 0;
    int CollectPro = 0;
    std::string CollectEndTime;
    int CollectEntityTmp = 0;
    int CrownLv = 0;
    std::string GoldPortrait;
    int RoundCompCnt = 0;
    int weeklyHelps = 0;  // filled by the backend in team members' rows, never by the game
    int CupCnt = 0;
    int BattleCnt = 0;
    int TeamTreasureCnt = 0;
    int SkyRaceCnt = 0;
    std::string SkyRaceTime;
    std::string TeamId;
    std::string TeamName;
    int SpaceMissionCnt = 0;
    std::string SpaceMissionTime;
    int RacingCnt = 0;
    std::string RacingTime;
    int CRScore = 0;

    // The general date and time of the "en" culture: "3/5/2024 1:07:09 PM" (month, day and hour
    // without a leading zero, a 12-hour clock). Fractions of a second are dropped.
    static std::string Dt2Str(const engine::DateTime& date);
    // Reads that form (a date alone, or a 24-hour time without AM/PM, too), then the device's own
    // forms; anything else is the earliest date, 0001-01-01 00:00:00.
    static engine::DateTime Str2Dt(std::string_view text);
};

TRAYFALL_JSON_RECORD(QuillmarkData, PortraitId, Name, FbId, CurLevel, Star, BoxStar, Coin, PreProp1, PreProp2, Prop1,
                     Prop2, Prop3, Prop4, InfinityLife, LvChestClaim, CollectActivityState, CollectActivityIdx,
                     CollectStage, CollectPro, CollectEndTime, CollectEntityTmp, CrownLv, GoldPortrait, RoundCompCnt,
                     weeklyHelps, CupCnt, BattleCnt, TeamTreasureCnt, SkyRaceCnt, SkyRaceTime, TeamId, TeamName,
                     SpaceMissionCnt, SpaceMissionTime, RacingCnt, RacingTime, CRScore)

}  // namespace game
