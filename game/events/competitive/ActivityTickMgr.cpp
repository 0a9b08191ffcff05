#include "game/events/competitive/ActivityTickMgr.h"

#include "engine/core/Time.h"
#include "game/events/progress/MissionPursuitMgr.h"
#include "game/events/progress/SeasonPassMgr.h"
#include "game/shop/GoldPortraitPrivilege.h"
#include "game/shop/LifePrivilege.h"

namespace game {

void ActivityTickMgr::StartUpdate() {
    UpdatableSingleton<ActivityTickMgr>::StartUpdate();
    if (!managers_.empty()) return;  // the list is filled once
    managers_.push_back([]() -> IActivityTick& { return SeasonPassMgr::GetInstance(); });
    managers_.push_back([]() -> IActivityTick& { return MissionPursuitMgr::GetInstance(); });
    managers_.push_back([]() -> IActivityTick& { return LifePrivilege::GetInstance(); });
    managers_.push_back([]() -> IActivityTick& { return GoldPortraitPrivilege::GetInstance(); });
}

void ActivityTickMgr::Tick() {
    const double now = engine::Time::TimeSinceStart();
    if (now - lastPass_ < Interval) return;
    lastPass_ = now;
    // The count is read again before each step: a tick may put a manager on the list.
    for (std::size_t i = 0; i < managers_.size(); ++i)
        if (managers_[i]) managers_[i]().Tick();
}

}  // namespace game
