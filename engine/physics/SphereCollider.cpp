#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <typeinfo>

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

bool SphereCollider::RescaleShape(btCollisionShape& shape, Vector3 scale) const {
    // These shapes are a few numbers: a fresh one of the same kind is copied over the old.
    std::unique_ptr<btCollisionShape> fresh = MakeShape(scale);
    auto* to = dynamic_cast<btSphereShape*>(&shape);
    auto* from = dynamic_cast<btSphereShape*>(fresh.get());
    if (!to || !from || typeid(*to) != typeid(*from)) return false;
    *to = *from;
    return true;
}

}  // namespace engine
