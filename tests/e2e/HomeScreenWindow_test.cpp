// The whole game in a real window (Xvfb, skipped without it): a player past level 1 boots home,
// sees the home tab above the tab bar, taps the shop tab, swipes on to the rank page, taps the
// team and settings tabs and comes back home. The mouse is the finger, driven by SDL events. The
// pictures are kept in the build folder (screenshots/main_*.png).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/ResRef.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/MainRankPage.h"
#include "game/events/windows/MainRankRows.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/WinStreakManager.h"
#include "game/scenebuild/core/SceneDataManager.h"
#include "game/scenebuild/core/TalkDataManager.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/scenebuild/scene/SceneCompleteView.h"
#include "game/scenebuild/scene/SceneListView.h"
#include "game/scenebuild/scene/SceneObject.h"
#include "game/services/SDKInterface.h"
#include "game/services/AdRewardReason.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/views/home/BubbleWindowViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using e2e::ColorDistance;
using game::MainView;
using game::UIId;

class HomeScreenWindowTest : public e2e::HomeWindowFixture {
protected:
    void SetUp() override {
        HomeWindowFixture::SetUp();
        if (!Ready()) return;
        SDL_WarpMouseInWindow(window->Handle(), 270, 480);
        game->App().Step(3);
    }

    bool Settle() {
        return Wait([&] { return !Main()->IsSwitching(); });
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Window pixels count from the top-left.
    void Button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
        game->App().Step();
    }
    void MoveTo(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        Push(e);
        game->App().Step();
    }
    // The tab's centre in window pixels.
    void TapTab(int tab) {
        const engine::Vector2 c = Main()->GetTabNodeRect(tab)->ScreenCenter();
        const int x = static_cast<int>(c.x), y = window->Height() - static_cast<int>(c.y);
        MoveTo(x, y);
        Button(true, x, y);
        Button(false, x, y);
        ASSERT_TRUE(Settle());
    }
    // A slow swipe right to left across most of the window, in the middle of the page area.
    void SwipeLeft() {
        const int y = window->Height() / 2;
        MoveTo(480, y);
        Button(true, 480, y);
        for (int x = 470; x >= 60; x -= 10) MoveTo(x, y);
        Button(false, 60, y);
        ASSERT_TRUE(Settle());
    }

    engine::Image2D Shot(const std::string& name) { return HomeWindowFixture::Shot("main_" + name); }
    // The share of the page area's pixels (between the tab bar and the top fifth) near the colour.
    float PageShare(const engine::Image2D& shot, engine::Color colour) {
        int hits = 0, all = 0;
        for (int y = 200; y < 700; y += 4)
            for (int x = 140; x < 400; x += 4) {
                ++all;
                hits += ColorDistance(shot.GetPixel(x, y), colour) <= 0.04f ? 1 : 0;
            }
        return static_cast<float>(hits) / all;
    }
    // The home tab shows the scene's wall behind it, the other pages their own backgrounds.
    engine::Color PageColour(int tab) {
        if (tab == MainView::HomeTab) {
            engine::GameObject* wall = engine::FindNode(game::SceneObject::Current()->GetNode("floor"), "wall");
            return wall->GetComponent<engine::Image>()->GetColor();
        }
        auto* page = dynamic_cast<engine::Component*>(Main()->GetPage(tab));
        const char* name = tab == MainView::SettingTab ? "setting_bg_rect"
                           : tab == MainView::RankTab  ? "rank_bg_rect"
                           : tab == MainView::TeamTab  ? "team_bg_rect"
                                                       : "page_bg_img";
        engine::GameObject* bg = engine::FindNode(page->gameObject(), name);
        return bg->GetComponent<engine::Image>()->GetColor();
    }

    // Clicks at the widget's centre.
    void Click(const engine::RectTransform* rect) { ClickAt(rect->ScreenCenter()); }


    // The pixels of an entry's own colour beside its icon (its lower left corner).
    static int EntryColourHits(const engine::Image2D& shot, const engine::RectTransform* entry) {
        const engine::Rect r = entry->ScreenRect();
        const engine::Color bg = engine::FindNode(entry->gameObject(), "bg")->GetComponent<engine::Image>()->GetColor();
        int hits = 0;
        for (int y = static_cast<int>(r.y + r.height * 0.75f); y < static_cast<int>(r.y + r.height * 0.95f); ++y)
            for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.x + r.width * 0.15f); ++x)
                hits += ColorDistance(shot.GetPixel(x, y), bg) <= 0.06f ? 1 : 0;
        return hits;
    }
};

