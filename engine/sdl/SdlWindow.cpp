/*
 * Turns an SDL window into the engine's screen and input source. Open brings up video, window and
 * GL context in that order, then registers the system, measures the window and installs the GL
 * renderer. OnInput drains the event queue through HandleEvent, which converts positions with the
 * scales and offsets that UpdateSize last stored; OnEndOfFrame shows the picture. At the end
 * OnShutdown must drop the renderer before the destructor deletes the context it draws with.
 */
#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// A key without an entry gives no value, and HandleEvent then drops it. The back button of a phone
// arrives as Escape.
std::optional<Key> MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_F10: return Key::F10;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_1: return Key::Alpha1;
        case SDLK_2: return Key::Alpha2;
        case SDLK_3: return Key::Alpha3;
        case SDLK_4: return Key::Alpha4;
        case SDLK_5: return Key::Alpha5;
        case SDLK_6: return Key::Alpha6;
        case SDLK_7: return Key::Alpha7;
        default: return std::nullopt;
    }
}

// SDL numbers buttons left 1, middle 2, right 3; the input module left 0, right 1, middle 2.
int MapButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // A negative number fails the check in HandleEvent, so extra buttons are ignored.
        default: return -1;
    }
}

// Only the height is limited; the width follows to keep the shape. A 540 x 960 window on a display
// with 900 usable rows has room for 836, so it becomes 540 * 836 / 960 = 470 wide. When the
// display cannot be asked, the size stays as it was.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int margin = 64;  // title bar and a little air
    int room = usable.h - margin;
    if (room <= 0 || height <= room) return;
    width = std::max(1, width * room / height);
    height = room;
}
}  // namespace

SdlWindow* SdlWindow::Open(Application& app, const Options& options, std::string& error) {
    // The application has its own SIGINT/SIGTERM handling; SDL must not replace it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front also arrives as a press, instead of being
    // swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = options.width, height = options.height;
    if (options.fitDisplay) FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (!window) {
        error = SDL_GetError();
        // Each failure undoes the steps that went before it, so a null result leaves no window and
        // no subsystem reference behind.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // From here the system holds the window and context and its destructor frees them, so the rest
    // of Open needs no clean-up.
    SdlWindow* self = app.AddSystem<SdlWindow>(app, window, context);
    // Zero or a negative aspect keeps the member's 9:16 default.
    if (options.widestAspect > 0) self->widestAspect_ = options.widestAspect;
    // An interval of -1 asks for adaptive vsync, which shows a late frame at once instead of
    // waiting a whole refresh. Drivers without it refuse, and plain vsync is tried next; if both
    // are refused, VsyncOn() stays false.
    if (options.vsync) self->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else SDL_GL_SetSwapInterval(0);
    self->UpdateSize();
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) Screen::SetDpi(dpi);
    // GL calls need a current context, and SDL_GL_CreateContext has made the new one current by
    // now.
    if (RenderSystem* render = RenderSystem::Get()) render->SetBackend(std::make_unique<GlRenderer>());
    Log::Info("Window: " + std::to_string(self->width_) + "x" + std::to_string(self->height_) + " pixels, " +
              GlRenderer::Description() + (self->vsync_ ? ", vsync on" : ", vsync off"));
    return self;
}

// The default close handler keeps a reference to the application, so the application must outlive
// this object.
SdlWindow::SdlWindow(Application& app, SDL_Window* window, void* context)
    : app_(app), window_(window), context_(context), onClose_([&app] { app.Quit(); }) {}

// The context goes before the window it was created for, and the subsystems go last.
SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last part of SDL to go takes SDL's own state with it.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Measures the window in points and in pixels, which differ on high-density displays, and
// publishes the screen and its place in the window. The screen is never wider than the widest
// aspect allows: in a 1600 x 900 pixel window at 9:16 it is 506 wide, and the bar on the left
// takes (1600 - 506) / 2 = 547 pixels.
void SdlWindow::UpdateSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Falls back to the size in points, and to at least 1, so the sizes and the scales below stay
    // above zero; ToWindow divides by those scales.
    if (width_ <= 0 || height_ <= 0) {
        width_ = std::max(pointsW, 1);
        height_ = std::max(pointsH, 1);
    }
    pointScaleX_ = pointsW > 0 ? static_cast<float>(width_) / pointsW : 1.0f;
    pointScaleY_ = pointsH > 0 ? static_cast<float>(height_) / pointsH : 1.0f;
    const int widest = std::max(1, static_cast<int>(std::lround(height_ * widestAspect_)));
    const int screenWidth = std::min(width_, widest);
    viewportX_ = (width_ - screenWidth) / 2;
    viewportY_ = 0;
    Screen::SetSize(screenWidth, height_);
    Screen::SetWindow(width_, height_, viewportX_, viewportY_);
}

