/*
 * Captures ask the render system's backend to draw the system's current frame, and hand back an
 * image or write it as a PNG.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Screen.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Image2D ScreenCapture::CaptureScreenshotAsImage() {
    RenderSystem* system = RenderSystem::Get();
    // With no render system to draw, callers still get a black image of the screen's size.
    if (!system) return Image2D(Screen::Width(), Screen::Height(), Color::Black());
    return system->Backend().CaptureScreen(system->CurrentFrame());
}

Image2D ScreenCapture::CaptureWindowAsImage() {
    RenderSystem* system = RenderSystem::Get();
    if (!system) return CaptureScreenshotAsImage();
    return system->Backend().CaptureWindow(system->CurrentFrame());
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) { return CaptureWindowAsImage().WritePng(path); }

}  // namespace engine
