// The game in a real window on a private X server, on a stepped clock: the loading panel of the
// first state change, then whole levels played by SDL mouse events only: a fresh player clicks
// through level 1's tutorial to its victory and on into level 2, whose tray then shows the
// clicked items; single presses of every kind; bad mouse events; a resize in the middle of a
// level. The pictures are kept under the build folder ("shots") for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/gl/TextureCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sdl/SdlWindow.h"
#include "game/data/GameFlow.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test; the same
// scenarios run headless with leak checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace e2e {
namespace {

constexpr int LevelWithoutTutorial = 10;

std::filesystem::path Shot(const std::string& name) {
    const std::filesystem::path dir = TRAYFALL_SHOTS_DIR;
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

// The display comes from the window fixture's suite; each test boots its own game in a window.
class WindowLevelTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
    void TearDown() override { game.reset(); }

    void Open(int storedLevel = 0) {
        if (storedLevel > 0) HeadlessGame::StoreLevel(data.Path(), storedLevel);
        game = std::make_unique<WindowedGame>(data.Path());
        ASSERT_NE(game->Window(), nullptr) << game->Error();
    }

    testkit::TempDir data;
    std::unique_ptr<WindowedGame> game;
};

uint32_t Quantised(engine::Color c) {
    auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 15.0f + 0.5f); };
    return q(c.r) << 8 | q(c.g) << 4 | q(c.b);
}

// The vivid opaque colours of an entity's icon as the content tool made it, a few bits a channel
// (greys and whites would match the empty slots too).
std::set<uint32_t> IconPalette(const std::string& entity) {
    std::set<uint32_t> palette;
    const std::optional<engine::Image2D> icon =
        engine::TextureCache::FolderSource(std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR) / "sprites")(entity);
    if (!icon) return palette;
    for (int y = 0; y < icon->Height(); ++y)
        for (int x = 0; x < icon->Width(); ++x)
            if (const engine::Color c = icon->GetPixel(x, y); c.a > 0.9f) {
                const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
                if (top > 0.2f && top - low >= 0.3f * top) palette.insert(Quantised(c));
            }
    return palette;
}

// Hue buckets of 30 degrees holding at least `share` of the vivid pixels of a screen rectangle.
int HueCount(const engine::Image2D& shot, const engine::Rect& r, float share) {
    std::array<int, 12> buckets{};
    int vivid = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            const float top = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
            if (top < 0.2f || top - low < 0.25f * top) continue;
            float hue = top == c.r ? (c.g - c.b) / (top - low) : top == c.g ? 2 + (c.b - c.r) / (top - low) : 4 + (c.r - c.g) / (top - low);
            hue = std::fmod(hue * 60 + 360, 360);
            ++buckets[static_cast<std::size_t>(hue / 30) % 12];
            ++vivid;
        }
    return static_cast<int>(std::count_if(buckets.begin(), buckets.end(), [&](int n) { return vivid > 0 && n >= share * vivid; }));
}

// Active UI nodes of that name, on every canvas.
void FindNodes(engine::Transform* node, const std::string& name, std::vector<engine::RectTransform*>& found) {
    if (!node || !node->gameObject()->ActiveInHierarchy()) return;
    if (node->gameObject()->Name() == name)
        if (auto* rect = engine::RectTransform::Of(node)) found.push_back(rect);
    for (int i = 0; i < node->ChildCount(); ++i) FindNodes(node->GetChild(i), name, found);
}

// A lit surface of the colour: the same hue, brighter or darker.
bool Shade(engine::Color pixel, engine::Color colour) {
    auto top = [](engine::Color c) { return std::max({c.r, c.g, c.b}); };
    if (top(pixel) < 0.12f || top(colour) <= 0) return false;
    const float p = top(pixel), k = top(colour);
    return ColorDistance({pixel.r / p, pixel.g / p, pixel.b / p, 1}, {colour.r / k, colour.g / k, colour.b / k, 1}) < 0.12f;
}

