// A capsule along one local axis; the height is end to end, caps included, and never less than
// the diameter.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    bool RescaleShape(btCollisionShape& shape, Vector3 scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace engine
