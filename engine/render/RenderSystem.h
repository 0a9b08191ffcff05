// RenderSystem: the application's rendering, an engine system that asks its backend to draw every
// enabled camera after the late update. It keeps the enabled cameras, renderers, lights and
// particle emitters, and the screen facts the backend does not own (dpi, safe area). Found or
// created on first use.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    ~RenderSystem() override;

    // The current application's render system, made and added on first use; null without one.
    static RenderSystem* Get();
    static RenderSystem* Find();

    Renderer& Backend() { return *backend_; }
    // Replaces the backend (a window's); null restores the headless one.
    void SetBackend(std::unique_ptr<Renderer> backend);

    void OnRender() override;

    // The frame as it would be drawn now.
    FrameView CurrentFrame() const;
    // Enabled cameras, lowest depth first (ties in the order they were enabled).
    std::vector<Camera*> Cameras() const;


    void Register(Camera* camera);
    void Unregister(Camera* camera);
    void Register(MeshRenderer* renderer);
    void Unregister(MeshRenderer* renderer);
    void Register(Light* light);
    void Unregister(Light* light);
    void Register(ParticleEmitter* emitter);
    void Unregister(ParticleEmitter* emitter);

private:
    template <class T> static void Add(std::vector<WeakRef<T>>& list, T* item);
    template <class T> static void Remove(std::vector<WeakRef<T>>& list, T* item);
    template <class T> static std::vector<T*> Live(const std::vector<WeakRef<T>>& list);

    std::unique_ptr<Renderer> backend_;
    std::vector<WeakRef<Camera>> cameras_;
    std::vector<WeakRef<MeshRenderer>> renderers_;
    std::vector<WeakRef<Light>> lights_;
    std::vector<WeakRef<ParticleEmitter>> emitters_;
};

}  // namespace engine
