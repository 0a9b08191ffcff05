#include "game/events/competitive/ActivityTickMgr.h"

#include "engine/core/Time.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/LifePrivilege.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/WeekendGiftManager.h"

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
