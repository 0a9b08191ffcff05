// The level's windows over a level in play, in a real window at a phone's three shapes (540 x 960,
// a tall 1080 x 2340 and a short 720 x 1280), opened one by one with neutral arguments by the
// window-shot tool (WindowShots.h): each must show no empty label, no button off the screen or over
// another, and a title with text in it. The pictures are written under the build folder
// ("shots/screens/<size>/<window>.png") for a person to look at; the tool itself
// (trayfall_window_shots) pictures every window of the table the same way.
// The tutorials the first levels open themselves are checked the same way at the three shapes, and
// their boxes and hands must stand beside what they point at, on the screen. The victory window of
// a won level shows its stars and the plate's coins; the prop-unlock window that home shows before
// level 3 shows the prop's icon and its description. The booster tutorial leaves the booster it
// asks for picked, however it is closed; the glowing ducks of the board stay under the victory
// window.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/ui/GameFlowUtil.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/GuidePrePropWindowView.h"
#include "game/views/level/LevelStartView.h"
#include "game/views/level/PrePropNode.h"
#include "game/views/level/VictoryWindowView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowShots.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace e2e {
namespace {

using game::UIId;

constexpr int LevelWithoutTutorial = 10;

// The windows a level opens over its board.
const std::set<UIId>& LevelWindows() {
    static const std::set<UIId> ids = {UIId::Level,       UIId::Pause,       UIId::QuitLevel,   UIId::Victory,
                                       UIId::Fail,        UIId::TimeUp,      UIId::SlotFull,    UIId::UnlockProp,
                                       UIId::GameClaimProp, UIId::PropAd,    UIId::GuideEntity, UIId::GuideGoal,
                                       UIId::GuideProp,   UIId::GuidePreProp, UIId::BuyProp};
    return ids;
}

struct Screen {
    int Width, Height;
};

class WindowScreensTest : public GlWindowFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_P(WindowScreensTest, TheLevelsWindowsAreWholeAndOnTheScreen) {
    const Screen screen = GetParam();
    const int width = screen.Width, height = screen.Height;
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), LevelWithoutTutorial);
    WindowedGame game(data.Path(), width, height);
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, LevelWithoutTutorial));

    const std::filesystem::path folder =
        std::filesystem::path(TRAYFALL_SHOTS_DIR) / "screens" / (std::to_string(width) + "x" + std::to_string(height));
    std::filesystem::create_directories(folder);
    for (UIId id : LevelWindows()) {
        const WindowShot shot = ShootWindow(game, id, folder);
        EXPECT_TRUE(shot.Opened) << shot.Name << " did not open";
        for (const std::string& problem : shot.Problems) ADD_FAILURE() << shot.Name << ": " << problem;
    }
}

const auto Screens = ::testing::Values(Screen{540, 960}, Screen{1080, 2340}, Screen{720, 1280});

std::string ScreenName(const Screen& screen) {
    return std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
}

void PrintTo(const Screen& screen, std::ostream* out) { *out << ScreenName(screen); }

INSTANTIATE_TEST_SUITE_P(Screens, WindowScreensTest, Screens,
                         [](const auto& info) { return ScreenName(info.param); });

bool Settled(UIId id) {
    const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id);
    return ctrl && ctrl->IsOpened && !ctrl->IsBusy;
}

engine::GameObject* NodeAt(UIId id, const char* path) { return HeadlessGame::WindowNode(id, path); }

engine::Rect NodeRect(UIId id, const char* path) {
    engine::GameObject* node = NodeAt(id, path);
    const auto* rect = node ? engine::RectTransform::Of(node->transform()) : nullptr;
    return rect ? PictureRect(*rect) : engine::Rect{};
}

// Share of the picture's opaque sample points that the screen shows in the picture's colour, the
// picture fitted into `r` keeping its shape.
float PictureShown(const engine::Image2D& shot, const engine::Rect& r, const engine::Image2D& picture) {
    const float side = std::min(r.width / static_cast<float>(picture.Width()), r.height / static_cast<float>(picture.Height()));
    const float w = picture.Width() * side, h = picture.Height() * side;
    const float x0 = r.x + (r.width - w) / 2, y0 = r.y + (r.height - h) / 2;
    int opaque = 0, shown = 0;
    for (int j = 1; j < 12; ++j)
        for (int i = 1; i < 12; ++i) {
            const float u = i / 12.0f, v = j / 12.0f;
            const engine::Color want =
                picture.GetPixel(static_cast<int>(u * picture.Width()), static_cast<int>(v * picture.Height()));
            if (want.a < 0.95f) continue;
            ++opaque;
            shown += ColorDistance(shot.GetPixel(static_cast<int>(x0 + u * w), static_cast<int>(y0 + v * h)), want) < 0.2f;
        }
    return opaque ? static_cast<float>(shown) / static_cast<float>(opaque) : 0.0f;
}

