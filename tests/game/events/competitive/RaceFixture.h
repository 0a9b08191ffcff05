// The three group races on the home popups' headless game with the real managers in their slots,
// the adapter on a local backend (the player Ann; Bob, Cy and Dee as the other racers), a clock the
// test sets (UTC) that the backend follows, the unlock levels the test writes, and what the
// managers send: their events in order, their analytics, the award windows' contents.
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/crypto/Md5.h"
#include "engine/json/Json.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/StepUntil.h"

namespace racetest {

using engine::DateTime;
using engine::DateTimeKind;
using game::LocalStore;
using game::PrefKey;
using game::ZEventType;

inline DateTime Utc(int y, int mo, int d, int h, int mi, int s = 0) { return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc); }

inline std::string Text(const engine::Value& v) {
    if (const int* i = std::get_if<int>(&v.data)) return std::to_string(*i);
    if (const std::string* s = std::get_if<std::string>(&v.data)) return *s;
    return "?";
}

// The races' analytics as "event{key=value,...}".
class RaceSdk : public homeviews::RecordingPlatform {
public:
    RaceSdk(homeviews::PlatformCalls* calls, std::vector<std::string>* out) : RecordingPlatform(calls), out_(out) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        if (name.find("sky_race") == std::string_view::npos && name.find("space_mission") == std::string_view::npos)
            return;
        game::TaProperties p;
        fill(p);
        std::string text = std::string(name) + "{";
        for (std::size_t i = 0; i < p.size(); ++i) text += (i ? "," : "") + p[i].first + "=" + Text(p[i].second);
        out_->push_back(text + "}");
    }

private:
    std::vector<std::string>* out_;
};

struct RecAwards : game::AwardsView {
    static inline std::vector<std::vector<game::PropConfig>> Got;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Got.push_back(awards);
    }
};

struct RecRacingAwards : game::RacingAwardsView {
    static inline std::vector<int> Got;
    void SetCoinCount(int coins) override { Got.push_back(coins); }
};

// A member of a group as the backend holds it: its user and its saved record.
struct Member {
    std::string User;
    std::string Record;  // JSON text
};

