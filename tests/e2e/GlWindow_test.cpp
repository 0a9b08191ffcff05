// The GL renderer and the SDL window in this process, on a private X server: what the UI and 3D
// passes put on the screen (sampled pixels), render targets, and window events reaching input.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TextMaterials.h"
#include "engine/ui/UISystem.h"
#include "game/core/TextPopEffect.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

// Mesa and SDL keep allocations until exit that LeakSanitizer would blame on the test; leaks of
// engine code are caught by the headless suites, so this GL binary runs without leak checks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using engine::Color;
using engine::Vector2;

using e2e::ColorDistance;
using e2e::Describe;

class GlWindowTest : public e2e::GlWindowFixture {
protected:
    void SetUp() override {
        GlWindowFixture::SetUp();
        if (!Ready()) return;
        ASSERT_EQ(window->Width(), 540);
        ASSERT_EQ(window->Height(), 960);
        ui = engine::UISystem::Instance();
        canvas = MakeCanvas("canvas", 0);
    }

    engine::Canvas* MakeCanvas(const std::string& name, int order) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
        go->AddComponent<engine::CanvasScaler>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(order);
        return c;
    }

    engine::Image* ImageAt(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size,
                           Color color) {
        auto* image = Node(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }

    template <class F>
    static int CountPixels(const engine::Image2D& shot, int x0, int y0, int x1, int y1, F&& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(shot.GetPixel(x, y)) ? 1 : 0;
        return n;
    }

    engine::UISystem* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(GlWindowTest, UiPassDrawsImagesFillsMasksGroupsAndCanvasOrder) {
    engine::Transform* root = canvas->transform();
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1}, black{0, 0, 0, 1};

    ImageAt("plain", root, {0, 0}, {200, 200}, red);

    auto* half = ImageAt("half", root, {300, 0}, {200, 200}, green);
    half->SetType(engine::ImageType::Filled);
    half->SetFillMethod(engine::FillMethod::Horizontal);
    half->SetFillAmount(0.5f);

    // A quarter turn clockwise from six o'clock: the lower-left quadrant.
    auto* radial = ImageAt("radial", root, {600, 0}, {200, 200}, blue);
    radial->SetType(engine::ImageType::Filled);
    radial->SetFillMethod(engine::FillMethod::Radial360);
    radial->SetFillOrigin(0);
    radial->SetFillAmount(0.25f);

    auto* group = Node("group", root, {800, 0}, {200, 200});
    group->gameObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    ImageAt("faded", group, {0, 0}, {200, 200}, white);

    // A rect mask cuts a larger child down to its own rect.
    auto* clip = Node("clip", root, {0, 400}, {200, 200});
    clip->gameObject()->AddComponent<engine::RectMask2D>();
    ImageAt("clipped", clip, {-200, -200}, {600, 600}, white);
    // A mask inside it: its children show only where both rects overlap.
    auto* inner = Node("inner", clip, {100, 100}, {200, 200});
    inner->gameObject()->AddComponent<engine::RectMask2D>();
    ImageAt("doubly_clipped", inner, {-100, -100}, {400, 400}, Color{1, 0, 1, 1});

    // A mask whose own graphic is hidden, with a child that pokes out of it.
    auto* maskImage = ImageAt("mask", root, {400, 400}, {200, 200}, Color{1, 1, 0, 1});
    maskImage->gameObject()->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    ImageAt("inside", maskImage->transform(), {150, 150}, {100, 100}, Color{0, 1, 1, 1});

    // Nine-sliced: the corners keep the sprite's pixels instead of stretching. The picture's 16-pixel
    // corners are orange, the rest cyan.
    const Color corner{1, 0.5f, 0, 1}, middle{0, 0.5f, 1, 1};
    engine::Image2D panel(64, 64, middle);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x < 16 || x >= 48) && (y < 16 || y >= 48)) panel.SetPixel(x, y, corner);
    testkit::TempDir pictures;
    ASSERT_TRUE(panel.WritePng(pictures / "panel_9.png"));
    ui->Sprites().RegisterFile("panel_9", {{64, 64}, {16, 16, 16, 16}}, pictures / "panel_9.png");
    auto* sliced = ImageAt("sliced", root, {0, 800}, {400, 200}, white);
    sliced->SetSprite("panel_9");
    sliced->SetType(engine::ImageType::Sliced);

    // A canvas made first but sorted above the main one wins where they overlap.
    engine::Canvas* over = MakeCanvas("over", 5);
    ImageAt("on_top", over->transform(), {0, 1600}, {200, 200}, Color{1, 0, 1, 1});
    ImageAt("below", root, {0, 1600}, {200, 200}, Color{1, 0.5f, 0, 1});

    engine::Image2D shot = Capture();
    struct Sample {
        const char* what;
        int x, y;  // screen pixels from the bottom-left
        Color expected;
        float tolerance;
    };
    const Sample samples[] = {
        {"plain image", 50, 50, red, 0.01f},
        {"filled half, inside", 170, 50, green, 0.01f},
        {"filled half, beyond the fill", 230, 50, black, 0.01f},
        {"radial quarter, lower left", 320, 20, blue, 0.01f},
        {"radial quarter, lower right", 380, 20, black, 0.01f},
        {"radial quarter, upper left", 320, 80, black, 0.01f},
        {"canvas group at half alpha", 450, 50, Color{0.5f, 0.5f, 0.5f, 1}, 0.02f},
        {"rect mask, inside", 20, 220, white, 0.01f},
        {"nested masks, inside both", 75, 275, Color{1, 0, 1, 1}, 0.01f},
        {"nested masks, inside the inner only (right)", 120, 275, black, 0.01f},
        {"nested masks, inside the inner only (above)", 75, 320, black, 0.01f},
        {"rect mask, child beyond it", 150, 250, black, 0.01f},
        {"rect mask, child above it", 50, 350, black, 0.01f},
        {"hidden mask graphic", 220, 220, black, 0.01f},
        {"masked child inside", 285, 285, Color{0, 1, 1, 1}, 0.01f},
        {"masked child beyond the mask", 310, 310, black, 0.01f},
        {"sliced corner", 4, 404, corner, 0.05f},
        {"sliced corner keeps its size", 14, 404, middle, 0.05f},
        {"sliced centre", 100, 450, middle, 0.03f},
        {"higher sorting order on top", 50, 850, Color{1, 0, 1, 1}, 0.01f},
    };
    for (const Sample& s : samples) {
        Color c = shot.GetPixel(s.x, s.y);
        EXPECT_LE(ColorDistance(c, s.expected), s.tolerance)
            << s.what << " at (" << s.x << ", " << s.y << "): " << Describe(c);
    }
}