TEST_F(HomeScreenWindowTest, TheTabBarLeadsThroughEveryPageAndBackHome) {
    engine::Image2D home = Shot("home");
    EXPECT_GT(PageShare(home, PageColour(MainView::HomeTab)), 0.3f) << "the home tab's scene";
    // The bar: its own colour across the bottom, and the home tab's label drawn in white.
    const engine::Color bar = Main()->GetBottomRect()->GetComponent<engine::Image>()->GetColor();
    int barPixels = 0;
    for (int x = 0; x < 540; x += 2) barPixels += ColorDistance(home.GetPixel(x, 8), bar) <= 0.06f ? 1 : 0;
    EXPECT_GT(barPixels, 60) << "no tab bar at the bottom";
    const engine::Rect label = Main()->GetTabDescTmpu(MainView::HomeTab)->rectTransform()->ScreenRect();
    int ink = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y)
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x) {
            const engine::Color c = home.GetPixel(x, y);
            ink += c.r > 0.9f && c.g > 0.9f && c.b > 0.9f ? 1 : 0;
        }
    EXPECT_GT(ink, 20) << "the home tab's label is blank";

    TapTab(MainView::ShopTab);
    // The shop page: its background and the panels of its gift nodes.
    const engine::Image2D shop = Shot("shop");
    auto* shopPage = dynamic_cast<engine::Component*>(Main()->GetPage(MainView::ShopTab))->gameObject();
    float shopShare = PageShare(shop, PageColour(MainView::ShopTab));
    for (const char* gift : {"ui_shop_gift_node_widget", "ui_shop_gift_node_purple"}) {
        const std::string path = std::string("shop_rect/ui_shop_widget/shop_sr/viewport/content_rect/") + gift + "/bg_img";
        engine::GameObject* panel = engine::FindNode(shopPage, path);
        ASSERT_NE(panel, nullptr) << path;
        shopShare += PageShare(shop, panel->GetComponent<engine::Image>()->GetColor());
    }
    EXPECT_GT(shopShare, 0.5f) << "the shop page";
    SwipeLeft();
    EXPECT_EQ(Main()->CurrentTab(), MainView::RankTab);
    // The rank page's first visit asks for the player's name; the player closes that window.
    auto& windows = game::UIMgr::GetInstance();
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(game::UIId::ChangeName) && !windows.GetCtrl(game::UIId::ChangeName)->IsBusy; }));
    Shot("rank_name");
    auto* close = windows.GetCtrl(game::UIId::ChangeName)->GetView()->transform()->Find("main_rect/close_btn");
    ASSERT_NE(close, nullptr);
    Click(engine::RectTransform::Of(close));
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(game::UIId::ChangeName); }));
    game->App().Step(30);  // the dimmed background fades out
    // The week's board holds the player's own row; the rest of the page shows its background.
    const engine::Image2D rank = Shot("rank");
    EXPECT_GT(PageShare(rank, PageColour(MainView::RankTab)), 0.3f) << "the rank page";
    // The outlined labels draw their white face: the own score, the chosen tab and the chosen scope.
    auto* rankPage = dynamic_cast<game::MainRankPage*>(Main()->GetPage(MainView::RankTab));
    ASSERT_NE(rankPage, nullptr);
    ASSERT_FALSE(rankPage->PlayerRows().empty());
    game::MainCycleRankNode* own = rankPage->PlayerRows()[0]->node.Get();
    ASSERT_NE(own, nullptr);
    auto screen = [](const engine::Component* c) { return engine::RectTransform::Of(c->transform())->ScreenRect(); };
    EXPECT_GT(e2e::LightInk(rank, screen(own->GetScoreTmpu())), 15) << "the own score";
    EXPECT_GT(e2e::LightInk(rank, screen(rankPage->GetPlayerRankTabTmpu())), 40) << "the chosen tab";
    EXPECT_GT(e2e::LightInk(rank, screen(rankPage->ScopeNodes()[0]->GetShowTmpu())), 30) << "the chosen scope";
    TapTab(MainView::TeamTab);
    EXPECT_GT(PageShare(Shot("team"), PageColour(MainView::TeamTab)), 0.3f) << "the team page around its panel";
    TapTab(MainView::SettingTab);
    // The settings page's panels and buttons cover about half of its background.
    EXPECT_GT(PageShare(Shot("settings"), PageColour(MainView::SettingTab)), 0.35f) << "the settings page";
    TapTab(MainView::HomeTab);
    EXPECT_GT(PageShare(Shot("home_again"), PageColour(MainView::HomeTab)), 0.3f);
}

// The home tab as drawn: the play button with its level, the top bar's counters, the collect
// panel's lock hint; a click at the play button opens the level start of the stored level.
TEST_F(HomeScreenWindowTest, TheHomeTabShowsThePlayButtonAndAClickOpensTheLevelStart) {
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    engine::Image2D shot = Shot("home_tab");
    // White ink of a label over its own area, at most `share` of it the label's background.
    auto inked = [&](const engine::RichText* label) {
        const engine::Rect r = label->rectTransform()->ScreenRect();
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                ink += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
            }
        return ink;
    };
    EXPECT_EQ(home->GetPlayTmpu()->DisplayedText(), "Level 6");
    EXPECT_GT(inked(home->GetPlayTmpu()), 150) << "the play button's level is not drawn";
    game::TopWidget* bar = dynamic_cast<game::IMainPage*>(home)->GetTopWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(inked(bar->GetCoinTmpu()), 40) << "the coin count is not drawn";
    int hint = 0;
    const engine::Rect r = home->GetCollectActivityLockHintTmpu()->rectTransform()->ScreenRect();
    const engine::Color panel = home->GetCollectActivityBgImg()->GetColor();
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            hint += ColorDistance(shot.GetPixel(x, y), panel) > 0.4f ? 1 : 0;
    EXPECT_GT(hint, 100) << "the collect panel's lock hint is not drawn";

    const engine::Vector2 c = home->GetPlayBtn()->rectTransform()->ScreenCenter();
    const int x = static_cast<int>(c.x), y = window->Height() - static_cast<int>(c.y);
    MoveTo(x, y);
    Button(true, x, y);
    Button(false, x, y);
    ASSERT_TRUE(Wait([] {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::Level);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    })) << "no level start window";
    Shot("level_start");
}

// At level 10 (boosters still locked, no crown, a normal level) the level start opened from the play
// button fills its panel: under the title the boosters' caption and their locked tiles, then Play,
// with no wide blank band between them.
class LevelStartWindowTest : public HomeScreenWindowTest {
protected:
    LevelStartWindowTest() { storedLevel = 10; }
    // The home tab's play button clicked, and the level start window open and done opening.
    void OpenLevelStartByPlay() {
        auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
        ASSERT_NE(home, nullptr);
        Click(home->GetPlayBtn()->rectTransform());
        ASSERT_TRUE(Wait([] {
            const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(UIId::Level);
            return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
        })) << "no level start window";
        game->App().Step(10);
    }
};

