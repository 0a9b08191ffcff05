/*
 * Draws the UI's canvases, text, skeletons and single screen quads with OpenGL, collecting
 * triangles on the CPU first. Shapes go through Quad or Triangle, which apply the world matrix and
 * append to vertices_. A batch shares one texture, coverage flag, matrix and clip; UseTexture,
 * UseMatrix and UseClip flush before changing theirs, so queued vertices are drawn with the state
 * they were queued under. Drawing belongs between Begin, which resets that state, and End, which
 * draws what is left. Glyphs come from an atlas whose changed rows Flush uploads just before text
 * needs them.
 */
#include "engine/gl/UiRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gl/ShaderSources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMaterials.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr int MaxTiles = 2048;

// A bytewise comparison: values that are equal but differ in bits, such as 0 and -0, count as
// different and merely cost an extra flush.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// Gives null for an empty name or when there is no UI system. Callers then take the sprite's size
// from its texture.
const SpriteInfo* FindSprite(const std::string& name) {
    UISystem* ui = UISystem::Find();
    return ui && !name.empty() ? ui->Sprites().Find(name) : nullptr;
}

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Where a ray from `c` (inside or on the unit square) along `angle` degrees leaves the square.
Vector2 SquareExit(Vector2 c, float angleDeg) {
    float dx = std::cos(angleDeg * Mathf::Deg2Rad), dy = std::sin(angleDeg * Mathf::Deg2Rad);
    // Each side the ray heads towards limits t, and the nearest one wins. The 1e-6 thresholds
    // matter when the centre lies on an edge: the cosine of 90 degrees comes out as a tiny
    // negative number, and from c.x = 0 it would give t = 0 and collapse the triangle. From (0.5,
    // 0.5) at 0 degrees only the right side counts, t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

UiRenderer::UiRenderer(TextureCache& textures)
    : textures_(textures), program_("ui", shadersources::UiVertex, shadersources::UiFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Attributes 0, 1 and 2 are three floats of position, two of texture coordinates and four of
    // colour, the same order in which Triangle fills a Vertex. The vertex array remembers the
    // buffer and layout, so Flush only has to bind it.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture_);
    glBindTexture(GL_TEXTURE_2D, atlasTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_.Size(), atlas_.Size(), 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Everything starts dirty: the texture's first upload is the whole (empty) atlas.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are one byte a pixel and tightly packed, which the unpack alignment of 1 allows for any
    // atlas width. After this upload the texture equals the CPU copy, so the atlas can be marked
    // clean and Flush need only send later changes.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas_.Size(), atlas_.Size(), GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.Coverage().data());
    atlas_.MarkClean();
}

UiRenderer::~UiRenderer() {
    // The GL context that created these objects has to be current here.
    glDeleteTextures(1, &atlasTexture_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

// Resets the batch state and the per-frame counters. The cached matrix_, texture_ and clip_ are
// assigned directly, without a flush, which relies on End having emptied the previous frame's
// batch.
void UiRenderer::Begin(int width, int height, int x, int y) {
    // At least one pixel each way keeps the orthographic projection from dividing by zero for a
    // minimised window.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    drawCalls_ = 0;
    missingGlyphs_ = 0;
    atlas_.BeginFrame();
    // Screen units are pixels with the origin at the bottom left and y up. The wide depth range
    // keeps elements with a z offset from being cut off.
    screenMatrix_ = Matrix4x4::Ortho(0, static_cast<float>(width_), 0, static_cast<float>(height_), -10000, 10000);
    matrix_ = screenMatrix_;
    texture_ = 0;
    coverage_ = false;
    clip_ = -1;
    glViewport(x, y, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha accumulates as coverage: a half
    // transparent quad over an empty target leaves 0.5, where the colour factors would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::End() {
    Flush();
    glDisable(GL_STENCIL_TEST);
    // Depth writes go back on because glClear obeys the depth mask; left off, a later depth clear
    // would do nothing.
    glDepthMask(GL_TRUE);
    clip_ = -1;
}

// Walks the list once, in step with the canvases: each canvas takes the run of items at the
// current position that sort under it, then its skeletons, then the callback. Items therefore have
// to be grouped in the same order as the canvases. Those that match no canvas in turn are held
// until after the last one, together with everything behind them in the list.
void UiRenderer::DrawCanvases(const DrawList& list, const std::vector<Canvas*>& canvases,
                              const std::vector<SkeletonAnimation*>& skeletons,
                              const std::function<void(const Canvas*)>& afterCanvas) {
    std::size_t next = 0;
    for (Canvas* canvas : canvases) {
        for (; next < list.Items.size() && list.Items[next].SortCanvas == canvas; ++next)
            DrawGraphic(list, list.Items[next]);
        // Skeletons are drawn without a clip, so the one left by the last graphic has to go first.
        UseClip(list, -1);
        for (SkeletonAnimation* skeleton : skeletons) {
            Canvas* owner = skeleton->GetComponentInParent<Canvas>();
            if (owner && owner->SortingCanvas() == canvas && UseCanvasMatrix(canvas)) DrawSkeleton(*skeleton);
        }
        // Vertices may still be queued when the callback runs. Quads drawn through this renderer
        // keep their order, but direct GL calls would land underneath the queued ones.
        if (afterCanvas) afterCanvas(canvas);
    }
    for (; next < list.Items.size(); ++next) DrawGraphic(list, list.Items[next]);
    UseClip(list, -1);
    UseMatrix(screenMatrix_);
}

void UiRenderer::DrawGraphic(const DrawList& list, const engine::DrawItem& item) {
    Graphic* graphic = item.Target;
    // Fully faded items leave before any state changes, so they do not split the batch.
    if (!graphic || item.GroupAlpha <= 0) return;
    if (Mask* mask = graphic->GetComponent<Mask>(); mask && mask->Enabled() && !mask->ShowMaskGraphic()) return;
    // The matrix has to be set before the clip, because UseClip draws the clip rectangles into the
    // stencil with the current matrix.
    if (!UseCanvasMatrix(item.SortCanvas)) return;
    UseClip(list, item.Clip);
    if (auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, item);
    else if (auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, item);
    else if (auto* raw = dynamic_cast<const RawImage*>(graphic)) DrawRawImage(*raw, item);
}

// World-space canvases are seen through the main camera, all others use the screen matrix. False
// means there is no camera to draw with, and the caller skips the item.
bool UiRenderer::UseCanvasMatrix(const Canvas* canvas) {
    if (!canvas || canvas->GetRenderMode() != RenderMode::WorldSpace) {
        UseMatrix(screenMatrix_);
        return true;
    }
    Camera* camera = Camera::Main();
    if (!camera) return false;
    UseMatrix(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    return true;
}

void UiRenderer::DrawImage(const Image& image, const engine::DrawItem& item) {
    Color c = WithAlpha(image.GetColor(), item.GroupAlpha);
    if (c.a <= 0) return;
    const std::string& name = image.SpriteName();
    const SpriteInfo* info = FindSprite(name);
    const GlTexture& texture = name.empty() ? textures_.White() : textures_.Sprite(name);
    // The registered size takes precedence over the texture's pixel size, as the two may differ.
    Vector2 spriteSize = info && info->Size.x > 0 && info->Size.y > 0
                             ? info->Size
                             : Vector2{static_cast<float>(texture.width), static_cast<float>(texture.height)};
    UseTexture(texture.id, false);
    Rect r = item.LocalRect;
    const Matrix4x4& m = item.World;
    switch (image.Type()) {
        case ImageType::Sliced:
            // A sliced image without borders or sprite info, like a tiled one without a sprite
            // name, leaves the switch and is drawn as a simple image.
            if (info && image.HasBorder()) return DrawSliced(r, spriteSize, info->Border, m, c);
            break;
        case ImageType::Tiled:
            if (!name.empty()) return DrawTiled(r, spriteSize, m, c);
            break;
        case ImageType::Filled:
            return DrawFilled(image, r, m, c);
        case ImageType::Simple:
            break;
    }
    if (image.PreserveAspect() && !name.empty() && spriteSize.x > 0 && spriteSize.y > 0 && r.width > 0 &&
        r.height > 0) {
        // The smaller ratio fits the whole sprite inside the rect, and the remainder is split
        // evenly. A 100 by 50 sprite in a 200 by 200 rect gets scale 2, becomes 200 by 100 and
        // moves up by 50.
        float scale = std::min(r.width / spriteSize.x, r.height / spriteSize.y);
        Vector2 size = spriteSize * scale;
        r = Rect(r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f, size.x, size.y);
    }
    Quad(m, r, Rect(0, 0, 1, 1), c);
}

// Cuts the rect and the texture into a 3 by 3 grid: corners keep their border size, edges stretch
// one way and the middle stretches both ways. Border holds left, bottom, right and top in x, y, z
// and w.
void UiRenderer::DrawSliced(const Rect& r, Vector2 spriteSize, Vector4 border, const Matrix4x4& m, Color c) {
    float left = border.x, bottom = border.y, right = border.z, top = border.w;
    // Borders wider than the rect shrink together, as the usual engines do.
    if (left + right > r.width && left + right > 0) {
        // With borders of 20 and 20 in a rect 30 wide, s is 0.75 and both become 15, which leaves
        // a middle column of no width.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Texture cuts use the unshrunk borders, so a squeezed corner still shows its whole picture.
    const float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
    const float vs[4] = {0, border.y / spriteSize.y, 1 - border.w / spriteSize.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            Quad(m, cell, Rect(us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]), c);
        }
}

// Repeats the sprite from the bottom left corner. The last column and row are cut, not squeezed: a
// rect 250 wide with tiles of 100 gets 100, 100 and 50, the last one sampling u from 0 to 0.5.
void UiRenderer::DrawTiled(const Rect& r, Vector2 tile, const Matrix4x4& m, Color c) {
    // Tiles under one unit, or more than MaxTiles of them, become one stretched quad, which bounds
    // the vertex count and keeps the loops from stepping by zero.
    if (tile.x < 1 || tile.y < 1 || (r.width / tile.x) * (r.height / tile.y) > MaxTiles) {
        Quad(m, r, Rect(0, 0, 1, 1), c);
        return;
    }
    for (float y = r.YMin(); y < r.YMax(); y += tile.y)
        for (float x = r.XMin(); x < r.XMax(); x += tile.x) {
            float w = std::min(tile.x, r.XMax() - x), h = std::min(tile.y, r.YMax() - y);
            Quad(m, Rect(x, y, w, h), Rect(0, 0, w / tile.x, h / tile.y), c);
        }
}

// Draws the filled share of the rect and cuts the texture to match, so the picture is uncovered
// and not stretched. Linear fills are a single quad, radial ones a fan of triangles.
void UiRenderer::DrawFilled(const Image& image, const Rect& r, const Matrix4x4& m, Color c) {
    float amount = image.FillAmount();
    if (amount <= 0) return;
    if (amount >= 1) return Quad(m, r, Rect(0, 0, 1, 1), c);
    int origin = image.FillOrigin();
    switch (image.GetFillMethod()) {
        case FillMethod::Horizontal: {
            // Origin 1 fills from the far side: an amount of 0.25 starts at u0 = 0.75 and covers
            // the last quarter.
            float u0 = origin == 1 ? 1 - amount : 0;
            return Quad(m, Rect(r.x + r.width * u0, r.y, r.width * amount, r.height), Rect(u0, 0, amount, 1), c);
        }
        case FillMethod::Vertical: {
            float v0 = origin == 1 ? 1 - amount : 0;
            return Quad(m, Rect(r.x, r.y + r.height * v0, r.width, r.height * amount), Rect(0, v0, 1, amount), c);
        }
        default:
            break;
    }
    // Radial fills: a fan from the centre over the swept angle, in unit-square coordinates (which
    // are also the texture coordinates). Spans are [start, start + range] in degrees, y up.
    struct Radial {
        Vector2 centre;
        float spanStart;
        float range;
    };
    static const Radial radial90[4] = {{{0, 0}, 0, 90}, {{0, 1}, -90, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
    static const Radial radial180[4] = {
        {{0.5f, 0}, 0, 180}, {{0, 0.5f}, -90, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
    static const float radial360Start[4] = {-90, 0, 90, 180};
    // The origin indexes the tables below, so it is held to their four entries.
    origin = Mathf::Clamp(origin, 0, 3);
    Radial fan;
    switch (image.GetFillMethod()) {
        case FillMethod::Radial90: fan = radial90[origin]; break;
        case FillMethod::Radial180: fan = radial180[origin]; break;
        default: fan = {{0.5f, 0.5f}, radial360Start[origin], 360}; break;
    }
    bool clockwise = image.FillClockwise();
    // Clockwise on screen turns towards smaller angles; a part span starts at its far edge.
    float start = fan.range < 360 && clockwise ? fan.spanStart + fan.range : fan.spanStart;
    // The sign carries the direction. A clockwise quarter fan at origin 0 with amount 0.5 starts
    // at 90 and sweeps -45, ending at 45 degrees.
    float sweep = (clockwise ? -1.0f : 1.0f) * fan.range * amount;

    // The fan's outer edge follows the square, so it needs a point at every corner the sweep
    // passes; without them the triangles would cut the corners off. Starting at -90 from the
    // middle and sweeping +90, the corner (1, 0) lies at -45, which is 45 along, so the angles
    // become -90, -45 and 0 and give two triangles.
    std::vector<float> angles{start};
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<std::pair<float, float>> inside;  // (distance along the sweep, angle)
    for (Vector2 corner : corners) {
        Vector2 d = corner - fan.centre;
        // A corner that is itself the fan's centre has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float along = std::fmod(clockwise ? start - angle : angle - start, 360.0f);
        // fmod keeps the sign of its first operand, so negative distances are brought into 0 to
        // 360. Corners at the very start or end are left out because those angles are already in
        // the list.
        if (along < 0) along += 360;
        if (along > 1e-4f && along < std::fabs(sweep)) inside.emplace_back(along, angle);
    }
    std::sort(inside.begin(), inside.end());
    for (auto& [along, angle] : inside) angles.push_back(angle);
    angles.push_back(start + sweep);

    auto toLocal = [&](Vector2 p) { return Vector2{r.x + p.x * r.width, r.y + p.y * r.height}; };
    Vector2 centre = fan.centre;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 a = SquareExit(centre, angles[i]), b = SquareExit(centre, angles[i + 1]);
        Triangle(m, toLocal(centre), toLocal(a), toLocal(b), centre, a, b, c);
    }
}

void UiRenderer::DrawRawImage(const RawImage& image, const engine::DrawItem& item) {
    Color c = WithAlpha(image.GetColor(), item.GroupAlpha);
    if (c.a <= 0) return;
    const GlTexture* texture = nullptr;
    if (!image.Texture().empty()) {
        // The targets_ callback is asked first, so a name it knows wins over a sprite of the same
        // name. When it is unset or gives null, the sprite cache supplies the texture.
        if (targets_) texture = targets_(image.Texture());
        if (!texture) texture = &textures_.Sprite(image.Texture());
    } else {
        texture = &textures_.White();
    }
    UseTexture(texture->id, false);
    Quad(item.World, item.LocalRect, image.UvRect(), c);
}

void UiRenderer::DrawText(const Text& text, const engine::DrawItem& item) {
    DrawLayout(text.Layout(), item.LocalRect, item.World, item.GroupAlpha, &text);
}

namespace {
// One of the layers a text material draws under the face: an offset copy of the glyphs in a colour.
struct TextPass {
    Vector2 offset;
    Color color;
};

bool IsTextShader(const Material* m) {
    return m && (m->ShaderName() == "ui-outline" || m->ShaderName() == "ui-glow");
}

// The layers under the face, in drawing order: the shadow, then the outline's ring (or the glow's
// two rings, faint).
std::vector<TextPass> UnderPasses(const Material& m) {
    // The order in this list is the drawing order, so the shadow ends up beneath the rings. An
    // outline with a shadow makes 9 passes, a glow with a shadow 17.
    std::vector<TextPass> passes;
    if (m.HasProperty("_ShadowColor")) {
        Vector4 o = m.GetVector("_ShadowOffset");
        passes.push_back({{o.x, o.y}, m.GetColor("_ShadowColor")});
    }
    const bool glow = m.ShaderName() == "ui-glow";
    const float width = glow ? m.GetFloat("_GlowWidth") : m.GetFloat("_OutlineWidth");
    const char* colorName = glow ? "_GlowColor" : "_OutlineColor";
    if (width > 0 && m.HasProperty(colorName)) {
        const Color c = m.GetColor(colorName);
        const int rings = glow ? 2 : 1;
        for (int ring = 1; ring <= rings; ++ring) {
            // A glow of width 4 gets rings at radius 2 and 4; an outline gets a single ring at its
            // full width.
            const float r = width * static_cast<float>(ring) / static_cast<float>(rings);
            Color ringColor = c;
            if (glow) ringColor.a *= 0.35f;
            // Eight copies, 45 degrees apart, stand in for a continuous ring around the glyph.
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(k) * 45.0f * Mathf::Deg2Rad;
                passes.push_back({{std::cos(a) * r, std::sin(a) * r}, ringColor});
            }
        }
    }
    return passes;
}

// The face colour at local x: the material's face colour, or its gradient over the label's border.
Color FaceColor(const Material& m, float x) {
    Color face = m.HasProperty("_FaceColor") ? m.GetColor("_FaceColor") : Color::White();
    if (!m.HasProperty("_Border") || !m.HasProperty("_FaceColor2")) return face;
    const Vector4 border = m.GetVector("_Border");
    const float width = border.y - border.x;
    // The lower bound keeps the division below away from zero. With a border from 0 to 100 and
    // ranges adding up to 0.5, x = 25 gives t = 0.5, halfway between the two colours.
    const float range = std::max(0.05f, m.GetFloat("_Range") + m.GetFloat("_ExtraRange"));
    const float t = width > 0 ? (x - border.x) / (width * range) : 0;
    return Color::Lerp(face, m.GetColor("_FaceColor2"), t);
}
}  // namespace

// Draws a laid-out text in deepest + 1 passes over all its characters. Run styles give font, size
// and colour, materials add the layers beneath, and a label, when given, supplies its own material
// and a scale per character. Glyphs are rasterized at their size on screen and mapped back to
// local units.
void UiRenderer::DrawLayout(const TextLayout& layout, const Rect& box, const Matrix4x4& world, float alpha,
                            const Text* label) {
    // This measures through matrix_, so the canvas matrix has to be in place before the call.
    float scale = PixelScale(world);
    const float atlasSize = static_cast<float>(atlas_.Size());
    const Material* own = label && IsTextShader(label->GetMaterial().get()) ? label->GetMaterial().get() : nullptr;
    // Each run's material: the one its markup names, else the label's own.
    std::vector<const Material*> materials(layout.Runs.size(), own);
    std::size_t deepest = 0;
    std::vector<std::vector<TextPass>> under(layout.Runs.size());
    for (std::size_t i = 0; i < layout.Runs.size(); ++i) {
        if (const Material* named = TextMaterials::Find(layout.Runs[i].Style.MaterialName); IsTextShader(named))
            materials[i] = named;
        if (materials[i]) under[i] = UnderPasses(*materials[i]);
        deepest = std::max(deepest, under[i].size());
    }
    // Every layer of every character before the next layer, the face last, so that an outline
    // never covers a neighbour's face.
    for (std::size_t pass = 0; pass <= deepest; ++pass) {
        const bool face = pass == deepest;
        int character = 0;
        for (const TextLine& line : layout.Lines) {
            float baseline = box.YMax() - line.Top - line.Ascent;
            for (const TextGlyph& glyph : line.Glyphs) {
                // Counted before any skip and restarted in each pass, so a character has the same
                // index, and so the same scale, in all its layers.
                const int index = character++;
                if (glyph.Run < 0 || glyph.Run >= static_cast<int>(layout.Runs.size())) continue;
                const std::size_t runIndex = static_cast<std::size_t>(glyph.Run);
                const TextRun& run = layout.Runs[runIndex];
                const std::vector<TextPass>& layers = under[runIndex];
                // Runs with fewer layers draw theirs in the last passes before the face.
                const std::size_t first = deepest - layers.size();
                if (!face && pass < first) continue;
                const float k = label ? label->CharacterScale(index) : 1.0f;
                if (k <= 0) continue;
                float x = box.XMin() + line.X + glyph.X;
                float size = run.Style.Size;
                // Scales a quad about the character's own centre.
                auto scaled = [&](Rect q) {
                    if (k == 1.0f) return q;
                    const Vector2 c{x + glyph.Advance * 0.5f, baseline + size * 0.3f};
                    return Rect(c.x + (q.x - c.x) * k, c.y + (q.y - c.y) * k, q.width * k, q.height * k);
                };
                // Inline sprites have no under layers. They are square, as tall as the text size,
                // centred in their advance and set a fifth of the size below the baseline; they
                // take the text's alpha but not its colour.
                if (run.IsSprite || glyph.Codepoint == 0) {
                    if (!face) continue;
                    std::string name =
                        run.SpriteName.empty() ? "sprite_" + std::to_string(run.SpriteIndex) : run.SpriteName;
                    UseTexture(textures_.Sprite(name).id, false);
                    Quad(world, scaled(Rect(x + (glyph.Advance - size) * 0.5f, baseline - size * 0.2f, size, size)),
                         Rect(0, 0, 1, 1), Color(1, 1, 1, run.Style.TextColor.a * alpha));
                    continue;
                }
                Color c = WithAlpha(run.Style.TextColor, alpha);
                Vector2 offset;
                const Material* m = materials[runIndex];
                if (face) {
                    if (m) {
                        const Color f = FaceColor(*m, x + glyph.Advance * 0.5f);
                        c = {c.r * f.r, c.g * f.g, c.b * f.b, c.a * f.a};
                    }
                } else {
                    const TextPass& layer = layers[pass - first];
                    offset = layer.offset;
                    // A layer keeps its own colour but fades with the text.
                    c = WithAlpha(layer.color, run.Style.TextColor.a * alpha);
                }
                if (c.a <= 0) continue;
                // At size 20 and a scale of 1.5 the glyph is rasterized at 30 pixels, and unit
                // becomes 20 / 30, so the quad keeps its local size while its texels match screen
                // pixels.
                int pixels = std::max(1, static_cast<int>(std::lround(size * scale)));
                const AtlasGlyph& g = atlas_.Get(TrueTypeFace::ForGlyph(run.Style.FontName, run.Style.Bold, glyph.Codepoint),
                                                 glyph.Codepoint, pixels);
                // Counted in the face pass alone, so an outlined character is not counted once per
                // layer.
                if (face && g.box) ++missingGlyphs_;
                if (!g.placed || g.width == 0 || g.height == 0) continue;
                float unit = size / static_cast<float>(pixels);  // local units per atlas pixel
                // offsetY is the glyph's top above the baseline, so taking off the height gives
                // the bottom edge that Rect needs.
                Rect quad(x + g.offsetX * unit + offset.x, baseline + (g.offsetY - g.height) * unit + offset.y,
                          g.width * unit, g.height * unit);
                // Atlas rows run top-down: the quad's bottom edge samples the glyph's last row.
                Rect uv(g.x / atlasSize, (g.y + g.height) / atlasSize, g.width / atlasSize, -g.height / atlasSize);
                UseTexture(atlasTexture_, true);
                Quad(world, scaled(quad), uv, c);
            }
        }
    }
}

void UiRenderer::DrawSkeleton(const SkeletonAnimation& skeleton) {
    auto* rt = RectTransform::Of(skeleton.transform());
    if (!rt) return;
    Rect r = rt->GetRect();
    if (r.width <= 0 || r.height <= 0) return;
    // The matrix that takes the local rect onto the node's world corners (brought up to date).
    auto corners = rt->GetWorldCorners();
    Vector3 xAxis = (corners[3] - corners[0]) / r.width, yAxis = (corners[1] - corners[0]) / r.height;
    // Moves the origin back so that (r.x, r.y) lands on corner 0. With r.x = -50, width 100 and
    // corners at x = 200 and 300, the axis is 1 and the origin 250, and local -50 maps to 200.
    Vector3 origin = corners[0] - xAxis * r.x - yAxis * r.y;
    Matrix4x4 world;
    for (int row = 0; row < 3; ++row) {
        world.m[0][row] = xAxis[row];
        world.m[1][row] = yAxis[row];
        world.m[3][row] = origin[row];
    }
    DrawSkeletonParts(world, r, skeleton);
}

// Takes the rect directly in screen pixels, with no node, canvas or clip involved.
void UiRenderer::DrawSkeletonOnScreen(const Rect& screenRect, const SkeletonAnimation& skeleton) {
    UseUnclippedScreen();
    DrawSkeletonParts(Matrix4x4::Identity(), screenRect, skeleton);
}

// Draws the skeleton's parts as sprites in list order, so later parts cover earlier ones. Each
// part is posed from the animation on track 0; with nothing playing, the pose is asked for with an
// empty name and time 0.
void UiRenderer::DrawSkeletonParts(const Matrix4x4& world, const Rect& r, const SkeletonAnimation& skeleton) {
    const std::shared_ptr<const SkeletonData> data = SkeletonDataRegistry::Instance().Find(skeleton.SkeletonName());
    if (!data) return;
    const TrackEntryPtr entry = skeleton.Current(0);
    const std::string animation = entry ? entry->AnimationName() : std::string();
    const float time = entry ? entry->TrackTime() : 0, duration = entry ? entry->Duration() : 0;
    for (const SkeletonPartData& part : data->Parts) {
        if (part.Sprite.empty()) continue;
        const SkeletonPartPose pose = PoseOf(part, animation, time, duration);
        if (!pose.Visible || pose.Alpha <= 0) continue;
        // Four numbers are a box in fractions of the whole rect: x 0.5 and width 0.25 in a rect
        // 200 wide give a box 50 wide starting 100 in. With any other count the part uses the
        // whole rect.
        Rect box = part.Rect.size() == 4 ? Rect(r.x + part.Rect[0] * r.width, r.y + part.Rect[1] * r.height,
                                                part.Rect[2] * r.width, part.Rect[3] * r.height)
                                         : r;
        const GlTexture& texture = textures_.Sprite(part.Sprite);
        const SpriteInfo* info = FindSprite(part.Sprite);
        Vector2 size = info && info->Size.x > 0 && info->Size.y > 0
                           ? info->Size
                           : Vector2{static_cast<float>(texture.width), static_cast<float>(texture.height)};
        // Drawn whole inside its box, keeping the picture's proportions.
        const float fit = size.x > 0 && size.y > 0 ? std::min(box.width / size.x, box.height / size.y) : 0;
        if (fit <= 0) continue;
        const float w = size.x * fit * pose.ScaleX, h = size.y * fit * pose.ScaleY;
        // Pose offsets are fractions of the fitted sprite before pose scaling, so an animation
        // moves alike at any display size.
        const float cx = box.x + box.width * 0.5f + pose.OffsetX * size.x * fit;
        const float cy = box.y + box.height * 0.5f + pose.OffsetY * size.y * fit;
        UseTexture(texture.id, false);
        const Color tint(1, 1, 1, pose.Alpha);
        if (pose.Degrees == 0) {
            Quad(world, Rect(cx - w * 0.5f, cy - h * 0.5f, w, h), Rect(0, 0, 1, 1), tint);
        } else {
            // The quad is centred on zero and then moved to (cx, cy), which makes the part turn
            // about its own centre.
            const Matrix4x4 turned = world * Matrix4x4::TRS({cx, cy, 0}, Quaternion::Euler(0, 0, pose.Degrees), {1, 1, 1});
            Quad(turned, Rect(-w * 0.5f, -h * 0.5f, w, h), Rect(0, 0, 1, 1), tint);
        }
    }
}

// Does the work of UseClip(list, -1) for callers that have no draw list. The flush comes before
// the stencil test goes off, so queued vertices are still clipped.
void UiRenderer::UseUnclippedScreen() {
    UseMatrix(screenMatrix_);
    if (clip_ >= 0) {
        Flush();
        glDisable(GL_STENCIL_TEST);
        clip_ = -1;
    }
}

void UiRenderer::DrawScreenQuad(const Rect& screenRect, GLuint texture, const Rect& uv, Color tint) {
    UseUnclippedScreen();
    UseTexture(texture, false);
    Quad(Matrix4x4::Identity(), screenRect, uv, tint);
}

// The coverage flag counts as part of the texture state, since it tells the shader how to read the
// texture and is a uniform for the whole batch.
void UiRenderer::UseTexture(GLuint texture, bool coverage) {
    if (texture == texture_ && coverage == coverage_) return;
    Flush();
    texture_ = texture;
    coverage_ = coverage;
}

void UiRenderer::UseMatrix(const Matrix4x4& m) {
    if (SameMatrix(m, matrix_)) return;
    Flush();
    matrix_ = m;
}

// Limits later drawing to a clip and all its parents by rebuilding the stencil. An index past the
// end of the list means no clip.
void UiRenderer::UseClip(const DrawList& list, int clip) {
    if (clip >= static_cast<int>(list.Clips.size())) clip = -1;
    if (clip == clip_) return;
    Flush();
    clip_ = clip;
    if (clip < 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // The stencil holds, per pixel, how many clips of the chain cover it; drawing needs all of them.
    std::vector<int> chain;
    // The length limit ends the walk even if the parent links form a loop.
    for (int c = clip; c >= 0 && chain.size() < list.Clips.size(); c = list.Clips[static_cast<std::size_t>(c)].Parent)
        chain.push_back(c);
    // Outermost clip first, since each level only counts up where all the earlier ones already
    // match.
    std::reverse(chain.begin(), chain.end());
    glEnable(GL_STENCIL_TEST);
    // glClear obeys the stencil mask, so the mask has to be full for the old counts to be wiped
    // completely.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The clip rectangles go through the normal batch but must leave no mark on the picture, so
    // colour writes are off until the stencil is ready.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    GLuint previousTexture = texture_;
    bool previousCoverage = coverage_;
    // Assigned directly, as the flush above has left no vertices that depend on the old texture.
    texture_ = textures_.White().id;
    coverage_ = false;
    for (std::size_t level = 0; level < chain.size(); ++level) {
        const DrawClip& c = list.Clips[static_cast<std::size_t>(chain[level])];
        // For a clip 2 whose parent is 0, the first rectangle raises 0 to 1 and the second raises
        // 1 to 2 where they overlap. Drawing then passes only where the count is 2.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(level), 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        Quad(c.World, c.LocalRect, Rect(0, 0, 1, 1), Color::White());
        // Each level needs its own draw call, because the stencil test changes between them.
        Flush();
    }
    texture_ = previousTexture;
    coverage_ = previousCoverage;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(chain.size()), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// Corners run counter-clockwise from the bottom left. A negative uv height is allowed and flips
// the picture, which DrawLayout relies on for atlas glyphs.
void UiRenderer::Quad(const Matrix4x4& m, const Rect& r, const Rect& uv, Color c) {
    Vector2 p0{r.XMin(), r.YMin()}, p1{r.XMax(), r.YMin()}, p2{r.XMax(), r.YMax()}, p3{r.XMin(), r.YMax()};
    Vector2 t0{uv.x, uv.y}, t1{uv.x + uv.width, uv.y}, t2{uv.x + uv.width, uv.y + uv.height},
        t3{uv.x, uv.y + uv.height};
    Triangle(m, p0, p1, p2, t0, t1, t2, c);
    Triangle(m, p0, p2, p3, t0, t2, t3, c);
}

// The world matrix is applied here and not in a uniform, so elements with different transforms can
// share one draw call.
void UiRenderer::Triangle(const Matrix4x4& m, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 t0, Vector2 t1, Vector2 t2,
                          Color c) {
    for (auto [p, t] : {std::pair{p0, t0}, std::pair{p1, t1}, std::pair{p2, t2}}) {
        Vector3 w = m.MultiplyPoint3x4(Vector3{p.x, p.y, 0});
        vertices_.push_back({w.x, w.y, w.z, t.x, t.y, c.r, c.g, c.b, c.a});
    }
}

// Draws the queued vertices with the current state and empties the queue. With nothing queued it
// returns at once, so changing state several times in a row costs no draw calls.
void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    // Glyphs may have been added since the last upload, so the changed rows must reach the texture
    // before the draw that samples them. Batches without coverage leave the atlas dirty for a
    // later text batch.
    if (coverage_ && atlas_.Dirty()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        int top = atlas_.DirtyTop(), rows = atlas_.DirtyBottom() - atlas_.DirtyTop();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, atlas_.Size(), rows, GL_RED, GL_UNSIGNED_BYTE,
                        atlas_.Coverage().data() + static_cast<std::size_t>(top) * atlas_.Size());
        atlas_.MarkClean();
    }
    program_.Use();
    program_.Set("uMatrix", matrix_);
    program_.Set("uTexture", 0);
    program_.Set("uCoverage", coverage_ ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

// Gives the screen pixels covered by one local unit along x, by projecting two points a unit
// apart. Clip space runs from -1 to 1, so half the viewport size turns the difference into pixels:
// 0.002 across a width of 1000 is 1 pixel.
float UiRenderer::PixelScale(const Matrix4x4& world) const {
    Vector3 a = matrix_.MultiplyPoint(world.MultiplyPoint3x4(Vector3{0, 0, 0}));
    Vector3 b = matrix_.MultiplyPoint(world.MultiplyPoint3x4(Vector3{1, 0, 0}));
    float dx = (b.x - a.x) * width_ * 0.5f, dy = (b.y - a.y) * height_ * 0.5f;
    float scale = std::hypot(dx, dy);
    // The clamp bounds the glyph size asked of the atlas, and a projection that gives no finite
    // length falls back to 1.
    return std::isfinite(scale) ? std::clamp(scale, 0.05f, 64.0f) : 1.0f;
}

}  // namespace engine
