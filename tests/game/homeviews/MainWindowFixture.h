// The main window on a fresh headless game: every window controller, the home views over the
// do-nothing ones, the templates of assets/ui, a UI root, the local store, and fakes in the slots
// of the backend session, the shop and the platform. The shop and rank pages are recording pages
// registered under their page classes (the shop one with a top bar), so the tests see what the
// window asks of its pages. Frames are 1/64 s, so times add up exactly.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/UISystem.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/ShopCatalog.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainPageStandIns.h"
#include "game/views/home/MainWindowView.h"
#include "tests/testkit/TestApp.h"

namespace homeviews {

class FakeAdapter : public game::BackendSession {
public:
    std::string Team;
    std::vector<game::TeamMsg> Msgs;
    int Queries = 0;
    int QueryFrames = 0;  // frames a query takes
    std::string TeamId() override { return Team; }
    const std::vector<game::TeamMsg>& GetTeamMsgList() override { return Msgs; }
    engine::Coroutine QueryTeamMsg(bool requireSort, bool showWait) override {
        ++Queries;
        EXPECT_TRUE(requireSort);
        EXPECT_TRUE(showWait);
        for (int i = 0; i < QueryFrames; ++i) co_await engine::NextFrame();
    }
    // The mailbox's life gifts; a completed mail leaves it at once, as the adapter's does.
    std::vector<game::QuillmarkDefine::EmailData> GiftMails;
    std::vector<std::string> Completed;  // "<id> wait" or "<id> no wait"
    const std::vector<game::QuillmarkDefine::EmailData>& GetEmailListByType(game::EmailType type) override {
        return type == game::EmailType::TeamGiveLife ? GiftMails : BackendSession::GetEmailListByType(type);
    }
    engine::Coroutine CompleteEmail(std::string id, std::string data, bool showWait) override {
        Completed.push_back(id + (showWait ? " wait" : " no wait"));
        std::erase_if(GiftMails, [&](const game::QuillmarkDefine::EmailData& mail) { return mail.Id == id; });
        return BackendSession::CompleteEmail(std::move(id), std::move(data), showWait);
    }
    std::vector<int> GroupQueries;
    engine::Coroutine QueryGroupMember(int group) override {
        GroupQueries.push_back(group);
        co_return;
    }
    int GiveLifeMails = 0;
    std::vector<game::SaveFields> Saves;
    int GetEmailCount(game::EmailType type) override { return type == game::EmailType::TeamGiveLife ? GiveLifeMails : 0; }
    void SaveData(const game::SaveFields& fields) override { Saves.push_back(fields); }
};

class FakeSdk : public game::SDKInterface {
public:
    bool VideoReady = false;
    bool AdsRemoved = false;
    bool IsVideoReady(game::AdRewardReason /*reason*/) override { return VideoReady; }
    bool IsAdsRemoved() override { return AdsRemoved; }
    std::vector<std::pair<std::string, game::TaProperties>> Events;
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        Events.emplace_back(std::string(name), std::move(p));
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : Events) n += e.first == name ? 1 : 0;
        return n;
    }
    // The device's answers, read by the windows when they are built.
    static inline bool Vibrates = true;
    bool Banner = false;
    std::string VersionName;
    bool HasVibration() override { return Vibrates; }
    bool CanShowBanner() override { return Banner; }
    std::string GetAppVersionName() override { return VersionName; }
    // What the screens asked of the platform: "store", "mail", "url <address>"; the user properties.
    std::vector<std::string> Calls;
    std::vector<game::TaProperties> UserProperties;
    void RateApp() override { Calls.emplace_back("store"); }
    void SendMail() override { Calls.emplace_back("mail"); }
    void OpenUrl(std::string_view url) override { Calls.push_back("url " + std::string(url)); }
    std::string PrivacyPolicyAddress() override { return "https://pages.test/privacy"; }
    void SetTa(const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        UserProperties.push_back(std::move(p));
    }
};

