/*
 * Opens the pause window and the prop-for-video window under the real window manager and checks
 * what they leave behind. Both hold the match timer and pause the entity picker while open, so the
 * tests count holds before, during and after each way out. Clicks go straight to a node's
 * listener, and frames are then stepped until the window has closed. The remaining tests cover the
 * sound and shake switches with their stored keys, and the random choice and granting of props.
 * User properties reach the tests through a recorder installed as the platform facade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/match/EntityPicker.h"
#include "game/views/level/PauseWindowView.h"
#include "game/views/level/PropAdWindowView.h"
#include "tests/game/levelviews/LevelViewFixture.h"

namespace game::testing {
namespace {

// Adds two things to the recording facade: the user properties sent through SetTa, and a vibration
// answer that a test can change.
class UserPropertyRecorder : public RecordingAnalytics {
public:
    UserPropertyRecorder(std::vector<TrackedEvent>& events, std::vector<TaProperties>& userProperties)
        : RecordingAnalytics(events), userProperties_(userProperties) {}
    void SetTa(const TaFiller& fill) override {
        // The filler runs at once into a fresh list, so each SetTa call gives one entry, an empty
        // one when the filler is null. Tests can therefore count calls by the size of the outer
        // vector.
        TaProperties properties;
        if (fill) fill(properties);
        userProperties_.push_back(std::move(properties));
    }
    bool HasVibration() override { return vibration; }
    bool vibration = true;

private:
    std::vector<TaProperties>& userProperties_;
};

class PauseWindowTest : public LevelViewTest {
public:
    PauseWindowTest() {
        // The raw pointer is taken before the move, since the unique_ptr is null afterwards. The
        // facade owns the recorder from then on, so `sdk` is good only while this recorder stays
        // installed.
        auto recorder = std::make_unique<UserPropertyRecorder>(events, userProperties);
        sdk = recorder.get();
        SDKInterface::Install(std::move(recorder));
    }

    engine::GameObject* Node(UIId id, const char* path) {
        auto* view = Windows().GetCtrl(id) ? Windows().GetCtrl(id)->GetView() : nullptr;
        return view ? engine::FindNode(view->gameObject(), path) : nullptr;
    }
    // Runs the click action without stepping a frame, which lets a test look at the state
    // immediately after the click.
    void Click(UIId id, const char* path) {
        engine::GameObject* node = Node(id, path);
        ASSERT_NE(node, nullptr) << path;
        ZEventListener* listener = ZEventListener::Get(node);
        ASSERT_TRUE(listener && listener->OnClick) << path << " has no click action";
        listener->OnClick();
    }
    bool Shown(UIId id, const char* path) {
        engine::GameObject* node = Node(id, path);
        return node && node->ActiveSelf();
    }

    std::vector<TaProperties> userProperties;
    UserPropertyRecorder* sdk = nullptr;
};

// A table of exits run one after another in the same world, so a hold leaked by one exit would
// also upset the counts of those after it.
TEST_F(PauseWindowTest, EveryWayOutReleasesTheTimerHoldAndThePicker) {
    const std::vector<std::pair<std::string, std::function<void(PauseWindowTest&)>>> exits = {
        {"background", [](PauseWindowTest& t) { t.Click(UIId::Pause, "bg_close_go"); }},
        {"close", [](PauseWindowTest& t) { t.Click(UIId::Pause, "main_rect/close_btn"); }},
        {"continue", [](PauseWindowTest& t) { t.Click(UIId::Pause, "main_rect/func_rect/continue_btn"); }},
        {"back key", [](PauseWindowTest& t) { t.PressBack(); }},
        {"home", [](PauseWindowTest& t) { t.Click(UIId::Pause, "main_rect/func_rect/home_btn"); }},
    };
    Mgr().SetPaused(true);  // a hold of someone else's stays
    for (const auto& [name, leave] : exits) {
        ASSERT_TRUE(Windows().Open(UIId::Pause, {})) << name;
        app.StepSeconds(0.5);  // past the open pop
        // The outside hold makes 1 and the window's own makes 2. After leaving, the count must be
        // back at 1: 2 would be a leaked hold, 0 would mean the window released someone else's.
        EXPECT_EQ(Mgr().PauseCount(), 2) << name;
        EXPECT_TRUE(EntityPicker::GetInstance().Paused) << name;
        leave(*this);
        EXPECT_TRUE(StepUntilClosed(UIId::Pause)) << name;
        if (Windows().IsUIOpen(UIId::QuitLevel)) {  // home hands over to the quit window, which holds the timer itself
            app.StepSeconds(0.5);
            // Closing it here gives back the quit window's own hold, so the checks below and the
            // next exit start again from a count of 1.
            Windows().CloseImmediately(UIId::QuitLevel);
        }
        EXPECT_EQ(Mgr().PauseCount(), 1) << name;
        EXPECT_FALSE(EntityPicker::GetInstance().Paused) << name;
        // A block left behind by an open or close animation would keep this count above zero.
        EXPECT_EQ(UIRoot::GetInstance()->GetBlockCount(), 0) << name;
    }
}

TEST_F(PauseWindowTest, HomeClosesAtOnceThenOpensTheQuitWindow) {
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    Click(UIId::Pause, "main_rect/func_rect/home_btn");
    // No frame has been stepped since the click, so this passes only if the window closed within
    // the click itself.
    EXPECT_FALSE(Windows().IsUIOpen(UIId::Pause)) << "closed at once, without its close animation";
    // The quit window may arrive a few frames later; the loop allows at most ten and stops as soon
    // as it is open.
    for (int i = 0; i < 10 && !Windows().IsUIOpen(UIId::QuitLevel); ++i) app.Step();
    EXPECT_TRUE(Windows().IsUIOpen(UIId::QuitLevel));
    EXPECT_FALSE(Windows().HoldBackground);
    app.StepSeconds(0.5);  // past the quit window's open pop
    EXPECT_EQ(UIRoot::GetInstance()->GetBlockCount(), 0);
}

// Each switch is checked in several places at once: the stored key, the sound manager where it
// applies, and the nodes that show its state. Music is clicked twice to prove that it also flips
// back.
TEST_F(PauseWindowTest, SwitchesFlipTheirStoredKeysAndLooks) {
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    const char* musicOn = "main_rect/sound_rect/music_btn/music_on_go";
    const char* musicMute = "main_rect/sound_rect/music_btn/music_mute_go";
    EXPECT_TRUE(Shown(UIId::Pause, musicOn));
    EXPECT_FALSE(Shown(UIId::Pause, musicMute));

    Click(UIId::Pause, "main_rect/sound_rect/music_btn");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteMusic), 1);
    EXPECT_TRUE(SoundMgr::GetInstance().IsMusicMuted());
    EXPECT_FALSE(Shown(UIId::Pause, musicOn));
    EXPECT_TRUE(Shown(UIId::Pause, musicMute));
    Click(UIId::Pause, "main_rect/sound_rect/music_btn");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteMusic), 0);
    EXPECT_FALSE(SoundMgr::GetInstance().IsMusicMuted());

    Click(UIId::Pause, "main_rect/sound_rect/sound_btn");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteSound), 1);
    EXPECT_TRUE(SoundMgr::GetInstance().IsSoundMuted());
    EXPECT_TRUE(Shown(UIId::Pause, "main_rect/sound_rect/sound_btn/sound_mute_go"));

    Click(UIId::Pause, "main_rect/sound_rect/shake_btn");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShake), 1);
    EXPECT_TRUE(Shown(UIId::Pause, "main_rect/sound_rect/shake_btn/shake_disable_go"));
    // Three clicks on music and sound came before, yet one report is expected, so only the shake
    // switch sends a user property. Its value runs opposite to the stored key: DisableShake is 1
    // while is_shake is false.
    ASSERT_EQ(userProperties.size(), 1u);
    ASSERT_EQ(userProperties[0].size(), 1u);
    EXPECT_EQ(userProperties[0][0].first, "is_shake");
    EXPECT_EQ(ValueAs<bool>(userProperties[0][0].second), false);
}

TEST_F(PauseWindowTest, ADeviceWithoutVibrationHasNoShakeSwitch) {
    // Changed before the window opens, so the answer is in place when its view is set up.
    sdk->vibration = false;
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Pause, {}));
    EXPECT_FALSE(Shown(UIId::Pause, "main_rect/sound_rect/shake_btn"));
}

TEST_F(PauseWindowTest, PropForVideoOffersSixPropsAlike) {
    // The view is made directly, without a window, because the offers and the pick need no nodes.
    PropAdWindowView view;
    ASSERT_EQ(view.Offers().size(), 6u);
    std::map<PropType, int> picks;
    // 6000 picks over six props give 1000 each on average, with a standard deviation of about 29
    // for an even choice. The tolerance of 150 is over five deviations, so a fair pick practically
    // never fails.
    for (int i = 0; i < 6000; ++i) ++picks[view.PickRandomProp()];
    ASSERT_EQ(picks.size(), 6u);
    for (const auto& [type, count] : picks) EXPECT_NEAR(count, 1000, 150) << EnumName(type);
    // With nothing to choose from the pick is None, so an empty list must not be indexed.
    EXPECT_EQ(PropAdWindowView::PickRandomProp({}), PropType::None);
}

// Any finished video closes the window, but the prop is granted only when the reported reason is
// prop_ad. Refusing and the back key close it without a grant.
TEST_F(PauseWindowTest, PropForVideoGrantsOnlyForItsOwnVideoAndAnyVideoReportCloses) {
    struct Case {
        const char* name;
        std::function<void(PauseWindowTest&)> act;
        size_t granted;
    };
    const std::vector<Case> cases = {
        {"own video", [](PauseWindowTest&) { ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, {engine::Value(AdRewardReason::prop_ad)}); }, 1},
        {"other video", [](PauseWindowTest&) { ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, {engine::Value(AdRewardReason::add_game_time)}); }, 0},
        {"refuse", [](PauseWindowTest& t) { t.Click(UIId::PropAd, "main_rect/refuse_tmpu"); }, 0},
        {"back key", [](PauseWindowTest& t) { t.PressBack(); }, 0},
    };
    for (const Case& c : cases) {
        // Grants pile up in the match manager, so they are cleared for each case to count its own
        // alone.
        Mgr().GrantedProps.clear();
        ASSERT_TRUE(Windows().Open(UIId::PropAd, {})) << c.name;
        app.StepSeconds(0.5);
        // Nobody else holds the timer in this test, so the window's own hold makes 1 and closing
        // brings it to 0.
        EXPECT_EQ(Mgr().PauseCount(), 1) << c.name;
        c.act(*this);
        EXPECT_TRUE(StepUntilClosed(UIId::PropAd)) << c.name;
        EXPECT_EQ(Mgr().GrantedProps.size(), c.granted) << c.name;
        EXPECT_EQ(Mgr().PauseCount(), 0) << c.name;
        EXPECT_FALSE(EntityPicker::GetInstance().Paused) << c.name;
    }
    const auto shown = EventsNamed("ad_show_button");
    // One event per opening, however the window was left: four cases, four events.
    ASSERT_EQ(shown.size(), cases.size());
    EXPECT_EQ(ValueAs<std::string>(shown[0].properties.at(0).second), "prop_ad");
}

}  // namespace
}  // namespace game::testing
