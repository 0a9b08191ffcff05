// MatchEntity: the component on the root object of every item of a level. The match manager
// spawns the item, sets its kind and flags, and reads from here whether it has come to rest: the
// body's vertical movement over the last physics step, -1 until the first step has measured it.
// The physics settings are made once, on the first GetRigidbody (at creation).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/LevelRecords.h"

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class MatchEntity : public engine::Behaviour {
public:
    static constexpr float BodyMass = 0.1f;
    static constexpr float LinearDamping = 0.1f;
    static constexpr float AngularDamping = 5.0f;
    static constexpr float MaxDepenetrationVelocity = 1.1f;
    // A board item counts as resting below this vertical movement per physics step.
    static constexpr float SettledStepDelta = 0.01f;

    // Catalogue name of the item's kind; three alike means three equal names.
    std::string EntityName;
    // Spawned from the level's targets rather than its items.
    bool IsTarget = false;
    EntitySpecialType SpecialType = EntitySpecialType::Normal;
    // Tray slot the item belongs to, and the one it is shown at; -1 while not in the tray.
    int SlotIndex = -1;
    int ShowSlotIndex = -1;
    bool IsElimnating = false;
    // Running tray moves of the item; never below 0.
    int BusyCount = 0;

    engine::Transform* GetTransform() const { return transform(); }
    // The item's body, added when missing; the first call configures it.
    engine::Rigidbody* GetRigidbody();
    // Every collider and renderer of the item's tree, read once.
    const std::vector<engine::Collider*>& GetColliders();
    const std::vector<engine::MeshRenderer*>& GetRenderers();
    engine::Vector3 GetBaseScale() const { return baseScale_; }

    float StepDeltaY() const { return stepDeltaY_; }
    bool IsSettled() const { return stepDeltaY_ >= 0.0f && stepDeltaY_ < SettledStepDelta; }

    // Off: the body turns kinematic and every collider is disabled; on: the reverse.
    void SetPhysicsActive(bool on);
    // Every renderer casts shadows when on; receives them when on.
    void SetShadows(bool on);
    void AddForce(engine::Vector3 force);
    void AddTorque(engine::Vector3 torque);

    // Whether the game camera's view ray through the item meets one of the item's own colliders
    // first among the items.
    bool IsUncovered();

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Rigidbody* body_ = nullptr;
    std::vector<engine::Collider*> colliders_;
    std::vector<engine::MeshRenderer*> renderers_;
    bool partsRead_ = false;
    engine::Vector3 baseScale_ = engine::Vector3::One();
    engine::Vector3 lastPosition_;
    float stepDeltaY_ = -1.0f;
};

}  // namespace game
