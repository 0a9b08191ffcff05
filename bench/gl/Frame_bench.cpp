// One windowed frame at 540 x 960 on whatever GL the display offers (under xvfb-run with
// LIBGL_ALWAYS_SOFTWARE=1: Mesa's llvmpipe): a board of 300 (or 600) items (a heap of procedural
// meshes with as many segments around as their size on the screen needs, in six or a dozen kinds,
// or of a dozen kinds of shipped cookie-cutter tokens in their one atlas (the "look" argument); a fifth of them outlined, on a
// floor, with or without the sun's shadow map) and a full-screen window over it (a dimmed backdrop, a sliced panel, a title, a masked
// list of 12 rows with icons and labels, a progress bar and 4 buttons). The frame is stepped,
// drawn, shown and finished, so the time includes the software rasterizer. The peak resident
// memory of the process so far is reported beside it.
//
//   xvfb-run -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 build-bench/bench/gl/bench_gl
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/level/ItemArt.h"
#include "game/match/ItemModel.h"

using namespace engine;

namespace {

// A level holds at most a dozen kinds of item, and the game makes one mesh for each.
constexpr int LevelKinds = 12;

// Shipped tokens, in sizes like the shapes', and their shared atlas material; the atlas is read
// from the source tree's made art.
struct Tokens {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::shared_ptr<Material> material;
};

Tokens ShippedTokens() {
    Tokens tokens;
    const std::filesystem::path art = std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/art";
    std::ifstream in(art / "models/items.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    game::ItemArtTable table;
    if (!JsonRead(Json::parse(text, nullptr, false), table)) return tokens;
    UISystem::Instance()->Sprites().RegisterFile(table.Atlas, {}, art / "sprites" / (table.Atlas + ".png"));
    const Vector3 sizes[] = {{0.6f, 0.6f, 0.6f}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.7f, 0.6f},
                             {0.5f, 0.8f, 0.5f}, {0.7f, 0.7f, 0.7f}, {0.6f, 0.2f, 0.6f}};
    // A dozen tokens from across the catalogue.
    const std::size_t kinds = LevelKinds, step = std::max<std::size_t>(1, table.Items.size() / kinds);
    for (std::size_t i = 0; i < table.Items.size() && tokens.meshes.size() < kinds; i += step)
        if (auto mesh = game::ItemModel::Build(table.Items[i], table, sizes[tokens.meshes.size() % 6]))
            tokens.meshes.push_back(std::move(mesh));
    tokens.material = game::ItemModel::SharedMaterial(table);
    return tokens;
}

enum class Look { SixShapes = 0, Tokens = 1, ShapeKinds = 2 };

void Board(int items, Look look, bool shadows) {
    const bool tokens = look == Look::Tokens;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag(Camera::MainCameraTag);
    Vector3 eye{0, 11, -6};
    cam->transform()->SetPosition(eye);
    cam->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, 0, 0.8f} - eye));
    cam->AddComponent<Camera>()->SetBackgroundColor({0.55f, 0.75f, 0.95f, 1});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(55, -25, 0));
    sun->AddComponent<Light>()->SetShadows(shadows ? LightShadows::Soft : LightShadows::None);

    auto floor = GameObject::Create("floor");
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->AddComponent<MeshFilter>(ProceduralMesh::Box({9, 0.2f, 12}));
    floor->AddComponent<MeshRenderer>(std::make_shared<Material>("floor"))->SetCastShadows(false);

    // Detail for the size on the screen (an item is about 40 pixels across), as the game chooses it.
    Camera* camera = cam->GetComponent<Camera>();
    const Vector3 centre = camera->WorldToScreenPoint({0, 0.35f, 0});
    const Vector3 edge = camera->WorldToScreenPoint({0.35f, 0.35f, 0});
    const int n = ProceduralMesh::SegmentsForRadius(Vector2{edge.x - centre.x, edge.y - centre.y}.Magnitude());
    std::vector<std::shared_ptr<Mesh>> meshes = {
        ProceduralMesh::Box({0.6f, 0.6f, 0.6f}),     ProceduralMesh::Sphere(0.35f, n, n * 2 / 3),
        ProceduralMesh::Cylinder(0.3f, 0.7f, n),     ProceduralMesh::Capsule(0.25f, 0.8f, n, n / 3),
        ProceduralMesh::Cone(0.35f, 0.7f, n),        ProceduralMesh::Torus(0.3f, 0.1f, n, n / 2),
    };
    if (look == Look::ShapeKinds) {
        // The same shapes at a second size: a level's dozen kinds, one mesh each, as the game makes them.
        meshes.insert(meshes.end(), {ProceduralMesh::Box({0.7f, 0.5f, 0.6f}), ProceduralMesh::Sphere(0.4f, n, n * 2 / 3),
                                     ProceduralMesh::Cylinder(0.35f, 0.5f, n), ProceduralMesh::Capsule(0.2f, 0.9f, n, n / 3),
                                     ProceduralMesh::Cone(0.3f, 0.8f, n), ProceduralMesh::Torus(0.35f, 0.12f, n, n / 2)});
    }
    const Tokens shipped = tokens ? ShippedTokens() : Tokens{};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-3.5f, 3.5f), along(-4.5f, 4.5f), turn(0, 360), hue(0.2f, 1.0f);
    for (int i = 0; i < items; ++i) {
        GameObject* go = GameObject::Create("item_" + std::to_string(i));
        go->transform()->SetPosition({across(random), 0.35f + 0.3f * (i % 5), along(random)});
        go->transform()->SetRotation(Quaternion::Euler(turn(random), turn(random), turn(random)));
        const Color colour{hue(random), hue(random), hue(random), 1};
        if (!shipped.meshes.empty()) {
            // As the game draws them: one shared material, an outlined copy for a highlighted few.
            go->AddComponent<MeshFilter>(shipped.meshes[static_cast<std::size_t>(i) % shipped.meshes.size()]);
            auto material = shipped.material;
            if (i % 5 == 0) {
                material = std::make_shared<Material>(*shipped.material);
                material->SetShader("outline");
            }
            go->AddComponent<MeshRenderer>(std::move(material));
            continue;
        }
        go->AddComponent<MeshFilter>(meshes[static_cast<std::size_t>(i) % meshes.size()]);
        auto material = std::make_shared<Material>(i % 5 == 0 ? "outline" : "lit");
        material->SetMainColor(colour);
        go->AddComponent<MeshRenderer>(std::move(material));
    }
}

