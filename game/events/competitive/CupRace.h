// CupRace: the cup race as the boot installs it into CupRaceMgr's slot. Its state lives in the
// local store (CupActivityState, the start and end, CupCnt, HasTryJoinCupRace, CupRaceStartLevel,
// CupMultipleIndex and the record of started days); its group, rows and ranking are the backend
// adapter's (group category 1). It has no clock of its own: the home tab starts a due race and the
// cup windows or the home entry settle an ended one.
#pragma once

#include "game/meta/CupRaceMgr.h"

namespace game {

class CupRace final : public CupRaceMgr {
public:
    bool IsActive() override;
    bool IsFinished() override;
    bool HasJoinedGroup() override;
    void StartIfDue() override;
    void SettleAndGrantAwards(int place) override;
    int GetMyRank() override;
    // The stored index, clamped to the table (a stored value outside it is read as its nearest end).
    int GetMultiplierIndex() override;
    void AdvanceMultiplier() override;
    void ResetMultiplierIndex() override;
    engine::DateTime GetStartTime() override;
    engine::DateTime GetEndTime() override;
    engine::TimeSpan GetRemainingTime() override;
    void ShowRemainingTime(engine::RichText* label) override;
};

}  // namespace game
