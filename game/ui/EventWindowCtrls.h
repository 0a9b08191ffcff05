// The controllers of the progress-event, competitive-event and team windows, and of the one
// scene-building window that scene building does not register itself (the ticket notice).
#pragma once

#include "game/ui/WindowCtrl.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/ui/windows/SceneBuildWindowViews.h"
#include "game/ui/windows/TeamWindowViews.h"

namespace game {

TRAYFALL_WINDOW_CTRL(StarChestCtrl, StarChestView);
TRAYFALL_WINDOW_CTRL(CollectActivityCtrl, CollectActivityView);
TRAYFALL_WINDOW_CTRL(EndlessTreasureCtrl, EndlessTreasureView);
TRAYFALL_WINDOW_CTRL(EndlessTreasure2Ctrl, EndlessTreasure2View);
TRAYFALL_WINDOW_CTRL(GraduateCtrl, GraduateView);
TRAYFALL_WINDOW_CTRL(GraduateRankCtrl, GraduateRankView);
class GraduateFinishCtrl : public WindowCtrl<GraduateFinishView> {
public:
    GraduateFinishCtrl();
    // The view decides (it closes only after a failed query); always true.
    bool OnBack(UIId id) override;
};
TRAYFALL_WINDOW_CTRL(SelectBadgeCtrl, SelectBadgeView);
TRAYFALL_WINDOW_CTRL(TeamInfoCtrl, TeamInfoView);
TRAYFALL_WINDOW_CTRL(TeamEditCtrl, TeamEditView);
TRAYFALL_WINDOW_CTRL(CupRaceCtrl, CupRaceView);
TRAYFALL_WINDOW_CTRL(CupRaceStartCtrl, CupRaceStartView);
TRAYFALL_WINDOW_CTRL(CupRankCtrl, CupRankView);
TRAYFALL_WINDOW_CTRL(TeamBattleCtrl, TeamBattleView);
TRAYFALL_WINDOW_CTRL(TeamBattleRankCtrl, TeamBattleRankView);
TRAYFALL_WINDOW_CTRL(TeamBattleFinishCtrl, TeamBattleFinishView);
TRAYFALL_WINDOW_CTRL(TeamTreasureCtrl, TeamTreasureView);
TRAYFALL_WINDOW_CTRL(TeamTreasureRankCtrl, TeamTreasureRankView);
TRAYFALL_WINDOW_CTRL(SkyRaceCtrl, SkyRaceView);
TRAYFALL_WINDOW_CTRL(SkyRaceRankCtrl, SkyRaceRankView);
TRAYFALL_WINDOW_CTRL(SpaceMissionCtrl, SpaceMissionView);
TRAYFALL_WINDOW_CTRL(SpaceMissionRankCtrl, SpaceMissionRankView);
TRAYFALL_WINDOW_CTRL(SpaceMissionInfoCtrl, SpaceMissionInfoView);
TRAYFALL_WINDOW_CTRL(LavaCtrl, LavaView);
TRAYFALL_WINDOW_CTRL(LavaStartCtrl, LavaStartView);
TRAYFALL_WINDOW_CTRL(LavaIntroCtrl, LavaIntroView);
TRAYFALL_WINDOW_CTRL(LavaCompleteCtrl, LavaCompleteView);
TRAYFALL_WINDOW_CTRL(WinStreakCtrl, WinStreakView);
TRAYFALL_WINDOW_CTRL(WinStreakIntroCtrl, WinStreakIntroView);
TRAYFALL_WINDOW_CTRL(RacingAwardsCtrl, RacingAwardsView);
TRAYFALL_WINDOW_CTRL(RacingStartCtrl, RacingStartView);
TRAYFALL_WINDOW_CTRL(RacingRankCtrl, RacingRankView);
TRAYFALL_WINDOW_CTRL(RacingCtrl, RacingView);
TRAYFALL_WINDOW_CTRL(RacingInfoCtrl, RacingInfoView);
TRAYFALL_WINDOW_CTRL(MissionPursuitIntroCtrl, MissionPursuitIntroView);
TRAYFALL_WINDOW_CTRL(MissionPursuitNoticeCtrl, MissionPursuitNoticeView);
TRAYFALL_WINDOW_CTRL(MissionPursuitQuitCtrl, MissionPursuitQuitView);
TRAYFALL_WINDOW_CTRL(NotEnoughBuildTicketCtrl, NotEnoughBuildTicketView);

// The controllers that decide the back key themselves.
class LavaActivityCtrl : public WindowCtrl<LavaActivityView> {
public:
    LavaActivityCtrl();
    // The view's answer; false without a view.
    bool OnBack(UIId id) override;
};

class CupFinishCtrl : public WindowCtrl<CupFinishView> {
public:
    CupFinishCtrl();
    // The view decides (it closes only after a failed load); always true.
    bool OnBack(UIId id) override;
};

class MissionPursuitCtrl : public WindowCtrl<MissionPursuitView> {
public:
    MissionPursuitCtrl();
    // The view closes the window itself (or asks first); always true.
    bool OnBack(UIId id) override;
};

void RegisterEventWindows();

}  // namespace game
