// Pointer events and the interfaces a component implements to receive them. The event system
// finds the handler by walking up the hierarchy from the graphic under the pointer, as the usual
// engines do, and calls every enabled handler component on that object.
//
// Pass-through: a handler that calls `PassThrough()` lets the same event go on to the element
// below it (the next raycast hit that leads to another handler). A press passed through makes the
// element below pressed too; its click arrives only if the click is passed through as well.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    WeakRef<GameObject> HitObject;
    WeakRef<Graphic> HitGraphic;
    WeakRef<Canvas> HitCanvas;
    int Depth = 0;  // position in the draw list; higher is on top
    Vector2 ScreenPosition;
    bool IsValid() const { return HitObject.IsAlive(); }
};

class PointerEventData {
public:
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    PointerButton Button = PointerButton::Left;
    bool Dragging = false;
    bool EligibleForClick = false;
    bool UseDragThreshold = true;
    int ClickCount = 0;
    double ClickTime = 0;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    WeakRef<GameObject> PointerPress;  // the object that took the press
    WeakRef<GameObject> PointerDrag;   // the object that takes the drag
    WeakRef<GameObject> PointerEnter;  // the top object under the pointer

    bool IsPointerMoving() const { return Delta.SqrMagnitude() > 0; }
    // Lets this event go on to the element below the handler that is running.
    void PassThrough() { passThrough_ = true; }
    bool PassThroughRequested() const { return passThrough_; }
    void Use() { used_ = true; }
    bool Used() const { return used_; }

private:
    friend class EventSystem;
    bool passThrough_ = false;
    bool used_ = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent on press to the object that would take a drag (a scroll view stops its inertia here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
