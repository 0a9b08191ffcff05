// IHorizonSelector: a left/right value selector of the team editing form (minimum level, team
// status). The form binds its own listeners to the two buttons.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class IHorizonSelector {
public:
    virtual ~IHorizonSelector() = default;

    // Sets the selector's binding root and whether stepping wraps around.
    virtual void Init(bool loop) = 0;
    // Back to the first value.
    virtual void Reset() = 0;
    // Redraws the value label.
    virtual void Refresh() = 0;
    virtual int GetValue() const = 0;
    virtual void SetValue(int value) = 0;
    // One step; false when the step would leave the range (never when looping).
    virtual bool Next() = 0;
    virtual bool Prev() = 0;
    virtual engine::Button* GetNextButton() = 0;
    virtual engine::Button* GetPrevButton() = 0;
};

}  // namespace game
