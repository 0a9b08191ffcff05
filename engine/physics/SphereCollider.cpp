#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/BulletGlue.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) const {
    Vector3 s = bullet::Abs(scale);
    float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace engine