TEST_F(GlWindowTest, LabelsDrawTextRichRunsInlineSpritesAndBoxesForMissingCharacters) {
    engine::Transform* root = canvas->transform();
    auto label = [&](const std::string& name, Vector2 at, const std::string& text) {
        auto* t = Node(name, root, at, {500, 120})->gameObject()->AddComponent<engine::RichText>();
        t->SetText(text);
        t->SetFontSize(80);
        return t;
    };
    label("plain", {0, 0}, "Hello");
    testkit::TempDir pictures;
    const Color gem{1, 0, 1, 1};
    ASSERT_TRUE(engine::Image2D(16, 16, gem).WritePng(pictures / "gem.png"));
    engine::UISystem::Instance()->Sprites().RegisterFile("gem", {{16, 16}, {}}, pictures / "gem.png");
    label("rich", {0, 200}, "<color=#FF0000>RED</color> <sprite name=\"gem\">");
    label("missing", {0, 400}, "\u0F00\u0F00");  // no font has Tibetan
    label("cjk", {0, 600}, "日本한국");               // from the CJK fallback font

    engine::Image2D shot = Capture();
    auto* renderer = dynamic_cast<engine::GlRenderer*>(&engine::RenderSystem::Get()->Backend());
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->LastFrame().missingGlyphs, 2) << "the two Tibetan characters only";
    EXPECT_GT(CountPixels(shot, 0, 300, 250, 360, [](Color c) { return c.r > 0.5f; }), 300) << "no CJK glyphs";
    EXPECT_GT(CountPixels(shot, 0, 0, 250, 60, [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }), 200)
        << "no white text";
    EXPECT_GT(CountPixels(shot, 0, 100, 250, 160, [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }), 150)
        << "no red run";
    EXPECT_GT(CountPixels(shot, 0, 100, 250, 160, [&](Color c) { return ColorDistance(c, gem) < 0.03f; }), 100)
        << "no inline sprite";
    // Two hollow boxes: ink on their outlines, none in their middles.
    int ink = CountPixels(shot, 0, 200, 250, 260, [](Color c) { return c.r > 0.5f; });
    EXPECT_GT(ink, 60) << "missing characters vanished";
    EXPECT_LT(ink, 2000) << "missing characters are not hollow boxes";
}