RectTransform* Node(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos,
                    Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* ImageOn(RectTransform* rt, const std::string& sprite, Color color = Color::White()) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Text* Label(Transform* parent, const std::string& text, float size) {
    auto* t = Node("label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(TextAnchor::MiddleCenter);
    return t;
}

void FullScreenWindow() {
    UISystem::Instance()->Sprites().Register("panel_bg", {{128, 128}, {32, 32, 32, 32}});
    GameObject* root = GameObject::CreateWith<RectTransform>("shop_window");
    root->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    root->AddComponent<Canvas>();
    Transform* t = root->transform();
    ImageOn(Node("dim", t, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", {0, 0, 0, 0.6f});
    RectTransform* panel = Node("panel", t, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 1600});
    ImageOn(panel, "panel_bg")->SetType(ImageType::Sliced);
    RectTransform* title = Node("title", panel, {0.5f, 1}, {0.5f, 1}, {0, -90}, {800, 120});
    Label(title, "Treasure Shop", 72);
    RectTransform* list = Node("list", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {880, 1000});
    list->gameObject()->AddComponent<RectMask2D>();
    ImageOn(list, "", {0.1f, 0.1f, 0.2f, 0.4f});
    for (int i = 0; i < 12; ++i) {
        RectTransform* row =
            Node("row_" + std::to_string(i), list, {0.5f, 1}, {0.5f, 1}, {0, -70.0f - 100.0f * i}, {860, 90});
        ImageOn(row, "row_bg", {1, 1, 1, 0.9f});
        ImageOn(Node("icon", row, {0, 0.5f}, {0, 0.5f}, {60, 0}, {80, 80}), "icon_item_" + std::to_string(i % 6));
        RectTransform* text = Node("name", row, {0, 0}, {1, 1}, {40, 0}, {-200, 0});
        Label(text, "Item number " + std::to_string(i + 1) + "  x" + std::to_string(3 * i + 1), 36);
    }
    RectTransform* bar = Node("progress", panel, {0.5f, 0}, {0.5f, 0}, {0, 330}, {800, 50});
    Image* fill = ImageOn(bar, "bar_fill");
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(0.65f);
    for (int i = 0; i < 4; ++i) {
        RectTransform* button =
            Node("btn_" + std::to_string(i), panel, {0.5f, 0}, {0.5f, 0}, {-330.0f + 220 * i, 170}, {200, 120});
        ImageOn(button, "btn_buy");
        Label(button, i == 0 ? "Buy" : std::to_string(100 * i), 40);
    }
}

void BM_WindowedFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run (see the top of Frame_bench.cpp)");
        return;
    }
    Application app;
    SdlWindow::Options options;
    options.vsync = false;
    options.fitDisplay = false;
    std::string error;
    if (!SdlWindow::Open(app, options, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    UISystem::Instance();
    if (state.range(0) > 0)
        Board(static_cast<int>(state.range(0)), static_cast<Look>(state.range(2)), state.range(3) != 0);
    if (state.range(1) != 0) FullScreenWindow();
    for (int i = 0; i < 10; ++i) app.Step(1.0f / 60.0f);  // uploads, placeholders and glyphs first

    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        glFinish();
    }
    auto& renderer = static_cast<GlRenderer&>(RenderSystem::Get()->Backend());
    state.counters["world_draws"] = renderer.LastFrame().worldDrawCalls;
    state.counters["ui_draws"] = renderer.LastFrame().uiDrawCalls;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const bool budget = state.range(0) == 300 && state.range(1) != 0;
    const std::string goal = state.range(0) == 600 ? "goal: peak_rss_mb <= 150; "
                             : budget && state.range(3) != 0 ? "goal <= 20 ms with shadows; "
                             : budget ? "goal <= 16 ms; "
                                      : "";
    state.SetLabel(goal + GlRenderer::Description());
    app.Shutdown();
}

}  // namespace

// Args: board items, full-screen window (1) or not (0), the look: six procedural shapes (0),
// shipped tokens of a dozen kinds (1), the shapes in a dozen kinds (2); and the sun's soft shadows
// on (1) or off (0).
BENCHMARK(BM_WindowedFrame)
    ->ArgNames({"items", "window", "look", "shadows"})
    ->Args({300, 1, 0, 0})
    ->Args({300, 1, 1, 0})
    ->Args({300, 1, 2, 0})
    ->Args({300, 1, 0, 1})
    ->Args({300, 1, 1, 1})
    ->Args({300, 0, 0, 0})
    ->Args({300, 0, 1, 0})
    ->Args({300, 0, 2, 0})
    ->Args({0, 1, 0, 0})
    ->Args({600, 1, 0, 0})
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