// A player stored at `level` who has not yet been told of what unlocks there.
void StoreLevelBeforeItsUnlock(const std::filesystem::path& data, int level) {
    HeadlessGame::StoreLevel(data, level);
    testkit::TestApp app;
    game::LocalStore::Init(engine::DataFolder(data));
    game::LocalStore::OnLaunch();
    for (std::size_t i = 0; i < game::GameConst::PropUnlockKinds.size(); ++i)
        if (game::GameConst::PropUnlockLevels[i] == level)
            game::LocalStore::SetBool(game::GameFlowUtil::GetUnlockPrefKey(game::GameConst::PropUnlockKinds[i]), false);
    for (std::size_t i = 0; i < game::GameConst::PrePropKinds.size(); ++i)
        if (game::GameConst::PrePropUnlockLevels[i] == level)
            game::LocalStore::SetBool(game::GameFlowUtil::GetUnlockPrefKey(game::GameConst::PrePropKinds[i]), false);
    game::LocalStore::Save();
    game::LocalStore::Close();
}

// The prop-unlock window of the first prop: its big icon, its name and its description.
void ExpectUnlockPropShown(WindowedGame& game, const std::filesystem::path& folder) {
    const WindowShot shot = PictureOpenWindow(game, UIId::UnlockProp, folder);
    for (const std::string& problem : shot.Problems) ADD_FAILURE() << shot.Name << ": " << problem;
    const engine::Image2D& picture = shot.Image;
    const std::optional<engine::Image2D> icon = engine::TextureCache::FolderSource(
        std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR) / "sprites")("UI_ICON_COMMON_PROP_1_BIG");
    ASSERT_TRUE(icon) << "no icon of the first prop among the built sprites";
    EXPECT_GT(PictureShown(picture, NodeRect(UIId::UnlockProp, "main_rect/prop_rect/prop_img"), *icon), 0.8f)
        << "the big icon of the first prop is not shown";
    const game::PropType prop = game::GameConst::PropUnlockKinds[0];
    engine::GameObject* desc = NodeAt(UIId::UnlockProp, "main_rect/desc_tmpu");
    ASSERT_NE(desc, nullptr);
    const std::string text = desc->GetComponent<engine::RichText>()->DisplayedText();
    EXPECT_EQ(text, game::GameUtil::GetPropDesc(prop));
    EXPECT_NE(text, game::GameUtil::GetPropDescKey(prop)) << "the description is its key, not a text";
    EXPECT_TRUE(HoldsText(picture, NodeRect(UIId::UnlockProp, "main_rect/desc_tmpu"))) << "no description drawn";
    engine::GameObject* title = NodeAt(UIId::UnlockProp, "main_rect/tittle/tittle_tmpu");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::RichText>()->DisplayedText(),
              game::LocalizationMgr::GetText(game::GameUtil::GetPropNameKey(prop)));
}

struct TutorialCase {
    const char* Name;
    int Level;
    UIId Window;
};

void PrintTo(const TutorialCase& tutorial, std::ostream* out) { *out << tutorial.Name << " at level " << tutorial.Level; }

