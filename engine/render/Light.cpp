/*
 * Lists the light with the render system while enabled; OnDisable takes it off again.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Get()) system->Register(this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace engine
