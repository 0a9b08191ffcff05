// The board's lighting in a real window on a private X server, played by clicks: the tray's danger
// light on the last slot once six slots are taken, the flash of a slot when an item lands in it,
// and the shadow of the heap on the floor, there with shadows on and gone when the frame-rate
// switch has turned them off. The pictures are kept under the build folder ("shots").
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/data/LocalStore.h"
#include "game/data/PrefKey.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

// Leak checks are off in this binary (see WindowLevel_test.cpp).


namespace e2e {
namespace {

constexpr int LevelWithoutTutorial = 10;

std::filesystem::path Shot(const std::string& name) {
    const std::filesystem::path dir = TRAYFALL_SHOTS_DIR;
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

struct Mean {
    float r = 0, g = 0, b = 0;
    float Luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

Mean MeanColour(const engine::Image2D& shot, engine::Vector2 centre, int half) {
    Mean m;
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            const engine::Color c = shot.GetPixel(x, y);
            m.r += c.r, m.g += c.g, m.b += c.b;
            ++n;
        }
    m.r /= static_cast<float>(n), m.g /= static_cast<float>(n), m.b /= static_cast<float>(n);
    return m;
}

class WindowBoardTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
    void TearDown() override { game.reset(); }

    void Start() {
        HeadlessGame::StoreLevel(data.Path(), LevelWithoutTutorial);
        game = std::make_unique<WindowedGame>(data.Path());
        ASSERT_NE(game->Window(), nullptr) << game->Error();
        ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, LevelWithoutTutorial));
    }

    // Where a world point is drawn in the window's pictures.
    engine::Vector2 Pixel(engine::Vector3 world) const {
        const engine::Vector3 p = engine::Camera::Main()->WorldToScreenPoint(world);
        const engine::WindowViewport window = engine::Screen::Viewport();
        return {p.x + static_cast<float>(window.X), p.y + static_cast<float>(window.Y)};
    }
    // A point on the outer side of a slot tile's rim, beside the item resting in it.
    engine::Vector2 SlotRim(int slot) const {
        engine::Transform* tile = game->Match().Board().GetSlotTiles()[static_cast<std::size_t>(slot)];
        const float side = slot < game::MatchBoard::SlotCount / 2 ? -1.0f : 1.0f;
        return Pixel(tile->TransformPoint({side * 0.48f, 0, 0}));
    }

    // Clicks a seen item of a kind the tray holds fewer than two of (so no three meet); false when
    // there is none.
    bool TakeWithoutTriple() {
        std::map<std::string, int> inTray;
        for (int slot = 0; slot < game::MatchBoard::SlotCount; ++slot)
            if (game::MatchEntity* item = game->Match().GetSlot(slot)) ++inTray[item->EntityName];
        for (game::MatchEntity* item : game->Match().BoardEntities())
            if (inTray[item->EntityName] < 2 && game->ScreenPointOf(*item)) return game->Tap(item->InstanceId());
        return false;
    }

    testkit::TempDir data;
    std::unique_ptr<WindowedGame> game;
};

// A landing flashes its slot's tile (lit picture, fading out in 0.2 s); six taken slots pulse the
// last slot's tile in the warning picture, red over its calm blue-grey.
TEST_F(WindowBoardTest, ALandingFlashesItsSlotAndSixTakenSlotsLightTheDangerLight) {
    ASSERT_NO_FATAL_FAILURE(Start());
    game::MatchMgr& match = game->Match();
    const engine::Image2D calm = game->CaptureWindow();
    const Mean calmRim = MeanColour(calm, SlotRim(0), 1);

    ASSERT_TRUE(TakeWithoutTriple());
    // The flight lasts 0.425 s; the flash starts as it lands.
    ASSERT_TRUE(game->StepUntil([&] { return match.GetSlot(0) && match.GetSlot(0)->ShowSlotIndex == 0 &&
                                             match.AreSlotMovesDone(); },
                                2.0));
    const engine::Image2D flash = game->CaptureWindow();
    ASSERT_TRUE(flash.WritePng(Shot("slot-flash")));
    const Mean lit = MeanColour(flash, SlotRim(0), 1);
    game->StepUntil([] { return false; }, 0.5, 0);
    const Mean faded = MeanColour(game->CaptureWindow(), SlotRim(0), 1);
    // The lit picture's rim is yellow: red and green up, blue down.
    EXPECT_GT(lit.r + lit.g - 2 * lit.b, calmRim.r + calmRim.g - 2 * calmRim.b + 0.15f)
        << "the slot's rim did not light up as the item landed";
    EXPECT_NEAR(faded.r, calmRim.r, 0.04f) << "the flash did not fade out";
    EXPECT_NEAR(faded.b, calmRim.b, 0.04f) << "the flash did not fade out";

    const int last = game::MatchBoard::SlotCount - 1;
    const Mean calmLast = MeanColour(calm, SlotRim(last), 1);
    while (match.CountUsedSlots() < game::MatchMgr::DangerSlots) {
        ASSERT_TRUE(TakeWithoutTriple()) << "no item to take without a triple";
        ASSERT_TRUE(game->StepUntil([&] { return game->TrayIdle(); }, 5.0));
    }
    game->StepUntil([] { return false; }, 1.0, 0);
    const Mean five = MeanColour(game->CaptureWindow(), SlotRim(last), 1);
    EXPECT_FALSE(match.IsDangerLightOn());
    EXPECT_NEAR(five.r, calmLast.r, 0.04f) << "five taken slots already light the last one";

    ASSERT_TRUE(TakeWithoutTriple());
    ASSERT_TRUE(game->StepUntil([&] { return game->TrayIdle() && match.IsDangerLightOn(); }, 5.0));
    // The pulse rises for 0.3 s and holds for 0.3 s: look in the hold.
    game->StepUntil([] { return false; }, 0.45, 0);
    const engine::Image2D danger = game->CaptureWindow();
    ASSERT_TRUE(danger.WritePng(Shot("danger-light")));
    const Mean warn = MeanColour(danger, SlotRim(last), 1);
    EXPECT_GT(warn.r - warn.b, five.r - five.b + 0.08f) << "the last slot does not glow red";
}

