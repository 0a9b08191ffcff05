// SdlWindow: the desktop window, an engine system. It opens an SDL2 window with an OpenGL 3.3 core
// context (vsync where the driver offers it), makes the GL renderer the render system's backend,
// keeps engine::Screen at the window's drawable size, and each frame feeds engine/input: the mouse
// as the primary pointer and the finger of the touch readers (window coordinates turned into
// screen pixels from the bottom-left), the fingers of a touch screen as touches 1, 2, ..., keys
// (Escape is the back key) and typed text. Focus loss lets go of whatever was held, as a cancel;
// minimising pauses the application and restoring resumes it; closing the window calls the close
// handler (by default the application quits). The frame is shown at the end of each frame.
//
// The game is portrait: a window wider than `widestAspect` (width over height) shows the screen
// at that shape in the middle, with black bars on both sides; presses on the bars do nothing.
//
// Open it before anything reads input, so its events reach the same frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlWindow : public EngineSystem {
public:
    struct Options {
        std::string title = "Trayfall";
        int width = 540;   // portrait, the reference 1080 x 1920 at half size
        int height = 960;
        bool vsync = true;
        // Shrinks the window (keeping its shape) to fit the display's usable area.
        bool fitDisplay = true;
        // The widest screen the game is drawn on (the 1080 x 1920 reference's shape).
        float widestAspect = 9.0f / 16.0f;
    };

    // Opens the window and adds it to `app`; null with the cause in `error` on failure.
    static SdlWindow* Open(Application& app, const Options& options, std::string& error);

    SdlWindow(Application& app, SDL_Window* window, void* context);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }
    SDL_Window* Handle() const { return window_; }
    // The drawable size in pixels (the screen is this, or the part of it between the bars).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool VsyncOn() const { return vsync_; }

    // Window coordinates (points, from the top-left) to screen pixels from the bottom-left, and
    // back (a point of the window, so tests can press where something is drawn).
    Vector2 ToScreen(float x, float y) const;
    Vector2 ToWindow(Vector2 screen) const;
    // Applies one SDL event (the pump calls it for each; tests may too).
    void HandleEvent(const SDL_Event& event);

    void OnInput() override;
    void OnEndOfFrame() override;
    // Frees the renderer's GL objects while the context still exists.
    void OnShutdown() override;

private:
    void UpdateSize();
    void HandleFinger(const SDL_Event& event);

    Application& app_;
    SDL_Window* window_;
    void* context_;
    int width_ = 0, height_ = 0;
    float pointScaleX_ = 1, pointScaleY_ = 1;
    float widestAspect_ = 9.0f / 16.0f;
    int viewportX_ = 0, viewportY_ = 0;
    // The touch screen's fingers down now; a finger's input id is its index here plus one.
    std::vector<long long> fingers_;
    bool vsync_ = false;
    bool pausedByMinimise_ = false;
    bool pausedByBackground_ = false;
    std::function<void()> onClose_;
};

}  // namespace engine
