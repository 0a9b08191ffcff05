// A sphere; under non-uniform scale the largest axis scale sets the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    bool RescaleShape(btCollisionShape& shape, Vector3 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
