// The platform layer as a player meets it, headless through the real boot, the real native bridge
// and the device stand-in (no recorder): a level's analytics reach the stand-in's analytics file in
// their fixed property order, the Quit window's button ends the game, the banner shows for a
// player past its level, and a release build ignores the developer overrides left in the store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "engine/json/Json.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchMgr.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::GameFlow;
using game::GameState;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// A store left by an earlier session: the level, and whatever else `more` writes.
void SeedStore(const std::filesystem::path& dataDir, int level, const std::function<void()>& more = {}) {
    // The store is opened and closed inside this function's own app, so it is on disk and released
    // before a HeadlessGame boots over the same folder.
    testkit::TestApp app;
    LocalStore::Init(engine::DataFolder(dataDir));
    LocalStore::OnLaunch();
    LocalStore::SetInt(PrefKey::CurLevel, level);
    HeadlessGame::StoreEarlierVisits(level);
    // Runs after the level and the earlier visits are written, so its values win over theirs, and
    // before Save, so they reach the disk.
    if (more) more();
    LocalStore::Save();
    LocalStore::Close();
}

// Reads the file from its start on each call, one JSON object per line. A missing file gives an
// empty list, which then fails the key comparisons rather than crashing.
std::vector<engine::Json> AnalyticsLines(const std::filesystem::path& dataDir) {
    std::vector<engine::Json> lines;
    std::ifstream in(dataDir / engine::AnalyticsSink::FileName);
    for (std::string line; std::getline(in, line);) lines.push_back(engine::JsonParse(line).Value);
    return lines;
}

// Returns the property names of the first event with this name, or an empty list when there is
// none. Checking order this way relies on engine::Json keeping keys as they were written; an
// object that sorted its keys would hide the order in the file.
std::vector<std::string> KeysOfEvent(const std::vector<engine::Json>& lines, const std::string& name) {
    for (const engine::Json& line : lines) {
        if (line.value("kind", "") != "event" || line.value("name", "") != name) continue;
        std::vector<std::string> keys;
        for (const auto& [key, value] : line["properties"].items()) keys.push_back(key);
        return keys;
    }
    return {};
}

bool Open(UIId id) { return game::UIMgr::GetInstance().IsUIOpen(id); }

TEST(PlatformE2E, AWholeLevelsEventsReachTheAnalyticsFileInTheirOrder) {
    // Declared before the game so that it is destroyed after it: the folder must outlive the game
    // that writes into it.
    testkit::TempDir data;
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    // No store is seeded, so the boot itself leads into a level and no StartStoredLevel is needed,
    // unlike in the release-build test below.
    ASSERT_TRUE(game.WaitForPlay());
    game.PlayBySolver();
    ASSERT_TRUE(game.StepUntil([] { return Open(UIId::Victory); }, 10.0)) << "the level was not won";

    // Read while the game is still running, so the events must be in the file by the time the
    // Victory window is open, not only after shutdown.
    const std::vector<engine::Json> lines = AnalyticsLines(data.Path());
    const std::vector<std::string> enter = {
        "level_id", "level_file_id", "level_id_index", "level_id_first_index", "level_version", "level_type",
        "level_mode", "level_seed", "level_assist", "front_prop1", "front_prop2", "crown_grade", "gold_count",
        "activity_day", "combo_success_use_props_count", "combo_success_revive_count", "combo_success_count",
        "fail_count"};
    const std::vector<std::string> success = {
        "level_id", "level_file_id", "level_id_index", "level_id_first_index", "level_version", "level_type",
        "level_mode", "level_seed", "level_assist", "front_prop1", "front_prop2", "crown_grade", "gold_count",
        "game_prop1", "game_prop2", "game_prop3", "game_prop4", "user_time", "have_time", "level_time",
        "init_all_mode_count", "all_mode_count", "total_gold_count", "total_item_count", "have_gold_count",
        "have_item_count", "video_revive", "gold_revive", "activity_day", "min_fps", "max_fps", "avg_fpx",
        "combo_success_use_props_count", "combo_success_revive_count", "combo_success_count", "fail_count",
        "clear_avg_time", "category_count", "calc_clear_avg_time"};
    // Comparing whole lists checks names, order and the absence of extras: a property added to the
    // event has to be added here at the same position.
    EXPECT_EQ(KeysOfEvent(lines, "level_enter"), enter);
    EXPECT_EQ(KeysOfEvent(lines, "level_success"), success);
    int userProperties = 0;
    // Each match adds 1. The prefix test counts every kind that begins with user_property, not one
    // exact kind.
    for (const engine::Json& line : lines) userProperties += line.value("kind", "").starts_with("user_property");
    EXPECT_GT(userProperties, 0) << "user properties land there too";
    EXPECT_TRUE(std::filesystem::exists(data / engine::AttributionSink::FileName)) << "and attribution events reach theirs";
}