TEST_F(LevelStartWindowTest, ThePanelShowsItsRowsWithoutAnEmptyBand) {
    ASSERT_NO_FATAL_FAILURE(OpenLevelStartByPlay());
    engine::Image2D shot = Shot("level_start_10");
    const engine::Rect panel = ScreenRect(UIId::Level, "main_rect");
    const engine::Rect title = ScreenRect(UIId::Level, "main_rect/normal_tittle_go");
    const engine::Rect play = ScreenRect(UIId::Level, "main_rect/play_rect/play_btn");
    const engine::Color paper = WindowNode(UIId::Level, "main_rect/bg_normal_go")->GetComponent<engine::Image>()->GetColor();
    // The caption and the two locked tiles draw between the title and Play.
    EXPECT_GT(e2e::CountPixels(shot, ScreenRect(UIId::Level, "main_rect/booster/booster_desc_tmpu"),
                               [&](engine::Color c) { return ColorDistance(c, paper) > 0.3f; }),
              100)
        << "the boosters' caption is not drawn";
    engine::GameObject* tiles = WindowNode(UIId::Level, "main_rect/booster/booster_rect");
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->transform()->ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const engine::Rect tile = engine::RectTransform::Of(tiles->transform()->GetChild(i))->ScreenRect();
        EXPECT_GT(e2e::CountPixels(shot, tile, [&](engine::Color c) { return ColorDistance(c, paper) > 0.3f; }),
                  static_cast<int>(tile.width * tile.height / 2))
            << "tile " << i << " is not drawn";
        EXPECT_GT(tile.y, play.YMax()) << "tile " << i;
        EXPECT_LT(tile.YMax(), title.y) << "tile " << i;
    }
    // The widest band of rows between the title and Play that is nothing but the panel's paper.
    int band = 0, widest = 0;
    for (int y = static_cast<int>(play.YMax()) + 1; y < static_cast<int>(title.y); ++y) {
        bool blank = true;
        for (int x = static_cast<int>(panel.x) + 20; blank && x < static_cast<int>(panel.XMax()) - 20; x += 2)
            blank = ColorDistance(shot.GetPixel(x, y), paper) <= 0.05f;
        band = blank ? band + 1 : 0;
        widest = std::max(widest, band);
    }
    EXPECT_LT(widest, static_cast<int>(panel.height * 0.2f)) << "an empty band of " << widest << " rows in the panel";
}

// Past the boosters' levels, once the device has a video ready, the level start opened from the
// play button offers the video start beside Play: a labelled button with the booster it gives.
class LevelStartVideoWindowTest : public LevelStartWindowTest {
protected:
    LevelStartVideoWindowTest() { storedLevel = 14; }
};

