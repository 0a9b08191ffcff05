// The team windows on the home popups' headless game, with the team views registered, the badge
// set of the content in the resource registry, and a local backend on which the adapter's player
// is Ann (with Bob beside her). Teams are made at the backend and read back as the adapter reads
// them; notices of the main pop-up are written down.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichTextMarkup.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/TeamResponses.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/team/TeamBadges.h"
#include "game/team/TeamViews.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/StepUntil.h"

namespace homeviews {

struct Notice {
    std::string Key;
    engine::Transform* At = nullptr;
    std::vector<std::string> Args;
    bool operator==(const Notice&) const = default;
};

class TeamWindowTest : public HomePopupsTest {
protected:
    using Team = Quillmark::entry::Team;

    TeamWindowTest() {
        // The team events' real managers, as the boot installs them.
        game::TeamBattleMgr::Install(game::TeamBattleMgr::Create());
        game::TeamTreasureMgr::Install(game::TeamTreasureMgr::Create());
        game::RegisterTeamViews();
        game::AddTeamBadges(*registry);
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        ann = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Ann"}, {"CurLevel", 9}}});
        bob = local->Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", "Bob"}, {"CurLevel", 9}}});
        Helper().SetUserId(ann);
        game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
            const game::PopParam pop = game::ReadRecord<game::PopParam>(a, 0);
            EXPECT_TRUE(pop.Translate);
            notices.push_back({pop.Content, pop.PosTrans.Get(), pop.ContentArgs});
        }));
    }
    ~TeamWindowTest() override {
        game::ZEventSystem::UnRegist(game::ZEventType::OnMainPop, this);
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
        game::TeamBattleMgr::Install(nullptr);
        game::TeamTreasureMgr::Install(nullptr);
    }

    static game::QuillmarkHelper& Helper() { return game::QuillmarkHelper::GetInstance(); }

    // Steps while `busy` holds, up to `seconds` of game time; false when it still holds. The
    // backend answers on its own thread in real time: frames stepped while the adapter waits for
    // an answer do not count, for up to ten seconds of real time, so a fast build's frames do not
    // run out before the answer is there.
    bool StepWhile(const std::function<bool()>& busy, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int frames = static_cast<int>(seconds * 64);
        while (busy()) {
            if (Helper().RunningTaskCount() > 0 && std::chrono::steady_clock::now() < until) {
                app.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            if (frames-- <= 0) return false;
            app.Step();
        }
        return true;
    }

    // Steps until the adapter's work has ended (the backend answers on its own thread).
    bool SettleBackend() {
        return testkit::StepUntil(app, [] { return Helper().RunningTaskCount() == 0; });
    }
    // A team of its own for a player, read back as the adapter reads teams.
    std::shared_ptr<Team> MakeTeam(const std::string& user, const std::string& name, const std::string& logo,
                                   const std::string& description = "", int status = 1) {
        auto params = std::make_shared<Quillmark::entry::CreateTeamParams>();
        params->logo = logo;
        params->name = name;
        params->description = description;
        params->status = status;
        params->data = "";
        auto task = Quillmark::QuillmarkSdk::TeamCreate(user, params);
        StepWhile([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !task->IsDone();
        }, 10);
        EXPECT_TRUE(task->Record() && task->Record()->team) << name;
        if (!task->Record() || !task->Record()->team) return nullptr;
        Helper().QueryTeamInfo(task->Record()->team->id.value_or(""), false);
        EXPECT_TRUE(SettleBackend());
        return Helper().GetTempTeamData();
    }
    bool OpenWindow(game::UIId id, engine::Args args) {
        if (!Windows().Open(id, std::move(args))) return false;
        return StepWhile([&] { return Windows().GetCtrl(id)->IsBusy; }, 3);
    }
    template <class TView>
    TView* ViewOf(game::UIId id) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        return ctrl ? dynamic_cast<TView*>(ctrl->GetView()) : nullptr;
    }
    // What a label shows, its markup read.
    std::string Displayed(game::UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        auto* label = node ? node->GetComponent<engine::Text>() : nullptr;
        return label ? label->DisplayedText() : std::string("<no label>");
    }
    std::vector<std::string> NoticeKeys() const {
        std::vector<std::string> keys;
        for (const Notice& n : notices) keys.push_back(n.Key);
        return keys;
    }

    std::unique_ptr<server::LocalServer> local;
    std::string ann, bob;
    std::vector<Notice> notices;
};

// The main window's view, writing down the tab switches asked of it.
struct RecordingMain : game::MainView {
    static inline std::vector<std::pair<int, bool>> Switches;
    void SwitchTab(int tab, bool immediate) override { Switches.emplace_back(tab, immediate); }
};

// The team events' windows: the device's clock and the backend's set together (UTC), and Ann's
// team "Ants" with Bob in it.
class TeamEventWindowTest : public TeamWindowTest {
protected:
    explicit TeamEventWindowTest(engine::DateTime start) : clock(std::make_shared<engine::ManualClock>(start)) { At(start); }

    void At(engine::DateTime utc) {
        clock->SetUtcNow(utc);
        local->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    }
    template <class T>
    void Await(const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return task->IsDone(); }));
        ASSERT_TRUE(task->Record() && task->Record()->code == 200);
    }
    void FormAnts() {
        Helper().CreateTeam("UI_ICON_TEAM_BADGE_1", "Ants", "", 1, 0, "", false);
        ASSERT_TRUE(SettleBackend());
        ants = Helper().TeamId();
        ASSERT_FALSE(ants.empty());
        Await(Quillmark::QuillmarkSdk::TeamJoin(bob, ants));
    }

    std::shared_ptr<engine::ManualClock> clock;
    engine::ScopedClock clockGuard{clock};
    std::string ants;
};

}  // namespace homeviews
