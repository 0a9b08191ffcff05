// Renderer: the drawing backend behind the render system. Headless it is the NullRenderer; a
// windowed backend draws every enabled camera's view with the same calls. Logic never depends
// on which one runs: camera maths, bounds and image sizes answer the same either way.
#pragma once

#include <vector>

#include "engine/render/Image2D.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderTexture;

// What one frame draws: enabled cameras (lowest depth first), enabled renderers and lights, and
// the enabled particle emitters (in the order they were enabled).
struct FrameView {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<ParticleEmitter*> emitters;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // The screen's size and safe area are engine::Screen's (engine/core/Screen.h): a windowed
    // backend reports its window's size there.

    // Draws each camera's view into its target texture, or onto the screen when it has none.
    virtual void RenderFrame(const FrameView& frame) = 0;
    // Draws one camera now into `target`.
    virtual void RenderCamera(Camera& camera, RenderTexture& target, const FrameView& frame) = 0;
    // The screen as the cameras of `frame` draw it, at the screen's size.
    virtual Image2D CaptureScreen(const FrameView& frame) = 0;
    // The window showing the screen, bars beside a pillar-boxed screen included; without a
    // window, the screen.
    virtual Image2D CaptureWindow(const FrameView& frame) { return CaptureScreen(frame); }
};

}  // namespace engine
