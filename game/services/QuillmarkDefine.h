// QuillmarkDefine: the enumerations and records that the backend adapter shares with the game:
// rank rows, team messages, mails, team battle and treasure, hall of fame, cycle boards. Values
// of the enumerations are stored and sent as their numbers. Records named "value records" below
// are copied in and out of their lists; the others are shared by reference. In a cache file a
// record is the JSON object of its fields (by these names), without its date-time fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/services/QuillmarkData.h"

namespace game {

// Parameters attached to chat, help and welfare messages (a value record).
struct QuillmarkMsgParam {
    int PortraitId = 0;
    std::int64_t GoldEndTIme = 0;  // the sender's gold portrait ends, in server time
    bool IsGoldHelp = false;       // the help was asked while the gold portrait was on
    std::string WelfareId;
};

struct QuillmarkDefine {
    // Dates and floats of the save fields and of QuillmarkData's date texts are written in it.
    static constexpr const char* Culture = "en";

    enum class LoginType { Device = 0, Facebook = 1, Apple = 2, UserId = 3 };
    enum class RankType { Global = 0, Local = 1, Team = 2, TeamLocal = 3 };
    enum class CycleRankType { Player = 0, Team = 1 };
    enum class CycleType { Month = 0, Week = 1, Day = 2, Hour = 3, Minute = 4 };
    // The backend's message categories.
    enum class TeamMsgType { Join = 1, Leave = 2, Kick = 3, Help = 4, Chat = 5, AddAdmin = 6, RemoveAdmin = 7, Welfare = 8 };
    enum class TeamType { Public = 1, Private = 2 };
    // 1 to 6 are the backend's mail categories; Trash holds the mails completed on this device.
    enum class EmailType { None = 0, Normal = 1, LevelUp = 2, OrderRecover = 3, FeedbackAward = 4, GameNotify = 5,
                           TeamGiveLife = 6, Trash = 999 };

    // One backend environment (a test server is reached over plain http).
    struct InitData {
        std::string Desc;
        std::string HostName;
        int Port = 0;
        bool Test = false;
    };

    // The saved data a login returns; its JSON form is the save envelope {"userData":{...}}.
    struct UserInfo {
        QuillmarkData userData;
    };

    // One row of a player leaderboard or event group (a value record).
    struct RankField {
        std::string EncryptUserId;  // the row player's user-id digest
        std::string TeamId;
        std::string TeamName;
        QuillmarkData Data;
        bool IsMe = false;
        // False when the member's saved text was unreadable (Data is then a default record).
        bool HasData = true;
    };

    // One row of a team leaderboard (a value record).
    struct TeamRankField {
        std::string Id;
        std::string Name;
        std::string Logo;
        int CurMember = 0;
        int MaxMember = 0;
        int Score = 0;
        bool MyTeam = false;
    };

    // One message of the team feed (a value record).
    struct TeamMsg {
        int MsgIndex = 0;
        std::string Id;
        TeamMsgType MsgType = TeamMsgType::Join;
        std::string SenderIdMd5;
        std::string SenderNickName;
        std::string KickMemberMd5;
        std::string KickMemberNickName;
        int HelpMax = 0;
        std::vector<std::string> HelpCur;
        bool HasHelped = false;
        std::string Content;
        std::string AdminName;
        std::string SetAdminMd5;
        engine::DateTime SendTime;
        std::int64_t SendTimeUnix = 0;
        bool IsMe = false;
        QuillmarkMsgParam MsgParam;
        std::string StrategyId;
        int WelfareIndex = 0;
        std::vector<std::string> WelfareClaimList;
        std::int64_t WelfareEndTime = 0;
        bool HasClaimed = false;
    };

    // The content text of a raw team message; which keys a message carries depends on its kind.
    struct RawTeamMsgContent {
        std::string md5UserId;         // Kick: the removed member; AddAdmin, RemoveAdmin: the member concerned
        std::string kickedNickname;    // Kick
        int sumProgress = 0;           // Help: the helps the request needs
        std::vector<std::string> curProgress;  // Help: who helped; Welfare: who claimed
        std::string chatContent;       // Chat
        std::string param;             // Help, Chat, Welfare: the sender's QuillmarkMsgParam as JSON text
        std::string adminName;         // AddAdmin, RemoveAdmin
        std::string strategyId;        // Welfare
        int index = 0;                 // Welfare
        std::int64_t endTime = 0;      // Welfare: its end in server time
    };

    // The team-message cache (a value record).
    struct TeamMsgList {
        std::string Md5;
        std::vector<TeamMsg> MsgList;
    };

    struct EmailTeamGiveLifeData {
        std::string nickname;
    };

    struct EmailData {
        std::string Id;
        EmailType Type = EmailType::None;
        std::string Content;
        std::optional<EmailTeamGiveLifeData> TeamGiveLifeData;  // TeamGiveLife mails only
    };

    // The mail cache; a new one holds an empty list.
    struct EmailList {
        std::vector<EmailData> Emails;
    };

    struct TeamBattleTeamData {
        std::string teamId;
        std::string name;
        std::string logo;
        int contribution = 0;
    };

    // A member without data: the backend sent none, or a text that did not read.
    struct TeamBattleMemberData {
        std::string userIdMd5;
        std::optional<QuillmarkData> userData;
        bool isBan = false;
    };

    struct TeamBattleInfo {
        std::string TeamBattleId;
        engine::DateTime EndTime;
        std::vector<TeamBattleMemberData> TeamMemberList;
        std::vector<TeamBattleTeamData> GlobalList;
    };

