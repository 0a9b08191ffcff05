#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <typeinfo>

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

bool BoxCollider::RescaleShape(btCollisionShape& shape, Vector3 scale) const {
    // These shapes are a few numbers: a fresh one of the same kind is copied over the old.
    std::unique_ptr<btCollisionShape> fresh = MakeShape(scale);
    auto* to = dynamic_cast<btBoxShape*>(&shape);
    auto* from = dynamic_cast<btBoxShape*>(fresh.get());
    if (!to || !from || typeid(*to) != typeid(*from)) return false;
    *to = *from;
    return true;
}

}  // namespace engine
