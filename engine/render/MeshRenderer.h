// MeshRenderer: draws its object's MeshFilter mesh with a material. SharedMaterial() is the
// material as given, possibly shared with other renderers; Material() gives this renderer its own
// copy on first access (and from then on SharedMaterial() returns that copy too), so changing it
// leaves the others alone. A clone shares the original's current material.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Cloneable<MeshRenderer> {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<engine::Material> material) : material_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<engine::Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<engine::Material> material);
    // This renderer's own material, copied from the shared one (or a default lit one) on first use.
    engine::Material* Material();
    bool HasOwnMaterial() const { return ownsMaterial_; }

    bool CastShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    // World-space box around the mesh under the object's transform; a point at the object's
    // position when there is no mesh.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::Material> material_;
    bool ownsMaterial_ = false;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
};

}  // namespace engine
