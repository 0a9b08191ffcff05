/*
 * Turns left clicks into the click signal, ignoring them while inactive, disabled or
 * non-interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

}  // namespace engine
