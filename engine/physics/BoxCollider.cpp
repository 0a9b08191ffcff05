#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/physics/BulletGlue.h"

namespace engine {

namespace {
// Bullet rounds a box's edges by its margin; a small one keeps sweeps true near edges.
constexpr float kBoxMargin = 0.005f;
}  // namespace

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) const {
    // Bullet needs a little thickness; a flat box still blocks.
    Vector3 half = bullet::Abs(Vector3::Scale(size_, scale)) * 0.5f;
    half = Vector3::Max(half, Vector3(1e-4f, 1e-4f, 1e-4f));
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine
