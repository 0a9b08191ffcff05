// A box of the given size (local units), centred on the collider's centre.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    bool RescaleShape(btCollisionShape& shape, Vector3 scale) const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace engine
