#include "game/events/competitive/ActivityTickMgr.h"

#include "engine/core/Time.h"
#include "game/events/competitive/EndlessTreasureMgr.h"
#include "game/events/competitive/LavaMgr.h"
#include "game/events/competitive/PickOneDealMgr.h"
#include "game/events/progress/MissionPursuitMgr.h"
#include "game/events/progress/SeasonPassMgr.h"
#include "game/shop/GoldPortraitPrivilege.h"
#include "game/shop/LifePrivilege.h"
#include "game/shop/WeekendGiftManager.h"

namespace game {

void ActivityTickMgr::StartUpdate() {
    UpdatableSingleton<ActivityTickMgr>::StartUpdate();
    if (!managers_.empty()) return;  // the list is filled once
    managers_.push_back(&TickOf<EndlessTreasureMgr>);
    managers_.push_back(&TickOf<SeasonPassMgr>);
    managers_.push_back(&TickOf<WeekendGiftManager>);
    managers_.push_back(&TickOf<PickOneDealMgr>);
    managers_.push_back(&TickOf<LavaMgr>);
    managers_.push_back(&TickOf<MissionPursuitMgr>);
    managers_.push_back(&TickOf<LifePrivilege>);
    managers_.push_back(&TickOf<GoldPortraitPrivilege>);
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
