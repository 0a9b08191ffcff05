/*
 * Serves the screen and window measures from the state held by the current application. Getters
 * fall back to constant defaults when there is no application, while setters then do nothing, so
 * values set before one exists are lost.
 */
#include "engine/core/Screen.h"

#include <algorithm>

#include "engine/core/Application.h"

namespace engine {
namespace {
const ScreenState& Read() {
    static const ScreenState defaults;
    Application* app = Application::Current();
    return app ? app->ScreenData() : defaults;
}
ScreenState* Write() {
    Application* app = Application::Current();
    return app ? &app->ScreenData() : nullptr;
}
}  // namespace

int Screen::Width() { return Read().width; }
int Screen::Height() { return Read().height; }

void Screen::SetSize(int width, int height) {
    if (ScreenState* s = Write()) {
        // At least one pixel each way, so a size of 0 x 0 is kept as 1 x 1 and dividing by width
        // or height stays possible.
        s->width = std::max(1, width);
        s->height = std::max(1, height);
    }
}

float Screen::Dpi() { return Read().dpi; }
void Screen::SetDpi(float dpi) {
    if (ScreenState* s = Write()) s->dpi = dpi;
}

Rect Screen::SafeArea() {
    const ScreenState& s = Read();
    // An unset area is worked out on each read, so it follows later size changes; one that was set
    // stays until it is reset.
    return s.safeArea ? *s.safeArea : Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(Rect area) {
    if (ScreenState* s = Write()) s->safeArea = area;
}

void Screen::ResetSafeArea() {
    if (ScreenState* s = Write()) s->safeArea.reset();
}

WindowViewport Screen::Viewport() {
    const ScreenState& s = Read();
    // Both window sides must be positive; otherwise the stored viewport offset is ignored too.
    if (s.windowWidth <= 0 || s.windowHeight <= 0) return {s.width, s.height, 0, 0};
    return {s.windowWidth, s.windowHeight, s.viewportX, s.viewportY};
}

void Screen::SetWindow(int width, int height, int viewportX, int viewportY) {
    if (ScreenState* s = Write()) {
        s->windowWidth = std::max(0, width);
        s->windowHeight = std::max(0, height);
        s->viewportX = viewportX;
        s->viewportY = viewportY;
    }
}

}  // namespace engine