TEST(PlatformE2E, TheQuitWindowsButtonEndsTheGameAfterItsExitEvent) {
    testkit::TempDir data;
    // With level 12 stored the boot ends at the home tab, where the back key can ask for the Quit
    // window.
    SeedStore(data.Path(), 12);
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(GameFlow::CurrentState(), GameState::Main);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0)) << "the home tab's queue lets go";
    game.PressKey(engine::Key::Escape);
    ASSERT_TRUE(game.StepUntil([] { return Open(UIId::Quit); }, 3.0)) << "the back key opens the Quit window";
    game.App().StepSeconds(1.0);  // its opening animation ends
    // Opening the window must not end the game by itself; only the button press below may set the
    // flag.
    EXPECT_FALSE(game.App().App().QuitRequested());
    ASSERT_TRUE(game.TapWindowNode(UIId::Quit, "main_rect/quit_btn"));
    EXPECT_TRUE(game.App().App().QuitRequested());
    // The game object still exists here, so the exit event has to be written by the button press
    // and not by the game's teardown.
    EXPECT_EQ(KeysOfEvent(AnalyticsLines(data.Path()), "app_exit"),
              (std::vector<std::string>{"exit_mode", "exit_scene_or_dlg", "level_id"}));
}

TEST(PlatformE2E, APlayerPastTheBannerLevelSeesTheBannerAfterBoot) {
    testkit::TempDir data;
    SeedStore(data.Path(), 12);
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    ASSERT_EQ(GameFlow::CurrentState(), GameState::Main);
    // The banner is checked at three layers: the height reserved on screen, the bridge's own flag,
    // and the device's ad state. One could be right while another is not.
    EXPECT_GT(game::ScreenMetrics::BannerHeightPx, 0);
    EXPECT_TRUE(game::NativeSdkBridge::BannerShown);
    EXPECT_TRUE(engine::Device::Instance()->Ads().IsBannerShown()) << "the stand-in's banner is on screen";

    // The stand-in draws its strip where the windows left room for it, and the home sits above it.
    game.App().Step(2);
    game::UIRoot* root = game::UIRoot::GetInstance();
    ASSERT_NE(root, nullptr);
    engine::RectTransform* strip = root->BannerStrip.Get();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->gameObject()->ActiveInHierarchy());
    const float banner = game::MainWindowView::BannerHeight();
    EXPECT_GT(banner, 0);
    EXPECT_FLOAT_EQ(strip->Size().y, banner);
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(UIId::Main);
    ASSERT_NE(main, nullptr);
    // Corner 0 is at the bottom left and corner 1 at the top left, so this compares the window's
    // lower edge with the strip's upper edge, within one unit.
    const auto window = engine::RectTransform::Of(main->transform())->GetWorldCorners();
    const auto drawn = strip->GetWorldCorners();
    EXPECT_NEAR(window[0].y, drawn[1].y, 1.0f) << "the home window starts at the strip's top";

    // Hidden on the device directly, not through the bridge, so the strip has to follow the
    // device's state within the next two steps.
    engine::Device::Instance()->Ads().HideBanner();
    game.App().Step(2);
    EXPECT_FALSE(strip->gameObject()->ActiveInHierarchy()) << "no banner, no strip";
}

TEST(PlatformE2E, AReleaseBuildPlaysTheConfiguredLevelsWhateverOverridesTheStoreHolds) {
    testkit::TempDir data;
    // Each override differs from the value expected below: variant 1 against 0, and a quit level
    // of 99 against 4. An override that took effect would therefore be seen.
    SeedStore(data.Path(), 105, [] {
        LocalStore::SetInt(PrefKey::DebugLevelVarient, 1);
        LocalStore::SetBool(PrefKey::DebugShowVarient, true);
        LocalStore::SetString(PrefKey::OnlineParamTestData,
                              R"({"Keys": ["misc_config"], "Contents": ["{\"victory_quit_lv\": 99}"]})");
    });
    HeadlessGame game(data.Path());
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LocalVictoryQuitLevel), 4) << "the shipped misc_config, not the override";
    // The value is checked both in the store and in the live config, since the override could
    // reach either one.
    EXPECT_EQ(game::RemoteConfigMgr::GetInstance().GetValue(game::RemoteConfigKey::misc_config, {"victory_quit_lv"}).GetInt(), 4);

    game.PressKey(engine::Key::F10);
    // Gives a window opened by the key a few steps to appear before its absence is checked.
    game.App().Step(3);
    EXPECT_FALSE(Open(UIId::FestvalDeal)) << "F10 opens nothing in a release build";

    ASSERT_TRUE(game.StartStoredLevel()) << "the home tab did not lead into the level";
    ASSERT_TRUE(game.WaitForPlay());
    // Confirms that the stored level was entered, without which the variant check below would say
    // nothing about it.
    EXPECT_EQ(game.Match().LevelNumber(), 105);
    EXPECT_EQ(game.Match().VariantIndex(), 0) << "the variant a fresh player gets, not the developer's";
}

}  // namespace
}  // namespace e2e
