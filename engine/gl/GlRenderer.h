// GlRenderer: the OpenGL 3.3 backend of the render system. A frame draws, in order: every camera
// that has a target texture (into its own framebuffer, read back into the texture's image), then
// onto the screen every other enabled camera's 3D view (lowest depth first; the first clears to its
// background, later ones only the depth), the sprite parts of world-space skeletal animations, and
// the UI: every canvas in sorting order, each followed by the sprite parts of the skeletal
// animations on it, and last the live particles of every enabled emitter as camera-facing quads.
// The screen's size is engine::Screen's.
//
// Needs a current GL context for its whole life (the window makes one).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/GlApi.h"
#include "engine/gl/ParticleDrawer.h"
#include "engine/gl/TextureCache.h"
#include "engine/gl/UiRenderer.h"
#include "engine/gl/WorldRenderer.h"
#include "engine/render/Image2D.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderTexture;
class SkeletonAnimation;

class GlRenderer : public Renderer {
public:
    struct FrameStats {
        int worldDrawCalls = 0;
        int uiDrawCalls = 0;
        int cameras = 0;
        int placeholderSprites = 0;
        int particles = 0;
        int missingGlyphs = 0;  // characters drawn as the missing-character box
    };

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void RenderFrame(const FrameView& frame) override;
    void RenderCamera(Camera& camera, RenderTexture& target, const FrameView& frame) override;
    // Draws the frame again and reads the screen back (opaque, at the screen's size), or the
    // whole window with the bars beside a pillar-boxed screen.
    Image2D CaptureScreen(const FrameView& frame) override;
    Image2D CaptureWindow(const FrameView& frame) override;

    TextureCache& Textures() { return textures_; }
    const FrameStats& LastFrame() const { return stats_; }
    // The GL implementation ("Mesa ... llvmpipe ...").
    static std::string Description();

private:
    // Draws the frame again and reads back that part of the window, opaque.
    Image2D DrawAndRead(const FrameView& frame, int x, int y, int width, int height);

    struct Target {
        GLuint fbo = 0, depth = 0;
        GlTexture color;
        PixelFormat format = PixelFormat::RGBA32;
        int depthBits = 0;
        std::string name;
        long long lastFrame = 0;
    };
    Target& TargetFor(RenderTexture& texture);
    static void FreeTarget(Target& target);
    void DrawScreen(const FrameView& frame);
    void CollectSkeletons();
    void DrawWorldSkeletons(const FrameView& frame, int width, int height);
    // What world-space placeholders and particles are seen through: the main camera, else the
    // first camera that draws onto the screen.
    static Camera* ScreenCamera(const FrameView& frame);

    TextureCache textures_;
    WorldRenderer world_;
    UiRenderer ui_;
    ParticleDrawer particles_;
    std::unordered_map<const RenderTexture*, Target> targets_;
    std::vector<SkeletonAnimation*> worldSkeletons_;
    std::vector<SkeletonAnimation*> uiSkeletons_;
    long long frame_ = 0;
    FrameStats stats_;
};

}  // namespace engine
