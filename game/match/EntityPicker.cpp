/*
 * Each tick goes through the touches in order and treats an ended one as a tap and any other as a
 * hold. Both find their item by casting from the camera; a tap hands it to MatchMgr, while a hold
 * adds it to touched_ and updates the outlines. touched_ is built anew by each tick that takes
 * input, and lit_ carries the outlined items over to the next one, so comparing the two tells
 * which outlines to drop. Both lists hold weak references, so an entry may have become null.
 */
#include "game/match/EntityPicker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ZEventSystem.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchLayers.h"
#include "game/match/MatchMgr.h"

namespace game {

namespace {

// Null counts as not on the board, so callers may pass the result of Get() unchecked.
bool OnBoard(const MatchEntity* entity) { return entity && entity->SlotIndex < 0; }

bool Holds(const std::vector<engine::WeakRef<MatchEntity>>& list, const MatchEntity* entity) {
    return std::any_of(list.begin(), list.end(), [entity](const auto& e) { return e.Get() == entity; });
}

bool Holds(const std::vector<MatchEntity*>& list, const MatchEntity* entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

}  // namespace

engine::LayerMask EntityPicker::ItemMask() { return engine::LayerMask::FromLayers({MatchLayers::Entity}); }

EntityPicker::EntityPicker() { existing_ = this; }

EntityPicker::~EntityPicker() {
    StopUpdate();
    // Cleared only by the picker it points to, so destroying an older one leaves a newer one
    // registered.
    if (existing_ == this) existing_ = nullptr;
}

void EntityPicker::StartUpdate() {
    UpdatableSingleton::StartUpdate();
    engine::GameObject* go = engine::GameObject::Find("GameCamera");
    camera_ = go ? go->GetComponent<engine::Camera>() : nullptr;
}

engine::Camera* EntityPicker::GetCamera() {
    // Looks the camera up again when the reference is empty, so a picker started before the camera
    // existed, or one that outlived it, recovers at its next cast.
    if (!camera_.Get()) {
        engine::GameObject* go = engine::GameObject::Find("GameCamera");
        camera_ = go ? go->GetComponent<engine::Camera>() : nullptr;
    }
    return camera_.Get();
}

void EntityPicker::Tick() {
    MatchHost& host = MatchHost::GetInstance();
    if (host.GetInputBlockCount() > 0) return;
    // Cleared once per tick and not per touch, so that two fingers can each keep an item outlined.
    touched_.clear();
    const int count = engine::Input::TouchCount();
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (host.IsPointerOverUI(touch.Position)) {
            // A finger lifted over the interface picks nothing, but lets go of what it lit.
            if (touch.Phase == engine::TouchPhase::Ended) ClearHighlights();
            continue;
        }
        if (touch.Phase == engine::TouchPhase::Ended) {
            PickAt(touch.Position);
        } else {
            HighlightAt(touch.Position);
        }
    }
}

void EntityPicker::HighlightAt(engine::Vector2 screenPoint) {
    MatchEntity* entity = FindEntityAt(screenPoint);
    // A miss adds a null entry, which ApplyHighlights skips. That call is still needed then, as it
    // drops the outline of an item the finger has slid off.
    if (!Holds(touched_, entity)) touched_.emplace_back(entity);
    ApplyHighlights();
}

void EntityPicker::ApplyHighlights() {
    // With A and B lit and B and C touched, this pass darkens A, and the next lights B and C and
    // makes them the new lit_.
    for (const auto& lit : lit_)
        if (MatchEntity* entity = lit.Get(); entity && OnBoard(entity) && !Holds(touched_, entity))
            entity->SetHighlight(false);
    lit_.clear();
    for (const auto& touched : touched_)
        if (MatchEntity* entity = touched.Get(); OnBoard(entity)) {
            entity->SetHighlight(true);
            lit_.emplace_back(entity);
        }
}

void EntityPicker::ClearHighlights() {
    for (const auto& lit : lit_)
        if (MatchEntity* entity = lit.Get(); OnBoard(entity)) entity->SetHighlight(false);
    lit_.clear();
}

void EntityPicker::PickAt(engine::Vector2 screenPoint) {
    MatchEntity* hit = FindEntityAt(screenPoint);
    ClearHighlights();
    Pick(hit);
}

bool EntityPicker::Pick(MatchEntity* entity) {
    MatchMgr& mgr = MatchMgr::GetInstance();
    // A negative SlotIndex is not enough: the item must also be in the match's own list of board
    // items.
    if (!entity || !OnBoard(entity) || !Holds(mgr.BoardEntities(), entity)) return false;
    if (!mgr.GuideEntityName.empty() && entity->EntityName != mgr.GuideEntityName) return false;
    // Must come before the item takes a slot: the highlight passes skip items off the board and
    // would leave its outline on.
    entity->SetHighlight(false);
    const bool placed = mgr.PutEntityInSlot(entity);
    // The interval, the sound and the event follow even when the tray refused the item; only the
    // return value tells the difference.
    mgr.RecordTapInterval(false);
    MatchHost::GetInstance().PlaySound(AudioName::SOUND_COLLECT_ENTITY, 0.01f);
    ZEventSystem::Dispatch(ZEventType::OnPickEntityOver, {});
    return placed;
}

MatchEntity* EntityPicker::FindEntityAt(engine::Vector2 screenPoint) {
    // Goes from the narrowest cast to the widest, so an item right under the finger wins over a
    // neighbour. A cast that hits the wrong item during a tutorial counts as a miss, and a wider
    // one may still reach the named item.
    for (Cast cast : {&EntityPicker::CastRay, &EntityPicker::CastSphereThin, &EntityPicker::CastSphereWide})
        if (MatchEntity* entity = PickWithCast(screenPoint, cast)) return entity;
    return nullptr;
}

MatchEntity* EntityPicker::PickWithCast(engine::Vector2 screenPoint, Cast cast) {
    engine::Camera* camera = GetCamera();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    const std::optional<engine::RaycastHit> hit = (this->*cast)(ray);
    if (!hit || !hit->collider) return nullptr;
    MatchEntity* entity = nullptr;
    // The collider may sit on a child object, so the search climbs the parents to the nearest
    // MatchEntity.
    for (engine::Transform* t = hit->collider->transform(); t && !entity; t = t->Parent())
        entity = t->gameObject()->GetComponent<MatchEntity>();
    if (!entity) return nullptr;
    const std::string& guide = MatchMgr::GetInstance().GuideEntityName;
    if (!guide.empty() && entity->EntityName != guide) return nullptr;
    return entity;
}

float EntityPicker::RayDistance(const engine::Ray& ray) {
    const float surface = MatchMgr::GetInstance().Board().GetBoardOffset().y;
    const float down = -ray.direction.Normalized().y;
    // A camera that does not look down at the board reaches as far as the spheres do.
    if (down <= 1e-3f) return SphereDistance;
    // Dividing the height by the downward share of the direction gives the length along the
    // slanted ray: 80 units up with down at 0.8 is 100, plus 1 makes 101.
    return (ray.origin.y - surface) / down + RayPastBoard;
}

std::optional<engine::RaycastHit> EntityPicker::CastRay(const engine::Ray& ray) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, RayDistance(ray), ItemMask())) return std::nullopt;
    return hit;
}

std::optional<engine::RaycastHit> EntityPicker::CastSphereThin(const engine::Ray& ray) const {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(ray, ThinRadius, hit, SphereDistance, ItemMask())) return std::nullopt;
    return hit;
}

std::optional<engine::RaycastHit> EntityPicker::CastSphereWide(const engine::Ray& ray) const {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(ray, WideRadius, hit, SphereDistance, ItemMask())) return std::nullopt;
    return hit;
}

}  // namespace game