// The glow material: the face over a soft halo in the glow colour, strong next to the glyphs and
// fading outwards, reaching no farther than its width.
TEST_F(GlWindowTest, AGlowLabelDrawsASoftHaloAroundItsFace) {
    auto glow = std::make_shared<engine::Material>("ui-glow");
    glow->SetColor("_GlowColor", {0, 1, 0, 1});
    glow->SetFloat("_GlowWidth", 16);
    engine::TextMaterials::Register("test glow", glow);
    auto* text = Node("glowing", canvas->transform(), {0, 0}, {1000, 160})->gameObject()->AddComponent<engine::RichText>();
    text->SetText("<material=\"test glow\">HH</material>");
    text->SetFontSize(110);

    const engine::Image2D shot = Capture();
    const int end = static_cast<int>(text->PreferredWidth() / 2);  // window pixels are half units
    ASSERT_GT(end, 20);
    ASSERT_LT(end + 40, 500);
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    auto strong = [](Color c) { return c.g > 0.5f && c.r < 0.3f && c.b < 0.3f; };
    auto faint = [](Color c) { return c.g > 0.08f && c.g < 0.45f && c.r < 0.1f && c.b < 0.1f; };
    auto green = [](Color c) { return c.g > 0.05f && c.r < 0.1f && c.b < 0.1f; };
    EXPECT_GT(CountPixels(shot, 0, 0, end, 80, white), 300) << "the glow hid the face";
    EXPECT_GT(CountPixels(shot, 0, 0, end + 10, 80, strong), 40) << "no halo next to the glyphs";
    EXPECT_GT(CountPixels(shot, 0, 0, end + 10, 80, faint), 40) << "the halo does not fade: it is a hard ring";
    EXPECT_EQ(CountPixels(shot, end + 12, 0, 500, 80, green), 0) << "the halo reaches beyond its width";
}

// A template naming a sprite nothing has a picture for and a label material nobody registered:
// the window still shows, the image in its own colour and the label plain, and each name is told
// once however often it is drawn.
TEST_F(GlWindowTest, ATemplateNamingMissingArtShowsItPlainAndTellsEachNameOnce) {
    std::string error;
    const auto tree = engine::TemplateLibrary::Parse(R"({"name": "bad_art_window",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
        "children": [
          {"name": "panel", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [400, 400]},
           "components": [{"type": "Image", "sprite": "no_such_panel", "imageType": "Sliced", "color": [0, 1, 0, 1]}]},
          {"name": "label", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                     "anchoredPosition": [0, 600], "sizeDelta": [1000, 160]},
           "components": [{"type": "RichText", "text": "HHHH", "fontSize": 110, "material": "no such label material"}]}]})",
                                                     &error);
    ASSERT_TRUE(tree) << error;
    engine::LogCapture logs;
    engine::GameObject* window = engine::TemplateLibrary::Build(*tree, "bad_art_window", canvas->transform());
    ASSERT_NE(window, nullptr);

    Capture();
    const engine::Image2D shot = Capture();
    auto green = [](Color c) { return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f; };
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_EQ(CountPixels(shot, 0, 0, 200, 200, green), 200 * 200) << "the image is not drawn plain in its colour";
    EXPECT_GT(CountPixels(shot, 0, 300, 500, 380, white), 400) << "the label is hidden";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no_such_panel"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no such label material"), 1);
    EXPECT_TRUE(window->ActiveInHierarchy());
}

