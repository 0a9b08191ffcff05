// PrivilegeRegistry: binds each timed privilege to its local-store entries at start-up and keeps
// the list of them, in registration order (the life privilege, then the gold portrait). The list
// reaches each privilege through its slot, so one installed later is the one listed.
#pragma once

#include <vector>

#include "game/core/Singleton.h"
#include "game/meta/ITimedPrivilege.h"

namespace game {

class PrivilegeRegistry : public Singleton<PrivilegeRegistry> {
public:
    // Once at start-up, after the activity ticker is set up. The life cap then follows the life
    // privilege.
    void RegisterAll();
    std::vector<ITimedPrivilege*> GetAll() const;

private:
    using Source = ITimedPrivilege& (*)();
    std::vector<Source> privileges_;
};

}  // namespace game