// A page that writes down every call of the window, with the window's tab at that moment.
class RecordingPage : public game::MainStandInPage<game::MainTitledPageViewRefs> {
public:
    static inline bool WithTopBar = false;
    static inline std::vector<std::string>* Journal = nullptr;  // calls of every recording page, in order
    std::vector<std::string> Calls;
    game::TopWidget* Bar = nullptr;

    int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }

    void Init(GetZel getListener, DragAction a, DragAction b, DragAction c) override {
        MainStandInPage::Init(getListener, a, b, c);
        if (WithTopBar) Bar = game::WidgetFactory::Make<game::TopWidget>(game::PrefabName::UI_TOP_WIDGET, GetRoot());
        Note("init");
    }
    game::TopWidget* GetTopWidget() override { return Bar; }
    void OnOpen() override {
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        Note("open at " + std::to_string(main ? main->CurrentTab() : -1));
    }
    void OnClose() override { Note("close"); }
    void OnPageSelected() override { Note("selected"); }
    void Refresh() override { Note("refresh"); }
    void Relayout() override { Note("relayout"); }
    void SetActive(bool on) override {
        Note(on ? "active" : "inactive");
        MainStandInPage::SetActive(on);
    }

private:
    void Note(const std::string& call) {
        Calls.push_back(call);
        if (Journal) Journal->push_back(gameObject()->Name() + " " + call);
    }
};

// A mission pursuit that never starts (the real one starts by the weekday), so the home tab's
// queue has nothing of it to show.
class IdlePursuit : public game::MissionPursuitMgr {
public:
    bool IsActive() override { return false; }
    void TryStart() override {}
};

// The season pass starts on any home visit once the level allows (with no "gift" section, at
// any level), and its first window holds the queue: this one never starts.
class IdleSeason : public game::SeasonPassMgr {
public:
    void TryStartSeason() override {}
};

// The team battle and treasure start by the weekday too: these never do.
class IdleBattle : public game::TeamBattleMgr {
public:
    bool IsActive() override { return false; }
    void TryStartTeamBattle() override {}
};
class IdleTreasure : public game::TeamTreasureMgr {
public:
    bool IsActive() override { return false; }
    void TryStartTeamTreasure() override {}
};