TEST_F(LevelStartVideoWindowTest, TheVideoButtonDrawsItsLabelAndTheBoostersIcon) {
    ASSERT_TRUE(Wait([] { return game::SDKInterface::GetInstance().IsVideoReady(game::AdRewardReason::level_add_preprop); },
                     30))
        << "no video came";
    ASSERT_NO_FATAL_FAILURE(OpenLevelStartByPlay());
    engine::Image2D shot = Shot("level_start_video");
    const engine::Rect button = ScreenRect(UIId::Level, "main_rect/ad_rect/ad_btn");
    const engine::Rect label = ScreenRect(UIId::Level, "main_rect/ad_rect/ad_btn/add_tmpu");
    const engine::Rect icon = ScreenRect(UIId::Level, "main_rect/ad_rect/ad_btn/ad_prop_img");
    const engine::Color blue = WindowNode(UIId::Level, "main_rect/ad_rect/ad_btn")->GetComponent<engine::Image>()->GetColor();
    auto white = [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    EXPECT_GT(e2e::CountPixels(shot, label, white), 40) << "the button's \"+1\" is not drawn";
    // The icon is the booster's picture: coloured, neither the button's blue nor a white box.
    const int all = static_cast<int>(icon.width * icon.height);
    EXPECT_LT(e2e::CountPixels(shot, icon, white), all / 2) << "the icon is a white box";
    EXPECT_GT(e2e::CountPixels(shot, icon, [&](engine::Color c) { return !white(c) && ColorDistance(c, blue) > 0.3f; }), all / 10)
        << "the icon shows no picture";
    EXPECT_GT(button.width, icon.width + label.width * 0.5f);
}

// A player at level 30, who has not signed in today, finds the entries that work from the device's
// own data: the sign-in and the wheel on the left, remove ads and the level chest (claimable) on the
// right; a click on remove ads opens its offer, one on the sign entry the daily rewards.
class HomeEntriesWindowTest : public HomeScreenWindowTest {
protected:
    HomeEntriesWindowTest() { storedLevel = 30; }
};

TEST_F(HomeEntriesWindowTest, TheLocalEntriesDrawOnTheirColumnsAndAClickOpensTheirWindows) {
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    const float middle = static_cast<float>(window->Width()) / 2;
    struct Entry {
        engine::RectTransform* rect;
        bool left;
    };
    for (const Entry& e : {Entry{home->GetSignRect(), true}, Entry{home->GetWheelRect(), true},
                           Entry{home->GetNoAdsRect(), false}, Entry{home->GetLevelChestPosRect(), false}}) {
        const std::string name = e.rect->gameObject()->Name();
        ASSERT_TRUE(e.rect->gameObject()->ActiveInHierarchy()) << name;
        ShowEntry(e.rect);
        engine::Image2D shot = Shot("home_entries");
        const engine::Rect r = e.rect->ScreenRect();
        EXPECT_EQ(r.x + r.width / 2 < middle, e.left) << name;
        EXPECT_GT(EntryColourHits(shot, e.rect), 10) << name << " is not drawn";
    }
    // Past the first chest's level and nothing claimed: the chest offers its claim.
    EXPECT_TRUE(home->GetLevelChestClaimBtn()->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(home->GetLevelChestProTmpu()->gameObject()->ActiveInHierarchy());

    auto opened = [](UIId id) {
        const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    ShowEntry(home->GetNoAdsRect());
    Click(home->GetNoAdsRect());
    ASSERT_TRUE(Wait([&] { return opened(UIId::RemoveAds); })) << "no remove-ads offer";
    Shot("remove_ads");
    ASSERT_TRUE(game::UIMgr::GetInstance().CloseImmediately(UIId::RemoveAds));
    game->App().Step(3);
    ShowEntry(home->GetSignRect());
    Click(home->GetSignRect());
    ASSERT_TRUE(Wait([&] { return opened(UIId::Sign); })) << "no daily rewards";
}

// A player past the lava and win-streak levels on a Monday morning (UTC): the visit home started
// the streak and offered the lava run; both entries draw with their countdowns and open their
// windows.
class HomeEventEntriesWindowTest : public HomeScreenWindowTest {
protected:
    HomeEventEntriesWindowTest() {
        storedLevel = 38;
        bootUtc = engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc);
    }
};

TEST_F(HomeEventEntriesWindowTest, TheLavaAndWinStreakEntriesDrawTheirCountdownsAndOpenTheirWindows) {
    if (!Ready()) return;
    ASSERT_TRUE(game::WinStreakManager::GetInstance().IsActive());
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game->App().Step(70);  // the next once-a-second countdown
    struct Entry {
        engine::RectTransform* rect;
        engine::RichText* countdown;
        UIId opens;
    };
    for (const Entry& e : {Entry{home->GetLavaRect(), home->GetLavaDescTmpu(), UIId::Lava},
                           Entry{home->GetWinStreakRect(), home->GetWinStreakTmpu(), UIId::WinStreak}}) {
        const std::string name = e.rect->gameObject()->Name();
        ASSERT_TRUE(e.rect->gameObject()->ActiveInHierarchy()) << name;
        ShowEntry(e.rect);
        engine::Image2D shot = Shot("event_entries");
        EXPECT_GT(EntryColourHits(shot, e.rect), 10) << name << " is not drawn";
        // Light text on the entry's dark strip.
        const engine::Rect label = engine::RectTransform::Of(e.countdown->transform())->ScreenRect();
        EXPECT_GT(e2e::CountPixels(shot, label, [](engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.7f; }), 10)
            << name << " shows no countdown";

        Click(e.rect);
        ASSERT_TRUE(Wait([&] {
            const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(e.opens);
            return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
        })) << name << " opened nothing";
        ASSERT_TRUE(game::UIMgr::GetInstance().CloseImmediately(e.opens));
        game->App().Step(3);
    }
    EXPECT_EQ(home->GetWinStreakTmpu()->GetText(), "2d 22h") << "until Thursday 08:00 UTC";
    // The run's bar sits above the countdown's strip, not over its text.
    const engine::Rect bar = engine::RectTransform::Of(home->GetLavaPro()->transform())->ScreenRect();
    const engine::Rect strip = engine::RectTransform::Of(home->GetLavaDescTmpu()->transform())->ScreenRect();
    EXPECT_GE(bar.y, strip.y + strip.height - 0.5f);
}

// The three bubbles drawn at entries of the home tab: the award tooltip above the wheel (tiles and
// "+" marks on its body), the action bubble below the sign entry, whose button runs its action on a
// click, and the entry bubble mirrored to the left of the level chest, with its text; a press
// anywhere closes the tooltip and the entry bubble.
TEST_F(HomeEntriesWindowTest, TheBubblesDrawBesideTheirEntries) {
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game::UIMgr& windows = game::UIMgr::GetInstance();
    auto open = [&](UIId id, engine::Value param) {
        EXPECT_TRUE(windows.Open(id, {std::move(param)}));
        EXPECT_TRUE(Wait([&] {
            const game::UICtrlBase* ctrl = windows.GetCtrl(id);
            return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
        })) << game::EnumName(id);
        game->App().Step(20);  // the pop ends
    };
    // The share of the rect's pixels near the colour.
    auto share = [](const engine::Image2D& shot, engine::Rect r, engine::Color colour) {
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y) + 3; y < static_cast<int>(r.y + r.height) - 3; y += 2)
            for (int x = static_cast<int>(r.x) + 3; x < static_cast<int>(r.x + r.width) - 3; x += 2) {
                ++all;
                hits += ColorDistance(shot.GetPixel(x, y), colour) <= 0.06f ? 1 : 0;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    };
    auto press = [&] {
        Button(true, 270, 900);
        Button(false, 270, 900);
    };

    game::ShowBubbleParam tip;
    tip.ShowAwardOrText = true;
    tip.PosRect = home->GetWheelRect();
    tip.Awards = {{game::PropType::Coin, 100}, {game::PropType::Life, 1}, {game::PropType::Coin, 300}};
    open(UIId::ShowBubble, engine::Value::Payload<game::ShowBubbleParam>(std::make_shared<const game::ShowBubbleParam>(tip)));
    auto* tooltip = windows.GetView<game::ShowBubbleWindowView>(UIId::ShowBubble);
    ASSERT_NE(tooltip, nullptr);
    engine::Image2D shot = Shot("bubble_tooltip");
    const engine::Rect body = tooltip->GetBubbleRect()->ScreenRect();
    const engine::Rect wheel = home->GetWheelRect()->ScreenRect();
    EXPECT_GT(body.y, wheel.y + wheel.height / 2 - 1) << "above the wheel";
    EXPECT_GE(body.x, -1) << "pushed back onto the screen";
    const engine::Color paper = tooltip->GetBubbleRect()->GetComponent<engine::Image>()->GetColor();
    const float paperShare = share(shot, body, paper);
    EXPECT_GT(paperShare, 0.2f) << "no bubble body";
    EXPECT_LT(paperShare, 0.9f) << "no tiles on the body";
    press();
    EXPECT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::ShowBubble); })) << "a press closes the tooltip";

    int ran = 0;
    game::ShowFuncBubbleParam actions;
    actions.PosRect = home->GetSignRect();
    actions.Reverse = true;
    actions.Funcs = {{2, "Claim", [&] { ++ran; }}};
    open(UIId::ShowFuncBubble,
         engine::Value::Payload<game::ShowFuncBubbleParam>(std::make_shared<const game::ShowFuncBubbleParam>(actions)));
    auto* menu = windows.GetView<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble);
    ASSERT_NE(menu, nullptr);
    Shot("bubble_actions");
    const engine::Rect sign = home->GetSignRect()->ScreenRect();
    EXPECT_LT(menu->GetBubbleRect()->ScreenRect().y + menu->GetBubbleRect()->ScreenRect().height, sign.y + sign.height / 2)
        << "below the sign entry";
    Click(engine::RectTransform::Of(menu->Buttons()[0].Get()->transform()));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::ShowFuncBubble); }));

    game::ShowEntryBubbleParam note;
    note.PosRect = home->GetLevelChestPosRect();
    note.Reverse = true;
    note.Key = "LevelChestDesc";
    note.Param = engine::ValueList{40};
    note.Offset = {70, 0};
    open(UIId::ShowEntryBubble,
         engine::Value::Payload<game::ShowEntryBubbleParam>(std::make_shared<const game::ShowEntryBubbleParam>(note)));
    auto* entry = windows.GetView<game::ShowEntryBubbleWindowView>(UIId::ShowEntryBubble);
    ASSERT_NE(entry, nullptr);
    shot = Shot("bubble_entry");
    const engine::Rect chest = home->GetLevelChestPosRect()->ScreenRect();
    const engine::Rect text = entry->GetBubbleRect()->ScreenRect();
    EXPECT_LT(text.x + text.width, chest.x + chest.width / 2) << "mirrored to the chest's left";
    EXPECT_EQ(entry->GetBubbleContentTmpu()->DisplayedText(), "Reach level 40 to open the next level chest!");
    const engine::Color ink = entry->GetBubbleContentTmpu()->GetColor();
    int inked = 0;
    for (int y = static_cast<int>(text.y); y < static_cast<int>(text.y + text.height); ++y)
        for (int x = static_cast<int>(std::max(text.x, 0.0f)); x < static_cast<int>(text.x + text.width); ++x)
            inked += ColorDistance(shot.GetPixel(x, y), ink) <= 0.2f ? 1 : 0;
    EXPECT_GT(inked, 100) << "the entry bubble's text is not drawn";
    press();
    EXPECT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::ShowEntryBubble); })) << "a press closes the entry bubble";
}