class RaceTest : public homeviews::HomePopupsTest {
protected:
    RaceTest() {
        game::SDKInterface::Install(std::make_unique<RaceSdk>(&platform, &analytics));
        RecAwards::Got.clear();
        RecRacingAwards::Got.clear();
        engine::ComponentRegistry::Instance().Register<RecAwards>("AwardsView");
        engine::ComponentRegistry::Instance().Register<RecRacingAwards>("RacingAwardsView");
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        for (const char* name : {"Ann", "Bob", "Cy", "Dee"})
            users.push_back(local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}}}));
        SetNow(Utc(2024, 1, 1, 12, 0));  // a Monday
        Helper().SetUserId(users[0]);
        SetGift(R"({"racing":{"lv":10},"sky_race":{"lv":10},"space_mission":{"lv":10}})");
        LocalStore::SetInt(PrefKey::CurLevel, 60);
        game::RacingMgr::Install(game::RacingMgr::Create());
        game::SkyRaceMgr::Install(game::SkyRaceMgr::Create());
        game::SpaceMissionMgr::Install(game::SpaceMissionMgr::Create());
        const std::pair<ZEventType, const char*> named[] = {
            {ZEventType::OnRefreshRacing, "Racing"},
            {ZEventType::OnQueryRacingOver, "RacingOver"},
            {ZEventType::OnRefreshRacingRank, "RacingRank"},
            {ZEventType::OnRefreshRacingHint, "RacingHint"},
            {ZEventType::OnRefreshSkyRace, "Sky"},
            {ZEventType::OnQuerySkyRaceOver, "SkyOver"},
            {ZEventType::OnRefreshSkyRaceRank, "SkyRank"},
            {ZEventType::OnRefreshSkyRaceHint, "SkyHint"},
            {ZEventType::OnRefreshSpaceMission, "Space"},
            {ZEventType::OnQuerySpaceMissionOver, "SpaceOver"},
            {ZEventType::OnRefreshSpaceMissionRank, "SpaceRank"},
            {ZEventType::OnRefreshSpaceMissionHint, "SpaceHint"},
        };
        for (const auto& [type, name] : named) {
            std::string label = name;
            game::ZEventSystem::Regist(type, this, game::ZeventHandler(this, [this, label](const engine::Args&) {
                events.push_back(label);
            }));
            registered.push_back(type);
        }
    }
    ~RaceTest() override {
        for (ZEventType type : registered) game::ZEventSystem::UnRegist(type, this);
        game::RacingMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::SpaceMissionMgr::Install(nullptr);
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
        engine::ComponentRegistry::Instance().Register<game::AwardsView>("AwardsView");
        engine::ComponentRegistry::Instance().Register<game::RacingAwardsView>("RacingAwardsView");
    }

    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }
    static game::RacingMgr& Racing() { return game::RacingMgr::GetInstance(); }
    static game::SkyRaceMgr& Sky() { return game::SkyRaceMgr::GetInstance(); }
    static game::SpaceMissionMgr& Space() { return game::SpaceMissionMgr::GetInstance(); }
    static void SetGift(std::string_view text) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, text, true);
    }

    // The device's clock and the backend's.
    void SetNow(DateTime utc) {
        app.Clock().SetUtcNow(utc);
        local->Backend().SetNow(utc.ToUnixMilliseconds());
    }
    std::string Md5(int user) { return engine::Md5Hex(users[static_cast<std::size_t>(user)]); }

    // Runs a frame task as the game runs one, until it and the adapter's work have ended.
    bool Run(engine::Coroutine task) {
        std::shared_ptr<game::CoroutineRunner> runner = game::Pool<game::CoroutineRunner>::Get();
        runner->Run(std::move(task), false);
        return testkit::StepUntil(app, [&] { return !runner->IsRunning() && Helper().RunningTaskCount() == 0; });
    }
    // Steps until the adapter's work and a query's apply have ended.
    bool Settle() {
        const bool done = testkit::StepUntil(app, [] { return Helper().RunningTaskCount() == 0; });
        app.Step(2);
        return done;
    }

    // A race running over [start, end) (state 1).
    static void RaceOn(PrefKey state, PrefKey startKey, PrefKey endKey, DateTime start, DateTime end) {
        LocalStore::SetInt(state, 1);
        LocalStore::SetDateTime(startKey, start);
        LocalStore::SetDateTime(endKey, end);
    }
    static void RacingOn(DateTime start) {
        RaceOn(PrefKey::RacingActivityState, PrefKey::RacingActivityStartTime, PrefKey::RacingActivityEndTime, start,
               start.AddDays(1));
    }
    static void SkyOn(DateTime start) {
        RaceOn(PrefKey::SkyRaceActivityState, PrefKey::SkyRaceActivityStartTime, PrefKey::SkyRaceActivityEndTime, start,
               start.AddDays(3));
    }
    static void SpaceOn(DateTime start) {
        RaceOn(PrefKey::SpaceMissionActivityState, PrefKey::SpaceMissionActivityStartTime,
               PrefKey::SpaceMissionActivityEndTime, start, start.AddDays(3));
    }

    // Another racer joins the group of the category for the period at the level, with its record;
    // the backend puts the joins of one period and level together.
    void OtherJoins(int user, int category, DateTime start, DateTime end, int level, const std::string& record) {
        Quillmark::entry::JoinGroupParams params;
        params.userId = users[static_cast<std::size_t>(user)];
        params.startTime = game::QuillmarkBase::DateTimeToServerTime(start);
        params.endTime = game::QuillmarkBase::DateTimeToServerTime(end);
        params.data = record;
        params.category = category;
        params.level = level;
        auto task = Quillmark::QuillmarkSdk::GroupJoin(&params);
        ASSERT_TRUE(WaitFor([&] { return task->IsDone(); }));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200) << record;
    }
    // Another racer's record in the player's group of the category.
    void OtherSaves(int user, int category, const std::string& record) {
        auto task = Quillmark::QuillmarkSdk::GroupSaveData(users[static_cast<std::size_t>(user)],
                                                           Helper().GroupId(category), record, category);
        ASSERT_TRUE(WaitFor([&] { return task->IsDone(); }));
    }
    bool WaitFor(const std::function<bool()>& done) {
        return testkit::StepUntil(app, done);
    }

    // The adapter restarted on a group of the category whose members it last saw as given (the
    // player in it as joined); user -1 is the player.
    void UseMembers(int category, const std::vector<std::pair<std::string, std::string>>& members) {
        game::QuillmarkHelper::DestroyInstance();
        std::string lines;
        for (const auto& [id, record] : members) lines += id + "\n" + record + "\n";
        engine::DataFolder folder(app.DataDir());
        ASSERT_TRUE(folder.WriteFileAtomic(std::string(game::QuillmarkConfig::CachePath) + "/" +
                                               game::QuillmarkConfig::GroupCacheFile + "_" + std::to_string(category),
                                           lines));
        Helper().SetGroupId(category, "group-" + std::to_string(category));
    }
    std::string Me() { return Helper().UserIdMD5(); }
    static std::string Date(DateTime at) { return game::QuillmarkData::Dt2Str(at); }

    // The rows as "id:place:count" (the count of the race's field), sorted: the adapter orders
    // them by id, and the backend's ids differ from run to run.
    template <class Mgr>
    static std::vector<std::string> Rows(Mgr& race, int game::QuillmarkData::*count) {
        std::vector<std::string> out;
        for (const game::RaceRow& row : race.GetRows())
            out.push_back(row.Member.EncryptUserId + ":" + std::to_string(row.Place) + ":" +
                          std::to_string(row.Member.Data.*count));
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> rows) {
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }
    std::vector<std::string> TakeAnalytics() { return std::exchange(analytics, {}); }

    std::unique_ptr<server::LocalServer> local;
    std::vector<std::string> users;
    std::vector<std::string> events;
    std::vector<std::string> analytics;
    std::vector<ZEventType> registered;
};

}  // namespace racetest
