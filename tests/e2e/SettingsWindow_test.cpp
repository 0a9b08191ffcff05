// The settings window and the settings tab in a real window (Xvfb, skipped without it): a player
// past level 1 boots home, clicks the home tab's settings button, switches the sound off and on,
// closes the window, then reaches the settings tab through the tab bar. The pictures are kept in
// the build folder (screenshots/settings_*.png).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainSettingPage.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using e2e::ColorDistance;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The helpers find a node by its path, take its rect on screen and count matching pixels there in
// a picture. The checks therefore cover what is really drawn, not only what the nodes hold.
class SettingsWindowTest : public e2e::HomeWindowFixture {
protected:
    // A null root or a wrong path records a failure naming the path and returns a default rect, so
    // the test runs on without dereferencing null.
    static engine::Rect RectOf(engine::Transform* root, const std::string& path) {
        engine::Transform* node = root ? root->Find(path) : nullptr;
        EXPECT_NE(node, nullptr) << path;
        return node ? engine::RectTransform::Of(node)->ScreenRect() : engine::Rect{};
    }
    // Counts the pixels within 0.08 of the colour, which leaves room for slight shading.
    static int Pixels(const engine::Image2D& shot, engine::Rect rect, engine::Color colour) {
        int hits = 0;
        // Both edges are cut to whole pixels and the upper one is left out: a rect from 10.6 to
        // 20.4 covers 10 to 19.
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x)
                hits += ColorDistance(shot.GetPixel(x, y), colour) <= 0.08f ? 1 : 0;
        return hits;
    }
    // White ink of a label on its dark button or bar.
    static int Ink(const engine::Image2D& shot, engine::Rect rect) {
        int hits = 0;
        for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y)
            for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                // All three channels must be bright, so the switch colours below, whose largest
                // channel is 0.62, never count as ink.
                hits += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
            }
        return hits;
    }
};

// The two colours differ by about 0.3 in red and in blue, far beyond the 0.08 tolerance, so one
// mark's fill is not counted as the other's.
constexpr engine::Color OnGreen{0.255f, 0.612f, 0.297f, 1};
constexpr engine::Color OffGrey{0.55f, 0.56f, 0.62f, 1};

// Each switch click is checked twice, by the stored setting and by the mark drawn. The order
// matters: the sound must be back on before the tab is looked at.
TEST_F(SettingsWindowTest, TheHomeTabsSettingsButtonOpensTheWindowWhoseSoundSwitchClicksOffAndOnAndTheTabShowsTheSame) {
    if (!Ready()) return;
    game::UIMgr& windows = game::UIMgr::GetInstance();
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ClickAt(engine::RectTransform::Of(home->GetSettingBtn()->transform())->ScreenRect().Center());
    // An open window can still be busy, so the wait asks for both before rects are read and
    // clicked.
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::Setting) && !windows.GetCtrl(UIId::Setting)->IsBusy; }));
    engine::Transform* root = windows.GetCtrl(UIId::Setting)->GetView()->transform();

    // A shared prefix of the sound button's marks: adding "on_go" gives
    // "sound_rect/sound_btn/sound_on_go".
    const std::string soundMarks = "sound_rect/sound_btn/sound_";
    engine::Image2D shot = Shot("settings_window");
    EXPECT_GT(Ink(shot, RectOf(root, "top_rect/tittle_tmpu")), 40) << "the title is blank";
    // Each name is used twice in its path, as in "btns/btn_layout/rate_btn/rate_tmpu".
    for (const char* button : {"rate", "contact", "language", "privacy"})
        EXPECT_GT(Ink(shot, RectOf(root, std::string("btns/btn_layout/") + button + "_btn/" + button + "_tmpu")), 40)
            << button << " has no label";
    EXPECT_GT(Pixels(shot, RectOf(root, soundMarks + "on_go"), OnGreen), 500) << "the sound's on mark";

    ClickAt(RectOf(root, "sound_rect/sound_btn").Center());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteSound), 1);
    shot = Shot("settings_window_sound_off");
    EXPECT_GT(Pixels(shot, RectOf(root, soundMarks + "mute_go"), OffGrey), 500) << "the sound's muted mark";
    // The grey alone would not show that the on mark is gone, so the same rect must also be nearly
    // free of green.
    EXPECT_LT(Pixels(shot, RectOf(root, soundMarks + "mute_go"), OnGreen), 50);
    ClickAt(RectOf(root, "sound_rect/sound_btn").Center());
    // The second click has to restore 0, since the tab is later expected to show the on mark.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteSound), 0);

    ClickAt(RectOf(root, "top_rect/close_btn").Center());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::Setting); }));

    ClickAt(Main()->GetTabNodeRect(game::MainView::SettingTab)->ScreenRect().Center());
    // The tab may count as current while the pages still move, and the rects below are taken from
    // where the page stands.
    ASSERT_TRUE(Wait([&] { return Main()->CurrentTab() == game::MainView::SettingTab && !Main()->IsSwitching(); }));
    auto* page = dynamic_cast<game::MainSettingPage*>(Main()->GetPage(game::MainView::SettingTab));
    ASSERT_NE(page, nullptr);
    shot = Shot("settings_tab");
    // The tab's page has the same node paths as the window, so the helpers work with the page as
    // root.
    EXPECT_GT(Pixels(shot, RectOf(page->transform(), soundMarks + "on_go"), OnGreen), 500);
    EXPECT_GT(Ink(shot, RectOf(page->transform(), "btns/btn_layout/rate_btn/rate_tmpu")), 40);
    ClickAt(RectOf(page->transform(), "sound_rect/music_btn").Center());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::MuteMusic), 1);
    EXPECT_GT(Pixels(Shot("settings_tab_music_off"), RectOf(page->transform(), "sound_rect/music_btn/music_mute_go"), OffGrey), 500);
}

}  // namespace
