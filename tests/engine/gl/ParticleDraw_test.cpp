// The GL renderer's last pass, on a private X server: particles as camera-facing quads over the
// world and with their canvases, sprites read from files (the sprites folder's, or one the sprite
// catalogue names) before any placeholder is made, and the stencil masks that graphics may opt out
// of.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/UISystem.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using engine::Color;
using engine::Vector2;

using e2e::ColorDistance;

// A pixel of a capture and the colour it should have.
struct Sample {
    const char* what;
    int x, y;
    Color expected;
};

class GlDrawTest : public e2e::GlWindowFixture {
protected:
    void SetUp() override {
        GlWindowFixture::SetUp();
        if (!Ready()) return;
        engine::UISystem::Instance();
        renderer_ = dynamic_cast<engine::GlRenderer*>(&engine::RenderSystem::Get()->Backend());
        ASSERT_NE(renderer_, nullptr);
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("canvas");
        go->AddComponent<engine::CanvasScaler>();
        canvas_ = go->AddComponent<engine::Canvas>();
    }

    // Under the parent, by default the canvas.
    engine::RectTransform* Node(const std::string& name, Vector2 position, Vector2 size,
                                engine::Transform* parent = nullptr) {
        return GlWindowFixture::Node(name, parent ? parent : canvas_->transform(), position, size);
    }

    // One still particle of `size` at the node's origin.
    static engine::ParticleEmitter* StillParticle(engine::GameObject* go, float size, Color color) {
        auto* emitter = go->AddComponent<engine::ParticleEmitter>();
        emitter->Stop();
        emitter->Clear();
        emitter->Rate = 0;
        emitter->Burst = 1;
        emitter->Speed = 0;
        emitter->StartSize = emitter->EndSize = size;
        emitter->StartColor = emitter->EndColor = color;
        emitter->Lifetime = 100;
        emitter->Play();
        return emitter;
    }

    engine::GlRenderer* renderer_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
};

// A world particle draws over the world and under every canvas, as the world's meshes do; a
// canvas's particle draws over that canvas's graphics and under a canvas sorted above it (a window
// opened over it).
TEST_F(GlDrawTest, ParticlesDrawOverTheWorldAndWithTheCanvasesWhereTheirEmittersAre) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1};
    // 240 pixels a unit; the world's origin is the middle of the screen.
    engine::GameObject* cameraGo = engine::GameObject::Create("camera");
    cameraGo->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraGo->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(Color::Black());
    // A canvas image over the lower half of the screen.
    Node("cover", {0, 0}, {1080, 960})->gameObject()->AddComponent<engine::Image>()->SetColor(blue);
    // A window above: a canvas of its own sorted over the first one.
    engine::RectTransform* above = Node("window above", {600, 200}, {400, 400});
    auto* aboveCanvas = above->gameObject()->AddComponent<engine::Canvas>();
    aboveCanvas->SetOverrideSorting(true);
    aboveCanvas->SetSortingOrder(10);
    above->gameObject()->AddComponent<engine::Image>()->SetColor(yellow);

    engine::GameObject* world = engine::GameObject::Create("world");
    world->transform()->SetPosition({0, 1, 0});
    StillParticle(world, 0.5f, red);
    engine::GameObject* underCover = engine::GameObject::Create("world under the canvas");
    underCover->transform()->SetPosition({0, -1, 0});
    StillParticle(underCover, 0.5f, red);
    engine::GameObject* behind = engine::GameObject::Create("behind the camera");
    behind->transform()->SetPosition({1, 1, -20});
    StillParticle(behind, 0.5f, red);
    // Under the canvas: screen pixels, scaled with the canvas (120 reference units = 60 pixels).
    StillParticle(Node("ui", {200, 1600}, {10, 10})->gameObject(), 120, green);
    StillParticle(Node("ui over its canvas's image", {200, 400}, {10, 10})->gameObject(), 120, green);
    StillParticle(Node("ui under the window above", {800, 400}, {10, 10})->gameObject(), 120, green);
    // A closed window keeps its nodes with its canvas switched off: nothing under it draws.
    engine::RectTransform* closed = Node("closed window", {0, 0}, {1080, 1920});
    closed->gameObject()->AddComponent<engine::Canvas>()->SetEnabled(false);
    StillParticle(Node("hidden", {700, 1600}, {10, 10}, closed)->gameObject(), 120, green);

    engine::Image2D shot = Capture();
    const Sample samples[] = {
        {"world particle, centre", 270, 720, red},
        {"world particle, within its solid middle", 270 + 25, 720, red},
        {"beyond the world particle", 270 + 75, 720, Color::Black()},
        {"world particle under the canvas image", 270, 240, blue},
        {"where the particle behind the camera would be", 270 + 240, 480 + 240, Color::Black()},
        {"ui particle, centre", 100, 800, green},
        {"beyond the ui particle", 100 + 40, 800, Color::Black()},
        {"ui particle over its canvas's image", 100, 200, green},
        {"ui particle under the window above", 400, 200, yellow},
        {"where the particle of the closed window would be", 350, 800, Color::Black()},
    };
    for (const Sample& s : samples)
        EXPECT_LE(ColorDistance(shot.GetPixel(s.x, s.y), s.expected), 0.1f) << s.what;
    // The dot is soft: its rim blends into what is below.
    const Color rim = shot.GetPixel(100 + 27, 200);
    EXPECT_GT(rim.b, 0.5f);
    EXPECT_GT(rim.g, 0.0f);
    EXPECT_EQ(renderer_->LastFrame().particles, 5);
}