// Label materials: an outline (and a drop shadow) around the glyphs in the material's colour, a
// face gradient from the material's first colour to its second; a name nobody registered draws
// the text plain. The text pop effect: a press of Space shrinks the characters to nothing and they
// grow back one after another to their full size.
TEST_F(GlWindowTest, LabelMaterialsDrawOutlinesGradientsAndTheTextPopsOnSpace) {
    auto outline = std::make_shared<engine::Material>("ui-outline");
    outline->SetColor("_OutlineColor", {0, 0.8f, 0, 1});
    outline->SetFloat("_OutlineWidth", 5);
    outline->SetColor("_ShadowColor", {0, 0, 0.9f, 1});
    outline->SetVector("_ShadowOffset", {0, -12, 0, 0});
    engine::TextMaterials::Register("test outline", outline);
    engine::Transform* root = canvas->transform();
    auto label = [&](const std::string& name, Vector2 at, const std::string& text) {
        auto* t = Node(name, root, at, {1000, 160})->gameObject()->AddComponent<engine::RichText>();
        t->SetText(text);
        t->SetFontSize(110);
        return t;
    };
    label("outlined", {0, 0}, "<material=\"test outline\">HHHH</material>");
    label("unknown", {0, 300}, "<material=\"no such material\">HHHH</material>");
    engine::RichText* gold = label("gold", {0, 600}, "HHHHHHHH");
    auto gradient = std::make_shared<engine::Material>("ui-outline");
    gradient->SetColor("_FaceColor", {1, 1, 0, 1});
    gradient->SetColor("_FaceColor2", {1, 0, 0, 1});
    gradient->SetVector("_Border", {0, 1000, -80, 80});
    gradient->SetFloat("_Range", gold->PreferredWidth() / 1000);
    gold->SetMaterial(gradient);
    engine::RichText* popping = label("popping", {0, 900}, "HHHH HHHH");
    popping->gameObject()->AddComponent<game::TextPopEffect>();

    const engine::Image2D shot = Capture();
    auto green = [](Color c) { return c.g > 0.6f && c.r < 0.3f && c.b < 0.3f; };
    auto blue = [](Color c) { return c.b > 0.6f && c.r < 0.3f && c.g < 0.3f; };
    auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
    EXPECT_GT(CountPixels(shot, 0, 0, 500, 80, white), 400) << "the outlined label lost its face";
    EXPECT_GT(CountPixels(shot, 0, 0, 500, 80, green), 300) << "no outline";
    EXPECT_GT(CountPixels(shot, 0, 0, 500, 80, blue), 100) << "no drop shadow";
    EXPECT_GT(CountPixels(shot, 0, 150, 500, 230, white), 400) << "an unknown material hid the text";
    EXPECT_EQ(CountPixels(shot, 0, 150, 500, 230, green), 0) << "an unknown material drew an outline";
    auto yellow = [](Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.3f; };
    auto red = [](Color c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; };
    const int goldEnd = static_cast<int>(gold->PreferredWidth() / 2);
    EXPECT_GT(CountPixels(shot, 0, 300, goldEnd / 4, 380, yellow), 60) << "the gradient does not start yellow";
    EXPECT_GT(CountPixels(shot, goldEnd * 3 / 4, 300, goldEnd, 380, red), 30) << "the gradient does not end red";

    // The first word's characters start popping before the second word's.
    auto ink = [&](const engine::Image2D& p, int x0, int x1) { return CountPixels(p, x0, 430, x1, 560, white); };
    const int firstWord = ink(shot, 0, 180), secondWord = ink(shot, 180, 500);
    ASSERT_GT(firstWord, 300);
    ASSERT_GT(secondWord, 300);
    engine::Input::Instance()->InjectKey(engine::Key::Space, true);
    const engine::Image2D pressed = Capture();
    engine::Input::Instance()->InjectKey(engine::Key::Space, false);
    EXPECT_LT(ink(pressed, 0, 500), (firstWord + secondWord) / 4) << "the characters did not shrink away on Space";
    for (int i = 0; i < 14; ++i) testApp_->Step();  // a quarter of a second
    const engine::Image2D partly = Capture();
    EXPECT_GT(ink(partly, 0, 180), firstWord / 2) << "the first word did not pop up";
    EXPECT_LT(ink(partly, 180, 500), secondWord / 2) << "the second word popped up with the first";
    for (int i = 0; i < 60; ++i) testApp_->Step();
    const engine::Image2D settled = Capture();
    const int full = firstWord + secondWord;
    EXPECT_NEAR(ink(settled, 0, 180) + ink(settled, 180, 500), full, full / 50)
        << "the characters did not settle at their size";
}

