/*
 * Turns a test's touches, focus changes and resizes into real SDL events for a headless game that
 * also has a window. Screen positions become window pixels, go into an event, and Push queues it
 * and runs one frame, so each call advances the game. The held button is remembered between calls,
 * because a move has to report it.
 */
#include "tests/e2e/WindowedGame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/sdl/SdlWindow.h"

namespace e2e {

WindowedGame::WindowedGame(const std::filesystem::path& dataDir, int width, int height, float frameSeconds)
    : HeadlessGame(dataDir, frameSeconds) {
    engine::SdlWindow::Options options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    options.fitDisplay = false;
    window_ = engine::SdlWindow::Open(App().App(), options, error_);
}

// Rounds to the nearest pixel, where a bare cast would cut 10.9 down to 10; without a window the
// position passes through unscaled.
SDL_Point WindowedGame::WindowPixel(engine::Vector2 screen) const {
    const engine::Vector2 at = window_ ? window_->ToWindow(screen) : screen;
    return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
}

void WindowedGame::Push(SDL_Event event) {
    if (SDL_PushEvent(&event) != 1) ADD_FAILURE() << "SDL_PushEvent: " << SDL_GetError();
    App().Step();
}

void WindowedGame::PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        held_ = type == SDL_MOUSEBUTTONDOWN;
    }
    // Motion and button events keep windowID at the same place in the SDL_Event union, so this one
    // write serves both.
    if (window_) e.button.windowID = SDL_GetWindowID(window_->Handle());
    Push(e);
}

void WindowedGame::PressAt(engine::Vector2 at) {
    const SDL_Point p = WindowPixel(at);
    PushMouse(SDL_MOUSEBUTTONDOWN, p.x, p.y);
}

void WindowedGame::MoveTo(engine::Vector2 at) {
    const SDL_Point p = WindowPixel(at);
    PushMouse(SDL_MOUSEMOTION, p.x, p.y);
}

void WindowedGame::ReleaseAt(engine::Vector2 at) {
    const SDL_Point p = WindowPixel(at);
    PushMouse(SDL_MOUSEBUTTONUP, p.x, p.y);
}

void WindowedGame::LoseFocus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    if (window_) e.window.windowID = SDL_GetWindowID(window_->Handle());
    // No button-up is sent here; moves after this simply report no button held.
    held_ = false;
    Push(e);
}

void WindowedGame::GainFocus() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    if (window_) e.window.windowID = SDL_GetWindowID(window_->Handle());
    Push(e);
}

bool WindowedGame::Resize(int width, int height) {
    if (!window_) return false;
    SDL_SetWindowSize(window_->Handle(), width, height);
    // The new size may arrive some frames late, so this polls up to 100 times with 10 ms pauses,
    // about a second plus the frames' own time, then gives up.
    for (int i = 0; i < 100; ++i) {
        App().Step();
        if (window_->Width() == width && window_->Height() == height) {
            App().Step(2);  // the UI root and the level notice the change at the end of a frame
            return true;
        }
        SDL_Delay(10);
    }
    return false;
}

engine::Image2D WindowedGame::CaptureWindow() {
    // Costs the game one frame, so that changes made since the last step can reach the picture.
    App().Step();
    return engine::ScreenCapture::CaptureWindowAsImage();
}

}  // namespace e2e