// Adding half a point aims at the middle of the point rather than its corner, and y is flipped
// because windows count from the top. With one pixel per point, a height of 900 and a left bar of
// 547, the point (547, 0) becomes (0.5, 899.5). A press on the left bar gets a negative x, one on
// the right bar an x beyond the screen's width.
Vector2 SdlWindow::ToScreen(float x, float y) const {
    return {(x + 0.5f) * pointScaleX_ - static_cast<float>(viewportX_),
            static_cast<float>(height_) - (y + 0.5f) * pointScaleY_ - static_cast<float>(viewportY_)};
}

// Undoes ToScreen step by step: with the same numbers, (0.5, 899.5) gives (547, 0) again.
Vector2 SdlWindow::ToWindow(Vector2 screen) const {
    return {(screen.x + static_cast<float>(viewportX_)) / pointScaleX_ - 0.5f,
            (static_cast<float>(height_) - screen.y - static_cast<float>(viewportY_)) / pointScaleY_ - 0.5f};
}

// Gives each finger a slot it keeps until it lifts, so touch ids stay steady while others come and
// go. With two fingers down as touches 1 and 2, lifting the first leaves the second as 2, and the
// next finger down becomes 1.
void SdlWindow::HandleFinger(const SDL_Event& e) {
    Input* input = Input::Instance();
    // The mouse's pretend touches are the mouse, which is already a finger.
    if (!input || e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
    const long long finger = static_cast<long long>(e.tfinger.fingerId);
    auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    if (e.type == SDL_FINGERDOWN && it == fingers_.end()) {
        // A slot holding -1 is free and is taken before the list grows. Slots are not erased when
        // a finger lifts, since that would shift the ids of the fingers after it.
        it = std::find(fingers_.begin(), fingers_.end(), -1LL);
        if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), finger);
        else *it = finger;
    }
    if (it == fingers_.end()) return;  // a finger that went down before the window saw it
    const int id = static_cast<int>(it - fingers_.begin()) + 1;
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(window_, &pointsW, &pointsH);
    // SDL reports touches as fractions of the window, 0 to 1, so they are scaled to points before
    // ToScreen can take them.
    const Vector2 at = ToScreen(e.tfinger.x * static_cast<float>(pointsW), e.tfinger.y * static_cast<float>(pointsH));
    switch (e.type) {
        case SDL_FINGERDOWN: input->InjectTouch(id, TouchPhase::Began, at); break;
        case SDL_FINGERMOTION: input->InjectTouch(id, TouchPhase::Moved, at); break;
        // HandleEvent passes on only down, motion and up, so this is the finger lifting. Its slot
        // is freed once the end has been reported.
        default:
            input->InjectTouch(id, TouchPhase::Ended, at);
            *it = -1;
            break;
    }
}

void SdlWindow::OnInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
    Input* input = Input::Instance();
    switch (e.type) {
        case SDL_QUIT:
            // An empty handler makes the window ignore the request to close.
            if (onClose_) onClose_();
            break;
        // A phone sends the app to the background without closing it; it may be ended there.
        case SDL_APP_WILLENTERBACKGROUND:
            // Notes the pause as its own only if the application was running, so returning to the
            // foreground does not lift a pause that something else set. Minimising and restoring
            // follow the same rule with a flag of their own.
            if (!app_.Paused()) {
                pausedByBackground_ = true;
                app_.SetPaused(true);
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (pausedByBackground_) {
                pausedByBackground_ = false;
                app_.SetPaused(false);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateSize(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (input) input->ResetState();
                    // Later moves and lifts of the forgotten fingers find no slot in HandleFinger
                    // and are dropped; new fingers count from 1 again.
                    fingers_.clear();
                    app_.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: app_.SetFocused(true); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!app_.Paused()) {
                        pausedByMinimise_ = true;
                        app_.SetPaused(true);
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (pausedByMinimise_) {
                        pausedByMinimise_ = false;
                        app_.SetPaused(false);
                    }
                    break;
                default: break;
            }
            break;
        // The mouse events SDL makes up from touches are dropped: the fingers come on their own.
        case SDL_MOUSEMOTION:
            if (input && e.motion.which != SDL_TOUCH_MOUSEID)
                input->InjectMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (int button = MapButton(e.button.button); input && button >= 0) {
                // The pointer moves first, so the press or release happens at the event's own
                // position even when no motion event came before it.
                input->InjectMouseMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                input->InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(e);
            break;
        case SDL_MOUSEWHEEL:
            if (input && e.wheel.which != SDL_TOUCH_MOUSEID) {
                // With reversed ("natural") scrolling SDL delivers negated amounts; the sign turns
                // them back.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input->InjectMouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key sends repeated downs; only the first press and the release go through.
            if (e.key.repeat) break;
            if (auto key = MapKey(e.key.keysym.sym); input && key) input->InjectKey(*key, e.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            if (input) input->InjectText(e.text.text);
            break;
        default:
            break;
    }
}

// With vsync on, this call can wait for the display's refresh and so sets the pace of the frames.
void SdlWindow::OnEndOfFrame() { SDL_GL_SwapWindow(window_); }

void SdlWindow::OnShutdown() {
    if (RenderSystem* render = RenderSystem::Find()) render->SetBackend(nullptr);
}

}  // namespace engine
