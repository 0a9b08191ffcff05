// WindowedGame: the whole game in a real window (SDL, OpenGL) on the display named by DISPLAY,
// played through the window's own input: every press, move and release is an SDL event pushed
// onto SDL's queue (SDL_PushEvent) at the window pixel where the screen point is drawn, and the
// window takes it from there as it takes a person's mouse. Frames are stepped by hand, as in
// HeadlessGame.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/render/Image2D.h"
#include "tests/e2e/HeadlessGame.h"

namespace engine {
class SdlWindow;
}

namespace e2e {

class WindowedGame : public HeadlessGame {
public:
    // Opens a `width` x `height` window before the game boots; Window() is null, and Error() says
    // why, when it cannot be opened.
    WindowedGame(const std::filesystem::path& dataDir, int width = 540, int height = 960,
                 float frameSeconds = 1.0f / 60.0f);

    engine::SdlWindow* Window() const { return window_; }
    const std::string& Error() const { return error_; }

    void PressAt(engine::Vector2 at) override;
    void MoveTo(engine::Vector2 at) override;
    void ReleaseAt(engine::Vector2 at) override;
    void LoseFocus() override;
    void GainFocus() override;
    // An SDL event as the window would get it, then one frame.
    void Push(SDL_Event event);
    // Mouse events at a window pixel (x right, y down from the top-left), then one frame.
    void PushMouse(Uint32 type, int x, int y);

    // Resizes the window and steps until the screen has followed; false when it did not.
    bool Resize(int width, int height);
    // One frame drawn, then the window's pixels (bars beside a pillar-boxed screen included).
    engine::Image2D CaptureWindow();

protected:
    bool Headless() const override { return false; }

private:
    SDL_Point WindowPixel(engine::Vector2 screen) const;

    engine::SdlWindow* window_ = nullptr;
    std::string error_;
    bool held_ = false;
};

}  // namespace e2e
