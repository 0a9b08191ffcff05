// ToggleGroup: at most one of its toggles is on.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

    void OnEnable() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    // Turns the others off after `on` went on.
    void NotifyToggleOn(Toggle* on, bool notify);
    void EnsureValidState();
    std::vector<WeakRef<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
