// Items in a real window on a private X server: on levels 7 to 9, once the heap has settled and
// again after the shake prop (pressed as a player does) has tossed it and two items went to the
// tray, every item shows at least half of its picture to the camera. An item's share is measured
// from the window's own pixels: drawn alone (the other items, the interface and the shadows hidden)
// against the board without it, and compared with the same item turned flat to the camera. The
// pictures are kept under the build folder ("shots": items-level-N, items-level-N-shaken).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/data/PlayerData.h"
#include "game/match/ItemFacing.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/WindowedGame.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

std::filesystem::path Shot(const std::string& name) {
    const std::filesystem::path dir = TRAYFALL_SHOTS_DIR;
    std::filesystem::create_directories(dir);
    return dir / (name + ".png");
}

// The pixels where two pictures of the same frame differ.
int Differing(const engine::Image2D& a, const engine::Image2D& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) count += ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.03f ? 1 : 0;
    return count;
}

class WindowItemsTest : public GlWindowFixture {
protected:
    void SetUp() override {
        if (!display_->Available()) GTEST_SKIP() << display_->Reason();
    }
    void TearDown() override { game.reset(); }

    std::vector<game::MatchEntity*> Items() {
        std::vector<game::MatchEntity*> items = game->Match().BoardEntities();
        for (int slot = 0; slot < game::MatchBoard::SlotCount; ++slot)
            if (game::MatchEntity* item = game->Match().GetSlot(slot)) items.push_back(item);
        return items;
    }
    static void Show(game::MatchEntity& item, bool on) {
        for (engine::MeshRenderer* renderer : item.GetRenderers()) renderer->SetEnabled(on);
    }

    // Each item's shown share of its picture, by name and place; the items under half listed.
    void ExpectPicturesShown(const std::string& when) {
        SCOPED_TRACE(when);
        engine::Light* light = game->Match().GetSceneLight();
        ASSERT_NE(light, nullptr);
        const engine::LightShadows shadows = light->Shadows();
        light->SetShadows(engine::LightShadows::None);
        std::vector<engine::Canvas*> hidden;
        for (engine::Canvas* canvas : game::UIRoot::GetInstance()->gameObject()->GetComponentsInChildren<engine::Canvas>())
            if (canvas->Enabled()) {
                canvas->SetEnabled(false);
                hidden.push_back(canvas);
            }
        const std::vector<game::MatchEntity*> items = Items();
        ASSERT_GE(items.size(), 9u);
        for (game::MatchEntity* item : items) Show(*item, false);
        const engine::Image2D empty = game->CaptureWindow();
        const engine::Vector3 eye = engine::Camera::Main()->transform()->Position();
        int measured = 0;
        for (game::MatchEntity* item : items) {
            Show(*item, true);
            const int shown = Differing(game->CaptureWindow(), empty);
            // The same item, its picture's face turned straight to the camera.
            engine::Transform* look = item->GetRenderers().at(0)->transform();
            auto* facing = look->gameObject()->GetComponent<game::ItemFacing>();
            ASSERT_NE(facing, nullptr) << item->EntityName << " has no picture that turns to the camera";
            facing->SetEnabled(false);
            const engine::Quaternion pose = look->Rotation();
            const engine::Vector3 normal = pose * facing->FaceNormal();
            const engine::Vector3 toEye = (eye - look->Position()).Normalized();
            const engine::Vector3 towards = engine::Vector3::Dot(normal, toEye) >= 0 ? toEye : toEye * -1.0f;
            look->SetRotation(engine::Quaternion::FromToRotation(normal, towards) * pose);
            const int flat = Differing(game->CaptureWindow(), empty);
            facing->SetEnabled(true);
            Show(*item, false);
            ASSERT_GT(flat, 20) << item->EntityName << " is not drawn";
            EXPECT_GE(static_cast<float>(shown), 0.5f * static_cast<float>(flat))
                << item->EntityName << " at " << item->transform()->Position().x << ", "
                << item->transform()->Position().z << " shows " << shown << " of its " << flat << " pixels";
            ++measured;
        }
        for (game::MatchEntity* item : items) Show(*item, true);
        for (engine::Canvas* canvas : hidden) canvas->SetEnabled(true);
        light->SetShadows(shadows);
        EXPECT_EQ(measured, static_cast<int>(items.size()));
    }

    // Clicks a seen item of a kind the tray holds none of; false when there is none.
    bool TakeNewKind() {
        std::map<std::string, int> inTray;
        for (int slot = 0; slot < game::MatchBoard::SlotCount; ++slot)
            if (game::MatchEntity* item = game->Match().GetSlot(slot)) ++inTray[item->EntityName];
        for (game::MatchEntity* item : game->Match().BoardEntities())
            if (!inTray.count(item->EntityName) && game->ScreenPointOf(*item)) return game->Tap(item->InstanceId());
        return false;
    }

    testkit::TempDir data;  // outlives the game, which writes its store on shutting down
    std::unique_ptr<WindowedGame> game;
};

