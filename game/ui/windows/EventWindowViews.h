// The views of the progress and competitive event windows, as far as their controllers reach
// them: each operation a controller calls, doing nothing until the events give it a body, and the
// fields a controller stores for the view to read when it opens.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Value.h"
#include "game/core/UIId.h"
#include "game/services/PayProduct.h"
#include "game/ui/MinimalView.h"
#include "game/ui/TextPopupView.h"

namespace game {

// The mode in which the lava event window opens.
enum class LavaActivityMode : int { Normal = 0, Win = 1, Fail = 2 };

TRAYFALL_MINIMAL_VIEW(StarChestView);
TRAYFALL_MINIMAL_VIEW(CollectActivityView);

class EndlessTreasureView : public MinimalView {
public:
    virtual void ClaimNodeByStage(int /*stage*/) {}
    virtual void ClaimNodeByProduct(PayProduct /*product*/) {}
};

class EndlessTreasure2View : public MinimalView {
public:
    virtual void ClaimCurrentStage(PayProduct /*product*/) {}
    // The tween sequence and the award cells as they travelled.
    virtual void InsertAwardFlyTweens(const engine::Value& /*sequence*/, const engine::Value& /*cells*/, float /*a*/,
                                      float /*b*/) {}
};

TRAYFALL_MINIMAL_VIEW(GraduateView);
TRAYFALL_MINIMAL_VIEW(GraduateRankView);
class GraduateFinishView : public MinimalView {
public:
    virtual void OnGroupDataResponse(bool /*success*/) {}
    // The back key: the view closes the window itself when it may; always true.
    virtual bool OnBackKey() { return true; }
};

class CupRaceView : public MinimalView {
public:
    UIId Opener = UIId::None;
};

TRAYFALL_MINIMAL_VIEW(CupRaceStartView);
TRAYFALL_MINIMAL_VIEW(CupRankView);

class CupFinishView : public MinimalView {
public:
    virtual void OnGroupDataResponse(bool /*success*/) {}
    // The back key: the view closes the window itself when it may; always true.
    virtual bool OnBackKey() { return true; }
};

// The ranking windows of the competitive events.
class EventRankView : public MinimalView {
public:
    UIId Opener = UIId::None;
    virtual void OnQueryRankOver() {}
    virtual void OnClaimAwards() {}
};

TRAYFALL_MINIMAL_VIEW(SkyRaceView);
class SkyRaceRankView : public EventRankView {};
TRAYFALL_MINIMAL_VIEW(SpaceMissionView);

class SpaceMissionRankView : public EventRankView {
public:
    virtual void SetMainVisible(bool /*show*/) {}
};

TRAYFALL_MINIMAL_VIEW(SpaceMissionInfoView);
TRAYFALL_MINIMAL_VIEW(LavaView);
TRAYFALL_MINIMAL_VIEW(LavaStartView);

class LavaActivityView : public MinimalView {
public:
    LavaActivityMode Mode = LavaActivityMode::Normal;
    // The back key: the view leaves the event map itself and answers true.
    virtual bool OnBackKey() { return true; }
};

TRAYFALL_MINIMAL_VIEW(LavaIntroView);
TRAYFALL_MINIMAL_VIEW(LavaCompleteView);

class WinStreakView : public MinimalView {
public:
    bool FirstShow = false;
};

TRAYFALL_MINIMAL_VIEW(WinStreakIntroView);

class RacingAwardsView : public MinimalView {
public:
    virtual void SetCoinCount(int /*coins*/) {}
};

TRAYFALL_MINIMAL_VIEW(RacingStartView);
class RacingRankView : public EventRankView {};
TRAYFALL_MINIMAL_VIEW(RacingView);
TRAYFALL_MINIMAL_VIEW(RacingInfoView);

class MissionPursuitView : public MinimalView {
public:
    bool PlayNodes = false;
    // Closes the window, or first asks through MissionPursuitQuit.
    virtual void TryClose() {}
};

TRAYFALL_MINIMAL_VIEW(MissionPursuitIntroView);

class MissionPursuitNoticeView : public MinimalView {
public:
    // One MissionPursuitNoticeData as it travelled.
    virtual void EnqueueNotice(const engine::Value& /*notice*/) {}
};

class MissionPursuitQuitView : public MinimalView {
public:
    // Receives the player's answer; empty when the opener gave none.
    std::function<void(bool)> Callback;
};

}  // namespace game
