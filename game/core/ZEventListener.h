// ZEventListener: the pointer-event component of every tappable and draggable element. Views take
// it with Get and set its callback fields; the UI event system calls its handlers, and it turns
// them into a click, drag begin / steps / end, a press, enter and exit, and a repeating long press.
//
// A click is swallowed when the element handles drags itself (all three drag callbacks set) and
// the pointer ended more than 10 px from where the press or the drag began. With pass-through on,
// down, up and click also go to every other element under the pointer.
// Main thread only.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace game {

class ZEventListener : public engine::Cloneable<ZEventListener>,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    using Callback = std::function<void()>;
    using EventCallback = std::function<void(engine::PointerEventData&)>;

    static constexpr float LongPressDelay = 1.0f;
    static constexpr float LongPressInterval = 0.1f;
    static constexpr float ClickThreshold = 10.0f;

    Callback OnClick;
    EventCallback OnStartDrag;
    EventCallback OnDraging;
    EventCallback OnStopDrag;
    EventCallback OnPointerIn;
    EventCallback OnPointerOut;
    Callback OnMouseDown;
    Callback OnLongPress;

    // The object's listener (added on first use); null for a null object. Every call sets
    // pass-through, so the last caller's value wins.
    static ZEventListener* Get(engine::GameObject* target, bool passThrough = false);
    static ZEventListener* Get(engine::Component* target, bool passThrough = false);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    // The UI event system sends no enter or exit yet; whoever tracks hovering calls these.
    void OnPointerEnter(engine::PointerEventData& e);
    void OnPointerExit(engine::PointerEventData& e);

    // The long press, on the game clock (it stands still while the time scale is 0).
    void Update() override;

    bool PassThroughEnabled() const { return passThroughEnabled_; }
    bool IsPressed() const { return pressTime_ >= 0; }

private:
    enum class HandlerKind { Down, Up, Click };

    // Runs the handler kind on every other element hit at the event's position, topmost first,
    // on that element's own components only; skips the element that took the event and this
    // listener's element (which stands further down when a child of it was hit).
    void PassThrough(engine::PointerEventData& e, HandlerKind kind);

    double pressTime_ = -1;
    double lastLongPressTime_ = 0;
    engine::Vector2 refPosition_;
    bool passThroughEnabled_ = false;
};

}  // namespace game