// A skeleton draws its sprite parts, each in its own place, posed by the animation that plays; a
// part shown only in one animation appears with it. Nothing else: no box, no name.
TEST_F(GlWindowTest, ASkeletonDrawsItsPosedSpritePartsAndNeverItsName) {
    testkit::TempDir pictures;
    ASSERT_TRUE(engine::Image2D(32, 32, Color{1, 0, 0, 1}).WritePng(pictures / "red.png"));
    ASSERT_TRUE(engine::Image2D(32, 32, Color{0, 0, 1, 1}).WritePng(pictures / "blue.png"));
    ui->Sprites().RegisterFile("part_red", {{32, 32}, {}}, pictures / "red.png");
    ui->Sprites().RegisterFile("part_blue", {{32, 32}, {}}, pictures / "blue.png");
    engine::SkeletonData data;
    data.Name = "test_chest";
    data.Animations = {{"idle", 1.0f, true, {}}, {"open", 0.5f, false, {}}};
    data.Parts = {{"box", "part_red", {0, 0, 0.5f, 1}, "", {}}, {"lid", "part_blue", {0.5f, 0, 0.5f, 1}, "", {"open"}}};
    ASSERT_TRUE(engine::SkeletonDataRegistry::Instance().Register(data));

    engine::Transform* root = canvas->transform();
    ImageAt("backdrop", root, {0, 0}, {600, 300}, Color::White());
    auto* skeleton = Node("chest", root, {100, 50}, {400, 200})->gameObject()->AddComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(skeleton->SetSkeleton("test_chest"));
    auto red = [](Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; };
    auto blue = [](Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; };
    auto dark = [](Color c) { return c.r < 0.5f && c.g < 0.5f && c.b < 0.5f; };

    // The canvas halves its units onto the 540 x 960 window: the backdrop covers 300 x 150 pixels,
    // the node 200 x 100 from (50, 25). At rest: the box's part, a 100-pixel square filling the
    // node's left half.
    engine::Image2D shot = Capture();
    EXPECT_NEAR(CountPixels(shot, 0, 0, 300, 150, red), 100 * 100, 600);
    EXPECT_GT(CountPixels(shot, 55, 30, 145, 120, red), 89 * 89) << "not where the part's rect puts it";
    EXPECT_EQ(CountPixels(shot, 0, 0, 300, 150, blue), 0) << "the lid shows only while opening";
    EXPECT_EQ(CountPixels(shot, 0, 0, 300, 150, dark), 0) << "no caption box";

    // Idle bobs the box up and down over its second.
    skeleton->SetAnimation(0, "idle", true);
    skeleton->Advance(0.25f);
    shot = Capture();
    const int highUp = CountPixels(shot, 50, 110, 150, 140, red);
    skeleton->Advance(0.5f);
    shot = Capture();
    const int lowDown = CountPixels(shot, 50, 110, 150, 140, red);
    EXPECT_GT(highUp, lowDown + 400) << "the box did not bob: " << highUp << " vs " << lowDown;

    // Opening grows the lid in on the right half and holds it whole at the end.
    skeleton->SetAnimation(0, "open", false);
    skeleton->Advance(0.05f);
    shot = Capture();
    const int early = CountPixels(shot, 150, 0, 300, 150, blue);
    skeleton->Advance(0.6f);
    shot = Capture();
    const int late = CountPixels(shot, 150, 0, 300, 150, blue);
    EXPECT_LT(early, late / 3) << early << " vs " << late;
    EXPECT_NEAR(late, 100 * 100, 600);
    EXPECT_EQ(CountPixels(shot, 0, 0, 300, 150, dark), 0);
}

