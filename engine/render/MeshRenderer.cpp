/*
 * Registers the renderer with the RenderSystem while it is enabled, and builds its world box from
 * the mesh of the MeshFilter beside it. The ownsMaterial_ flag decides whether Material() copies
 * the shared material or returns the copy already made.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// ownsMaterial_ is left out and stays false, so the clone's first Material() call copies rather
// than handing out the original's material.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable<MeshRenderer>(other),
      material_(other.material_),
      castShadows_(other.castShadows_),
      receiveShadows_(other.receiveShadows_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<engine::Material> material) {
    material_ = std::move(material);
    // Makes the next Material() call copy again, since others may hold this material.
    ownsMaterial_ = false;
}

engine::Material* MeshRenderer::Material() {
    if (!ownsMaterial_) {
        auto own = material_ ? std::make_shared<engine::Material>(*material_) : std::make_shared<engine::Material>();
        own->SetName(own->Name() + " (Instance)");
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_.get();
}

Bounds MeshRenderer::WorldBounds() const {
    Transform* t = transform();
    if (!t) return {};
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh() || filter->SharedMesh()->VertexCount() == 0)
        return Bounds(t->Position(), Vector3::Zero());
    const Bounds& local = filter->SharedMesh()->GetBounds();
    Matrix4x4 m = t->LocalToWorldMatrix();
    // The box around a transformed box: the centre moves, each axis's reach adds up by |m|.
    Vector3 center = m.MultiplyPoint3x4(local.center);
    Vector3 e = local.extents;
    Vector3 reach;
    // Absolute values pick the farthest corner per axis: extents of 1 turned 45 degrees about Y
    // reach 0.707 + 0.707 = 1.414 along X.
    for (int row = 0; row < 3; ++row)
        reach[row] = std::fabs(m(row, 0)) * e.x + std::fabs(m(row, 1)) * e.y + std::fabs(m(row, 2)) * e.z;
    return Bounds(center, reach * 2.0f);
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Get()) system->Register(this);
}

void MeshRenderer::OnDisable() {
    // Find, unlike Get, creates no system just to leave it.
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace engine