class TutorialScreensTest : public GlWindowFixture,
                            public ::testing::WithParamInterface<std::tuple<Screen, TutorialCase>> {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_P(TutorialScreensTest, TheBoxAndTheHandStandBesideWhatTheyPointAtOnTheScreen) {
    const auto& [screen, tutorial] = GetParam();
    testkit::TempDir data;
    if (tutorial.Level > 1) StoreLevelBeforeItsUnlock(data.Path(), tutorial.Level);
    WindowedGame game(data.Path(), screen.Width, screen.Height);
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_TRUE(game.Boot());
    const std::filesystem::path folder = std::filesystem::path(TRAYFALL_SHOTS_DIR) / "tutorials" / ScreenName(screen);
    if (tutorial.Window == UIId::GuideProp) {
        // Home announces the prop before the level that teaches it.
        ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::UnlockProp); }, 30.0)) << "the prop was not announced";
        game.StepUntil([] { return false; }, 0.5, 0);
        ExpectUnlockPropShown(game, folder);
        ASSERT_TRUE(game.TapWindowNode(UIId::UnlockProp, "main_rect/continue_btn"));
    }
    if (tutorial.Level > 1) {
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0));
        ASSERT_TRUE(game.TapWindowNode(UIId::Main, HeadlessGame::HomePlayButtonPath));
        // The booster tutorial opens over the level start window; the others in the level.
        if (tutorial.Window != UIId::GuidePreProp) {
            ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::Level); }, 5.0));
            ASSERT_TRUE(game.TapWindowNode(UIId::Level, "main_rect/play_rect/play_btn"));
        }
    }
    ASSERT_TRUE(game.StepUntil([&] { return Settled(tutorial.Window); }, 30.0)) << tutorial.Name << " did not open";
    game.StepUntil([] { return false; }, 0.5, 0);
    const int steps = tutorial.Window == UIId::GuideGoal ? 2 : 1;
    for (int step = 0; step < steps; ++step) {
        if (step > 0) {
            // A press anywhere shows the next step.
            game.ClickAt({static_cast<float>(screen.Width) / 2, static_cast<float>(screen.Height) / 2});
            game.StepUntil([] { return false; }, 0.3, 0);
        }
        ASSERT_TRUE(ReadTutorial(tutorial.Window)) << tutorial.Name << " points at nothing at step " << step;
        const WindowShot shot = PictureOpenWindow(game, tutorial.Window, folder, "_step" + std::to_string(step));
        for (const std::string& problem : shot.Problems) ADD_FAILURE() << shot.Name << " step " << step << ": " << problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialScreensTest,
                         ::testing::Combine(Screens, ::testing::Values(TutorialCase{"Item", 1, UIId::GuideEntity},
                                                                       TutorialCase{"Goals", 2, UIId::GuideGoal},
                                                                       TutorialCase{"Prop", 3, UIId::GuideProp},
                                                                       TutorialCase{"Booster", 11, UIId::GuidePreProp})),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).Name) + "_" + ScreenName(std::get<0>(info.param));
                         });

// However the player leaves the booster tutorial of level 11 (a tap on the lifted Lightning tile
// as its text asks, or its continue button), and also when the start window is closed and opened
// again, which opens the tutorial once more, the Lightning stays picked: its tile shows the mark,
// and Play starts the level with it.
enum class LeaveBy { TheTile, Continue, ContinueAfterReopening };