// A shape in the world with a material of its own (outlined 0.2 units wide with "outline").
std::shared_ptr<engine::Material> Shape(const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at,
                                        const char* shader, Color color) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>(shader);
    material->SetMainColor(color);
    if (std::string(shader) == "outline") material->SetFloat("_OutlineWidth", 0.2f);
    go->AddComponent<engine::MeshRenderer>(material);
    return material;
}

engine::Camera* OrthoCamera(const char* name, engine::Vector3 at, float size, Color background) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* c = go->AddComponent<engine::Camera>();
    c->SetOrthographic(true);
    c->SetOrthographicSize(size);
    c->SetBackgroundColor(background);
    return c;
}

TEST_F(GlWindowTest, WorldPassDrawsOutlinesAndRenderTargetsShownByRawImages) {
    const auto shape = Shape;
    const auto camera = OrthoCamera;
    // On screen: 240 pixels a unit, the ball's centre in the middle of the screen.
    camera("screen", {0, 0, -10}, 2, Color::Gray());
    shape("ball", engine::ProceduralMesh::Sphere(0.5f), {0, 0, 0}, "outline", Color::White());
    // Off screen: a red box on green, drawn into a texture a raw image shows.
    auto* probe = camera("probe", {10, 0, -10}, 1, Color::Green());
    auto target = std::make_shared<engine::RenderTexture>(64, 64);
    target->SetName("probe_rt");
    probe->SetTargetTexture(target);
    shape("box", engine::ProceduralMesh::Box(), {10, 0, 0}, "lit", Color::Red());
    auto* raw = Node("raw", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture("probe_rt");

    engine::Image2D shot = Capture();
    Color centre = shot.GetPixel(270, 480), ring = shot.GetPixel(270 + 145, 480),
          beyond = shot.GetPixel(270 + 200, 480);
    EXPECT_GT(centre.r, 0.6f) << "ball " << Describe(centre);
    EXPECT_LT(ring.r, 0.05f) << "outline " << Describe(ring);
    EXPECT_LE(ColorDistance(beyond, Color::Gray()), 0.01f) << "background " << Describe(beyond);

    auto redish = [](Color c) { return c.r > 0.4f && c.g < 0.25f && c.b < 0.25f; };
    EXPECT_TRUE(redish(target->Image().GetPixel(32, 32))) << "read back " << Describe(target->Image().GetPixel(32, 32));
    EXPECT_LE(ColorDistance(target->Image().GetPixel(2, 2), Color::Green()), 0.01f);
    EXPECT_TRUE(redish(shot.GetPixel(50, 50))) << "raw image " << Describe(shot.GetPixel(50, 50));
    EXPECT_LE(ColorDistance(shot.GetPixel(4, 4), Color::Green()), 0.02f) << Describe(shot.GetPixel(4, 4));

    // The camera stops drawing into its texture (a picture taken once): the raw image keeps
    // showing it for as long as it is shown.
    probe->SetTargetTexture(nullptr);
    for (int i = 0; i < 400; ++i) testApp_->Step();
    engine::LogCapture logs;
    shot = Capture();
    EXPECT_TRUE(redish(shot.GetPixel(50, 50))) << "raw image after a while " << Describe(shot.GetPixel(50, 50));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "has no picture"), 0);
}

