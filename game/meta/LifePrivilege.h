// LifePrivilege: while it runs, the player's life cap is 8 instead of 5 (GameUtil::GetMaxLives asks
// it once the start-up has registered the privileges). Granted with the season pass.
#pragma once

#include "game/meta/TimedPrivilege.h"

namespace game {

class LifePrivilege : public TimedPrivilege<LifePrivilege> {
public:
    // Bound to its entries from the first use on; the start-up's registration binds it again.
    LifePrivilege() { TimedPrivilege::Init(PrefKey::LifePrivilegeEndTime, PrefKey::LifePrivilegeState); }
};

}  // namespace game
