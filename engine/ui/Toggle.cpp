/*
 * Implements both the toggle and its group, which work on each other's private state. A toggle
 * asks its group before going off and tells it after going on; the group then switches the others
 * off directly. The group holds weak references, so a destroyed toggle drops out of its queries.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() = default;

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins over those already on.
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* group = group_.Get();
    // Only an active, enabled group can refuse; with two toggles on, either may still go off.
    if (!on && group && group->IsActiveAndEnabled() && !group->AllowSwitchOff()) {
        // The last one on stays on.
        auto active = group->ActiveToggles();
        if (active.size() == 1 && active[0] == this) return;
    }
    // The state changes before anyone is told, so listeners of the toggles being switched off
    // already see this one on. Their events come before this toggle's own.
    isOn_ = on;
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) g->Register(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& w : toggles_)
        if (Toggle* t = w.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Lifts the last-one-on rule for the loop, since Set would otherwise refuse to switch off the
    // final toggle.
    allowSwitchOff_ = true;
    // Walks a copy, because a listener may add or remove toggles while the loop runs.
    for (auto& w : std::vector<WeakRef<Toggle>>(toggles_))
        if (Toggle* t = w.Get()) t->Set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::Register(Toggle* t) {
    for (auto& w : toggles_)
        if (w.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    std::erase_if(toggles_, [t](const WeakRef<Toggle>& w) { return !w.Get() || w.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (auto& w : std::vector<WeakRef<Toggle>>(toggles_)) {
        Toggle* t = w.Get();
        if (!t || t == on || !t->IsOn()) continue;
        // Written directly instead of through Set, so the group's rule is not consulted again.
        t->isOn_ = false;
        if (notify) t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn()) return;
    for (auto& w : toggles_)
        if (Toggle* t = w.Get()) {
            // Returning straight after this call matters: its listeners may change toggles_, and
            // the loop must not go on over it.
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine
