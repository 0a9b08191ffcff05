#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletGlue.h"

namespace engine {

namespace {
// Bullet grows a hull by its margin; keep that small so casts land close to the real surface.
constexpr float kHullMargin = 0.01f;
}  // namespace

void MeshCollider::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
    if (vertices_.empty()) return nullptr;  // not given yet
    if (vertices_.size() < 4) {
        Log::Warning("MeshCollider on '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                     "' left out of the world: a convex hull needs at least 4 vertices, got " +
                     std::to_string(vertices_.size()));
        return nullptr;
    }
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : vertices_) hull->addPoint(bullet::ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    return hull;
}

}  // namespace engine
