/*
 * Drives one press at a time through Process, which runs Press, Move and Release in that order and
 * handles Scroll last. Press records the pressed objects in pressChain_ and picks a drag target,
 * Move may turn the press into a drag, and Release sends up, click and end-drag before clearing
 * the state. For press, click and scroll, the pass-through flag of the shared event data is
 * cleared before a target is called and read afterwards to decide whether the next hit gets the
 * event. Objects remembered between frames are weak references, so a destroyed one is skipped.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr double DoubleClickSeconds = 0.3;

template <class H, class F>
void CallOn(GameObject* target, PointerEventData& e, F method) {
    EventSystem::Execute<H>(target, [&](H& h) { (h.*method)(e); });
}
}  // namespace

EventSystem* EventSystem::Current() {
    UISystem* ui = UISystem::Find();
    return ui ? &ui->Events() : nullptr;
}

// A component that is not a Behaviour has no enabled state to ask for and counts as live.
bool EventSystem::Live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->IsActiveAndEnabled();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<RaycastResult> out;
    const DrawList& list = ui_.RaycastDrawList();
    for (int i = static_cast<int>(list.Items.size()) - 1; i >= 0; --i) {
        const DrawItem& item = list.Items[i];
        Graphic* g = item.Target;
        if (!item.BlocksRaycasts || !g->RaycastTarget()) continue;
        Vector2 local;
        if (!ScreenToLocal(item.World, p, local) || !g->IsRaycastLocationValid(local, item.LocalRect)) continue;
        bool clipped = false;
        // The point must also lie inside every enclosing clip, followed through Parent down to -1.
        // The graphic's own test is over, so local can be reused.
        for (int c = item.Clip; c >= 0 && !clipped; c = list.Clips[c].Parent) {
            const DrawClip& clip = list.Clips[c];
            clipped = !ScreenToLocal(clip.World, p, local) || !RectContains(clip.LocalRect, local);
        }
        if (clipped) continue;
        RaycastResult r;
        r.HitObject = g->gameObject();
        r.HitGraphic = g;
        r.HitCanvas = item.SortCanvas;
        r.Depth = i;
        r.ScreenPosition = p;
        out.push_back(std::move(r));
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() const {
    // A press that began on UI counts until its release, even after the pointer has left the UI.
    if (pressActive_ && pressOverUI_) return true;
    Input* in = Input::Find();
    return IsPointerOverUI(in ? in->PointerData().Position : Vector2{});
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.Get();
    if (old == go) return;
    // Stored before the callbacks run, so a deselect handler may select something else; the check
    // before the select call then keeps a stale target from being told it is selected.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && selected_.Get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::InPressChain(const GameObject* go) const {
    for (auto& w : pressChain_)
        if (w.Get() == go) return true;
    return false;
}

void EventSystem::Process(const PointerState& pointer) {
    data_.ScrollDelta = {};
    if (pointer.Pressed) Press(pointer.PressPosition);
    // Uses the release position when there is one, so a press, a long move and a release within
    // one frame still count as a drag and not as a click.
    if (pressActive_) Move(pointer.Released ? pointer.ReleasePosition : pointer.Position);
    if (pointer.Released && pressActive_) Release(pointer.ReleasePosition, pointer.Canceled);
    if (!pressActive_) {
        data_.Delta = pointer.Position - data_.Position;
        data_.Position = pointer.Position;
    }
    if (pointer.ScrollDelta.SqrMagnitude() > 0) Scroll(pointer.Position, pointer.ScrollDelta);
}

void EventSystem::Press(Vector2 at) {
    PointerEventData& e = data_;
    std::vector<RaycastResult> hits = RaycastAll(at);
    e.Position = at;
    e.PressPosition = at;
    e.Delta = {};
    e.Dragging = false;
    e.EligibleForClick = true;
    e.UseDragThreshold = true;
    e.used_ = false;
    e.PointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.PointerPressRaycast = e.PointerCurrentRaycast;
    e.PointerEnter = e.PointerCurrentRaycast.HitObject;
    pressActive_ = true;
    pressOverUI_ = !hits.empty();

    GameObject* top = hits.empty() ? nullptr : hits.front().HitObject.Get();
    // The selection survives only if the top hit leads up to the selected object; a press
    // elsewhere, or on nothing, clears it.
    if (GetEventHandler<ISelectHandler>(top) != selected_.Get()) SetSelectedGameObject(nullptr);

    pressChain_.clear();
    std::vector<GameObject*> pressedFrom;  // the hit objects that led to each press target
    for (const RaycastResult& hit : hits) {
        GameObject* go = hit.HitObject.Get();
        if (!go) continue;
        GameObject* down = GetEventHandler<IPointerDownHandler>(go);
        GameObject* target = down ? down : GetEventHandler<IPointerClickHandler>(go);
        // A hit with no press or click handler above it blocks the elements below, so a plain
        // panel stops the press.
        if (!target) break;
        if (InPressChain(target)) continue;
        e.passThrough_ = false;
        pressChain_.emplace_back(target);
        pressedFrom.push_back(go);
        if (down) CallOn<IPointerDownHandler>(down, e, &IPointerDownHandler::OnPointerDown);
        // A target with only a click handler gets no call here and so cannot ask for pass-through:
        // the press ends with it.
        if (!e.passThrough_) break;
    }
    e.passThrough_ = false;
    e.PointerPress = pressChain_.empty() ? WeakRef<GameObject>() : pressChain_.front();

    double now = Time::UnscaledTime();
    // Counts from the last click to this press on the same object: a click at 10.0 s and a press
    // at 10.2 s give 2, a press at 10.4 s starts again at 1.
    if (e.PointerPress.Get() && e.PointerPress == lastClicked_ && now - e.ClickTime < DoubleClickSeconds) ++e.ClickCount;
    else e.ClickCount = 1;

    GameObject* drag = nullptr;
    for (GameObject* go : pressedFrom)
        if ((drag = GetEventHandler<IDragHandler>(go))) break;
    // With nothing pressed, the top hit may still lead to a drag handler, such as a scroll area
    // around plain graphics.
    if (!drag && pressedFrom.empty() && top) drag = GetEventHandler<IDragHandler>(top);
    e.PointerDrag = drag;
    if (drag) CallOn<IInitializePotentialDragHandler>(drag, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(Vector2 at) {
    PointerEventData& e = data_;
    e.Delta = at - e.Position;
    e.Position = at;
    // Squared lengths avoid a root: at threshold 10, a move of (6, 8) gives 100 >= 100 and is
    // beyond. Eligibility is not restored if the pointer comes back, so the click stays lost.
    bool beyond = (at - e.PressPosition).SqrMagnitude() >= dragThreshold_ * dragThreshold_;
    if (beyond) e.EligibleForClick = false;
    GameObject* drag = e.PointerDrag.Get();
    if (!drag) return;
    if (!e.Dragging && e.IsPointerMoving() && (beyond || !e.UseDragThreshold)) {
        e.EligibleForClick = false;
        CallOn<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
        e.Dragging = true;
        // What was pressed lets go: the drag owns the pointer now.
        std::vector<WeakRef<GameObject>> chain;
        // The chain is emptied before the up calls. If the drag target was itself pressed it goes
        // back in, and gets its up from Release instead.
        chain.swap(pressChain_);
        for (auto& w : chain) {
            if (w.Get() == drag) pressChain_.push_back(w);
            else if (GameObject* go = w.Get()) CallOn<IPointerUpHandler>(go, e, &IPointerUpHandler::OnPointerUp);
        }
        e.PointerPress = pressChain_.empty() ? WeakRef<GameObject>() : pressChain_.front();
    }
    if (e.Dragging && e.IsPointerMoving())
        if (GameObject* d = e.PointerDrag.Get()) CallOn<IDragHandler>(d, e, &IDragHandler::OnDrag);
}

void EventSystem::Release(Vector2 at, bool canceled) {
    PointerEventData& e = data_;
    e.Position = at;
    std::vector<RaycastResult> hits = RaycastAll(at);
    e.PointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    e.PointerEnter = e.PointerCurrentRaycast.HitObject;

    // pressChain_ itself stays filled here, because the click loop below still asks InPressChain.
    std::vector<WeakRef<GameObject>> chain = pressChain_;
    for (auto& w : chain)
        if (GameObject* go = w.Get()) CallOn<IPointerUpHandler>(go, e, &IPointerUpHandler::OnPointerUp);

    if (e.EligibleForClick && !canceled) {
        std::vector<GameObject*> visited;
        for (const RaycastResult& hit : hits) {
            GameObject* go = hit.HitObject.Get();
            if (!go) continue;
            GameObject* target = GetEventHandler<IPointerClickHandler>(go);
            if (!target) break;
            // Several graphics of one control can lead to the same target; it gets the click once
            // and the search goes on below it.
            if (std::find(visited.begin(), visited.end(), target) != visited.end()) continue;
            visited.push_back(target);
            // A target that was not pressed ends the search, so a click can't reach anything
            // beneath it.
            if (!InPressChain(target)) break;
            e.passThrough_ = false;
            lastClicked_ = target;
            e.ClickTime = Time::UnscaledTime();
            CallOn<IPointerClickHandler>(target, e, &IPointerClickHandler::OnPointerClick);
            if (!e.passThrough_) break;
        }
        e.passThrough_ = false;
    }

    if (e.Dragging)
        if (GameObject* d = e.PointerDrag.Get()) CallOn<IEndDragHandler>(d, e, &IEndDragHandler::OnEndDrag);

    // Cleared last, so the end-drag handlers can still read the drag target and the Dragging flag.
    // The last clicked object, click time and count stay for the next press.
    pressChain_.clear();
    e.PointerPress.Reset();
    e.PointerDrag.Reset();
    e.Dragging = false;
    e.EligibleForClick = false;
    pressActive_ = false;
    pressOverUI_ = false;
}

void EventSystem::Scroll(Vector2 at, Vector2 delta) {
    PointerEventData& e = data_;
    e.ScrollDelta = delta;
    std::vector<GameObject*> visited;
    for (const RaycastResult& hit : RaycastAll(at)) {
        GameObject* go = hit.HitObject.Get();
        if (!go) continue;
        GameObject* target = GetEventHandler<IScrollHandler>(go);
        // As with a press, a hit without a scroll handler above it stops the event.
        if (!target) break;
        if (std::find(visited.begin(), visited.end(), target) != visited.end()) continue;
        visited.push_back(target);
        e.passThrough_ = false;
        CallOn<IScrollHandler>(target, e, &IScrollHandler::OnScroll);
        if (!e.passThrough_) break;
    }
    e.passThrough_ = false;
}

}  // namespace engine