    // The battle's cache file: the end as server time, members and teams each as a JSON text.
    struct TeamBattleData {
        std::string TeamBattleId;
        std::int64_t EndTimeUnix = 0;
        std::vector<std::string> TeamMemberList;
        std::vector<std::string> GlobalTeamList;
    };

    struct UserTeamData {
        bool isBattleOpen = false;
        bool isBattleLessMinMember = false;
        bool isBattleBan = false;
        bool isTreasureOpen = false;
        bool isTreasureChangeTeam = false;
    };

    struct TeamTreasureMemberData {
        std::string userIdMd5;
        std::optional<QuillmarkData> userData;
        bool isBan = false;
    };

    struct TeamTreasureInfo {
        std::string TeamTreasureId;
        engine::DateTime EndTime;
        std::int64_t EndTimeLong = 0;  // the same end in server time
        int Level = 0;
        int Score = 0;
        std::vector<TeamTreasureMemberData> TeamMemberList;
    };

    struct FameInfoMember {
        std::string UserIdMd5;
        QuillmarkData Data;
    };

    struct FameInfo {
        int Index = 0;
        std::vector<FameInfoMember> MemberList;
    };

    struct FameInfoList {
        std::vector<FameInfo> List;
    };

    // Rows of the player and the team cycle boards (value records).
    struct CyclePlayerRankFiled {
        std::string teamName;
        std::string logo;
        int score = 0;
        QuillmarkData userData;
        std::string teamId;
        std::string md5UserId;
    };

    struct CycleTeamRankFiled {
        int teamScore = 0;
        int maxMemberCount = 0;
        std::string teamId;
        std::string name;
        std::string logo;
        int curMemberCount = 0;
    };

    // The winners of one past cycle (a value record).
    template <class T>
    struct CycleMasterData {
        CycleType Category = CycleType::Month;
        int Year = 0;
        int Index = 0;  // the cycle's number within the year
        std::vector<T> MasterList;
    };

    // One cycle leaderboard (a value record); the indexes are the player's (or team's) places.
    template <class T>
    struct CycleRankData {
        std::optional<engine::DateTime> EndTime;
        std::vector<T> GlobalRankList;
        int GlobalMyIndex = 0;
        std::vector<T> LocalRankList;
        int LocalMyIndex = 0;
        std::vector<CycleMasterData<T>> MasterDataList;
    };
};

// The names the home screen reads them by.
using TeamMsgType = QuillmarkDefine::TeamMsgType;
using EmailType = QuillmarkDefine::EmailType;
using TeamMsg = QuillmarkDefine::TeamMsg;

// The member names, as logs and cache names spell them.
std::string EnumName(QuillmarkDefine::LoginType type);
std::string EnumName(QuillmarkDefine::RankType type);
std::string EnumName(QuillmarkDefine::CycleRankType type);

TRAYFALL_JSON_RECORD(QuillmarkMsgParam, PortraitId, GoldEndTIme, IsGoldHelp, WelfareId)
TRAYFALL_JSON_RECORD(QuillmarkDefine::RawTeamMsgContent, md5UserId, kickedNickname, sumProgress, curProgress, chatContent,
                     param, adminName, strategyId, index, endTime)
// A feed message in the team-message cache; SendTime is not stored (the reader sets it from
// SendTimeUnix).
TRAYFALL_JSON_RECORD(QuillmarkDefine::TeamMsg, MsgIndex, Id, MsgType, SenderIdMd5, SenderNickName, KickMemberMd5,
                     KickMemberNickName, HelpMax, HelpCur, HasHelped, Content, AdminName, SetAdminMd5, SendTimeUnix, IsMe,
                     MsgParam, StrategyId, WelfareIndex, WelfareClaimList, WelfareEndTime, HasClaimed)
TRAYFALL_JSON_RECORD(QuillmarkDefine::TeamMsgList, Md5, MsgList)
TRAYFALL_JSON_RECORD(QuillmarkDefine::UserInfo, userData)
TRAYFALL_JSON_RECORD(QuillmarkDefine::EmailTeamGiveLifeData, nickname)
// A mail in its cache file; a mail without sender data is written with an empty nickname.
void FromJson(const engine::Json& json, QuillmarkDefine::EmailData& record);
void ToJson(engine::Json& json, const QuillmarkDefine::EmailData& record);
TRAYFALL_JSON_RECORD(QuillmarkDefine::EmailList, Emails)
TRAYFALL_JSON_RECORD(QuillmarkDefine::TeamBattleTeamData, teamId, name, logo, contribution)
// A member's data is the nested record, or null for a member without data.
void FromJson(const engine::Json& json, QuillmarkDefine::TeamBattleMemberData& record);
void ToJson(engine::Json& json, const QuillmarkDefine::TeamBattleMemberData& record);
void FromJson(const engine::Json& json, QuillmarkDefine::TeamTreasureMemberData& record);
void ToJson(engine::Json& json, const QuillmarkDefine::TeamTreasureMemberData& record);
TRAYFALL_JSON_RECORD(QuillmarkDefine::TeamBattleData, TeamBattleId, EndTimeUnix, TeamMemberList, GlobalTeamList)
// The end is stored once, as EndTimeLong; EndTime is left to the reader.
TRAYFALL_JSON_RECORD(QuillmarkDefine::TeamTreasureInfo, TeamTreasureId, EndTimeLong, Level, Score, TeamMemberList)
TRAYFALL_JSON_RECORD(QuillmarkDefine::UserTeamData, isBattleOpen, isBattleLessMinMember, isBattleBan, isTreasureOpen,
                     isTreasureChangeTeam)

}  // namespace game
