// UiRenderer: draws the UI's draw list: images (simple, sliced, tiled, filled), raw images (render
// targets or textures by name) and labels (rich-text runs with inline sprites) from the glyph
// atlas. Masks clip through the stencil buffer, nested ones included; canvas-group alpha scales
// every vertex. Screen-space canvases draw in screen pixels, world-space ones through the main
// camera. Vertices are batched until the texture, the clip or the matrix changes.
//
// It also draws labelled boxes in screen pixels (the placeholders of skeletal animations) and
// plain textured quads in screen pixels (particles).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlyphAtlas.h"
#include "engine/gl/ShaderProgram.h"
#include "engine/gl/TextureCache.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Canvas;
class Image;
class RawImage;
class SkeletonAnimation;
class Text;

class UiRenderer {
public:
    // A texture a raw image may name besides sprites (render targets); null when unknown.
    using TargetLookup = std::function<const GlTexture*(const std::string& name)>;

    explicit UiRenderer(TextureCache& textures);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void SetTargetLookup(TargetLookup lookup) { targets_ = std::move(lookup); }

    // Starts drawing onto the bound framebuffer, `width` x `height` pixels with their lower-left
    // corner at (`x`, `y`) of it.
    void Begin(int width, int height, int x = 0, int y = 0);
    // Every canvas of `canvases` (bottom first) with its items of `list`, each canvas followed by
    // the skeletal animations under it (their sprite parts in their current pose), then by what
    // `afterCanvas` draws for it (in screen pixels), before the next canvas.
    void DrawCanvases(const DrawList& list, const std::vector<Canvas*>& canvases,
                      const std::vector<SkeletonAnimation*>& skeletons,
                      const std::function<void(const Canvas*)>& afterCanvas = {});
    // A skeleton's sprite parts in their current pose, in a rect of screen pixels (origin
    // bottom-left); a skeleton without parts draws nothing.
    void DrawSkeletonOnScreen(const Rect& screenRect, const SkeletonAnimation& skeleton);
    // A textured quad in screen pixels (origin bottom-left), tinted; batched with its neighbours
    // of the same texture.
    void DrawScreenQuad(const Rect& screenRect, GLuint texture, const Rect& uv, Color tint);
    void End();

    GlyphAtlas& Atlas() { return atlas_; }
    int DrawCalls() const { return drawCalls_; }
    // Characters drawn as the missing-character box this frame (no font has them).
    int MissingGlyphs() const { return missingGlyphs_; }

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };

    void DrawGraphic(const DrawList& list, const engine::DrawItem& item);
    void DrawImage(const Image& image, const engine::DrawItem& item);
    void DrawRawImage(const RawImage& image, const engine::DrawItem& item);
    void DrawText(const Text& text, const engine::DrawItem& item);
    // `label` (optional) gives the label's own material and its characters' scales.
    void DrawLayout(const TextLayout& layout, const Rect& box, const Matrix4x4& world, float alpha,
                    const Text* label = nullptr);
    void DrawSkeleton(const SkeletonAnimation& skeleton);
    void DrawSkeletonParts(const Matrix4x4& world, const Rect& r, const SkeletonAnimation& skeleton);
    void DrawSliced(const Rect& r, Vector2 spriteSize, Vector4 border, const Matrix4x4& m, Color c);
    void DrawTiled(const Rect& r, Vector2 tileSize, const Matrix4x4& m, Color c);
    void DrawFilled(const Image& image, const Rect& r, const Matrix4x4& m, Color c);

    // State changes flush the batch first.
    void UseTexture(GLuint texture, bool coverage);
    bool UseCanvasMatrix(const Canvas* canvas);
    void UseMatrix(const Matrix4x4& m);
    // Screen pixels, no mask: for what is drawn outside the canvases.
    void UseUnclippedScreen();
    void UseClip(const DrawList& list, int clip);
    void Quad(const Matrix4x4& m, const Rect& r, const Rect& uv, Color c);
    void Triangle(const Matrix4x4& m, Vector2 p0, Vector2 p1, Vector2 p2, Vector2 t0, Vector2 t1, Vector2 t2, Color c);
    void Flush();
    // Screen pixels per local unit under `world` and the current matrix.
    float PixelScale(const Matrix4x4& world) const;

    TextureCache& textures_;
    TargetLookup targets_;
    GlyphAtlas atlas_;
    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0, atlasTexture_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    bool coverage_ = false;
    Matrix4x4 matrix_;
    Matrix4x4 screenMatrix_;
    int clip_ = -1;
    int width_ = 1, height_ = 1;
    int drawCalls_ = 0;
    int missingGlyphs_ = 0;
};

}  // namespace engine