// A player early on (few entries) and one at level 60 (every event running, more entries than the
// columns hold): each entry in view keeps its size, stands clear of the play row's buttons and of
// the other entries, and nothing of the columns draws over the star chest; where more show than
// fit, a drag up along a column brings the hidden ones into view and leaves the tab as it is.
class HomeEntryColumnsWindowTest : public HomeScreenWindowTest, public ::testing::WithParamInterface<int> {
protected:
    HomeEntryColumnsWindowTest() { storedLevel = GetParam(); }
};

TEST_P(HomeEntryColumnsWindowTest, EntriesKeepTheirSizeClearOfThePlayRowAndScrollToTheRest) {
    using game::MainHomePage;
    auto* page = dynamic_cast<MainHomePage*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(page, nullptr);
    auto rectOf = [](engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->ScreenRect(); };
    const engine::Rect chest = rectOf(page->GetStarChestBtnGo());
    const engine::Rect buttons[] = {chest, rectOf(page->GetPlayBtnGo()), rectOf(page->GetSceneBuildBtnsGo())};
    auto inView = [](engine::GameObject* entry) {
        return engine::CanvasGroup::GroupAlpha(entry) > 0 && engine::CanvasGroup::AllowsInteraction(entry);
    };
    auto shownOf = [](engine::RectTransform* column) {
        std::vector<engine::RectTransform*> shown;
        for (int i = 0; i < column->ChildCount(); ++i)
            if (column->GetChild(i)->gameObject()->ActiveSelf()) shown.push_back(engine::RectTransform::Of(column->GetChild(i)));
        return shown;
    };

    engine::Image2D withEntries = Shot("entry_columns_" + std::to_string(GetParam()));
    std::vector<engine::Rect> drawn;
    int hidden = 0;
    for (int side : {MainHomePage::LeftColumn, MainHomePage::RightColumn}) {
        engine::RectTransform* column = page->EntryColumn(side);
        const float perUnit = column->ScreenRect().width / column->Size().x;
        for (engine::RectTransform* entry : shownOf(column)) {
            const std::string name = entry->gameObject()->Name();
            if (!inView(entry->gameObject())) {
                ++hidden;
                continue;
            }
            const engine::Rect r = entry->ScreenRect();
            EXPECT_NEAR(r.width, entry->Size().x * 0.9f * perUnit, 1) << name;
            EXPECT_NEAR(r.height, entry->Size().y * 0.9f * perUnit, 1) << name;
            for (const engine::Rect& button : buttons) EXPECT_FALSE(r.Overlaps(button)) << name;
            for (const engine::Rect& other : drawn) EXPECT_FALSE(r.Overlaps(other)) << name;
            EXPECT_GT(EntryColourHits(withEntries, entry), 10) << name << " is not drawn";
            drawn.push_back(r);
        }
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(hidden > 0, GetParam() >= 60) << hidden << " entries out of view";

    // The star chest looks the same with the columns taken away.
    page->GetHomeEntryRect()->gameObject()->SetActive(false);
    engine::Image2D without = Shot("entry_columns_none_" + std::to_string(GetParam()));
    page->GetHomeEntryRect()->gameObject()->SetActive(true);
    int changed = 0;
    for (int y = static_cast<int>(chest.YMin()) + 1; y < static_cast<int>(chest.YMax()) - 1; ++y)
        for (int x = static_cast<int>(chest.x) + 1; x < static_cast<int>(chest.XMax()) - 1; ++x)
            changed += ColorDistance(withEntries.GetPixel(x, y), without.GetPixel(x, y)) > 0.1f ? 1 : 0;
    EXPECT_LT(changed, static_cast<int>(chest.width * chest.height * 0.02f)) << "the columns draw over the star chest";
    if (hidden == 0) return;

    // A drag up along the fuller column, from its first entry in view, by two entries' height.
    const int side = page->MaxEntryScroll(MainHomePage::LeftColumn) >= page->MaxEntryScroll(MainHomePage::RightColumn)
                         ? MainHomePage::LeftColumn
                         : MainHomePage::RightColumn;
    const std::vector<engine::RectTransform*> shown = shownOf(page->EntryColumn(side));
    ASSERT_EQ(page->EntryScroll(side), 0);
    const engine::Rect first = shown.front()->ScreenRect();
    const int x = static_cast<int>(first.Center().x);
    const int y = window->Height() - static_cast<int>(first.Center().y);
    const int pitch = static_cast<int>(first.height * 1.1f);
    MoveTo(x, y);
    Button(true, x, y);
    for (int dy = 0; dy <= 2 * pitch; dy += 8) MoveTo(x, y - dy);
    Button(false, x, y - 2 * pitch);
    game->App().Step(5);
    EXPECT_EQ(Main()->CurrentTab(), MainView::HomeTab);
    EXPECT_EQ(page->EntryScroll(side), std::min(2, page->MaxEntryScroll(side)));
    EXPECT_FALSE(inView(shown.front()->gameObject())) << "the first entry went up out of view";
    engine::RectTransform* next = shown[static_cast<size_t>(page->VisibleEntries(side) + page->EntryScroll(side) - 1)];
    ASSERT_TRUE(inView(next->gameObject())) << next->gameObject()->Name();
    EXPECT_GT(EntryColourHits(Shot("entry_columns_scrolled"), next), 10) << next->gameObject()->Name() << " is not drawn";
    for (const engine::Rect& button : buttons) EXPECT_FALSE(next->ScreenRect().Overlaps(button));
}

INSTANTIATE_TEST_SUITE_P(FewAndMany, HomeEntryColumnsWindowTest, ::testing::Values(6, 60),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST_F(HomeScreenWindowTest, TheHomeTabDrawsTheCurrentSceneBehindItsButtons) {
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game::SceneObject* scene = game::SceneObject::Current();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->HasScene()) << "the first scene is built from its template";
    EXPECT_EQ(scene->Instance()->Name(), "room_1");
    EXPECT_FALSE(home->GetHomeBgGo()->ActiveSelf()) << "the plain background gives way to the scene";
    engine::LogCapture logs;
    engine::Image2D shot = Shot("home_scene");
    auto saturation = [](engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    auto area = [&](engine::GameObject* node, const std::function<bool(engine::Color)>& test) {
        const engine::Rect r = engine::RectTransform::Of(node->transform())->ScreenRect();
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all) hits += test(shot.GetPixel(x, y));
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
    };
    // Unbuilt pieces stand where the template puts them, drawn as their worn, grey pictures over
    // the coloured wall (keeping their proportions, so part of a wide place stays wall): a good
    // share of their place is grey, and not one flat colour.
    for (const char* name : {"door_old", "sofa_old", "window_old"}) {
        engine::GameObject* node = scene->GetNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_TRUE(node->ActiveSelf()) << name;
        EXPECT_FALSE(node->GetComponent<engine::Image>()->SpriteName().empty()) << name << " has no picture";
        EXPECT_GT(area(node, [&](engine::Color c) { return saturation(c) < 0.06f && c.r > 0.25f && c.r < 0.9f; }), 0.12f)
            << name << " is not drawn grey";
        std::set<int> shades;
        area(node, [&](engine::Color c) {
            shades.insert(static_cast<int>(c.r * 16) * 256 + static_cast<int>(c.g * 16) * 16 + static_cast<int>(c.b * 16));
            return false;
        });
        EXPECT_GT(shades.size(), 6u) << name << " is a flat box";
    }
    // The cold fireplace draws its hearth (brick red), not a box with its animation's name.
    engine::GameObject* fireplace = scene->GetNode("fireplace");
    ASSERT_NE(fireplace, nullptr);
    EXPECT_GT(area(fireplace, [](engine::Color c) { return c.r > 0.45f && c.r < 0.8f && c.g > 0.2f && c.g < 0.45f && c.b < 0.35f; }),
              0.2f)
        << "no hearth";
    EXPECT_LT(area(fireplace, [](engine::Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.2f; }), 0.02f)
        << "a dark caption box";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "has no picture"), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "unknown sprite"), 0);
    EXPECT_FALSE(scene->GetNode("sofa")->ActiveSelf()) << "the new sofa waits for its build task";
}

