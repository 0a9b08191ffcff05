// MatchEntity: the component on the root object of every item of a level. The match manager
// spawns the item, sets its kind and flags, and reads from here whether it has come to rest: the
// body's vertical movement over the last physics step, -1 until the first step has measured it.
// The physics settings are made once, on the first GetRigidbody (at creation).
//
// The item also drives its own tray moves: the outline while a finger rests on it, the flight
// from the board into its slot (which re-aims when the tray shifts under it and still lands at
// 0.425 s), and the slot-by-slot walk when the tray shifts. BusyCount counts the moves that run;
// the match manager merges a triple only when none of its items is busy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/level/LevelRecords.h"

namespace engine {
class Collider;
class Material;
class Sequence;
class Tween;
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
    static constexpr float HighlightScale = 1.1f;
    static constexpr float HighlightSeconds = 0.2f;
    static constexpr float OutlineWidth = 0.05f;
    static constexpr float FlySeconds = 0.425f;
    static constexpr float RotationSecondsPerDegree = 0.002125f;
    static constexpr float ShiftStepSeconds = 0.12f;
    static constexpr float LandingBounceSeconds = 0.27f;
    static constexpr float ShiftBounceSeconds = 0.09f;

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
    // The tap order of the level, given when the item enters the tray.
    int PickNumber = -1;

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
    void AddForce(engine::Vector3 force, engine::ForceMode mode = engine::ForceMode::Force);
    void AddTorque(engine::Vector3 torque, engine::ForceMode mode = engine::ForceMode::Force);
    void AddBusy() { ++BusyCount; }

    // Outline on or off, with one vibration and a 0.2 s scale to 1.1 (or back) on a change; the
    // outline copies of the materials are made on the first highlight and kept.
    void SetHighlight(bool on);
    // The glow of a special item: a copy of the effect template at the item's origin (nothing
    // without the template).
    void AddSpecialLight();
    bool IsHighlighted() const { return highlighted_; }
    const std::vector<std::shared_ptr<engine::Material>>& GetNormalMaterials() const { return normalMaterials_; }
    const std::vector<std::shared_ptr<engine::Material>>& GetOutlineMaterials() const { return outlineMaterials_; }
    // Completes the highlight tween, the flight and the shift step to their end poses.
    void StopTweens();
    // The flight from the board into SlotIndex (already set by the match manager, which also made
    // the tray its parent).
    void FlyToSlot(int slot);
    // Starts the walk from ShowSlotIndex to SlotIndex after `delay` seconds; false when the item
    // already stands at its slot.
    bool StartShift(float delay);
    bool IsFlying() const { return flySequence_ != nullptr; }
    bool IsShifting() const { return shiftTask_.IsRunning(); }
    engine::Vector3 ApplyPlacementOffset(engine::Vector3 point) const;

    // Per axis the target angle (or it 360 away) nearest the current one is chosen; the rotation
    // lasts the largest turn times RotationSecondsPerDegree.
    static float RotationSeconds(engine::Vector3 current, engine::Vector3 target, engine::Vector3* chosen = nullptr);

    // Whether the game camera's view ray through the item meets one of the item's own colliders
    // first among the items.
    bool IsUncovered();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::Coroutine ShiftRoutine(float delay);
    void OnShiftLanding(bool last);
    void PlayHighlightScale();
    void ReadMaterials();

    engine::Rigidbody* body_ = nullptr;
    std::vector<engine::Collider*> colliders_;
    std::vector<engine::MeshRenderer*> renderers_;
    bool partsRead_ = false;
    engine::Vector3 baseScale_ = engine::Vector3::One();
    engine::Vector3 lastPosition_;
    float stepDeltaY_ = -1.0f;
    std::vector<std::shared_ptr<engine::Material>> normalMaterials_;
    std::vector<std::shared_ptr<engine::Material>> outlineMaterials_;
    bool highlighted_ = false;
    std::shared_ptr<engine::Tween> highlightTween_;
    std::shared_ptr<engine::Sequence> flySequence_;
    std::shared_ptr<engine::Sequence> shiftSequence_;
    engine::CoroutineHandle shiftTask_;
};

}  // namespace game