class BoosterTutorialTest : public GlWindowFixture, public ::testing::WithParamInterface<LeaveBy> {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_P(BoosterTutorialTest, LeavesTheBoosterItAsksForPickedAndPlayStartsWithIt) {
    constexpr int BoosterLevel = 11;
    const game::PropType booster = game::GameConst::PrePropKinds[0];
    ASSERT_EQ(game::GameConst::PrePropUnlockLevels[0], BoosterLevel);
    testkit::TempDir data;
    StoreLevelBeforeItsUnlock(data.Path(), BoosterLevel);
    WindowedGame game(data.Path());
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 10.0));
    const auto openTutorial = [&] {
        ASSERT_TRUE(game.TapWindowNode(UIId::Main, HeadlessGame::HomePlayButtonPath));
        ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::GuidePreProp); }, 10.0)) << "no booster tutorial";
        game.StepUntil([] { return false; }, 0.5, 0);
    };
    const auto leave = [&](LeaveBy how) {
        auto* guide = game::UIMgr::GetInstance().GetView<game::GuidePrePropWindowView>(UIId::GuidePreProp);
        ASSERT_TRUE(guide && guide->Borrowed()) << "the tutorial lifted no tile";
        if (how == LeaveBy::TheTile) game.ClickAt(guide->Borrowed()->GetRoot()->ScreenCenter());
        else ASSERT_TRUE(game.TapWindowNode(UIId::GuidePreProp, "desc_rect/continue_btn"));
        ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::GuidePreProp); }, 5.0))
            << "the tutorial stays open";
        game.StepUntil([] { return false; }, 0.3, 0);
    };
    const auto picked = [&] {
        auto* start = game::UIMgr::GetInstance().GetView<game::LevelStartView>(UIId::Level);
        game::PrePropNode* tile = start ? start->GetPrePropNode(booster) : nullptr;
        return tile && tile->IsSelected() && tile->GetSelectGo() && tile->GetSelectGo()->ActiveInHierarchy();
    };

    ASSERT_NO_FATAL_FAILURE(openTutorial());
    if (GetParam() == LeaveBy::ContinueAfterReopening) {
        ASSERT_NO_FATAL_FAILURE(leave(LeaveBy::Continue));
        ASSERT_TRUE(picked());
        ASSERT_TRUE(game.TapWindowNode(UIId::Level, "main_rect/close_btn"));
        ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Level); }, 5.0));
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 5.0));
        ASSERT_NO_FATAL_FAILURE(openTutorial());
    }
    ASSERT_NO_FATAL_FAILURE(leave(GetParam() == LeaveBy::TheTile ? LeaveBy::TheTile : LeaveBy::Continue));
    PictureOpenWindow(game, UIId::Level, std::filesystem::path(TRAYFALL_SHOTS_DIR) / "booster-tutorial",
                      "_left_" + std::to_string(static_cast<int>(GetParam())));
    EXPECT_TRUE(picked()) << "the Lightning is not picked once the tutorial has closed";
    ASSERT_TRUE(game.TapWindowNode(UIId::Level, "main_rect/play_rect/play_btn") ||
                game.TapWindowNode(UIId::Level, "main_rect/ad_rect/ad_play_btn"));
    ASSERT_TRUE(game.WaitForPlay());
    EXPECT_TRUE(game.Match().PreProp1Used()) << "the level started without the Lightning";
}

INSTANTIATE_TEST_SUITE_P(Screens, BoosterTutorialTest,
                         ::testing::Values(LeaveBy::TheTile, LeaveBy::Continue, LeaveBy::ContinueAfterReopening),
                         [](const auto& info) {
                             switch (info.param) {
                                 case LeaveBy::TheTile: return std::string("ByTheTile");
                                 case LeaveBy::Continue: return std::string("ByContinue");
                                 default: return std::string("ByContinueAfterReopening");
                             }
                         });

// Lit stars: the star's golden picture, against the dim grey of a star not won.
bool StarLit(const engine::Image2D& shot, const engine::Rect& r) {
    const int gold = CountPixels(shot, r, [](engine::Color c) { return c.r > 0.8f && c.g > 0.55f && c.b < 0.45f; });
    return gold > r.width * r.height * 0.2f;
}

class VictoryScreenTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
};

TEST_F(VictoryScreenTest, AWonLevelShowsItsStarsAndThePlatesCoins) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), LevelWithoutTutorial);
    WindowedGame game(data.Path());
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, LevelWithoutTutorial));
    const std::filesystem::path folder = std::filesystem::path(TRAYFALL_SHOTS_DIR) / "victory";
    const auto litStars = [&](const engine::Image2D& shot) {
        int lit = 0;
        for (const char* star : {"main_rect/star_rect/stars_bg/star_1_img", "main_rect/star_rect/stars_bg/star_2_img",
                                 "main_rect/star_rect/stars_bg/star_3_img"}) {
            const engine::Rect r = NodeRect(UIId::Victory, star);
            EXPECT_GT(r.width, 10) << star << " is not shown";
            lit += StarLit(shot, r) ? 1 : 0;
        }
        return lit;
    };

    // Opened before the level is won, it has no star to show.
    ASSERT_TRUE(game::UIMgr::GetInstance().Open(UIId::Victory, {}));
    ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::Victory); }, 3.0));
    EXPECT_EQ(litStars(PictureOpenWindow(game, UIId::Victory, folder, "_unwon").Image), 0);
    game::UIMgr::GetInstance().CloseAllExceptImmediately({UIId::Game});
    game.App().Step(2);

    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::Victory); }, 15.0)) << "no victory window";
    game.StepUntil([] { return false; }, 0.5, 0);
    const WindowShot shot = PictureOpenWindow(game, UIId::Victory, folder, "_won");
    for (const std::string& problem : shot.Problems) ADD_FAILURE() << shot.Name << ": " << problem;
    const engine::Image2D& picture = shot.Image;
    ASSERT_GE(game.Match().Stars(), 1);
    EXPECT_EQ(litStars(picture), game.Match().Stars());

    // The video is ready on the device stand-in, so the plate shows each zone's coins.
    engine::GameObject* plate = NodeAt(UIId::Victory, "main_rect/plate_rect");
    ASSERT_TRUE(plate && plate->ActiveInHierarchy()) << "the plate is not shown";
    const int coins[] = {100, 200, 500, 200, 100};
    for (int zone = 0; zone < 5; ++zone) {
        const std::string path = "main_rect/plate_rect/plate/award_coin_" + std::to_string(zone + 1) + "_tmpu";
        engine::GameObject* label = NodeAt(UIId::Victory, path.c_str());
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->GetComponent<engine::RichText>()->DisplayedText(),
                  std::to_string(coins[zone]));
        EXPECT_TRUE(HoldsText(picture, NodeRect(UIId::Victory, path.c_str()))) << path << " shows no coins";
    }
    EXPECT_TRUE(HoldsText(picture, NodeRect(UIId::Victory, "main_rect/plate_rect/ad_btn/award_coin_tmpu")))
        << "the video button shows no award";
}

