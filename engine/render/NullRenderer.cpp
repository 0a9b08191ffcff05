/*
 * Stands in for drawing by filling each camera's target texture with its background colour, and
 * counts frames even when there are no cameras.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void NullRenderer::RenderFrame(const FrameView& frame) {
    ++frames_;
    for (Camera* camera : frame.cameras)
        if (RenderTexture* target = camera->TargetTexture().get()) RenderCamera(*camera, *target, frame);
}

void NullRenderer::RenderCamera(Camera& camera, RenderTexture& target, const FrameView&) {
    target.Image().Fill(camera.BackgroundColor());
}

Image2D NullRenderer::CaptureScreen(const FrameView& frame) {
    Color background = Color::Black();
    // The first match wins, so the order of frame.cameras matters: RenderSystem supplies them
    // lowest depth first. Cameras with a target texture are passed over.
    for (Camera* camera : frame.cameras)
        if (!camera->TargetTexture()) {
            background = camera->BackgroundColor();
            break;
        }
    return Image2D(Screen::Width(), Screen::Height(), background);
}

}  // namespace engine
