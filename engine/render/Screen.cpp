/*
 * Each static call looks up the current RenderSystem and forwards to it: size goes to its backend,
 * dpi and safe area to the system itself. Without a render system the getters answer with fixed
 * defaults and the setters do nothing, so a value set that early is lost.
 */
#include "engine/render/Screen.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::Width() {
    RenderSystem* system = RenderSystem::Get();
    return system ? system->Backend().ScreenWidth() : NullRenderer::DefaultWidth;
}

int Screen::Height() {
    RenderSystem* system = RenderSystem::Get();
    return system ? system->Backend().ScreenHeight() : NullRenderer::DefaultHeight;
}

void Screen::SetResolution(int width, int height) {
    if (RenderSystem* system = RenderSystem::Get()) system->Backend().SetScreenSize(width, height);
}

float Screen::Dpi() {
    RenderSystem* system = RenderSystem::Get();
    return system ? system->Dpi() : RenderSystem::DefaultDpi;
}

void Screen::SetDpi(float dpi) {
    if (RenderSystem* system = RenderSystem::Get()) system->SetDpi(dpi);
}

Rect Screen::SafeArea() {
    RenderSystem* system = RenderSystem::Get();
    return system ? system->SafeArea() : Rect(0, 0, NullRenderer::DefaultWidth, NullRenderer::DefaultHeight);
}

void Screen::SetSafeArea(Rect area) {
    if (RenderSystem* system = RenderSystem::Get()) system->SetSafeArea(area);
}

void Screen::ResetSafeArea() {
    // An empty optional, not a zero rectangle, is what stands for "no safe area set".
    if (RenderSystem* system = RenderSystem::Get()) system->SetSafeArea(std::nullopt);
}

}  // namespace engine
