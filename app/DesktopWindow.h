// The desktop window: an SDL2 window that feeds window events to the frame loop.
// Until the renderer draws into it, it stays blank.
#pragma once

#include <string>

#include "engine/core/Application.h"

struct SDL_Window;

class DesktopWindow : public engine::EngineSystem {
public:
    // Opens the window; on failure returns null and fills `error`.
    static DesktopWindow* Open(engine::Application& app, int width, int height, std::string& error);
    DesktopWindow(engine::Application& app, SDL_Window* window) : app_(app), window_(window) {}
    ~DesktopWindow() override;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    void OnInput() override;

private:
    engine::Application& app_;
    SDL_Window* window_;
};
