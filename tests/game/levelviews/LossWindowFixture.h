// The world of the revive and quit-level window tests: a normal level in play (level 3 of a
// small catalogue, one free revive) under the real window manager, with recording stand-ins for
// the platform facade (videos ready by reason, interstitials, banner), the attribution events,
// the event stakes the loss panels read, and the shop window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/services/AttributionEventTracker.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/level/LevelLossStakes.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {

// Shared between a test and the LossSdk installed in the facade: the test fills `ready` and reads
// the rest back. The vectors keep the order of calls and any repeats, so a window that plays a
// video twice shows up as two entries.
struct LossSdkCalls {
    std::set<AdRewardReason> ready;
    std::vector<AdRewardReason> videos;
    std::vector<LevelResult> interstitials;
    int bannerHides = 0;
};

// Tracked events still go to the fixture's event list through the base class; only videos,
// interstitials and the banner are taken over here.
class LossSdk : public RecordingAnalytics {
public:
    LossSdk(std::vector<TrackedEvent>& events, LossSdkCalls& calls) : RecordingAnalytics(events), calls_(calls) {}
    // An empty set, the default, means no video is ready for any reason, so a test inserts the
    // reasons it needs before the window asks.
    bool IsVideoReady(AdRewardReason reason) override { return calls_.ready.count(reason) > 0; }
    // Nothing is played and no OnVideoAdOver follows from here. A test that wants the reward has
    // to dispatch that event itself.
    void PlayVideo(AdRewardReason reason) override { calls_.videos.push_back(reason); }
    void PlayInterstitial(LevelResult result) override { calls_.interstitials.push_back(result); }
    void HideBanner() override { ++calls_.bannerHides; }

private:
    // A reference, not a copy, so a test can change the answers while the facade is installed. The
    // referred struct has to outlive the installed object.
    LossSdkCalls& calls_;
};

// Keys are split by the call they came through, so a key sent with TrackRepeat where TrackOnce was
// expected lands in the wrong list and is noticed.
struct AttributionCalls {
    std::vector<std::string> repeat;
    std::vector<std::string> once;
};

class RecordingAttribution : public AttributionEventTracker {
public:
    explicit RecordingAttribution(AttributionCalls& calls) : calls_(calls) {}
    // The key is copied into a std::string because a string_view does not own its characters and
    // may dangle once the call returns.
    void TrackRepeat(std::string_view key) override { calls_.repeat.emplace_back(key); }
    void TrackOnce(std::string_view key) override { calls_.once.emplace_back(key); }

private:
    AttributionCalls& calls_;
};

// What FakeStakes answers from. With the defaults nothing is at stake; a test switches on just the
// parts it is about.
struct Stakes {
    bool lava = false;
    bool streak = false;
    std::set<int> unclaimedBoxes;
    bool mission = false;
    int missionProgress = 0;
    std::vector<std::vector<MissionStageTask>> missionStages;
    std::set<int> completeStages;
    bool cup = false;
    int cupIndex = 0;
};

// Answers are read from the referred Stakes at each call, so a test may still change them after
// the fixture has installed this object.
class FakeStakes : public LevelLossStakes {
public:
    explicit FakeStakes(Stakes& s) : s_(s) {}
    bool IsLavaOpen() override { return s_.lava; }
    bool IsWinStreakActive() override { return s_.streak; }
    bool HasUnclaimedWinStreakBox(int stage) override { return s_.unclaimedBoxes.count(stage) > 0; }
    bool IsMissionPursuitActive() override { return s_.mission; }
    // Progress is kept for the WinStreak kind alone; any other task kind reports 0 whatever
    // missionProgress holds.
    int GetMissionTaskCount(MissionTaskKind kind) override { return kind == MissionTaskKind::WinStreak ? s_.missionProgress : 0; }
    int GetMissionStageCount() override { return static_cast<int>(s_.missionStages.size()); }
    bool IsMissionStageComplete(int stage) override { return s_.completeStages.count(stage) > 0; }
    std::vector<MissionStageTask> GetMissionStageTasks(int stage) override {
        // A stage out of range yields an empty list instead of indexing past the end: with two
        // stages, 0 and 1 return their tasks while -1 and 2 return none. The lower bound is tested
        // first, so the cast to size_t never sees a negative number.
        return stage >= 0 && stage < GetMissionStageCount() ? s_.missionStages[static_cast<size_t>(stage)]
                                                            : std::vector<MissionStageTask>{};
    }
    bool IsCupRaceActive() override { return s_.cup; }
    int GetCupMultiplierIndex() override { return s_.cupIndex; }
    // The list is fixed at four entries, and cupIndex is handed out unclamped beside it, so tests
    // should keep cupIndex within 0 to 3.
    std::vector<int> GetCupMultipliers() override { return {1, 2, 3, 5}; }

private:
    Stakes& s_;
};

