// Selectable: the base of the controls a player operates (buttons, toggles, sliders, input
// fields). A control is interactable when its own flag and every canvas group above allow it; a
// press on an interactable control selects it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    bool IsSelected() const;
    RectTransform* rectTransform() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void Awake() override;

private:
    bool interactable_ = true;
};

}  // namespace engine
