/*
 * Tracks what is enabled and passes it to the backend as one FrameView per render. Components
 * register and unregister themselves through the overloads, which share Add and Remove; Live turns
 * the weak references into plain pointers when a frame is built. Destroyed objects are thus
 * skipped even if they never unregistered. The backend is never null, so OnRender needs no check.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderer>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() {
    Application* app = Application::Current();
    if (!app) return nullptr;
    if (auto* system = app->GetSystem<RenderSystem>()) return system;
    return app->AddSystem<RenderSystem>();
}

// Never creates a system, so components can leave during shutdown without bringing one back.
RenderSystem* RenderSystem::Find() {
    Application* app = Application::Current();
    return app ? app->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::SetBackend(std::unique_ptr<Renderer> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderer>();
}

void RenderSystem::OnRender() { backend_->RenderFrame(CurrentFrame()); }

// The pointers are plain and own nothing, so a frame should be used at once, not stored.
FrameView RenderSystem::CurrentFrame() const {
    FrameView frame;
    frame.cameras = Cameras();
    frame.renderers = Live(renderers_);
    frame.lights = Live(lights_);
    frame.emitters = Live(emitters_);
    return frame;
}

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> cameras = Live(cameras_);
    // A stable sort keeps cameras of equal depth in registration order.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}


template <class T>
void RenderSystem::Add(std::vector<WeakRef<T>>& list, T* item) {
    std::erase_if(list, [](const WeakRef<T>& r) { return !r.IsAlive(); });
    // Registering twice keeps one entry at its first position, so nothing is drawn double.
    if (std::find(list.begin(), list.end(), WeakRef<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void RenderSystem::Remove(std::vector<WeakRef<T>>& list, T* item) {
    // Sweeps out dead references as well; an item that is not listed changes nothing.
    std::erase_if(list, [item](const WeakRef<T>& r) { return !r.IsAlive() || r.Get() == item; });
}

template <class T>
std::vector<T*> RenderSystem::Live(const std::vector<WeakRef<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    // Keeps the list's order, which Cameras relies on for ties.
    for (const WeakRef<T>& r : list)
        if (T* item = r.Get()) out.push_back(item);
    return out;
}

void RenderSystem::Register(Camera* camera) { Add(cameras_, camera); }
void RenderSystem::Unregister(Camera* camera) { Remove(cameras_, camera); }
void RenderSystem::Register(MeshRenderer* renderer) { Add(renderers_, renderer); }
void RenderSystem::Unregister(MeshRenderer* renderer) { Remove(renderers_, renderer); }
void RenderSystem::Register(Light* light) { Add(lights_, light); }
void RenderSystem::Unregister(Light* light) { Remove(lights_, light); }
void RenderSystem::Register(ParticleEmitter* emitter) { Add(emitters_, emitter); }
void RenderSystem::Unregister(ParticleEmitter* emitter) { Remove(emitters_, emitter); }

}  // namespace engine