// Live emitters of the board: under no canvas, with particles to draw.
std::vector<engine::ParticleEmitter*> BoardEmitters() {
    std::vector<engine::ParticleEmitter*> found;
    for (engine::GameObject* root : engine::Application::Current()->Scenes().AllRoots())
        root->ForEachComponentInTree([&](engine::Component* c) {
            auto* emitter = dynamic_cast<engine::ParticleEmitter*>(c);
            if (emitter && emitter->IsActiveAndEnabled() && !emitter->Particles().empty() &&
                !emitter->GetComponentInParent<engine::Canvas>())
                found.push_back(emitter);
        });
    return found;
}

// A level won while the duck hunt runs leaves its ducks glowing on the board: the glows show
// dimmed around the victory window and not at all through it.
TEST_F(VictoryScreenTest, TheBoardsGlowsStayUnderTheVictoryWindow) {
    constexpr int LevelWithDucks = 15;
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), LevelWithDucks);
    WindowedGame game(data.Path());
    ASSERT_NE(game.Window(), nullptr) << game.Error();
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(game, LevelWithDucks));
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    ASSERT_TRUE(game.StepUntil([] { return Settled(UIId::Victory); }, 15.0)) << "no victory window";
    game.StepUntil([] { return false; }, 0.5, 0);
    if (auto* view = game::UIMgr::GetInstance().GetView<game::VictoryWindowView>(UIId::Victory)) view->PausePointer(true);
    const std::vector<engine::ParticleEmitter*> glows = BoardEmitters();
    ASSERT_FALSE(glows.empty()) << "no item glows on the board";

    const engine::Rect panel = NodeRect(UIId::Victory, "main_rect");
    const auto inPanel = [&](float x, float y) {
        return x >= panel.x && x < panel.x + panel.width && y >= panel.y && y < panel.y + panel.height;
    };
    engine::GameObject* cameraGo = engine::GameObject::Find("GameCamera");
    const engine::Camera* camera = cameraGo ? cameraGo->GetComponent<engine::Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    const auto under = std::count_if(glows.begin(), glows.end(), [&](engine::ParticleEmitter* glow) {
        const engine::Vector3 at = camera->WorldToScreenPoint(glow->transform()->Position());
        return at.z > 0 && inPanel(at.x, at.y);
    });
    ASSERT_GT(under, 0) << "no glowing item lies under the window";

    const engine::Image2D with = game.CaptureWindow();
    for (engine::ParticleEmitter* glow : glows) glow->SetEnabled(false);
    const engine::Image2D without = game.CaptureWindow();
    int inside = 0;
    for (int y = 0; y < with.Height(); ++y)
        for (int x = 0; x < with.Width(); ++x)
            if (inPanel(static_cast<float>(x), static_cast<float>(y)) &&
                ColorDistance(with.GetPixel(x, y), without.GetPixel(x, y)) >= 0.05f)
                ++inside;
    EXPECT_LT(inside, 10) << "the board's glows show through the victory window";
}

}  // namespace
}  // namespace e2e
