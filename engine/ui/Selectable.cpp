/*
 * Lets a left press select a control only if its own flag and canvas groups allow it; the current
 * EventSystem holds the selection, so no copy is kept here.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

bool Selectable::IsSelected() const {
    EventSystem* es = EventSystem::Current();
    // Without an event system, no control counts as selected.
    return es && es->CurrentSelectedGameObject() == gameObject();
}

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(transform()); }

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