// A 16-bit target without a depth buffer (a still picture of the screen) is drawn, read back in
// its own format and shown like any other.
TEST_F(GlWindowTest, ASixteenBitTargetWithoutDepthIsDrawnReadBackAndShown) {
    OrthoCamera("screen", {0, 0, -10}, 2, Color::Gray());
    auto* probe = OrthoCamera("probe", {10, 0, -10}, 1, Color(0, 0.5f, 1, 1));
    auto target = std::make_shared<engine::RenderTexture>(64, 64, 0, engine::PixelFormat::RGB565);
    target->SetName("still_rt");
    probe->SetTargetTexture(target);
    Shape("box", engine::ProceduralMesh::Box(), {10, 0, 0}, "lit", Color::Red());
    auto* raw = Node("raw", canvas->transform(), {0, 0}, {200, 200})->gameObject()->AddComponent<engine::RawImage>();
    raw->SetTexture("still_rt");

    engine::LogCapture logs;
    const engine::Image2D shot = Capture();
    ASSERT_EQ(target->Image().Format(), engine::PixelFormat::RGB565);
    EXPECT_EQ(target->Image().Pixels().size(), 64u * 64u * 2u);
    auto redish = [](Color c) { return c.r > 0.4f && c.g < 0.25f && c.b < 0.25f; };
    const Color sky(0, 0.5f, 1, 1);
    EXPECT_TRUE(redish(target->Image().GetPixel(32, 32))) << "read back " << Describe(target->Image().GetPixel(32, 32));
    EXPECT_LE(ColorDistance(target->Image().GetPixel(2, 2), sky), 0.03f) << Describe(target->Image().GetPixel(2, 2));
    EXPECT_TRUE(redish(shot.GetPixel(50, 50))) << "raw image " << Describe(shot.GetPixel(50, 50));
    EXPECT_LE(ColorDistance(shot.GetPixel(4, 4), sky), 0.03f) << Describe(shot.GetPixel(4, 4));
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, ""), 0);
}

// A transparent item's outline fades with it: by its colour's alpha and by its picture's alpha,
// where an opaque item's outline is solid.
TEST_F(GlWindowTest, ATransparentItemsOutlineFadesWithItsColourAndItsPicture) {
    testkit::TempDir folder;
    ASSERT_TRUE(engine::Image2D(8, 8, Color(1, 1, 1, 0.5f)).WritePng(folder / "half_clear.png"));
    engine::UISystem::Instance()->Sprites().RegisterFile("half_clear", {{8, 8}, {}}, folder / "half_clear.png");
    // 120 pixels a unit: balls of 60 pixels with rings 24 wide, at x 150, 270 and 390.
    OrthoCamera("screen", {0, 0, -10}, 4, Color::White());
    auto faded = Shape("faded", engine::ProceduralMesh::Sphere(0.5f), {-1, 0, 0}, "outline", Color(1, 0, 0, 0.5f));
    auto pictured = Shape("pictured", engine::ProceduralMesh::Sphere(0.5f), {1, 0, 0}, "outline", Color(1, 0, 0, 1));
    pictured->SetMainTexture("half_clear");
    Shape("solid", engine::ProceduralMesh::Sphere(0.5f), {0, 3, 0}, "outline", Color(1, 0, 0, 1));
    for (const auto& m : {faded, pictured}) {
        m->SetRenderQueue(engine::RenderQueue::Transparent);
        m->SetColor("_OutlineColor", Color::Black());
    }

    const engine::Image2D shot = Capture();
    const Color fadedRing = shot.GetPixel(150 - 72, 480), picturedRing = shot.GetPixel(390 + 72, 480),
                solidRing = shot.GetPixel(270, 480 + 360 + 72);
    EXPECT_LT(solidRing.r, 0.05f) << "the opaque outline " << Describe(solidRing);
    for (const auto& [what, ring] : {std::pair{"colour", fadedRing}, std::pair{"picture", picturedRing}}) {
        EXPECT_GT(ring.r, 0.3f) << "the outline of an item faded by its " << what << " is solid " << Describe(ring);
        EXPECT_LT(ring.r, 0.7f) << "the outline of an item faded by its " << what << " is missing " << Describe(ring);
    }
}