// Vivid pixels around the centre that are a lit shade of some colour of the palette.
int CountShade(const engine::Image2D& shot, engine::Vector2 centre, int half, const std::set<uint32_t>& palette) {
    std::vector<engine::Color> colours;
    for (uint32_t q : palette) colours.push_back({(q >> 8 & 15) / 15.0f, (q >> 4 & 15) / 15.0f, (q & 15) / 15.0f, 1});
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            const engine::Color pixel = shot.GetPixel(x, y);
            const float top = std::max({pixel.r, pixel.g, pixel.b}), low = std::min({pixel.r, pixel.g, pixel.b});
            if (top - low < 0.25f * top) continue;  // greys: the slot, not a picture
            n += std::any_of(colours.begin(), colours.end(), [&](engine::Color c) { return Shade(pixel, c); }) ? 1 : 0;
        }
    return n;
}

// Distinct colours (a few bits a channel) around the centre.
int CountColours(const engine::Image2D& shot, engine::Vector2 centre, int half) {
    std::set<uint32_t> seen;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            seen.insert(Quantised(shot.GetPixel(x, y)));
    return static_cast<int>(seen.size());
}

// A node of a template, found by its path of names.
const nlohmann::json* TemplateNode(const nlohmann::json& root, std::initializer_list<const char*> path) {
    const nlohmann::json* node = &root;
    for (const char* name : path) {
        const nlohmann::json* next = nullptr;
        if (!node->contains("children")) return nullptr;
        for (const nlohmann::json& child : node->at("children"))
            if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

const nlohmann::json* TemplateComponent(const nlohmann::json& node, const char* type) {
    if (!node.contains("components")) return nullptr;
    for (const nlohmann::json& c : node.at("components"))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

int CountPixels(const engine::Image2D& p, int x0, int y0, int x1, int y1, const std::function<bool(engine::Color)>& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.GetPixel(x, y)) ? 1 : 0;
    return n;
}

// Past the launch screens, before the first state change has ended: the boot's loading panel from
// the UI root's template covers the screen, with its text where the template puts it (the canvas scales
// the reference width to the window's).
TEST_F(WindowLevelTest, TheLoadingPanelCoversTheScreenUntilTheFirstStateChangeEnds) {
    std::ifstream file(std::filesystem::path(std::getenv("TRAYFALL_SOURCE_DIR")) / "assets/ui/UI_ROOT.json");
    ASSERT_TRUE(file) << "no UI root template";
    const nlohmann::json root = nlohmann::json::parse(file);
    const nlohmann::json* panel = TemplateNode(root, {"loading"});
    const nlohmann::json* text = TemplateNode(root, {"loading", "loading_rect", "loading_tmpu"});
    const nlohmann::json* scaler = TemplateComponent(root, "CanvasScaler");
    ASSERT_TRUE(panel && text && scaler && TemplateComponent(*panel, "Image"));
    const nlohmann::json colour = TemplateComponent(*panel, "Image")->at("color");
    const engine::Color panelColour{colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), 1};

    ASSERT_NO_FATAL_FAILURE(Open());
    game->BeginBoot();
    auto covered = [] {
        return game::GameFlow::CurrentState() == game::GameState::Init || game::GameFlow::IsSwitching();
    };
    auto panelShown = [] {
        const game::UIRoot* root = game::UIRoot::GetInstance();
        const engine::GameObject* panel = root ? root->Loading.Get() : nullptr;
        return panel && panel->ActiveInHierarchy();
    };
    ASSERT_TRUE(game->StepUntil(panelShown, 5.0)) << "the UI root's loading panel never shows";
    game->App().Step(5);
    ASSERT_TRUE(covered() && panelShown()) << "the first state change is over too soon to look at";
    const engine::Image2D p = game->CaptureWindow();
    ASSERT_TRUE(p.WritePng(Shot("loading")));
    ASSERT_EQ(p.Width(), 540);
    ASSERT_EQ(p.Height(), 960);

    for (auto [x, y] : {std::pair{4, 4}, {p.Width() - 5, 4}, {4, p.Height() - 5}, {p.Width() - 5, p.Height() - 5}})
        EXPECT_LE(ColorDistance(p.GetPixel(x, y), panelColour), 0.02f) << "corner (" << x << ", " << y << ") is not the panel";

    const float scale = static_cast<float>(p.Width()) / scaler->at("referenceResolution")[0].get<float>();
    const auto& position = text->at("rect").at("anchoredPosition");
    const auto& size = text->at("rect").at("sizeDelta");
    const int centreX = p.Width() / 2 + static_cast<int>(position[0].get<float>() * scale);
    const int centreY = p.Height() / 2 + static_cast<int>(position[1].get<float>() * scale);  // from the bottom
    const int halfW = static_cast<int>(size[0].get<float>() * scale / 2);
    const int halfH = static_cast<int>(size[1].get<float>() * scale / 2);
    auto ink = [&](engine::Color c) { return ColorDistance(c, panelColour) > 0.5f; };
    EXPECT_GT(CountPixels(p, centreX - halfW, centreY - halfH, centreX + halfW, centreY + halfH, ink), 150)
        << "no loading text around (" << centreX << ", " << centreY << ")";
    EXPECT_EQ(CountPixels(p, 0, p.Height() / 2, p.Width(), p.Height(), ink), 0) << "the upper half is not covered";
}

TEST_F(WindowLevelTest, MouseClicksWinLevelOneAndFillLevelTwosTray) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(WinLevelOneByClicks(*game));
    game->StepUntil([] { return false; }, 1.5, 0);
    ASSERT_TRUE(game->CaptureWindow().WritePng(Shot("level1-victory")));
    std::vector<TrayItem> tray;
    ASSERT_NO_FATAL_FAILURE(ContinueIntoLevelTwoAndFillThreeSlots(*game, tray));
    game->StepUntil([] { return false; }, 0.5, 0);

    // Each slot shows its item's picture (colours of its icon, shaded, more than one flat colour);
    // the slot after them shows none of them.
    const engine::Image2D shot = game->CaptureWindow();
    ASSERT_TRUE(shot.WritePng(Shot("level2-tray")));
    game::MatchMgr& match = game->Match();
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::WindowViewport window = engine::Screen::Viewport();
    auto slotPixel = [&](int slot) {
        const engine::Vector3 p = camera->WorldToScreenPoint(match.GetSlotWorldPosition(slot));
        return engine::Vector2{p.x + static_cast<float>(window.X), p.y + static_cast<float>(window.Y)};
    };
    const int half = 8;
    for (int slot = 0; slot < 3; ++slot) {
        game::MatchEntity* item = match.GetSlot(slot);
        ASSERT_NE(item, nullptr);
        const std::set<uint32_t> palette = IconPalette(item->EntityName);
        ASSERT_FALSE(palette.empty()) << "no icon for " << item->EntityName;
        EXPECT_GT(CountShade(shot, slotPixel(slot), half, palette), (2 * half + 1) * (2 * half + 1) / 5)
            << "slot " << slot << " does not show " << tray[static_cast<std::size_t>(slot)].Kind << " at "
            << slotPixel(slot).x << ", " << slotPixel(slot).y;
        EXPECT_GE(CountColours(shot, slotPixel(slot), half), 4) << "slot " << slot << " is one flat colour";
        EXPECT_LT(CountShade(shot, slotPixel(4), half, palette), 5) << "the empty slot 4 shows slot " << slot << "'s item";
    }

    // The goal icons show their entities' pictures: several hues inside each icon's rectangle.
    std::vector<engine::RectTransform*> icons;
    for (engine::Canvas* canvas : engine::UISystem::Instance()->SortedCanvases()) FindNodes(canvas->transform(), "entity_img", icons);
    ASSERT_FALSE(icons.empty()) << "no goal icon is shown";
    for (engine::RectTransform* icon : icons) {
        engine::Rect r = icon->ScreenRect();
        r.x += static_cast<float>(window.X);
        r.y += static_cast<float>(window.Y);
        EXPECT_GE(HueCount(shot, r, 0.04f), 2) << "the goal icon at " << r.x << ", " << r.y << " is not a picture";
    }
}

