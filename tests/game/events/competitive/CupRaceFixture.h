// The cup race on the home popups' headless game with a local backend (the team windows' fixture:
// Ann is the adapter's player, Bob another player of that backend): the real race in its slot, the
// cup windows registered, the race open from level 10 and the player at level 20. The device's
// clock and the backend's move together; the analytics events are written down.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/events/competitive/CupRace.h"
#include "game/events/windows/CupRaceViews.h"
#include "tests/game/team/TeamFixture.h"

namespace cuptest {

using engine::DateTime;
using game::CupRaceMgr;
using game::LocalStore;
using game::PrefKey;
using game::PropType;
using game::UIId;

inline DateTime Utc(int y, int mo, int d, int h, int mi) { return DateTime(y, mo, d, h, mi, 0, engine::DateTimeKind::Utc); }

struct TrackedEvent {
    std::string Name;
    game::TaProperties Properties;
    int Int(const std::string& key) const {
        for (const auto& [k, v] : Properties)
            if (k == key) {
                if (const int* i = std::get_if<int>(&v.data)) return *i;
            }
        return -999;
    }
};

class TrackingPlatform : public homeviews::RecordingPlatform {
public:
    TrackingPlatform(homeviews::PlatformCalls* calls, std::vector<TrackedEvent>* events)
        : RecordingPlatform(calls), events_(events) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        TrackedEvent e{std::string(name), {}};
        if (fill) fill(e.Properties);
        events_->push_back(std::move(e));
    }

private:
    std::vector<TrackedEvent>* events_;
};

class CupRaceTest : public homeviews::TeamWindowTest {
protected:
    CupRaceTest() {
        game::SDKInterface::Install(std::make_unique<TrackingPlatform>(&platform, &events));
        CupRaceMgr::Install(std::make_unique<game::CupRace>());
        game::RegisterCupRaceViews();
        UseTexts({{"CupTittle", "Cup Race"}, {"CupInfo", "Win cups"}, {"CupStartInfo", "Join the race"},
                  {"CupPlayBtn", "Play"}, {"CupStartBtn", "Start"}, {"ActivityFinishDesc", "Ended"},
                  {"CupRaceStartedDesc", "You are in"}, {"TapToContinue", "Tap to continue"},
                  {"CupMultiple", "Win in a row"}, {"CupFinishRankDesc", "Your place"},
                  {"CupFinishAwardDesc", "Your reward"}, {"CupFinishClaimBtn", "Collect"},
                  {"ContinueButton", "Continue"}, {"NoInternetPop", "No internet"}});
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, R"({"cup_race":{"lv":10}})", true);
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        At(Utc(2026, 1, 5, 9, 0));  // a Monday
    }
    ~CupRaceTest() override { CupRaceMgr::Install(nullptr); }

    // The device's clock and the backend's at once.
    void At(DateTime utc) {
        clock->SetUtcNow(utc);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    static CupRaceMgr& Cup() { return CupRaceMgr::GetInstance(); }

    // Another player of the backend joins the running race's group with its cups, or with the
    // member text `data` as sent.
    std::string JoinOther(const std::string& name, int cups, const std::string& data = "") {
        const std::string user =
            local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}, {"CurLevel", 9}}});
        Quillmark::entry::JoinGroupParams params;
        params.userId = user;
        params.startTime = game::QuillmarkHelper::DateTimeToServerTime(Cup().GetStartTime());
        params.endTime = game::QuillmarkHelper::DateTimeToServerTime(Cup().GetEndTime());
        params.data = data.empty() ? R"({"Name":")" + name + R"(","CupCnt":)" + std::to_string(cups) + "}" : data;
        params.category = CupRaceMgr::GroupCategory;
        auto task = Quillmark::QuillmarkSdk::GroupJoin(&params);
        EXPECT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        EXPECT_TRUE(task->Record() && task->Record()->code == 200) << name;
        return user;
    }
    // Ann joins the running race's group as the cup windows do.
    bool JoinAsTheWindowsDo() {
        Helper().JoinGroup(CupRaceMgr::GroupCategory, Cup().GetStartTime(), Cup().GetEndTime(), true, 0, false,
                           game::PlayerData::GetCupSaveFields());
        return SettleBackend();
    }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const TrackedEvent& e : events) n += e.Name == name;
        return n;
    }
    const TrackedEvent* LastEvent(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->Name == name) return &*it;
        return nullptr;
    }

    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(Utc(2026, 1, 5, 9, 0));
    engine::ScopedClock clockGuard{clock};
    std::vector<TrackedEvent> events;
};

}  // namespace cuptest
