// GoldPortraitPrivilege: while it runs, the player's portrait has its gold border and the name its
// gold lettering (the portrait widgets ask IsActive, through WidgetServices), and a team help
// request asks for 8 lives. Granted with the season pass. Every extension dispatches
// OnGoldPortraitChange and saves the new end to the backend ("GoldPortrait"), also to the graduate
// and cup race groups the player is in; the end dispatches OnGoldPortraitChange only.
#pragma once

#include "game/meta/TimedPrivilege.h"

namespace game {

class GoldPortraitPrivilege : public TimedPrivilege<GoldPortraitPrivilege> {
public:
    // Bound to its entries from the first use on; the start-up's registration binds it again.
    GoldPortraitPrivilege() { TimedPrivilege::Init(PrefKey::GoldProtraitPrivilegeEndTime, PrefKey::GoldProtraitPrivilegeState); }

protected:
    void OnExtended(bool wasRunning) override;
    void OnExpired() override;
};

}  // namespace game
