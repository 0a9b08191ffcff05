/*
 * Runs one item's life from heap to tray: physics settings, rest measurement, outline, flight into
 * a slot and slot-by-slot walks. Awake caches the body, colliders, renderers and materials that
 * the later methods work on, and the getters trigger it themselves when it has not run yet.
 * FlyToSlot and ShiftRoutine both raise BusyCount while they move the item and lower it before
 * asking the match manager to look for matches. SlotIndex is the goal, which may change during a
 * move, and ShowSlotIndex is the slot the visuals have reached. The highlight, flight and shift
 * animations are held in members, so a new move can complete them and destruction can kill them.
 */
#include "game/match/MatchEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoroutineHost.h"
#include "game/core/ResRef.h"
#include "game/core/ShaderPropertyCache.h"
#include "game/match/MatchHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/EntityCatalog.h"
#include "game/match/MatchLayers.h"
#include "game/match/MatchMgr.h"

namespace game {

// The cached pointer makes this cheap to call repeatedly and keeps the settings below from being
// applied twice.
engine::Rigidbody* MatchEntity::GetRigidbody() {
    if (body_) return body_;
    body_ = gameObject()->GetOrAddComponent<engine::Rigidbody>();
    body_->SetMass(BodyMass);
    body_->SetDrag(LinearDamping);
    body_->SetAngularDrag(AngularDamping);
    body_->SetUseGravity(true);
    // Limits how fast the solver pushes overlapping bodies apart, so items that start inside one
    // another separate gently instead of shooting away.
    body_->SetMaxDepenetrationVelocity(MaxDepenetrationVelocity);
    return body_;
}

// Safe to use before the engine has called Awake, since the first use runs it. The list is a
// snapshot: colliders added to the tree later are not in it.
const std::vector<engine::Collider*>& MatchEntity::GetColliders() {
    if (!partsRead_) Awake();
    return colliders_;
}

const std::vector<engine::MeshRenderer*>& MatchEntity::GetRenderers() {
    if (!partsRead_) Awake();
    return renderers_;
}

// May be reached early through the getters, so the flag makes the second call do nothing. The
// scale found on the first call becomes the one the highlight returns to, so the item's scale must
// be set before then.
void MatchEntity::Awake() {
    if (partsRead_) return;
    partsRead_ = true;
    baseScale_ = transform()->LocalScale();
    lastPosition_ = transform()->LocalPosition();
    stepDeltaY_ = -1.0f;
    GetRigidbody();
    colliders_ = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    renderers_ = gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
    ReadMaterials();
}

// Stores one entry per renderer, null included, because SetHighlight pairs materials and renderers
// by index.
void MatchEntity::ReadMaterials() {
    normalMaterials_.clear();
    for (engine::MeshRenderer* renderer : renderers_)
        normalMaterials_.push_back(renderer ? renderer->SharedMaterial() : nullptr);
}

// Measures only vertical movement, and in local space. A step of 0.02 keeps the item unsettled,
// while 0.005 is under the 0.01 limit and counts as rest. The first run replaces the -1, which
// IsSettled rejects.
void MatchEntity::FixedUpdate() {
    const engine::Vector3 position = transform()->LocalPosition();
    stepDeltaY_ = std::fabs(position.y - lastPosition_.y);
    lastPosition_ = position;
}

void MatchEntity::OnDestroy() {
    // Looks up the existing host and accepts null, so that destroying an item during teardown does
    // not need a host to be present.
    if (shiftTask_.IsRunning())
        if (CoroutineHost* host = CoroutineHost::ExistingInstance()) host->StopCoroutine(shiftTask_);
    shiftTask_ = {};
    // Killed, not completed: a dying item must not land, sound or ask the tray to merge.
    if (auto tween = std::move(highlightTween_)) tween->Kill();
    // Each pointer is moved out before the kill, so the member is already empty if anything looks
    // at it during the call.
    for (auto* held : {&flySequence_, &shiftSequence_})
        if (auto sequence = std::move(*held)) sequence->Kill();
}

// Both parts change together: a kinematic body with enabled colliders would still push the heap
// and still be hit by rays.
void MatchEntity::SetPhysicsActive(bool on) {
    GetRigidbody()->SetKinematic(!on);
    for (engine::Collider* collider : GetColliders())
        if (collider) collider->SetEnabled(on);
}

void MatchEntity::SetShadows(bool on) {
    for (engine::MeshRenderer* renderer : GetRenderers()) {
        if (!renderer) continue;
        renderer->SetCastShadows(on);
        renderer->SetReceiveShadows(on);
    }
}

void MatchEntity::AddForce(engine::Vector3 force, engine::ForceMode mode) { GetRigidbody()->AddForce(force, mode); }

void MatchEntity::AddTorque(engine::Vector3 torque, engine::ForceMode mode) {
    GetRigidbody()->AddTorque(torque, mode);
}

bool MatchEntity::IsUncovered() {
    const float theta = MatchMgr::GetInstance().GetCameraPitch() * engine::Mathf::Deg2Rad;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    // The ray starts 50 units back from the item's origin against the view direction and is 100
    // long, so the origin lies at its middle. At a pitch of 75 degrees the start is about 48.3
    // higher and 12.9 nearer the player.
    const engine::Ray ray(transform()->Position() + engine::Vector3{0, 50 * s, -50 * c}, {0, -s, c});
    engine::RaycastHit hit;
    // Only the item layer is tested, so walls and floor cannot cover an item. Meeting nothing at
    // all counts as not uncovered.
    if (!engine::Physics::Raycast(ray, hit, 100.0f, engine::LayerMask::FromLayers({MatchLayers::Entity}))) return false;
    const auto& own = GetColliders();
    return std::find(own.begin(), own.end(), hit.collider) != own.end();
}

// ---- Highlight ----

void MatchEntity::SetHighlight(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    // Called for its side effect: it makes sure renderers_ and normalMaterials_ are filled before
    // they are read directly below.
    GetRenderers();
    if (on) {
        MatchHost::GetInstance().Vibrate();
        if (outlineMaterials_.empty()) {
            // The engine has one outline shader; a transparent source keeps its render queue.
            for (const auto& source : normalMaterials_) {
                // A null entry keeps the outline list aligned with the renderers; the swap below
                // then leaves that renderer alone.
                if (!source) {
                    outlineMaterials_.push_back(nullptr);
                    continue;
                }
                // Works on a copy, since the source is a shared material and changing it would
                // outline other items that use it.
                auto outline = std::make_shared<engine::Material>(*source);
                // Must be read before SetShader, which replaces the name being tested.
                const bool transparent = source->ShaderName() == "transparent";
                outline->SetShader("outline");
                if (transparent) outline->SetRenderQueue(engine::RenderQueue::Transparent);
                static const int outlineWidthId = ShaderPropertyCache::GetPropertyId("_OutlineWidth");
                outline->SetFloat(outlineWidthId, OutlineWidth);
                outlineMaterials_.push_back(std::move(outline));
            }
        }
    }
    const auto& materials = on ? outlineMaterials_ : normalMaterials_;
    for (size_t i = 0; i < renderers_.size() && i < materials.size(); ++i)
        if (renderers_[i] && materials[i]) renderers_[i]->SetSharedMaterial(materials[i]);
    PlayHighlightScale();
}

void MatchEntity::PlayHighlightScale() {
    if (highlightTween_) {
        // Emptying the member before Complete keeps the old tween's callback from finding itself
        // there. Completing it puts the scale at its end value, so quick on-off changes do not add
        // up.
        auto running = std::move(highlightTween_);
        running->Complete();
    }
    const engine::Vector3 to = highlighted_ ? baseScale_ * HighlightScale : baseScale_;
    auto tween = engine::Tweens::Scale(transform(), to, HighlightSeconds);
    tween->SetEase(engine::Ease::OutSine);
    // The callback holds the tween weakly, because a strong pointer would make the tween own
    // itself and never be freed. The comparison keeps an old tween from clearing a newer one.
    std::weak_ptr<engine::Tween> self = tween;
    tween->OnComplete([this, self] {
        if (highlightTween_ == self.lock()) highlightTween_.reset();
    });
    highlightTween_ = tween;
}

// Unlike OnDestroy this completes rather than kills, so the item is left in a finished pose from
// which the next move can start.
void MatchEntity::StopTweens() {
    if (auto tween = std::move(highlightTween_)) tween->Complete();
    for (auto* held : {&flySequence_, &shiftSequence_})
        if (auto sequence = std::move(*held)) sequence->Complete();
}

engine::Vector3 MatchEntity::ApplyPlacementOffset(engine::Vector3 point) const {
    return point + MatchMgr::GetPlacementOffset(EntityName);
}

// ---- Fly into the tray ----

namespace {

// Shared by the flight's tweens through a shared_ptr, so it lives as long as any of their
// callbacks does.
struct FlyState {
    // Progress along the straight path, 0 to 1 over the whole flight.
    float p = 0;
    // Progress of the arc in z: 0 to 0.5 moves to the apex, 0.5 to 1 moves on to the slot.
    float h = 0;
    int aimedSlot = -1;
    engine::Vector3 pathStart;
    engine::Vector3 pathEnd;
    // The value of p at the last re-aim, 0 until one happens.
    float p0 = 0;
    engine::Vector3 startLocal;
    float apexZ = 0;
};

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float WrapDegrees(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

void UpdateFlyPosition(MatchEntity& entity, FlyState& state) {
    engine::Transform* t = entity.transform();
    const MatchMgr& mgr = MatchMgr::GetInstance();
    // The tray gave the item another slot in mid-flight. The path restarts from where the item is
    // now, so it bends without a jump.
    if (entity.SlotIndex != state.aimedSlot) {
        state.aimedSlot = entity.SlotIndex;
        state.pathStart = t->LocalPosition();
        state.pathEnd = mgr.GetSlotLocalPosition(&entity, entity.SlotIndex);
        state.p0 = state.p;
    }
    // Rescales the remaining progress so that the new path still ends at p = 1. After a re-aim at
    // p = 0.4, p = 0.7 gives 0.3 / 0.6 = 0.5. A re-aim at p = 1 would divide by zero, so it goes
    // straight to the end.
    const float t01 = std::clamp(state.p0 < 1.0f ? (state.p - state.p0) / (1.0f - state.p0) : 1.0f, 0.0f, 1.0f);
    engine::Vector3 position = state.pathStart + (state.pathEnd - state.pathStart) * t01;
    // x and y stay on the straight path while z is replaced by the arc. The first half uses only
    // the take-off point and the apex, so a re-aim affects z only in the second half.
    if (state.h < 0.5f) {
        const float k = std::clamp(2.0f * state.h, 0.0f, 1.0f);
        position.z = state.startLocal.z + (state.apexZ - state.startLocal.z) * k;
    } else {
        const float k = std::clamp(2.0f * (state.h - 0.5f), 0.0f, 1.0f);
        position.z = state.apexZ + (state.pathEnd.z - state.apexZ) * k;
    }
    t->SetLocalPosition(position);
}

}  // namespace

float MatchEntity::RotationSeconds(engine::Vector3 current, engine::Vector3 target, engine::Vector3* chosen) {
    float largest = 0;
    engine::Vector3 result;
    for (int axis = 0; axis < 3; ++axis) {
        // With current 350 and target 10, the distances are 700, 340 and 20, so 370 is picked: a
        // 20 degree turn lasting 0.0425 s if no other axis turns further.
        const float c = WrapDegrees(current[axis]);
        const float t = target[axis];
        const float below = std::fabs(t - 360.0f - c);
        const float same = std::fabs(t - c);
        const float above = std::fabs(t + 360.0f - c);
        float pick = t + 360.0f;
        if (below < same && below < above) pick = t - 360.0f;
        else if (same < below && same < above) pick = t;
        result[axis] = pick;
        largest = std::max(largest, std::fabs(pick - c));
    }
    if (chosen) *chosen = result;
    return largest * RotationSecondsPerDegree;
}

// The argument is ignored; SlotIndex is read instead, as it may change during the flight.
// SlotIndex and the tray parent must be set before the call, because all positions here are local
// ones.
void MatchEntity::FlyToSlot(int /*slot*/) {
    auto state = std::make_shared<FlyState>();
    StopTweens();
    SetPhysicsActive(false);
    SetShadows(false);
    // Released by the landing callback at FlySeconds, not at the end of the bounce.
    ++BusyCount;
    auto sequence = engine::Tweens::CreateSequence();
    sequence->SetTarget(gameObject());
    flySequence_ = sequence;
    engine::Transform* t = transform();

    // Falls back from the item's own record to the default one, and then to scale 1 with no
    // rotation.
    std::shared_ptr<AdjustEntityData> adjust = EntityCatalog::GetAdjustData(EntityName, false);
    if (!adjust) adjust = EntityCatalog::GetDefaultAdjustData();
    const float scale = adjust ? adjust->Scale : 1.0f;
    const engine::Vector3 angles = adjust ? engine::Vector3{adjust->RotX, adjust->RotY, adjust->RotZ} : engine::Vector3::Zero();

    engine::Vector3 chosen;
    const float turn = RotationSeconds(t->LocalEulerAngles(), angles, &chosen);
    sequence->Insert(0, engine::Tweens::LocalRotate(t, chosen, turn, engine::RotateMode::Fast)->SetEase(engine::Ease::Linear));
    sequence->Insert(0, engine::Tweens::Scale(t, engine::Vector3::One() * 1.2f, 0.17f)->SetEase(engine::Ease::Linear));
    // Takes the 0.255 s left after the swell, so the item reaches its tray scale exactly at
    // landing.
    sequence->Insert(0.17f, engine::Tweens::Scale(t, engine::Vector3::One() * scale, FlySeconds - 0.17f)->SetEase(engine::Ease::Linear));

    MatchMgr& mgr = MatchMgr::GetInstance();
    state->startLocal = t->LocalPosition();
    state->pathStart = state->startLocal;
    state->aimedSlot = SlotIndex;
    state->pathEnd = mgr.GetSlotLocalPosition(this, SlotIndex);
    // Fixed at take-off from the first slot aimed at; a re-aim does not move it.
    state->apexZ = state->pathEnd.z - 3.0f;

    auto update = [this, state] { UpdateFlyPosition(*this, *state); };
    auto path = engine::Tweens::To([state] { return state->p; }, [state](float v) { state->p = v; }, 1.0f, FlySeconds);
    path->SetEase(engine::Ease::Linear)->OnUpdate(update);
    sequence->Insert(0, path);
    // The rise slows down towards the apex and the fall speeds up from it, each over 0.2125 s,
    // which gives the arc the look of a throw.
    auto rise = engine::Tweens::To([state] { return state->h; }, [state](float v) { state->h = v; }, 0.5f, FlySeconds / 2);
    rise->SetEase(engine::Ease::OutQuad)->OnUpdate(update);
    sequence->Insert(0, rise);
    auto fall = engine::Tweens::To([state] { return state->h; }, [state](float v) { state->h = v; }, 1.0f, FlySeconds / 2);
    fall->SetEase(engine::Ease::InQuad)->OnUpdate(update);
    sequence->Insert(FlySeconds / 2, fall);

    sequence->InsertCallback(FlySeconds, [this] {
        // Set first, because the wobble, the flash and the bounce below all use ShowSlotIndex. The
        // busy mark is dropped before the match check, since a triple with a busy item is not
        // merged.
        ShowSlotIndex = SlotIndex;
        BusyCount = std::max(0, BusyCount - 1);
        MatchMgr& m = MatchMgr::GetInstance();
        m.CheckSlotMatches(true);
        m.WobbleSlot(ShowSlotIndex, 0.15f);
        m.FlashSlot(ShowSlotIndex);
        MatchHost::GetInstance().PlaySound(AudioName::SOUND_ENTITY_DROP, 0.01f);
    });
    // Recomputes the position from the slot on each update, so a value of 1 puts the item 0.15
    // below its place and 0 puts it exactly there.
    MatchMgr::InsertWobble(*sequence, FlySeconds, LandingBounceSeconds, nullptr, [this](float v) {
        transform()->SetLocalPosition(MatchMgr::GetInstance().GetSlotLocalPosition(this, ShowSlotIndex) +
                                      engine::Vector3{0, -0.15f * v, 0});
    });
    std::weak_ptr<engine::Sequence> self = sequence;
    sequence->OnComplete([this, self] {
        if (flySequence_ == self.lock()) flySequence_.reset();
    });
}

// ---- Shift ----

bool MatchEntity::StartShift(float delay) {
    if (SlotIndex == ShowSlotIndex) return false;
    // A landing bounce still running would hold the item at its old slot.
    if (flySequence_ && BusyCount == 0) {
        std::shared_ptr<engine::Sequence> bounce = std::move(flySequence_);
        bounce->Kill();
    }
    CoroutineHost* host = CoroutineHost::GetInstance();
    if (shiftTask_.IsRunning()) {
        host->StopCoroutine(shiftTask_);
        // The stopped walk no longer holds its busy mark.
        BusyCount = std::max(0, BusyCount - 1);
    }
    shiftTask_ = host->StartCoroutine(ShiftRoutine(delay));
    return true;
}

// Holds one busy mark from its start to its end. If the coroutine is stopped midway, the code
// after the loop does not run, so StartShift gives the mark back.
engine::Coroutine MatchEntity::ShiftRoutine(float delay) {
    ++BusyCount;
    if (SlotIndex != ShowSlotIndex) {
        // Finishes a step cut off by a newer walk. ShowSlotIndex already names that step's goal,
        // so the new walk continues from there.
        StopTweens();
        // Rounded to whole milliseconds: 0.0004 s becomes 0 and the walk starts without waiting.
        const float milliseconds = std::nearbyint(delay * 1000.0f);  // halves to even
        if (milliseconds > 0) co_await engine::WaitForSeconds(milliseconds / 1000.0f);
        // SlotIndex is read again for each step, so a goal changed during the walk is followed.
        // From slot 5 to slot 3 the item takes two steps, through 4.
        while (SlotIndex != ShowSlotIndex) {
            if (auto previous = std::move(shiftSequence_)) previous->Complete();
            auto sequence = engine::Tweens::CreateSequence();
            sequence->SetTarget(gameObject());
            shiftSequence_ = sequence;
            MatchMgr& mgr = MatchMgr::GetInstance();
            const engine::Vector3 from = mgr.GetSlotLocalPosition(this, ShowSlotIndex);
            // Advanced when the step starts, not when it lands, so the landing callback and the
            // bounce already refer to the new slot.
            ShowSlotIndex += SlotIndex > ShowSlotIndex ? 1 : -1;
            const engine::Vector3 to = mgr.GetSlotLocalPosition(this, ShowSlotIndex);
            const bool last = ShowSlotIndex == SlotIndex;
            engine::Transform* t = transform();
            t->SetLocalPosition(from);
            const float half = ShiftStepSeconds / 2;
            sequence->Insert(0, engine::Tweens::LocalMoveX(t, to.x, ShiftStepSeconds)->SetEase(engine::Ease::InSine));
            sequence->Insert(0, engine::Tweens::LocalMoveY(t, to.y, ShiftStepSeconds)->SetEase(engine::Ease::InSine));
            // A small hop: z goes 0.5 past the goal in the first half and returns in the second,
            // while x and y move straight across.
            sequence->Insert(0, engine::Tweens::LocalMoveZ(t, to.z - 0.5f, half)->SetEase(engine::Ease::OutQuad));
            sequence->Insert(half, engine::Tweens::LocalMoveZ(t, to.z, half)->SetEase(engine::Ease::InQuad));
            sequence->InsertCallback(ShiftStepSeconds, [this, last] { OnShiftLanding(last); });
            // Only the final step bounces; earlier ones run straight into the next step.
            if (last)
                MatchMgr::InsertWobble(*sequence, ShiftStepSeconds, ShiftBounceSeconds, nullptr, [this](float v) {
                    transform()->SetLocalPosition(MatchMgr::GetInstance().GetSlotLocalPosition(this, ShowSlotIndex) +
                                                  engine::Vector3{0, -0.05f * v, 0});
                });
            while (sequence->IsActive() && !sequence->IsComplete()) co_await engine::NextFrame();
            if (shiftSequence_ == sequence) shiftSequence_.reset();
        }
    }
    // The mark and the handle are cleared before the check, so the manager sees this item as idle
    // and can merge it at once.
    BusyCount = std::max(0, BusyCount - 1);
    shiftTask_ = {};
    MatchMgr::GetInstance().CheckSlotMatches(true);
}

// Runs for each slot passed, not just the goal, with a third of the wobble strength of a landing
// from the board.
void MatchEntity::OnShiftLanding(bool /*last*/) {
    MatchMgr& mgr = MatchMgr::GetInstance();
    mgr.WobbleSlot(ShowSlotIndex, 0.05f);
    mgr.FlashSlot(ShowSlotIndex);
}

// The copy becomes a child of the item, so it follows every move and scale change. Each call adds
// another copy.
void MatchEntity::AddSpecialLight() {
    engine::GameObject* prefab = ResRef::GetPrefab(PrefabName::EFFECT_SPECIAL_ENTITY_LIGHT);
    engine::GameObject* light = prefab ? engine::GameObject::Instantiate(*prefab, transform()) : nullptr;
    if (!light) return;
    light->transform()->SetLocalPosition(engine::Vector3::Zero());
    light->SetActive(true);
}

}  // namespace game
