/*
 * Spreads a change of the gold portrait's end time to listeners and to the backend copies.
 */
#include "game/meta/GoldPortraitPrivilege.h"

#include "game/core/ZEventSystem.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/services/BackendSession.h"

namespace game {

namespace {
// Must stay equal to GraduateMgr::GroupCategory, the group the graduate ranking uses.
constexpr int GraduateGroup = 0;
constexpr int CupRaceGroup = 1;
}  // namespace

void GoldPortraitPrivilege::OnExtended(bool wasRunning) {
    TimedPrivilege::OnExtended(wasRunning);
    ZEventSystem::Dispatch(ZEventType::OnGoldPortraitChange, {});
    // One field set serves the player's own save and both groups, so they carry the same end time.
    const SaveFields fields{DataTimeDataField("GoldPortrait", GetEndTime())};
    BackendSession& backend = BackendSession::GetInstance();
    backend.SaveData(fields);
    if (GraduateMgr::GetInstance().IsActive()) backend.SaveGroupData(GraduateGroup, fields);
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    // An active cup is not enough: the player may not have joined a group yet.
    if (cup.IsActive() && cup.HasJoinedGroup()) backend.SaveGroupData(CupRaceGroup, fields);
}

void GoldPortraitPrivilege::OnExpired() {
    TimedPrivilege::OnExpired();
    ZEventSystem::Dispatch(ZEventType::OnGoldPortraitChange, {});
}

}  // namespace game