TEST_F(HomeScreenWindowTest, TheFirstSceneStoryDrawsItsSpeakerAndLineAndASkipEndsIt) {
    const game::SceneConfig* scene = game::SceneDataManager::GetInstance().GetSceneData("room_1");
    ASSERT_NE(scene, nullptr);
    auto lines = std::make_shared<const game::TalkLines>(game::TalkDataManager::GetInstance().GetTalks(scene->TalkIds));
    ASSERT_FALSE(lines->empty());
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::SceneBuild_Talk, {engine::Value::Payload(lines)}));
    game->StepUntil([] { return false; }, 1.5, 0);  // the bars, the first portrait, the typing
    auto* talk = game::UIMgr::GetInstance().GetView<game::SceneBuildTalkView>(UIId::SceneBuild_Talk);
    ASSERT_NE(talk, nullptr);
    game::TalkTextView* box = talk->CurrentText.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mTextContent->GetText(), (*lines)[0]->GetLineText());
    engine::LogCapture logs;
    engine::Image2D shot = Shot("talk");
    // The speaker's portrait: the character's picture, a round face on its coloured disc.
    game::TalkActorView* actor = talk->CurrentActor.Get();
    ASSERT_NE(actor, nullptr);
    engine::Image* portrait = actor->mImageActor.Get();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->SpriteName(), game::ResRef::GetSprite((*lines)[0]->ActorPicture));
    {
        const engine::Rect r = portrait->rectTransform()->ScreenRect();
        ASSERT_GT(r.width, 80) << "the portrait is a speck";
        int skin = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all) {
                const engine::Color c = shot.GetPixel(x, y);
                skin += c.r > 0.9f && c.g > 0.65f && c.g < 0.92f && c.b < 0.45f;  // the emoji's yellow face
            }
        EXPECT_GT(skin, all / 20) << "no face in the portrait";
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "unknown sprite"), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "has no picture"), 0);
    // The line's dark ink on its light box, and the skip label's white on the top bar.
    auto inked = [&](const engine::RichText* label, bool dark) {
        const engine::Rect r = label->rectTransform()->ScreenRect();
        int ink = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                ink += dark ? (c.r < 0.4f && c.g < 0.4f && c.b < 0.4f) : (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f);
            }
        return ink;
    };
    EXPECT_GT(inked(box->mTextContent.Get(), true), 150) << "the line is not drawn";
    EXPECT_GT(inked(talk->GetSkipTmpu(), false), 40) << "the skip label is not drawn";

    const engine::Vector2 c = talk->GetSkipTmpu()->rectTransform()->ScreenCenter();
    const int x = static_cast<int>(c.x), y = window->Height() - static_cast<int>(c.y);
    MoveTo(x, y);
    Button(true, x, y);
    Button(false, x, y);
    EXPECT_TRUE(Wait([] { return !game::UIMgr::GetInstance().IsUIOpen(UIId::SceneBuild_Talk); })) << "the skip ends the story";
}

