// EventSystem: turns the frame's primary pointer into UI events. It raycasts all graphics under
// the pointer in draw order (top first), honouring raycast targets, canvas groups that let
// raycasts through, masks and inactive objects, then sends press, release, click, begin-drag,
// drag, end-drag and scroll to the handlers found up the hierarchy from the hit graphics.
//
// A click needs the release over the object that took the press, and the pointer never to have
// moved the drag threshold (10 px by default) away from the press: a drag suppresses the click.
// A drag begins, once past the threshold, on the first drag handler above the pressed graphic.
#pragma once

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/input/InputTypes.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class UISystem;

class EventSystem {
public:
    explicit EventSystem(UISystem& ui) : ui_(ui) {}

    // The current application's event system (its UI system's); null without one.
    static EventSystem* Current();

    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Every graphic a pointer at the screen point would hit, top first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // Whether the primary pointer is over UI now, or holds a press that began on UI (so the 3D
    // picker leaves it alone).
    bool IsPointerOverGameObject() const;
    bool IsPointerOverUI(Vector2 screenPoint) const { return !RaycastAll(screenPoint).empty(); }

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Sends deselect to the old selection and select to the new one.
    void SetSelectedGameObject(GameObject* go);

    const PointerEventData& PointerData() const { return data_; }

    // One frame of the primary pointer.
    void Process(const PointerState& pointer);

    // The first object from `from` upwards with an enabled handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* from) {
        for (GameObject* g = from; g; g = g->Parent())
            if (HasHandler<H>(g)) return g;
        return nullptr;
    }
    template <class H>
    static bool HasHandler(const GameObject* go) {
        for (auto& c : go->Components())
            if (dynamic_cast<H*>(c.get()) && Live(c.get())) return true;
        return false;
    }
    // Calls `call(handler)` on every enabled H on `target`; each call is guarded.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target) return false;
        std::vector<WeakRef<Component>> handlers;
        for (auto& c : target->Components())
            if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        bool any = false;
        for (auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !Live(c)) continue;
            H* h = dynamic_cast<H*>(c);
            any = true;
            GuardedCall(std::string("UI event ") + typeid(H).name() + " on '" + target->Name() + "'", [&] { call(*h); });
        }
        return any;
    }

private:
    static bool Live(const Component* c);
    void Press(Vector2 at);
    void Move(Vector2 at);
    void Release(Vector2 at, bool canceled);
    void Scroll(Vector2 at, Vector2 delta);
    bool InPressChain(const GameObject* go) const;

    UISystem& ui_;
    float dragThreshold_ = 10;
    PointerEventData data_;
    std::vector<WeakRef<GameObject>> pressChain_;
    WeakRef<GameObject> selected_;
    WeakRef<GameObject> lastClicked_;
    bool pressActive_ = false;
    bool pressOverUI_ = false;
};

}  // namespace engine
