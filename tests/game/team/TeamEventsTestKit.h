// The team battle and treasure managers on a headless home screen fixture: a clock the test sets
// (UTC), the online configuration the test writes, the analytics the managers send, the Awards
// window's items, and the adapter's team records as a restarted adapter reads them from its
// caches (the team id, the battle and treasure records with their ids, the team flags).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace teamtest {

using Define = game::QuillmarkDefine;
using engine::DateTime;
using engine::DateTimeKind;

inline DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc); }

// Takes int, string and bool in turn, so 3 gives "3" and true gives "true". A value of another
// type gives "?", which then shows up in the compared text.
inline std::string Text(const engine::Value& v) {
    if (const int* i = std::get_if<int>(&v.data)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&v.data)) return *s;
    if (const bool* b = std::get_if<bool>(&v.data)) return *b ? "true" : "false";
    return "?";
}

// The team events' analytics as "event{key=value,...}" (the grants' own reports left out), with
// what the home fixture's platform records.
class EventSdk : public homeviews::RecordingPlatform {
public:
    EventSdk(homeviews::PlatformCalls* calls, std::vector<std::string>* out) : RecordingPlatform(calls), out_(out) {}
    // Events without "_team_" in their name are dropped before fill runs, so their properties are
    // not even built. The base class is not called for the kept ones: they go only to the list.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        if (name.find("_team_") == std::string_view::npos) return;
        game::TaProperties p;
        fill(p);
        std::string text = std::string(name) + "{";
        // The comma goes before each property but the first: a=1 and b=true under the name
        // x_team_y give "x_team_y{a=1,b=true}". The order is the one in which the filler added
        // them, so an expected text depends on it.
        for (std::size_t i = 0; i < p.size(); ++i) text += (i ? "," : "") + p[i].first + "=" + Text(p[i].second);
        out_->push_back(text + "}");
    }

private:
    // Not owned. It points at the test's own list, which has to outlive every report sent through
    // this object.
    std::vector<std::string>* out_;
};

struct RecAwards : game::AwardsView {
    // Static because the registry makes the view by its type and the test holds no pointer to it.
    // Each SetParam call adds one entry, so the size is the number of times awards were shown.
    static inline std::vector<std::vector<game::PropConfig>> Got;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Got.push_back(awards);
    }
};