TEST_F(HomeScreenWindowTest, TheSceneCompleteWindowShowsItsClaimAfterTheWinSoundAndAClickGrantsThePrize) {
    const int coins = game::PlayerData::GetPropCount(game::PropType::Coin);
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::SceneComplete, {}));
    auto* complete = game::UIMgr::GetInstance().GetView<game::SceneCompleteView>(UIId::SceneComplete);
    ASSERT_NE(complete, nullptr);
    game->StepUntil([] { return false; }, 1.0, 0);
    EXPECT_FALSE(complete->GetClaimGo()->ActiveInHierarchy()) << "not during the win sound";
    ASSERT_TRUE(Wait([&] { return complete->GetClaimGo()->ActiveInHierarchy(); }, 5));
    game->StepUntil([] { return false; }, 0.6, 0);
    engine::Image2D shot = Shot("scene_complete");
    int ink = 0;
    const engine::Rect r = complete->GetClaimTmpu()->rectTransform()->ScreenRect();
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            ink += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
        }
    EXPECT_GT(ink, 60) << "the claim label is not drawn";

    const engine::Vector2 c = engine::RectTransform::Of(complete->GetClaimGo()->transform())->ScreenCenter();
    const int x = static_cast<int>(c.x), y = window->Height() - static_cast<int>(c.y);
    MoveTo(x, y);
    Button(true, x, y);
    Button(false, x, y);
    EXPECT_TRUE(Wait([] { return game::UIMgr::GetInstance().IsUIOpen(UIId::Awards); })) << "the awards window shows the prize";
    EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), coins + 200) << "the living room's 200 coins";
    Shot("scene_awards");
}

// The white ink inside a label's rect on the picture.
int WhiteInk(const engine::Image2D& shot, const engine::RichText* label) {
    const engine::Rect r = label->rectTransform()->ScreenRect();
    int ink = 0;
    for (int y = static_cast<int>(std::max(r.y, 0.0f)); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(std::max(r.x, 0.0f)); x < static_cast<int>(r.x + r.width); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            ink += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f ? 1 : 0;
        }
    return ink;
}

