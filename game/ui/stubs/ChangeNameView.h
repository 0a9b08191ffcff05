// The view of the change-name window as far as its controller reaches it; the backend adapter's
// window gives it its body.
#pragma once

#include "game/ui/MinimalView.h"

namespace game {

class ChangeNameView : public MinimalView {
public:
    // True asks for the first name, false for a new one (a rename).
    virtual void SetFirstInput(bool flag) { FirstInput = flag; }
    bool FirstInput = false;
};

}  // namespace game