TEST_F(WindowLevelTest, EachKindOfMousePressDoesWhatItShouldAndNoMore) {
    ASSERT_NO_FATAL_FAILURE(Open(LevelWithoutTutorial));
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, LevelWithoutTutorial));
    PlayPointerCases(*game);
}

TEST_F(WindowLevelTest, BadMouseEventsAreIgnoredAndNothingIsTakenTwice) {
    ASSERT_NO_FATAL_FAILURE(Open(LevelWithoutTutorial));
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, LevelWithoutTutorial));
    PlayBadPointerInput(*game);
}

TEST_F(WindowLevelTest, AResizeMidLevelKeepsTheItemsAndPillarBoxesALandscapeWindow) {
    ASSERT_NO_FATAL_FAILURE(Open(LevelWithoutTutorial));
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, LevelWithoutTutorial));
    game::MatchMgr& match = game->Match();
    auto positions = [&] {
        std::vector<engine::Vector3> all;
        for (game::MatchEntity* item : match.BoardEntities()) all.push_back(item->transform()->Position());
        return all;
    };
    auto expectUnmoved = [&](const std::vector<engine::Vector3>& before, const char* when) {
        const std::vector<engine::Vector3> now = positions();
        ASSERT_EQ(now.size(), before.size()) << when;
        float worst = 0;
        for (std::size_t i = 0; i < now.size(); ++i) worst = std::max(worst, (now[i] - before[i]).Magnitude());
        // A heap at rest still creeps by hundredths; dropped again, items land units away.
        EXPECT_LT(worst, 0.1f) << "an item moved by " << worst << " " << when;
    };
    // The heap comes to rest before it is measured: after the spawn, and after a tap whose item
    // the ones above it fall into (a heap that never sleeps is measured as it is).
    auto waitForRest = [&] {
        game->StepUntil(
            [&] {
                for (game::MatchEntity* item : match.BoardEntities())
                    if (!item->GetRigidbody()->IsSleeping()) return false;
                return true;
            },
            3.0);
    };
    waitForRest();
    const std::vector<engine::Vector3> start = positions();

    ASSERT_TRUE(game->Resize(960, 540));
    expectUnmoved(start, "in landscape");
    const engine::WindowViewport viewport = engine::Screen::Viewport();
    EXPECT_EQ(engine::Screen::Height(), 540);
    EXPECT_EQ(engine::Screen::Width(), 304) << "the portrait shape, 9 by 16";
    EXPECT_EQ(viewport.X, (960 - 304) / 2);
    const engine::Image2D shot = game->CaptureWindow();
    ASSERT_TRUE(shot.WritePng(Shot("landscape")));
    ASSERT_EQ(shot.Width(), 960);
    auto black = [](engine::Color c) { return std::max({c.r, c.g, c.b}) < 0.02f; };
    int barPixels = 0, barBlack = 0;
    for (int y = 0; y < 540; y += 9)
        for (int x : {0, viewport.X / 2, viewport.X - 1, 959 - viewport.X / 2, 959}) {
            ++barPixels;
            barBlack += black(shot.GetPixel(x, y)) ? 1 : 0;
        }
    EXPECT_EQ(barBlack, barPixels) << "the bars beside the screen are not black";
    EXPECT_FALSE(black(shot.GetPixel(480, 270))) << "the middle of the window shows nothing";

    // A click on a bar does nothing; a click where an item is drawn now picks it.
    const std::size_t onBoard = match.BoardEntities().size();
    engine::Vector2 at;
    const int id = ClickableItem(*game, at);
    ASSERT_NE(id, 0);
    game->PushMouse(SDL_MOUSEBUTTONDOWN, viewport.X / 2, 270);
    game->PushMouse(SDL_MOUSEBUTTONUP, viewport.X / 2, 270);
    EXPECT_EQ(match.BoardEntities().size(), onBoard) << "a click on the bar took something";
    EXPECT_TRUE(game->Tap(id)) << "a click at the item's landscape position did not pick it";
    ASSERT_TRUE(game->StepUntil([&] { return game->TrayIdle(); }, 5.0));
    waitForRest();

    const std::vector<engine::Vector3> before = positions();
    ASSERT_TRUE(game->Resize(540, 960));
    expectUnmoved(before, "back in portrait");
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Viewport().X, 0);
    ASSERT_TRUE(game->CaptureWindow().WritePng(Shot("portrait-again")));
}

}  // namespace
}  // namespace e2e