class TeamEventsTest : public homeviews::HomePopupsTest {
protected:
    // Members are initialised before this body runs, so the test's clock is already in force when
    // the managers are created.
    TeamEventsTest() {
        // The team events' real managers, as the boot installs them.
        game::TeamBattleMgr::Install(game::TeamBattleMgr::Create());
        game::TeamTreasureMgr::Install(game::TeamTreasureMgr::Create());
        game::SDKInterface::Install(std::make_unique<EventSdk>(&platform, &analytics));
        // The list is static and would otherwise carry the awards of an earlier test into this
        // one.
        RecAwards::Got.clear();
        engine::ComponentRegistry::Instance().Register<RecAwards>("AwardsView");
        SetGift(R"({"team_battle":{"lv":10},"team_treasure":{"lv":10}})");
        SetTreasureLevels(R"({"levels":[{"stages":[20,50,100],"coins":100},{"stages":[30,80,150],"coins":150}]})");
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 20);
        game::LocalStore::SetRawString(game::QuillmarkConfig::UseIdKey, "ann");
        battleRefreshes = CountEvents(game::ZEventType::OnRefreshTeamBattle);
        treasureRefreshes = CountEvents(game::ZEventType::OnRefreshTeamTreasure);
    }
    // Runs before the members are destroyed, so the adapter and the managers go while the test's
    // clock is still in force.
    ~TeamEventsTest() override {
        game::QuillmarkHelper::DestroyInstance();
        game::TeamBattleMgr::Install(nullptr);
        game::TeamTreasureMgr::Install(nullptr);
    }

    static void SetGift(std::string_view text) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, text, true);
    }
    static void SetTreasureLevels(std::string_view text) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::team_treasure, text, true);
    }
    static game::TeamBattleMgr& Battle() { return game::TeamBattleMgr::GetInstance(); }
    static game::TeamTreasureMgr& Treasure() { return game::TeamTreasureMgr::GetInstance(); }
    // Ask for it on each use and keep no reference: UseRecords destroys the instance, and a
    // reference taken before would dangle.
    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    // Hands over the reports gathered so far and leaves the list empty, so a second call returns
    // only what was sent since the first.
    std::vector<std::string> TakeAnalytics() { return std::exchange(analytics, {}); }

    // The player "ann" in team `team` (none when empty); the adapter restarts on the caches written.
    struct Records {
        std::string team = "team-a";
        std::optional<Define::UserTeamData> flags = std::nullopt;
        std::optional<Define::TeamBattleInfo> battle = std::nullopt;
        std::optional<Define::TeamTreasureInfo> treasure = std::nullopt;
    };
    // The order matters. The old adapter goes first, as building members through IdOf may already
    // have started one. Then the files and the team id are written, and only the Helper() call
    // near the end starts the new adapter, which so finds them all in place.
    void UseRecords(const Records& r) {
        game::QuillmarkHelper::DestroyInstance();
        engine::DataFolder folder(app.DataDir());
        const std::string dir = std::string(game::QuillmarkConfig::CachePath) + "/";
        // An absent record removes its file, so a second UseRecords in the same test does not
        // inherit the first one's data. The ASSERT leaves only this lambda: a failed write fails
        // the test, but the remaining records are still written.
        auto write = [&](const char* file, const std::optional<engine::Json>& json) {
            if (json) ASSERT_TRUE(folder.WriteFileAtomic(dir + file, engine::JsonDump(*json)));
            else folder.Remove(dir + file);
        };
        write(game::QuillmarkConfig::UserTeamDataCacheFile,
              r.flags ? std::optional<engine::Json>(engine::JsonWrite(*r.flags)) : std::nullopt);
        std::optional<engine::Json> battle;
        if (r.battle) {
            Define::TeamBattleData data;
            data.TeamBattleId = r.battle->TeamBattleId;
            // In the battle cache each member and each team is a JSON text inside the JSON, hence
            // the dump per entry. The treasure record below is written as it is.
            for (const auto& m : r.battle->TeamMemberList) data.TeamMemberList.push_back(engine::JsonDump(engine::JsonWrite(m)));
            for (const auto& t : r.battle->GlobalList) data.GlobalTeamList.push_back(engine::JsonDump(engine::JsonWrite(t)));
            battle = engine::JsonWrite(data);
        }
        write(game::QuillmarkConfig::TeamBattleCacheFile, battle);
        write(game::QuillmarkConfig::TeamTreasureCacheFile,
              r.treasure ? std::optional<engine::Json>(engine::JsonWrite(*r.treasure)) : std::nullopt);
        game::LocalStore::SetRawString(game::QuillmarkConfig::TeamIdKey, r.team);
        // With no record the id is set to empty, which also clears one left by an earlier call.
        Helper().SetTeamBattleId(r.battle ? r.battle->TeamBattleId : "");
        Helper().SetTeamTreasureId(r.treasure ? r.treasure->TeamTreasureId : "");
    }
    // A member: "ann" is the player; a member id the adapter compares with the player's.
    static std::string IdOf(const std::string& user) { return user == "ann" ? Helper().UserIdMD5() : user + "-md5"; }
    static Define::TeamBattleMemberData BattleMember(const std::string& user, int points, bool ban = false) {
        game::QuillmarkData data;
        data.BattleCnt = points;
        return {IdOf(user), data, ban};
    }
    static Define::TeamTreasureMemberData TreasureMember(const std::string& user, int items, bool ban = false) {
        game::QuillmarkData data;
        data.TeamTreasureCnt = items;
        return {IdOf(user), data, ban};
    }
    static Define::UserTeamData Flags(bool battleOpen, bool lack = false, bool ban = false, bool treasureOpen = true,
                                      bool changedTeam = false) {
        // Filled by position, so the parameters must keep the order of the fields in UserTeamData.
        return {battleOpen, lack, ban, treasureOpen, changedTeam};
    }

    // A battle or treasure on (state 1) with its end.
    static void BattleOn(DateTime end) {
        // Written straight to the store without calling a manager. With the clock at its start of
        // 12:00, an end of 13:00 leaves one hour, and an end of 11:00 makes a battle that is
        // already over.
        game::LocalStore::SetInt(game::PrefKey::TeamBattleState, 1);
        game::LocalStore::SetDateTime(game::PrefKey::TeamBattleEndTime, end);
    }
    static void TreasureOn(DateTime end) {
        game::LocalStore::SetInt(game::PrefKey::TeamTreasureActivityState, 1);
        game::LocalStore::SetDateTime(game::PrefKey::TeamTreasureActivityEndTime, end);
    }

    // A Wednesday at noon. The time moves only when the test moves it.
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(Utc(2025, 1, 8, 12, 0));
    // Must stay declared after clock: it is initialised from it, and is destroyed before it.
    engine::ScopedClock clockGuard{clock};
    std::vector<std::string> analytics;
    int* battleRefreshes = nullptr;
    int* treasureRefreshes = nullptr;
};

}  // namespace teamtest
