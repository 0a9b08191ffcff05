// The mouse of the windowed tests: SDL events pushed into the real window's queue, as a person's
// mouse would send them.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/core/Math.h"
#include "engine/sdl/SdlWindow.h"

namespace e2e {

// The pointer moves to a screen point (pixels from the bottom-left, as the UI measures them), then
// the left button is pressed and released there; `step` runs `frames` frames after the move and
// one after each button event.
inline void ClickWindowAt(engine::SdlWindow& window, const std::function<void(int frames)>& step, engine::Vector2 at) {
    const int x = static_cast<int>(at.x), y = window.Height() - 1 - static_cast<int>(at.y);
    SDL_WarpMouseInWindow(window.Handle(), x, y);
    step(2);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        step(1);
    }
}

}  // namespace e2e
