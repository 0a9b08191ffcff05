// NullRenderer: the headless backend. It draws nothing: a render target is cleared to its
// camera's background colour, and a screen capture is the screen's size in the background colour
// of the first camera that draws to the screen (opaque black without one).
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    void RenderFrame(const FrameView& frame) override;
    void RenderCamera(Camera& camera, RenderTexture& target, const FrameView& frame) override;
    Image2D CaptureScreen(const FrameView& frame) override;

    int FramesRendered() const { return frames_; }

private:
    int frames_ = 0;
};

}  // namespace engine
