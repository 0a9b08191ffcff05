/*
 * Combines the sizes that the layout elements on one object report into single minimum, preferred
 * and flexible values per axis. The three getters pick a width or height reader and hand it to one
 * shared selection routine. Setters in the header end in a notice to the UI system, so a changed
 * value leads to a new layout.
 */
#include "engine/ui/LayoutElement.h"

#include <climits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutElement::Changed() { UISystem::NotifyLayoutChanged(transform()); }

namespace LayoutUtility {

namespace {
// Returns 0 without a rect or object, and the fallback when no enabled element has an opinion.
template <class F>
float Property(const RectTransform* rect, F&& read, float fallback) {
    if (!rect || !rect->gameObject()) return 0;
    float value = fallback;
    int maxPriority = INT_MIN;
    for (auto& c : rect->gameObject()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
        if (!element) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsActiveAndEnabled()) continue;
        int priority = element->LayoutPriority();
        if (priority < maxPriority) continue;
        float v = read(*element);
        // Skipping before maxPriority is raised keeps an element without an opinion from hiding
        // lower ones: -1 at priority 1 and 80 at priority 0 give 80, while 50 at priority 1 beats
        // that 80.
        if (v < 0) continue;
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float min = GetMinSize(rect, axis);
    float pref = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                           : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0);
    // Preferred never falls below minimum: minimum 120 with preferred 80 gives 120.
    return min > pref ? min : pref;
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

bool TakesPartInLayout(const RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->ActiveInHierarchy()) return false;
    // A disabled LayoutElement cannot opt its object out.
    for (LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->IsActiveAndEnabled() && e->IgnoreLayout()) return false;
    return true;
}

}  // namespace LayoutUtility
}  // namespace engine
