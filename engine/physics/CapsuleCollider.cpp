/*
 * Turns radius, height and axis into a Bullet capsule with the transform's scale already
 * multiplied in. Each setter stores its value before ShapeChanged, because the rebuild reads the
 * members.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <typeinfo>

#include "engine/physics/BulletGlue.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) const {
    Vector3 s = bullet::Abs(scale);
    int axis = static_cast<int>(direction_);
    // A capsule's cross-section is round, so the larger sideways scale wins. Radius 0.5, height 2
    // along Y at scale (1, 2, 3): across is 3, r 1.5, straight 4 - 3 = 1.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::fabs(radius_) * across, 1e-4f);
    float straight = std::max(std::fabs(height_) * s[axis] - 2.0f * r, 0.0f);
    switch (direction_) {
        case CapsuleDirection::X: return std::make_unique<btCapsuleShapeX>(r, straight);
        case CapsuleDirection::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
        case CapsuleDirection::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, straight);
}

bool CapsuleCollider::RescaleShape(btCollisionShape& shape, Vector3 scale) const {
    // These shapes are a few numbers: a fresh one of the same kind is copied over the old.
    std::unique_ptr<btCollisionShape> fresh = MakeShape(scale);
    auto* to = dynamic_cast<btCapsuleShape*>(&shape);
    auto* from = dynamic_cast<btCapsuleShape*>(fresh.get());
    // The X and Z capsules derive from btCapsuleShape, so the casts accept any axis; typeid
    // refuses the copy after a change of direction.
    if (!to || !from || typeid(*to) != typeid(*from)) return false;
    *to = *from;
    return true;
}

}  // namespace engine