TEST_F(GlWindowTest, WindowEventsReachInputTheUiAndTheCloseHandler) {
    int clicks = 0, closes = 0;
    auto* button = ImageAt("button", canvas->transform(), {0, 0}, {200, 200}, Color::White())
                       ->gameObject()->AddComponent<engine::Button>();
    button->OnClick().AddListener([&] { ++clicks; });
    window->SetCloseHandler([&] { ++closes; });

    // The X server's pointer is real: bring it to the button first, as a player would, so the
    // motion it reports agrees with the clicks pushed below.
    SDL_WarpMouseInWindow(window->Handle(), 50, 960 - 50);
    testApp_->Step(3);
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = 50;
    e.button.y = 960 - 50;  // window rows count from the top
    push(e);
    testApp_->Step();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(engine::Input::MousePosition().x, 50.5f);
    EXPECT_FLOAT_EQ(engine::Input::MousePosition().y, 49.5f);

    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    testApp_->Step();
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(clicks, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    testApp_->Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape)) << "Escape is the back key";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    testApp_->Step();
    EXPECT_EQ(closes, 1);

    // A resized window is the new screen: layout and captures follow it.
    SDL_SetWindowSize(window->Handle(), 360, 640);
    for (int i = 0; i < 50 && engine::Screen::Width() != 360; ++i) {
        SDL_Delay(10);
        testApp_->Step();
    }
    EXPECT_EQ(engine::Screen::Width(), 360);
    EXPECT_EQ(engine::Screen::Height(), 640);
    engine::Image2D shot = Capture();
    EXPECT_EQ(shot.Width(), 360);
    EXPECT_EQ(shot.Height(), 640);
    // The button still covers the bottom-left 200 reference units, now a third of 1080 wide.
    EXPECT_GT(shot.GetPixel(60, 60).r, 0.95f);
    EXPECT_LT(shot.GetPixel(75, 75).r, 0.05f);
}

// A touch screen's fingers are touches from id 1 (0 is the mouse's); the mouse events SDL makes
// up from them are dropped, so a finger is one tap and one pointer press, not two.
TEST_F(GlWindowTest, TouchScreenFingersAreTouchesAndNotAlsoTheMouse) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 7;
    finger.tfinger.fingerId = 123456;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    push(finger);
    SDL_Event madeUp{};
    madeUp.type = SDL_MOUSEBUTTONDOWN;
    madeUp.button.which = SDL_TOUCH_MOUSEID;
    madeUp.button.button = SDL_BUTTON_LEFT;
    madeUp.button.x = 135;
    madeUp.button.y = 720;
    push(madeUp);
    testApp_->Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    const engine::Touch touch = engine::Input::GetTouch(0);
    EXPECT_EQ(touch.FingerId, 1);
    EXPECT_EQ(touch.Phase, engine::TouchPhase::Began);
    EXPECT_NEAR(touch.Position.x, 135.5f, 1.0f);
    EXPECT_NEAR(touch.Position.y, 240.0f, 1.0f);  // a quarter of the way up from the bottom
    EXPECT_TRUE(engine::Input::Pointer().Pressed);
    EXPECT_TRUE(engine::Input::Pointer().IsTouch);

    finger.type = SDL_FINGERUP;
    push(finger);
    testApp_->Step();
    EXPECT_EQ(engine::Input::GetTouch(0).Phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(engine::Input::Pointer().Released);
    testApp_->Step();
    EXPECT_EQ(engine::Input::TouchCount(), 0);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
}

}  // namespace
