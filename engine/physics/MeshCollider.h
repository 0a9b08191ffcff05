// The convex hull of a mesh's vertices (local units). Concave meshes are not supported: the hull
// of whatever points are given is what collides. Until it has at least four points there is no hull
// and the collider is left out of the world (logged when some, but too few, were given).
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

class btVector3;

namespace engine {

class MeshCollider : public Cloneable<MeshCollider, Collider> {
public:
    MeshCollider() = default;
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    bool RescaleShape(btCollisionShape& shape, Vector3 scale) const override;

private:
    std::vector<Vector3> vertices_;
    // The hull's corners, shared by every collider with the same vertices; found on first use.
    mutable std::shared_ptr<const std::vector<btVector3>> hull_;
};

}  // namespace engine