// The component registry creates this view by name, so a test has no instance to hold; the
// placements are kept in a static list instead. That list outlives a single test, which is why the
// fixture's constructor clears it.
struct RecShopView : ShopView {
    static inline std::vector<AdPlacement> Opened;
    void SetParam(AdPlacement from) override { Opened.push_back(from); }
};

class LossWindowTest : public LevelViewTest {
public:
    static constexpr int LevelNumber = 3;  // at most free_revive_lv: one free revive

    LossWindowTest() {
        RecShopView::Opened.clear();
        SDKInterface::Install(std::make_unique<LossSdk>(events, sdk));
        AttributionEventTracker::Install(std::make_unique<RecordingAttribution>(attribution));
        LevelLossStakes::Install(std::make_unique<FakeStakes>(stakes));
        MatchHost::Install(std::make_unique<EndRecordingHost>(host, end));
        engine::ComponentRegistry::Instance().Register<RecShopView>("ShopView");
        // Set before the level starts, so the allowance of two video revives for each of the two
        // reasons is in force from its first frame.
        RemoteConfigMgr::GetInstance().SetSection(
            RemoteConfigKey::ads_video,
            R"({"free":{"add_game_time":{"revive_times":2},"clear_slot":{"revive_times":2}}})", true);
        Mgr().EnterGameScene(true);
        WriteLevel(MakeLevel(LevelNumber, {{"family_apple_red", 3}}, {{"family_cup_blue", 3}, {"family_donut_pink", 3}}));
        LocalStore::SetInt(PrefKey::Life, 3);
        LocalStore::SetInt(PrefKey::CurLevel, LevelNumber);
        Run(Mgr().StartNormalLevel(true, LevelNumber, std::nullopt));
        // The tests need a level in play, so frames run until the heap rests, within a bound of 20
        // seconds, and the state is checked right after.
        EXPECT_TRUE(StepUntilSettled(20.0)) << "the heap did not come to rest";
        EXPECT_EQ(Mgr().State(), MatchState::Play);
        // Both handlers capture `this` and are registered under it as owner. The destructor
        // unregisters with the same owner, or a later dispatch would call into a destroyed
        // fixture.
        ZEventSystem::Regist(ZEventType::OnExcuteReviveAddTime, this,
                             ZeventHandler(this, [this](const engine::Args& a) { addedTime.push_back(a.GetInt(0)); }));
        ZEventSystem::Regist(ZEventType::OnExcuteSweepSlot, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++sweeps; }));
    }
    // Runs before the members are destroyed, so the handlers and the fakes referring to `stakes`
    // and `attribution` are detached while those still exist.
    ~LossWindowTest() override {
        ZEventSystem::UnRegist(ZEventType::OnExcuteReviveAddTime, this);
        ZEventSystem::UnRegist(ZEventType::OnExcuteSweepSlot, this);
        LevelLossStakes::Install(nullptr);
        AttributionEventTracker::Install(nullptr);
    }
    // Every flow of these windows finds each node it binds in the templates.
    void TearDown() override { EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no node at path"), 0); }

    // AddProp takes a change, not a total, so the difference is passed: from 50 coins to 20 it
    // adds -30.
    static void SetCoins(int count) {
        PlayerData::AddProp(PropType::Coin, count - PlayerData::GetPropCount(PropType::Coin), RewardReason::EnterLv, true, true);
    }
    // The revive bonus of the next opening, through the online configuration.
    static void SetBonus(int seconds) {
        // The number is spliced in before the closing brace: SetBonus(10) ends the text with
        // "extra_time_ratio":10}.
        RemoteConfigMgr::GetInstance().SetSection(
            RemoteConfigKey::level_revive_extra_time,
            R"({"enable":true,"extra_start":0,"extra_time_max":100,"extra_time_ratio":)" + std::to_string(seconds) + "}",
            true);
        // Clearing and then adding one leaves the counter at a single fail, however many times a
        // test calls this or lost before.
        PlayerData::ClearFailTimeUpTimes(LevelMode::Normal);
        PlayerData::AddFailTimeUpTimes(LevelMode::Normal);
    }
    // The level as the match manager leaves it before opening a revive window.
    void Lose() {
        // Call this before OpenWindow. The ASSERT below returns only from Lose itself, so the
        // calling test runs on after a failure.
        Mgr().EnterLoseState();
        ASSERT_EQ(Mgr().State(), MatchState::Lose);
    }
    // Opens the window and lets its open animation end.
    template <class T>
    T* OpenWindow(UIId id) {
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. Callers check the returned pointer.
        EXPECT_TRUE(Windows().Open(id, {})) << EnumName(id);
        app.StepSeconds(2.5);
        return Windows().GetView<T>(id);
    }

    // Null covers three cases alike: no controller, no view at the moment, or no node at the path.
    engine::GameObject* Node(UIId id, const std::string& path) {
        auto* ctrl = Windows().GetCtrl(id);
        auto* view = ctrl ? ctrl->GetView() : nullptr;
        return view ? engine::FindNode(view->gameObject(), path) : nullptr;
    }
    // Looks at the node's own flag and does not ask its parents, so check the enclosing panel too
    // when that matters. A missing node counts as not shown.
    bool Shown(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        return node && node->ActiveSelf();
    }
    // An empty result may mean a missing node, a node without a label or an empty label; pair it
    // with Shown when the difference counts.
    std::string Text(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        auto* label = node ? node->GetComponent<engine::RichText>() : nullptr;
        return label ? label->GetText() : std::string();
    }
    // Calls the listener directly, without a pointer event or hit test, so it also fires on a node
    // that is covered or hidden. No frame is stepped, so anything animated needs app steps
    // afterwards.
    void Click(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        ASSERT_NE(node, nullptr) << path;
        auto* listener = node->GetComponent<ZEventListener>();
        ASSERT_TRUE(listener && listener->OnClick) << path << " has no click";
        listener->OnClick();
    }
    // Keeps the order in which the properties were filled in, so tests can compare the order as
    // well as the names.
    std::vector<std::string> Keys(const TrackedEvent& event) const {
        std::vector<std::string> keys;
        for (const auto& [key, value] : event.properties) keys.push_back(key);
        return keys;
    }
    // The pointer leads into the event passed in, so that event must outlive it; do not pass a
    // temporary and keep the result. With duplicate names the first one wins.
    const engine::Value* Property(const TrackedEvent& event, const std::string& key) const {
        for (const auto& [name, value] : event.properties)
            if (name == key) return &value;
        return nullptr;
    }
    template <class T>
    std::optional<T> PropertyAs(const TrackedEvent& event, const std::string& key) const {
        // A missing key becomes nullopt, so comparing the result with a plain value fails the
        // check instead of crashing.
        const engine::Value* value = Property(event, key);
        return value ? ValueAs<T>(*value) : std::nullopt;
    }

    // Built after the base constructor has finished, so the check in TearDown concerns this
    // fixture's own setup and the test body.
    engine::LogCapture logs;
    LossSdkCalls sdk;
    AttributionCalls attribution;
    Stakes stakes;
    EndCalls end;
    std::vector<int> addedTime;
    int sweeps = 0;
};

}  // namespace game::testing