// The fraction of the floor's own pixels (as they look without shadow) near the heap that the
// shadow darkens, and how much the open floor far from it changes.
struct ShadowLook {
    float darkenedShare = 0;
    float openChange = 0;
};

ShadowLook CompareShadow(const engine::Image2D& with, const engine::Image2D& without, engine::Rect heap, engine::Rect open) {
    // The floor's colours, a few bits a channel, as the open floor shows them.
    auto quantised = [](engine::Color c) {
        auto q = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 15.0f + 0.5f); };
        return q(c.r) << 8 | q(c.g) << 4 | q(c.b);
    };
    std::set<int> floor;
    ShadowLook look;
    int openPixels = 0;
    for (int y = static_cast<int>(open.y); y < static_cast<int>(open.YMax()); ++y)
        for (int x = static_cast<int>(open.x); x < static_cast<int>(open.XMax()); ++x) {
            floor.insert(quantised(without.GetPixel(x, y)));
            const engine::Color a = with.GetPixel(x, y), b = without.GetPixel(x, y);
            look.openChange = std::max({look.openChange, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            ++openPixels;
        }
    int floorPixels = 0, darkened = 0;
    for (int y = static_cast<int>(heap.y); y < static_cast<int>(heap.YMax()); ++y)
        for (int x = static_cast<int>(heap.x); x < static_cast<int>(heap.XMax()); ++x) {
            const engine::Color b = without.GetPixel(x, y);
            if (!floor.count(quantised(b))) continue;
            ++floorPixels;
            const engine::Color a = with.GetPixel(x, y);
            if (0.3f * (b.r - a.r) + 0.59f * (b.g - a.g) + 0.11f * (b.b - a.b) > 0.06f) ++darkened;
        }
    look.darkenedShare = floorPixels > 0 ? static_cast<float>(darkened) / static_cast<float>(floorPixels) : 0;
    return look;
}

// With shadows on, the floor under and beside the heap is darker than the same floor drawn without
// them, and the open floor is untouched. After a slow early level the frame-rate rule has stored
// the switch; with the online setting on, the next level starts without shadows and its floor is
// the floor without shadow.
TEST_F(WindowBoardTest, TheHeapShadowsTheFloorUntilTheFrameRateSwitchTurnsShadowsOff) {
    struct Case {
        const char* name;
        bool switchedOff;
    };
    for (const Case& c : {Case{"shadows-on", false}, Case{"shadows-switched-off", true}}) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        HeadlessGame::StoreLevel(dir.Path(), LevelWithoutTutorial);
        // The online setting that lets the switch turn shadows off, as the remote service gives it.
        if (c.switchedOff) std::ofstream(dir / "remote_config.json") << R"({"misc_config":{"disable_shadow":true}})";
        game = std::make_unique<WindowedGame>(dir.Path());
        ASSERT_NE(game->Window(), nullptr) << game->Error();
        ASSERT_TRUE(game->Boot());
        // What the frame-rate rule stores after a slow early level.
        if (c.switchedOff) game::LocalStore::SetInt(game::PrefKey::DisableShadow, 1);
        game->StartStoredLevel();
        ASSERT_TRUE(game->WaitForPlay());
        game::MatchMgr& match = game->Match();
        engine::Light* light = match.GetSceneLight();
        ASSERT_NE(light, nullptr);

        // The heap's rectangle on the screen (item centres, widened by a margin for the shadow).
        engine::Rect heap;
        bool first = true;
        for (game::MatchEntity* item : match.BoardEntities()) {
            const engine::Vector2 p = Pixel(item->transform()->Position());
            heap = first ? engine::Rect{p.x, p.y, 0, 0}
                         : engine::Rect::MinMax(std::min(heap.x, p.x), std::min(heap.y, p.y),
                                                std::max(heap.XMax(), p.x), std::max(heap.YMax(), p.y));
            first = false;
        }
        ASSERT_FALSE(first);
        const engine::Image2D shown = game->CaptureWindow();
        ASSERT_TRUE(shown.WritePng(Shot(c.name)));
        light->SetShadows(engine::LightShadows::None);
        const engine::Image2D plain = game->CaptureWindow();
        const float w = static_cast<float>(shown.Width()), h = static_cast<float>(shown.Height());
        heap = engine::Rect::MinMax(std::max(0.0f, heap.x - 30), std::max(0.0f, heap.y - 30),
                                    std::min(w, heap.XMax() + 30), std::min(h, heap.YMax() + 30));
        // Open floor: a strip at the screen's far left, beside the heap's height.
        const engine::Rect open{2, heap.y, w * 0.04f, std::min(60.0f, heap.height)};
        const ShadowLook look = CompareShadow(shown, plain, heap, open);
        EXPECT_LT(look.openChange, 0.02f) << "the open floor changed with the shadows";
        if (c.switchedOff) {
            // Only the heap's creep between the two pictures.
            EXPECT_LT(look.darkenedShare, 0.01f) << "the switch is off, yet the floor shows a shadow";
        } else {
            EXPECT_GT(look.darkenedShare, 0.05f) << "the floor around the heap shows no shadow";
        }
        game.reset();
    }
}

}  // namespace
}  // namespace e2e