// The lava entry pops whenever a run can be joined, and the win streak starts by the weekday:
// these never offer or start.
class IdleLava : public game::LavaMgr {
public:
    std::optional<bool> GetEntryState() override { return std::nullopt; }
};
class IdleStreak : public game::WinStreakManager {
public:
    void StartIfDue() override {}
};

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(bool shopTopBar = true) : app(1.0f / 64) {
        game::ResetSingletonsForTests();
        game::TypeObjectPool::GetQueue<game::CoroutineRunner>().clear();
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        game::PlayerData::ResetPopupMarks();
        SetNothingDue();
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        RecordingPage::WithTopBar = false;
        RecordingPage::Journal = &journal;
        auto& registry = engine::ComponentRegistry::Instance();
        registry.Register<RecordingPage>("MainRankPage");
        registry.Register<ShopPage>("MainShopPage");
        ShopPage::TopBar = shopTopBar;
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(source ? source : ".") / "assets/ui");
        adapter = Install<game::BackendSession, FakeAdapter>();
        SetShopWait(3600);
        sdk = Install<game::SDKInterface, FakeSdk>();
        Install<game::MissionPursuitMgr, IdlePursuit>();
        Install<game::SeasonPassMgr, IdleSeason>();
        Install<game::TeamBattleMgr, IdleBattle>();
        Install<game::TeamTreasureMgr, IdleTreasure>();
        Install<game::LavaMgr, IdleLava>();
        Install<game::WinStreakManager, IdleStreak>();
        game::UIRoot::Create();
        app.Step();
    }
    ~MainWindowTest() override {
        RecordingPage::Journal = nullptr;
        // The real page classes are back for the next suite.
        game::RegisterHomeViews();
        game::BackendSession::Install(nullptr);
        game::SDKInterface::Install(nullptr);
        game::MissionPursuitMgr::Install(nullptr);
        game::SeasonPassMgr::Install(nullptr);
        game::TeamBattleMgr::Install(nullptr);
        game::TeamTreasureMgr::Install(nullptr);
        game::LavaMgr::Install(nullptr);
        game::WinStreakManager::Install(nullptr);
        game::ResetSingletonsForTests();
        game::LocalStore::Close();
        game::GameLog::SetEnabled(false);
    }

    template <class Slot, class Fake>
    static Fake* Install() {
        auto fake = std::make_unique<Fake>();
        Fake* raw = fake.get();
        Slot::Install(std::move(fake));
        return raw;
    }

    // The shop page carries a top bar (so it gets a coin-burst widget), as the real one will.
    class ShopPage : public RecordingPage {
    public:
        static inline bool TopBar = true;
        void Init(GetZel getListener, DragAction a, DragAction b, DragAction c) override {
            WithTopBar = TopBar;
            RecordingPage::Init(getListener, a, b, c);
            WithTopBar = false;
        }
    };

    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }
    game::MainWindowView* Main() { return Windows().GetView<game::MainWindowView>(game::UIId::Main); }
    game::UIRoot* Root() { return game::UIRoot::GetInstance(); }
    int Blocks() { return Root()->GetBlockCount(); }

    // Opens the main window at once (no open animation) and returns its view, once the home tab's
    // popup queue has ended.
    game::MainWindowView* OpenMain() {
        EXPECT_TRUE(Windows().OpenImmediately(game::UIId::Main, {}));
        SettleHomeQueue();
        return Main();
    }
    // Steps while the home tab's popup queue runs (it holds input for its first 0.5 s).
    void SettleHomeQueue(double seconds = 5) {
        auto* home = Main() ? dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)) : nullptr;
        for (int i = 0; home && home->IsPopupQueueRunning() && i < static_cast<int>(seconds * 64); ++i) app.Step();
    }
    // The store of a player for whom the home tab's queue has nothing to show: the props are
    // unlocked, the team is open, the scene guide has run (the sign-in shows from the second queue
    // on, so a test that opens the main window again signs in first).
    static void SetNothingDue() {
        using game::PrefKey;
        for (PrefKey key : {PrefKey::UnlockProp1, PrefKey::UnlockProp2, PrefKey::UnlockProp3, PrefKey::UnlockProp4,
                            PrefKey::UnlockPreProp1, PrefKey::UnlockPreProp2, PrefKey::UnlockTeam})
            game::LocalStore::SetBool(key, true);
        game::LocalStore::SetInt(PrefKey::GuideSceneNum, 1);
        // The year-end festival (the fixture's clock is in it) has shown its offers already.
        game::LocalStore::SetBool(PrefKey::ChristmasActivityState, true);
        game::LocalStore::SetBool(PrefKey::HasPopChristmasGift, true);
        game::LocalStore::SetDateTime(PrefKey::ChristmasGiftPopTime, engine::DateTime::Now());
    }
    // The shop's free coins can be taken in `seconds` (0: now).
    static void SetShopWait(double seconds) {
        game::LocalStore::SetDateTime(game::PrefKey::ShopFreeCoinTime, engine::DateTime::Now().AddSeconds(seconds));
    }
    RecordingPage* Shop() { return dynamic_cast<RecordingPage*>(Main()->GetPage(game::MainView::ShopTab)); }
    RecordingPage* Rank() { return dynamic_cast<RecordingPage*>(Main()->GetPage(game::MainView::RankTab)); }

    // Steps until no tab switch runs; false when one still runs after `seconds`.
    bool SettleSwitch(double seconds = 2) {
        for (int i = 0; i < static_cast<int>(seconds * 64) && Main()->IsSwitching(); ++i) app.Step();
        return !Main()->IsSwitching();
    }

    engine::SyntheticInput Input() {
        return engine::SyntheticInput([this] { app.Step(); });
    }
    // The screen point of a rect's centre.
    static engine::Vector2 CentreOf(const engine::RectTransform* rect) { return rect->ScreenCenter(); }

    testkit::TestApp app;
    FakeAdapter* adapter = nullptr;
    FakeSdk* sdk = nullptr;
    std::vector<std::string> journal;
    engine::LogCapture logs;
};

}  // namespace homeviews
