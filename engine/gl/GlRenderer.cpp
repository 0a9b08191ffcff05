/*
 * Turns a FrameView into GL calls. Cameras with a target texture draw first, into framebuffers
 * kept in targets_, and are read back into their images; DrawScreen then fills the window's back
 * buffer, giving 3D views to world_ and skeletons, particles and canvases to ui_. The UI finds
 * those camera pictures by name through a lookup into targets_, and each find also keeps the
 * target from being freed. The count in frame_ paces the freeing of idle targets and dead meshes.
 * Captures run a whole frame again before they read.
 */
#include "engine/gl/GlRenderer.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr long long TargetIdleFrames = 300;  // a target texture unused this long is freed
constexpr long long MeshCollectInterval = 120;

// Copies the bound framebuffer's pixels (bottom row first) into an image (top row first) of its
// own format; a new image is RGBA32.
void ReadPixels(int x, int y, int width, int height, Image2D& into, bool opaque) {
    if (into.Width() != width || into.Height() != height) into = Image2D(width, height, Color::Clear(), into.Format());
    const bool rgb565 = into.Format() == PixelFormat::RGB565;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * into.BytesPerPixel();
    std::vector<uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    // Rows must come without padding to match rowBytes: at GL's default alignment of 4, an RGB565
    // row of 5 pixels (10 bytes) would take 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, rgb565 ? GL_RGB : GL_RGBA, rgb565 ? GL_UNSIGNED_SHORT_5_6_5 : GL_UNSIGNED_BYTE,
                 rows.data());
    for (int row = 0; row < height; ++row)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), rowBytes,
                    into.Pixels().begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * rowBytes));
    if (opaque && !rgb565)
        for (std::size_t i = 3; i < into.Pixels().size(); i += Image2D::Channels) into.Pixels()[i] = 255;
}

// Clamps the edges, not the size, so a viewport hanging over the border keeps just its visible
// part: x from -0.25 to 0.5 on 800 pixels gives x 0 and width 400. One wholly outside gets width
// 0.
Rect ViewportIn(const Camera& camera, float width, float height) {
    Rect v = camera.ViewportRect();
    float x0 = Mathf::Clamp01(v.XMin()), x1 = Mathf::Clamp01(v.XMax());
    float y0 = Mathf::Clamp01(v.YMin()), y1 = Mathf::Clamp01(v.YMax());
    return Rect(x0 * width, y0 * height, std::max(0.0f, x1 - x0) * width, std::max(0.0f, y1 - y0) * height);
}
}  // namespace

// textures_ is declared before world_ and ui_, so it exists when they are built on it and outlives
// them. The lookup captures this, which holds because the renderer cannot be copied. Targets
// without a name are never found.
GlRenderer::GlRenderer() : world_(textures_), ui_(textures_) {
    ui_.SetTargetLookup([this](const std::string& name) -> const GlTexture* {
        // A picture still shown keeps its target, however long ago its camera drew into it (the
        // home screen's frozen picture under a window that stays open).
        for (auto& [texture, target] : targets_)
            if (!target.name.empty() && target.name == name) {
                target.lastFrame = frame_;
                return &target.color;
            }
        return nullptr;
    });
}

GlRenderer::~GlRenderer() {
    for (auto& [texture, target] : targets_) FreeTarget(target);
}

