// QuillmarkConfig: the adapter's constants: the backend's project and port, the leaderboard
// categories, the allowed clock difference, and the names of its preference keys and cache files.
//
// The backend's address is a setting: the build's TRAYFALL_BACKEND_URL (empty unless a build
// sets one, e.g. -DTRAYFALL_BACKEND_URL=\"https://backend.example.org\"), which the game's
// --backend URL replaces. Empty means none is configured: the game then runs its own.
// The hosts of the test backends a developer build can switch to are settings too; test backends
// speak plain http, which the adapter allows only towards this machine (any other host is reached
// over https).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#ifndef TRAYFALL_BACKEND_URL
#define TRAYFALL_BACKEND_URL ""
#endif
#ifndef TRAYFALL_BACKEND_TEST_HOST
#define TRAYFALL_BACKEND_TEST_HOST "127.0.0.1"
#endif
#ifndef TRAYFALL_BACKEND_LAN_HOST_1
#define TRAYFALL_BACKEND_LAN_HOST_1 "127.0.0.1"
#endif
#ifndef TRAYFALL_BACKEND_LAN_HOST_2
#define TRAYFALL_BACKEND_LAN_HOST_2 "localhost"
#endif

namespace game {

struct QuillmarkConfig {
    static constexpr bool Test = false;
    static constexpr std::string_view HostName = TRAYFALL_BACKEND_URL;
    static constexpr int Port = 4523;
    static constexpr std::string_view TestHostName = TRAYFALL_BACKEND_TEST_HOST;
    static constexpr std::string_view LanHostName1 = TRAYFALL_BACKEND_LAN_HOST_1;
    static constexpr std::string_view LanHostName2 = TRAYFALL_BACKEND_LAN_HOST_2;
    static constexpr int TestPort = 8080;
    static constexpr const char* ProjectId = "Marrowfield";
    static constexpr int PromiseRankMaxBase = 100;
    static constexpr std::array<int, 4> RankCategoryList = {1, 2, 4, 5};
    static constexpr std::array<int, 2> RankCategoryPlayerAll = {1, 2};
    static constexpr std::array<int, 2> RankCategoryTeamAll = {4, 5};
    static constexpr int RankCategoryGlobal = 1;
    static constexpr int RankCategoryLocal = 2;
    static constexpr int RankCategoryTeam = 4;
    static constexpr int RankCategoryTeamLocal = 5;
    static constexpr int ValidTimeAllow = 300;
    static constexpr const char* UseIdKey = "Quillmark_UserId";
    static constexpr const char* GroupIdKey = "Quillmark_GroupId";
    static constexpr const char* TeamIdKey = "Quillmark_TeamId";
    static constexpr const char* TeamLogoKey = "Quillmark_TeamLogo";
    static constexpr const char* TeamNameKey = "Quillmark_TeamName";
    static constexpr const char* TeamBattleIdKey = "Quillmark_TeamBattleId";
    static constexpr const char* TeamTreasureIdKey = "Quillmark_TeamTreasureIdKey";
    static constexpr const char* TeamMsgClaimRecordKey = "Quillmark_TeamMsgClaimRecordKey";
    static constexpr const char* CachePath = "QuillmarkCache";
    static constexpr const char* GroupCacheFile = "GroupCache";
    static constexpr const char* RankCacheFile = "RankCache";
    static constexpr const char* CycleRankCacheFile = "CycleRankCache";
    static constexpr const char* EmailCacheFile = "EmailCache";
    static constexpr const char* TeamMsgCacheFile = "TeamMsgCache";
    static constexpr const char* TeamBattleCacheFile = "TeamBattleCache";
    static constexpr const char* UserTeamDataCacheFile = "UserTeamDataCache";
    static constexpr const char* TeamTreasureCacheFile = "TeamTreasureCache";
    static constexpr const char* FameInfoCacheFile = "FameInfoCache";
};

// A backend address "http://host[:port]" or "https://host[:port]" (a path after it is ignored);
// the port defaults to QuillmarkConfig::Port.
struct BackendEndpoint {
    bool Https = true;
    std::string Host;
    int Port = QuillmarkConfig::Port;

    // Nothing for an empty text or one that is not such an address.
    static std::optional<BackendEndpoint> Parse(std::string_view url);
};

}  // namespace game
