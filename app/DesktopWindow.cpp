/*
 * Brings up SDL and a window, hands the window to a system owned by the application, and turns SDL
 * events into quit and focus calls each time input is handled.
 */
#include "app/DesktopWindow.h"

#include <SDL.h>

DesktopWindow* DesktopWindow::Open(engine::Application& app, int width, int height, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Window* w = SDL_CreateWindow("Trayfall", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!w) {
        error = SDL_GetError();
        // SDL_Init has already succeeded here, so it is undone by hand: no DesktopWindow exists
        // yet whose destructor would do it.
        SDL_Quit();
        return nullptr;
    }
    return app.AddSystem<DesktopWindow>(app, w);
}

DesktopWindow::~DesktopWindow() {
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
}

void DesktopWindow::OnInput() {
    SDL_Event e;
    // Drains the whole queue, so several events in one frame are handled in order.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) app_.Quit();
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_.SetFocused(false);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_.SetFocused(true);
    }
}
