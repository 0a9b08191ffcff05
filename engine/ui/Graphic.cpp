/*
 * Ties a graphic into the UI: it ensures a RectTransform on waking, asks for layout when enabled
 * or disabled, and reports maskable changes to the raycast.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(transform()); }

Canvas* Graphic::GetCanvas() const {
    // A disabled canvas is passed over and the search goes on to the parents; null when none is
    // enabled.
    for (GameObject* g = gameObject(); g; g = g->Parent())
        for (Canvas* c : g->GetComponents<Canvas>())
            if (c->Enabled()) return c;
    return nullptr;
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint, const Rect& rect) const { return RectContains(rect, localPoint); }

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }
void Graphic::SetMaskable(bool on) {
    maskable_ = on;
    UISystem::NotifyRaycastChanged();
}

void Graphic::OnEnable() { UISystem::NotifyLayoutChanged(transform()); }
void Graphic::OnDisable() { UISystem::NotifyLayoutChanged(transform()); }

}  // namespace engine