TEST_F(WindowItemsTest, EveryItemShowsAtLeastHalfItsPictureSettledAndAfterAShake) {
    for (int level : {7, 8, 9}) {
        SCOPED_TRACE("level " + std::to_string(level));
        testkit::TempDir data;
        HeadlessGame::StoreLevel(data.Path(), level);
        game = std::make_unique<WindowedGame>(data.Path());
        ASSERT_NE(game->Window(), nullptr) << game->Error();
        ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, level));
        const std::string name = "items-level-" + std::to_string(level);
        ASSERT_TRUE(game->CaptureWindow().WritePng(Shot(name)));
        ASSERT_NO_FATAL_FAILURE(ExpectPicturesShown("settled"));

        // Level 9 opens on the freeze prop's guide, which waits for the freeze.
        if (game->Match().GuideRunning) {
            ASSERT_TRUE(game->TapWindowNode(game::UIId::Game, "bottom_rect/game_prop_rect/prop_4_pos_rect"));
        }
        game->StepUntil([&] { return !game->Match().GuideRunning; }, 3.0);
        game::PlayerData::AddProp(game::PropType::Prop3, 3, game::RewardReason::None, true, true);
        ASSERT_TRUE(game->TapWindowNode(game::UIId::Game, "bottom_rect/game_prop_rect/prop_3_pos_rect"));
        // The toss lifts the heap; it has come down again once every item rests.
        EXPECT_TRUE(game->StepUntil(
            [&] {
                for (game::MatchEntity* item : game->Match().BoardEntities())
                    if (item->transform()->Position().y > 1.5f) return true;
                return false;
            },
            2.0))
            << "the shake did not toss the heap";
        game->StepUntil([] { return false; }, 1.0, 0);
        ASSERT_TRUE(game->StepUntil([&] { return game->Match().IsBoardSettled(); }, 10.0));
        for (int taken = 0; taken < 2; ++taken) {
            ASSERT_TRUE(TakeNewKind()) << "no item of a new kind to take";
            ASSERT_TRUE(game->StepUntil([&] { return game->TrayIdle(); }, 5.0));
        }
        ASSERT_TRUE(game->CaptureWindow().WritePng(Shot(name + "-shaken")));
        ASSERT_NO_FATAL_FAILURE(ExpectPicturesShown("after a shake"));
        game.reset();
    }
}

// Shadows after shakes, from the window's pixels: the floor a shadow darkens (the board drawn with
// and without shadows) lies near an item, within twice the item's own size of its centre as the
// screen shows it; a streak across the board lies far from every item. Level 9, three shakes
// with two taps between them; the pictures are items-shadows-N.
TEST_F(WindowItemsTest, ShadowsStayNearTheirItemsAfterShakes) {
    const int level = 9;
    HeadlessGame::StoreLevel(data.Path(), level);
    game = std::make_unique<WindowedGame>(data.Path());
    ASSERT_NE(game->Window(), nullptr) << game->Error();
    ASSERT_NO_FATAL_FAILURE(StartStoredLevelFromHome(*game, level));
    if (game->Match().GuideRunning) {
        ASSERT_TRUE(game->TapWindowNode(game::UIId::Game, "bottom_rect/game_prop_rect/prop_4_pos_rect"));
    }
    game->StepUntil([&] { return !game->Match().GuideRunning; }, 3.0);
    engine::Light* light = game->Match().GetSceneLight();
    ASSERT_NE(light, nullptr);
    const engine::Camera* camera = engine::Camera::Main();
    for (int shake = 1; shake <= 3; ++shake) {
        SCOPED_TRACE("shake " + std::to_string(shake));
        game::PlayerData::AddProp(game::PropType::Prop3, 3, game::RewardReason::None, true, true);
        ASSERT_TRUE(game->TapWindowNode(game::UIId::Game, "bottom_rect/game_prop_rect/prop_3_pos_rect"));
        game->StepUntil([] { return false; }, 3.0, 0);
        ASSERT_TRUE(game->StepUntil([&] { return game->Match().IsBoardSettled(); }, 10.0));
        ASSERT_EQ(light->Shadows(), engine::LightShadows::Soft);
        const engine::Image2D shown = game->CaptureWindow();
        ASSERT_TRUE(shown.WritePng(Shot("items-shadows-" + std::to_string(shake))));
        light->SetShadows(engine::LightShadows::None);
        const engine::Image2D plain = game->CaptureWindow();
        light->SetShadows(engine::LightShadows::Soft);

        // Each item's centre in the window's pixels and its size there.
        struct Seen {
            engine::Vector2 centre;
            float size;
        };
        std::vector<Seen> seen;
        const engine::WindowViewport viewport = engine::Screen::Viewport();
        for (game::MatchEntity* item : game->Match().BoardEntities()) {
            const engine::Vector3 at = item->transform()->Position();
            const engine::Bounds bounds = item->GetRenderers().at(0)->WorldBounds();
            const engine::Vector3 p = camera->WorldToScreenPoint(at);
            const engine::Vector3 q = camera->WorldToScreenPoint(at + camera->transform()->Right() * bounds.Size().Magnitude());
            seen.push_back({{p.x + static_cast<float>(viewport.X), p.y + static_cast<float>(viewport.Y)}, std::fabs(q.x - p.x)});
        }
        ASSERT_GE(seen.size(), 9u);
        int darkened = 0, stray = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                const engine::Color a = shown.GetPixel(x, y), b = plain.GetPixel(x, y);
                if (0.3f * (b.r - a.r) + 0.59f * (b.g - a.g) + 0.11f * (b.b - a.b) <= 0.06f) continue;
                ++darkened;
                bool near = false;
                for (const Seen& item : seen)
                    near = near || engine::Vector2::Distance(item.centre, {static_cast<float>(x), static_cast<float>(y)}) <=
                                       2.0f * item.size;
                stray += near ? 0 : 1;
            }
        EXPECT_GT(darkened, 200) << "the heap casts no shadow";
        EXPECT_LE(stray, darkened / 100) << stray << " of " << darkened << " shadowed pixels lie far from every item";
        for (int taken = 0; taken < 2 && shake < 3; ++taken)
            if (TakeNewKind()) game->StepUntil([&] { return game->TrayIdle(); }, 5.0);
    }
}

}  // namespace
}  // namespace e2e