TEST_F(HomeScreenWindowTest, TheBuildButtonLeadsThroughTheStoryToTheBuildWindowWhereAClickBuildsATask) {
    game::LocalStore::SetInt(game::PrefKey::BuildTicket, 3);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(Main()->GetPage(MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    ClickAt(home->GetSceneBuildBtn()->rectTransform()->ScreenCenter());
    game::UIMgr& windows = game::UIMgr::GetInstance();
    auto ready = [&](UIId id) {
        const game::UICtrlBase* ctrl = windows.GetCtrl(id);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    };
    ASSERT_TRUE(Wait([&] { return ready(UIId::SceneBuild_Talk); })) << "the living room's opening story";
    game->StepUntil([] { return false; }, 1.0, 0);
    auto* talk = windows.GetView<game::SceneBuildTalkView>(UIId::SceneBuild_Talk);
    ClickAt(talk->GetSkipTmpu()->rectTransform()->ScreenCenter());
    ASSERT_TRUE(Wait([&] { return ready(UIId::SceneBuild); }, 4));
    game->StepUntil([] { return false; }, 0.4, 0);
    auto* build = windows.GetView<game::SceneBuildView>(UIId::SceneBuild);
    ASSERT_NE(build, nullptr);
    engine::Image2D shot = Shot("scene_build");
    EXPECT_EQ(build->GetTicketNumTmpu()->GetText(), "3");
    EXPECT_GT(WhiteInk(shot, build->GetTicketNumTmpu()), 30) << "the ticket count is not drawn";
    EXPECT_GT(WhiteInk(shot, build->GetProgressTmpu()), 30) << "the progress is not drawn";
    EXPECT_EQ(build->GetChapterTmpu()->GetText(), "Living Room");
    ASSERT_EQ(build->TaskButtons.size(), 3u) << "the window, the door and the lamp are open";
    for (const auto& entry : build->TaskButtons) {
        game::SceneBuildTaskButton* button = entry.Get();
        ASSERT_NE(button, nullptr);
        EXPECT_GT(WhiteInk(shot, button->GetTextNum()), 10) << button->Mission->Name << ": its cost is not drawn";
        EXPECT_FALSE(button->GetIcon()->SpriteName().empty()) << button->Mission->Name;
    }

    game::SceneBuildTaskButton* window = build->GetFirstTaskButton();
    ASSERT_EQ(window->Mission->Name, "window");
    ClickAt(engine::RectTransform::Of(window->GetBG()->transform())->ScreenCenter());
    game->StepUntil([] { return false; }, 0.25, 0);
    Shot("scene_build_flight");
    ASSERT_TRUE(Wait([&] { return !build->IsBuilding() && game::UIRoot::GetInstance()->GetBlockCount() == 0; }, 6));
    game->StepUntil([] { return false; }, 0.4, 0);
    shot = Shot("scene_build_built");
    EXPECT_EQ(build->GetTicketNumTmpu()->GetText(), "2");
    EXPECT_EQ(build->GetProgressTmpu()->GetText(), "1/6");
    EXPECT_TRUE(game::SceneObject::Current()->GetNode("window")->ActiveSelf()) << "the new window stands in the room";

    ClickAt(engine::RectTransform::Of(build->GetExitBtn()->transform())->ScreenCenter());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::SceneBuild); }));
    ASSERT_TRUE(Wait([&] { return home->GetSceneBuildBtn()->gameObject()->ActiveInHierarchy() &&
                                  home->GetSceneBuildBtn()->rectTransform()->ScreenRect().y > 0; }));
    Shot("scene_build_home_again");
}

TEST_F(HomeScreenWindowTest, TheSceneListPlaysTheFinishedRoomAndItsGoButtonEntersTheNextRoom) {
    game::MissionStatusManager& progress = game::MissionStatusManager::GetInstance();
    for (const char* task : {"window", "door", "fireplace", "sofa", "lamp", "painting"}) progress.CompleteMission("room_1", task);
    progress.SetHasGetPrize(1);
    game::UIMgr& windows = game::UIMgr::GetInstance();
    ASSERT_TRUE(windows.Open(UIId::SceneList, {}));
    auto* list = windows.GetView<game::SceneListView>(UIId::SceneList);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::Guide); }, 6)) << "the guide points at the next room's go button";
    game->StepUntil([] { return false; }, 0.6, 0);
    engine::Image2D shot = Shot("scene_list");
    game::SceneListNode* next = list->Rows[list->FocusIndex].Get();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Data.SceneName, "room_2");
    EXPECT_GT(WhiteInk(shot, next->GetTextHelp()), 20) << "the go button's label is not drawn";
    ClickAt(engine::RectTransform::Of(next->GetButtonHelp()->transform())->ScreenCenter());
    ASSERT_TRUE(Wait([&] { return !windows.IsUIOpen(UIId::Guide); }));
    ASSERT_TRUE(Wait([&] { return windows.IsUIOpen(UIId::SceneBuild_Talk); }, 4)) << "the kid's room opens with its story";
    EXPECT_EQ(progress.CurSceneName(), "room_2");
    game->StepUntil([] { return false; }, 1.5, 0);
    auto* talk = windows.GetView<game::SceneBuildTalkView>(UIId::SceneBuild_Talk);
    ClickAt(talk->GetSkipTmpu()->rectTransform()->ScreenCenter());
    ASSERT_TRUE(Wait([&] {
        const game::UICtrlBase* ctrl = windows.GetCtrl(UIId::SceneBuild);
        return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
    }, 4));
    game->StepUntil([] { return false; }, 0.4, 0);
    Shot("scene_build_room_2");
    auto* build = windows.GetView<game::SceneBuildView>(UIId::SceneBuild);
    EXPECT_EQ(build->GetChapterTmpu()->GetText(), "Kid's Room");
    EXPECT_EQ(build->GetProgressTmpu()->GetText(), "0/5");
    EXPECT_EQ(game::SceneObject::Current()->Instance()->Name(), "room_2") << "the home tab shows the new room";
}

}  // namespace

