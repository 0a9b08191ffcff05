/*
 * Initialises each timed privilege with its own end-time and state keys, then records a function
 * that fetches it on demand.
 */
#include "game/shop/PrivilegeRegistry.h"

#include "game/core/GameUtil.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/LifePrivilege.h"

namespace game {

void PrivilegeRegistry::RegisterAll() {
    // Emptied first, so a repeated call does not list a privilege twice.
    privileges_.clear();
    LifePrivilege::GetInstance().Init(PrefKey::LifePrivilegeEndTime, PrefKey::LifePrivilegeState);
    privileges_.push_back([]() -> ITimedPrivilege& { return LifePrivilege::GetInstance(); });
    GoldPortraitPrivilege::GetInstance().Init(PrefKey::GoldProtraitPrivilegeEndTime, PrefKey::GoldProtraitPrivilegeState);
    privileges_.push_back([]() -> ITimedPrivilege& { return GoldPortraitPrivilege::GetInstance(); });
    // Looks the privilege up at every check instead of holding a reference to one instance.
    GameUtil::SetLifePrivilegeCheck([] { return LifePrivilege::GetInstance().IsActive(); });
}

std::vector<ITimedPrivilege*> PrivilegeRegistry::GetAll() const {
    std::vector<ITimedPrivilege*> all;
    for (Source source : privileges_) all.push_back(&source());
    return all;
}

}  // namespace game