TEST_F(GlDrawTest, SpritesComeFromTheirFilesAndAMissingOneIsToldOnceAndDrawnPlain) {
    testkit::TempDir folder;
    const Color magenta{1, 0, 1, 1}, green{0, 1, 0, 1};
    ASSERT_TRUE(engine::Image2D(16, 16, magenta).WritePng(folder / "UI_ICON_FROM_FILE.png"));
    renderer_->Textures().SetSource(engine::TextureCache::FolderSource(folder.Path()));
    auto sprite = [&](const char* name, Vector2 at) {
        auto* image = Node(name, at, {200, 200})->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(name);
        return image;
    };
    sprite("UI_ICON_FROM_FILE", {0, 0});
    sprite("UI_ICON_NOT_THERE", {400, 0})->SetColor(green);
    sprite("UI_ICON_NOT_THERE", {700, 0})->SetColor(green);

    engine::LogCapture logs;
    engine::Image2D shot = Capture();
    shot = Capture();
    EXPECT_LE(ColorDistance(shot.GetPixel(50, 50), magenta), 0.01f);
    for (int x : {210, 250, 290, 360, 440})
        EXPECT_LE(ColorDistance(shot.GetPixel(x, 50), green), 0.01f) << "the missing sprite is not plain at x " << x;
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "UI_ICON_NOT_THERE"), 1);
    EXPECT_EQ(renderer_->LastFrame().placeholderSprites, 1) << "the missing one only";
}

TEST_F(GlDrawTest, ANameTheCatalogueGivesAFileIsDrawnFromThatFileBesideTheFolderSprites) {
    testkit::TempDir folder, elsewhere;
    const Color magenta{1, 0, 1, 1}, cyan{0, 1, 1, 1};
    ASSERT_TRUE(engine::Image2D(16, 16, magenta).WritePng(folder / "UI_ICON.png"));
    ASSERT_TRUE(engine::Image2D(16, 16, cyan).WritePng(elsewhere / "UI_ICON.png"));
    renderer_->Textures().SetSource(engine::TextureCache::FolderSource(folder.Path()));
    engine::UISystem::Instance()->Sprites().RegisterFile("ExternalSprite:UI_ICON", {{16, 16}, {}},
                                                         elsewhere / "UI_ICON.png");
    Node("from_file", {0, 0}, {200, 200})->gameObject()->AddComponent<engine::Image>()->SetSprite("ExternalSprite:UI_ICON");
    Node("from_folder", {400, 0}, {200, 200})->gameObject()->AddComponent<engine::Image>()->SetSprite("UI_ICON");

    engine::Image2D shot = Capture();
    EXPECT_LE(ColorDistance(shot.GetPixel(50, 50), cyan), 0.01f);
    EXPECT_LE(ColorDistance(shot.GetPixel(250, 50), magenta), 0.01f);
    EXPECT_EQ(renderer_->LastFrame().placeholderSprites, 0);
}

TEST_F(GlDrawTest, AStencilMaskClipsItsChildrenButNotTheNonMaskableOnes) {
    const Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    Node("cover", {0, 0}, {1080, 1920})->gameObject()->AddComponent<engine::Image>()->SetColor(blue);
    engine::RectTransform* viewport = Node("viewport", {100, 100}, {400, 400});
    viewport->gameObject()->AddComponent<engine::Image>();
    viewport->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    auto strip = [&](const char* name, float y, Color color) {
        auto* image = Node(name, {0, y}, {800, 100}, viewport)->gameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    };
    strip("masked", 0, green);
    strip("unmasked", 200, red)->SetMaskable(false);

    engine::Image2D shot = Capture();
    const Sample samples[] = {
        {"masked strip, inside the mask", 150, 75, green},
        {"masked strip, beyond the mask", 350, 75, blue},
        {"unmasked strip, inside the mask", 150, 175, red},
        {"unmasked strip, beyond the mask", 350, 175, red},
    };
    for (const Sample& s : samples) EXPECT_LE(ColorDistance(shot.GetPixel(s.x, s.y), s.expected), 0.01f) << s.what;
}

}  // namespace
