// UICtrlBase: a window's controller, a plain object that the window manager makes once and keeps
// for the whole run. It hands the open arguments to its view and, while the window is open,
// listens to the bus for it: OnShow calls Listen(true) and OnClose Listen(false), and an override
// of Listen registers (or unregisters) its handlers with itself as the owner.
//
// Arguments are read by position; a missing position takes its default (0, false, empty, none).
#pragma once

#include "engine/core/Value.h"
#include "game/core/UIId.h"

namespace game {

class UIViewBase;

class UICtrlBase {
public:
    virtual ~UICtrlBase() = default;

    // Set only by the window manager. Open: from a successful open until the close has completed.
    // Busy: while the open or close animation runs; a busy window refuses both open and close.
    bool IsOpened = false;
    bool IsBusy = false;

    virtual UIViewBase* GetView() const = 0;
    // Throws std::invalid_argument when the view is not of the controller's view class.
    virtual void SetView(UIViewBase* view) = 0;
    virtual void ClearView() = 0;
    // Every open, with the caller's arguments (an empty array when there are none).
    virtual void OnOpen(const engine::Args& /*args*/) {}
    virtual void OnShow() { Listen(true); }
    virtual void OnClose() { Listen(false); }
    virtual void Listen(bool /*on*/) {}
    // Asked when the back key would close this window: false lets it close, true keeps it open
    // (the controller has handled the key itself).
    virtual bool OnBack(UIId /*id*/) { return false; }

protected:
    UICtrlBase() = default;
};

}  // namespace game
