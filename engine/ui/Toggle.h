// Toggle: an on/off control; a click flips it. In a toggle group, turning one on turns the others
// off, and the group may forbid switching the last one off.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Signal<bool>& OnValueChanged() { return onValueChanged_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool isOn_ = false;
    WeakRef<ToggleGroup> group_;
    Signal<bool> onValueChanged_{"Toggle value changed"};
};

}  // namespace engine
