/*
 * Turns the engine's pointer events into optional callbacks and can repeat down, up and click to
 * the objects underneath. A press stores its time and position: Update reads the time to detect a
 * long press, and the click handler reads the position to tell a click from a drag. An unset
 * callback is skipped.
 */
#include "game/core/ZEventListener.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CommonExtensions.h"

namespace game {

ZEventListener* ZEventListener::Get(engine::GameObject* target, bool passThrough) {
    ZEventListener* listener = CommonExtensions::GetOrAddComponent<ZEventListener>(target);
    // Asking again for the same object reuses its listener, so the latest passThrough value wins
    // for all its users.
    if (listener) listener->passThroughEnabled_ = passThrough;
    return listener;
}

ZEventListener* ZEventListener::Get(engine::Component* target, bool passThrough) {
    return Get(target ? target->gameObject() : nullptr, passThrough);
}

void ZEventListener::OnPointerDown(engine::PointerEventData& e) {
    if (OnMouseDown) OnMouseDown();
    // Starts the long-press clock; a value of 0 or more means the pointer is held.
    pressTime_ = engine::Time::TimeSinceStart();
    refPosition_ = e.Position;
    if (passThroughEnabled_) PassThrough(e, HandlerKind::Down);
}

void ZEventListener::OnPointerUp(engine::PointerEventData& e) {
    // A negative time stops the long press from firing after release.
    pressTime_ = -1;
    if (passThroughEnabled_) PassThrough(e, HandlerKind::Up);
}

void ZEventListener::OnPointerClick(engine::PointerEventData& e) {
    // Movement cancels a click only when all three drag callbacks are set; with one missing,
    // OnClick runs however far the pointer moved. Pass-through below happens in either case.
    const bool handlesDrag = OnStartDrag && OnDraging && OnStopDrag;
    const bool swallowed = handlesDrag && engine::Vector2::Distance(e.Position, refPosition_) > ClickThreshold;
    if (!swallowed && OnClick) OnClick();
    if (passThroughEnabled_) PassThrough(e, HandlerKind::Click);
}

void ZEventListener::OnBeginDrag(engine::PointerEventData& e) {
    // Replaces the press position, so the click test measures from where the drag began.
    refPosition_ = e.Position;
    if (OnStartDrag) OnStartDrag(e);
}

void ZEventListener::OnDrag(engine::PointerEventData& e) {
    if (OnDraging) OnDraging(e);
}

void ZEventListener::OnEndDrag(engine::PointerEventData& e) {
    if (OnStopDrag) OnStopDrag(e);
}

void ZEventListener::OnPointerEnter(engine::PointerEventData& e) {
    if (OnPointerIn) OnPointerIn(e);
}

void ZEventListener::OnPointerExit(engine::PointerEventData& e) {
    if (OnPointerOut) OnPointerOut(e);
}

void ZEventListener::Update() {
    if (!OnLongPress) return;
    const double now = engine::Time::TimeSinceStart();
    // The delay counts from the press and the interval from the last firing, so holding on repeats
    // the callback. The last firing time is kept across presses, so a quick new press still waits
    // out the interval.
    if (pressTime_ >= 0 && now - pressTime_ >= LongPressDelay && now - lastLongPressTime_ > LongPressInterval) {
        OnLongPress();
        lastLongPressTime_ = now;
    }
}

void ZEventListener::PassThrough(engine::PointerEventData& e, HandlerKind kind) {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return;
    // The ray is cast again at the event's position to find everything under the pointer, not just
    // the object that received the event.
    const std::vector<engine::RaycastResult> hits = events->RaycastAll(e.Position);
    const engine::GameObject* current = e.PointerCurrentRaycast.HitObject.Get();
    const engine::GameObject* self = gameObject();
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* target = hit.HitObject.Get();
        // Skipping this object prevents endless recursion, and skipping the event's current object
        // keeps the event from going back to its first receiver. A null target is a hit object
        // that no longer exists, for example one destroyed by an earlier handler in this loop.
        if (!target || target == current || target == self) continue;
        switch (kind) {
            case HandlerKind::Down:
                engine::EventSystem::Execute<engine::IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(e); });
                break;
            case HandlerKind::Up:
                engine::EventSystem::Execute<engine::IPointerUpHandler>(target, [&](auto& h) { h.OnPointerUp(e); });
                break;
            case HandlerKind::Click:
                engine::EventSystem::Execute<engine::IPointerClickHandler>(target, [&](auto& h) { h.OnPointerClick(e); });
                break;
        }
    }
}

}  // namespace game
