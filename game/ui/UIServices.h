// UIServices: what the window system asks of folders built after it (the game-state flow, the
// match, the ad layer). Until one installs itself every answer is the neutral one: the state is
// "Init", no level tutorial runs, and the relayout and banner calls do nothing. Tests install a
// subclass with the values they need.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "game/core/ServiceSlot.h"

namespace game {

class UIServices {
public:
    virtual ~UIServices() = default;

    static UIServices& GetInstance() { return ServiceSlot<UIServices>::Get(); }
    // Null puts the neutral answers back.
    static void Install(std::unique_ptr<UIServices> services) { ServiceSlot<UIServices>::Install(std::move(services)); }

    // The name of the current game state: "Init", "Start", "Main" or "Game".
    virtual std::string CurrentStateName() { return "Init"; }
    // A level tutorial is running (the back key does not pause the level then).
    virtual bool IsGuideRunning() { return false; }
    // The level board frames itself anew after a screen-size change.
    virtual void RelayoutAfterResize() {}
    // The ad layer recomputes the banner's state after a screen-size change.
    virtual void RefreshBannerState() {}
};

}  // namespace game
