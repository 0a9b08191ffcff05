// The graduate cycles on the home popups' headless game with a local backend (the team windows'
// fixture: Ann is the adapter's player, Bob another player of that backend): the real cycles in
// their slot, an app of version 7 whose first cycle ends on 1 March 2027 (three cycles), five
// levels all won and the last building scene complete. The device's clock and the backend's move
// together.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/events/competitive/GraduateCycle.h"
#include "game/level/LevelConfigMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "tests/game/team/TeamFixture.h"

namespace graduatetest {

using engine::DateTime;
using engine::TimeSpan;
using game::GraduateMgr;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

inline DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Utc);
}
// The configured end of the first cycle.
inline const DateTime D = Utc(2027, 3, 1);
inline DateTime AfterD(double days) { return D + TimeSpan::FromDays(days); }

class VersionPlatform : public homeviews::RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    int Version = 7;
    int GetAppVersionCode() override { return Version; }
};

class GraduateTest : public homeviews::TeamWindowTest {
protected:
    static constexpr int LevelMax = 5;

    GraduateTest() {
        auto sdk = std::make_unique<VersionPlatform>(&platform);
        version = sdk.get();
        game::SDKInterface::Install(std::move(sdk));
        GraduateMgr::Install(std::make_unique<game::GraduateCycle>());
        Schedule(R"({"7":{"end_time":"2027-3-1","max_cycle":3}})");
        assets->RegisterBytes("level_config", R"({"level_repeat":1,"level_max":5})");
        game::LevelConfigMgr::ClearCache();
        LocalStore::SetInt(PrefKey::CurLevel, LevelMax + 1);
        LocalStore::SetString(PrefKey::Name, "Ann");
        SetLastSceneComplete(true);
        At(AfterD(-20));
    }
    ~GraduateTest() override { GraduateMgr::Install(nullptr); }

    static void Schedule(const std::string& json) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::graduate_activity_endtime, json, true);
    }
    // One scene of one build task, whose completion stands for "the last scene is built".
    static void SetLastSceneComplete(bool complete) {
        game::MissionRawRow row{};
        row[0] = "room";
        row[1] = "task";
        game::MissionDataManager::GetInstance().LoadRows({row});
        LocalStore::SetStringByName(game::MissionStatusManager::KeyMissionStatus, "");
        game::MissionStatusManager& missions = game::MissionStatusManager::GetInstance();
        missions.Load();
        if (complete) missions.CompleteMission("room", "task");
    }
    // The device's clock and the backend's at once.
    void At(DateTime utc) {
        clock->SetUtcNow(utc);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    static GraduateMgr& Graduate() { return GraduateMgr::GetInstance(); }

    // Runs the join as the graduate window does, to its end.
    bool StartCycle() {
        auto runner = game::Pool<game::CoroutineRunner>::Get();
        bool done = false;
        runner->Run(
            [](bool* flag) -> engine::Coroutine {
                co_await GraduateMgr::GetInstance().StartAndJoin();
                *flag = true;
            }(&done),
            false);
        return testkit::StepUntil(app, [&] { return done; }) && SettleBackend();
    }
    // Another player of the backend joins the graduate group of the window with its rounds.
    std::string JoinOther(const std::string& name, int rounds, DateTime start, bool gold = false) {
        const std::string user =
            local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}, {"CurLevel", 9}}});
        Quillmark::entry::JoinGroupParams params;
        params.userId = user;
        params.startTime = game::QuillmarkHelper::DateTimeToServerTime(start);
        params.endTime = game::QuillmarkHelper::DateTimeToServerTime(start.AddMonths(2));
        params.data = R"({"Name":")" + name + R"(","PortraitId":3,"RoundCompCnt":)" + std::to_string(rounds) +
                      (gold ? R"(,"GoldPortrait":"2099-01-01 00:00:00")" : "") + "}";
        params.category = GraduateMgr::GroupCategory;
        auto task = Quillmark::QuillmarkSdk::GroupJoin(&params);
        EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        EXPECT_TRUE(task->Record() && task->Record()->code == 200) << name;
        return task->Record() ? task->Record()->groupId.value_or("") : std::string();
    }
    // Ann's record as the graduate group at the backend holds it.
    std::string AnnInGroup() {
        auto task = Quillmark::QuillmarkSdk::GroupQuery(Helper().GroupId(GraduateMgr::GroupCategory), GraduateMgr::GroupCategory);
        EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        if (!task->Record() || !task->Record()->memberInfoDict) return "<no group>";
        for (const auto& [md5, data] : task->Record()->memberInfoDict->Pairs)
            if (data.find("\"Ann\"") != std::string::npos) return data;
        std::string all;
        for (const auto& [md5, data] : task->Record()->memberInfoDict->Pairs) all += data + " | ";
        return "<no Ann> " + all;
    }
    // Ann's cloud save at the backend.
    std::string AnnCloudSave() {
        auto task = Quillmark::QuillmarkSdk::QueryUserData(ann);
        EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        return task->Record() && task->Record()->serverUserInfo ? task->Record()->serverUserInfo->data.value_or("") : "<none>";
    }

    VersionPlatform* version = nullptr;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(AfterD(-20));
    engine::ScopedClock clockGuard{clock};
};

}  // namespace graduatetest
