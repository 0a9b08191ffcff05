// MinimalView: the base of the views that bind no widget yet (the windows whose content belongs
// to a later feature): the window opens and closes, and the view's operations do nothing until
// the feature gives them a body.
#pragma once

#include "game/ui/UIViewBase.h"

namespace game {

class MinimalView : public UIViewBase {
public:
    void OnInit() override {}
    void OnDestroy() override {}
};

}  // namespace game

// A view with no operation of its own.
#define TRAYFALL_MINIMAL_VIEW(Name) \
    class Name : public ::game::MinimalView {}
