// ScrollRect: a viewport over a larger content rect that the player drags or scrolls. Dragging
// moves the content with the pointer (rubber-banding past the edges when elastic); on release
// it keeps its velocity and slows down (inertia) and springs back inside the bounds (elasticity).
// Drags that start on children (buttons in a list) arrive here because drag handlers are found
// up the hierarchy; a child that handles drags itself can forward them to the public handlers.
//
// Normalized position: 0 is the left / bottom end of the content, 1 the right / top end.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Signal.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible area; this object's rect when unset.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType GetMovementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = r; }
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }
    void StopMovement() { velocity_ = {}; }

    Signal<Vector2>& OnValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Box&) const = default;
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedOnAxis(float value, int axis);
    static float RubberDelta(float overStretching, float viewSize);

    WeakRef<RectTransform> content_;
    WeakRef<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    mutable Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Signal<Vector2> onValueChanged_{"ScrollRect value changed"};
};

}  // namespace engine