std::string GlRenderer::Description() {
    auto text = [](GLenum what) {
        // glGetString gives null on an error, which a std::string must not be built from.
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + " (OpenGL " + text(GL_VERSION) + ")";
}

void GlRenderer::RenderFrame(const FrameView& frame) {
    // Counted before any drawing, so cameras and UI lookups stamp their targets with the same
    // frame number.
    ++frame_;
    world_.ResetCounters();
    stats_ = {};
    // Targets are drawn before the screen, so the UI shows this frame's pictures and not the last
    // ones.
    for (Camera* camera : frame.cameras)
        if (RenderTexture* target = camera->TargetTexture().get()) RenderCamera(*camera, *target, frame);
    DrawScreen(frame);

    // Runs after all drawing, when every use has been stamped: a target last used in frame 10
    // stays through frame 310 and goes in 311. The texture pointer is only a key here and is not
    // followed, so the entry of a destroyed texture ages out too.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (frame_ - it->second.lastFrame > TargetIdleFrames) {
            FreeTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
    if (frame_ % MeshCollectInterval == 0) world_.Meshes().Collect();
    // Covers target and screen cameras alike, since the counter was reset once, at the start of
    // the frame.
    stats_.worldDrawCalls = world_.DrawCalls();
    stats_.uiDrawCalls = ui_.DrawCalls();
    stats_.missingGlyphs = ui_.MissingGlyphs();
    stats_.placeholderSprites = textures_.PlaceholderCount();
}

void GlRenderer::DrawScreen(const FrameView& frame) {
    const int width = Screen::Width(), height = Screen::Height();
    const WindowViewport window = Screen::Viewport();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The whole window is cleared, so what lies beside a pillar-boxed screen is black bars.
    glViewport(0, 0, window.WindowWidth, window.WindowHeight);
    // glClear obeys the scissor box and the write masks, so whatever earlier drawing left set is
    // undone first; otherwise parts of the last frame could remain.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glStencilMask(0xFF);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    bool first = true;
    for (Camera* camera : frame.cameras) {
        // Skipped before `first` changes, so the clearing falls to the first camera that really
        // draws onto the screen.
        if (camera->TargetTexture()) continue;
        Rect viewport = ViewportIn(*camera, static_cast<float>(width), static_cast<float>(height));
        // ViewportIn counts from the screen's corner, GL from the window's: with window.X at 420,
        // a camera covering the full screen starts at pixel 420, beside the bar.
        viewport.x += static_cast<float>(window.X);
        viewport.y += static_cast<float>(window.Y);
        world_.DrawCamera(*camera, frame, viewport, first);
        first = false;
        ++stats_.cameras;
    }

    CollectSkeletons();
    // Between Begin and End the order of calls is the order of layers, so moving one changes what
    // covers what.
    ui_.Begin(width, height, window.X, window.Y);
    DrawWorldSkeletons(frame, width, height);
    // The world's particles lie under every canvas; a canvas's own are drawn with it.
    stats_.particles = particles_.DrawWorld(frame.emitters, ScreenCamera(frame), ui_);
    // The callback adds to stats_.particles, so it must come after DrawWorld's count has been
    // assigned.
    if (UISystem* ui = UISystem::Find())
        ui_.DrawCanvases(ui->BuildDrawList(), ui->SortedCanvases(), uiSkeletons_, [&](const Canvas* canvas) {
            stats_.particles += particles_.DrawCanvas(frame.emitters, canvas, ui_);
        });
    ui_.End();
}

// Rebuilt for each screen drawing, so the raw pointers need to hold only until that drawing ends.
// A RectTransform sends a skeleton to the canvases' list; the others are projected by
// DrawWorldSkeletons. Without a current Application both lists stay empty.
void GlRenderer::CollectSkeletons() {
    worldSkeletons_.clear();
    uiSkeletons_.clear();
    Application* app = Application::Current();
    if (!app) return;
    for (GameObject* root : app->Scenes().AllRoots()) {
        // Spares walking a hidden tree; below an active root, IsActiveAndEnabled tests each
        // skeleton.
        if (!root->ActiveInHierarchy()) continue;
        root->ForEachComponentInTree([&](Component* c) {
            auto* skeleton = dynamic_cast<SkeletonAnimation*>(c);
            if (!skeleton || !skeleton->IsActiveAndEnabled()) return;
            (RectTransform::Of(skeleton->transform()) ? uiSkeletons_ : worldSkeletons_).push_back(skeleton);
        });
    }
}

void GlRenderer::DrawWorldSkeletons(const FrameView& frame, int width, int height) {
    if (worldSkeletons_.empty()) return;
    Camera* camera = ScreenCamera(frame);
    if (!camera) return;
    // Sized like a UI element of 360 x 110 on the 1080 x 1920 reference screen.
    float scale = std::min(width / 1080.0f, height / 1920.0f);
    // The tighter side decides: a 1920 x 1080 screen has scale 0.5625, so 202.5 x 61.875 pixels.
    Vector2 size{360 * scale, 110 * scale};
    for (SkeletonAnimation* skeleton : worldSkeletons_) {
        Vector3 p = camera->WorldToScreenPoint(skeleton->transform()->Position());
        // Not in front of the camera, so it has no place on the screen.
        if (p.z <= 0) continue;
        ui_.DrawSkeletonOnScreen(Rect(p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y), *skeleton);
    }
}

// Can be null when there is no main camera and every camera has a target; DrawWorldSkeletons
// checks for that.
Camera* GlRenderer::ScreenCamera(const FrameView& frame) {
    if (Camera* camera = Camera::Main()) return camera;
    for (Camera* c : frame.cameras)
        if (!c->TargetTexture()) return c;
    return nullptr;
}

void GlRenderer::RenderCamera(Camera& camera, RenderTexture& texture, const FrameView& frame) {
    Target& target = TargetFor(texture);
    target.lastFrame = frame_;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    Rect viewport = ViewportIn(camera, static_cast<float>(texture.Width()), static_cast<float>(texture.Height()));
    glViewport(0, 0, texture.Width(), texture.Height());
    // A camera whose viewport covers only part of the texture leaves the rest transparent black.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    world_.DrawCamera(camera, frame, viewport, true);
    // Read while the target's framebuffer is still bound, with its alpha kept. This makes the CPU
    // wait for the GPU, once for each target drawn.
    ReadPixels(0, 0, texture.Width(), texture.Height(), texture.Image(), false);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Finds or makes the texture's framebuffer. The name is refreshed even on reuse, so a renamed
// texture is found by its new name; a change of size, format or depth bits rebuilds everything.
// The reference survives later insertions, as unordered_map does not move its elements.
GlRenderer::Target& GlRenderer::TargetFor(RenderTexture& texture) {
    Target& target = targets_[&texture];
    target.name = texture.Name();
    if (target.fbo && target.color.width == texture.Width() && target.color.height == texture.Height() &&
        target.format == texture.Format() && target.depthBits == texture.DepthBits())
        return target;
    FreeTarget(target);
    target.color.width = texture.Width();
    target.color.height = texture.Height();
    target.format = texture.Format();
    target.depthBits = texture.DepthBits();
    glGenTextures(1, &target.color.id);
    glBindTexture(GL_TEXTURE_2D, target.color.id);
    if (texture.Format() == PixelFormat::RGB565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, texture.Width(), texture.Height(), 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps; with only level 0 the texture would count as
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at a border from mixing in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.id, 0);
    // A texture made without a depth buffer gets none (a still picture of the interface).
    if (texture.DepthBits() > 0) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        // 16 gives plain depth; any other positive count gives 24 bits of depth with 8 of stencil,
        // which needs the combined attachment point.
        const bool depth16 = texture.DepthBits() == 16;
        glRenderbufferStorage(GL_RENDERBUFFER, depth16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8, texture.Width(),
                              texture.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, target.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return target;
}

// Zero names are skipped and all names are zeroed after, so a fresh or already freed target passes
// through unharmed.
void GlRenderer::FreeTarget(Target& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    if (target.color.id) glDeleteTextures(1, &target.color.id);
    target.fbo = target.depth = 0;
    target.color = {};
}

Image2D GlRenderer::CaptureScreen(const FrameView& frame) {
    const WindowViewport window = Screen::Viewport();
    return DrawAndRead(frame, window.X, window.Y, Screen::Width(), Screen::Height());
}

Image2D GlRenderer::CaptureWindow(const FrameView& frame) {
    const WindowViewport window = Screen::Viewport();
    return DrawAndRead(frame, 0, 0, window.WindowWidth, window.WindowHeight);
}

Image2D GlRenderer::DrawAndRead(const FrameView& frame, int x, int y, int width, int height) {
    // A full frame, because the back buffer's content is undefined after a swap. It also advances
    // frame_ and replaces the statistics.
    RenderFrame(frame);
    Image2D image;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The read buffer belongs to the bound framebuffer, so framebuffer 0 has to be bound first.
    glReadBuffer(GL_BACK);
    ReadPixels(x, y, width, height, image, true);
    return image;
}

}  // namespace engine
