// The views of the level-play windows, as far as their controllers reach them: each operation a
// controller calls, doing nothing until the level-play screens give it a body, and the fields a
// controller stores for the view to read when it opens.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "game/core/ActionWrapper.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"
#include "game/level/LevelRecords.h"
#include "game/services/AdRewardReason.h"
#include "game/services/PayProduct.h"
#include "game/ui/MinimalView.h"

namespace game {

class GameGoalNode;
class GamePropNode;

class GameView : public MinimalView {
public:
    // Set while the goal nodes play their appear animation (the level's guide waits for it).
    bool IsGoalsAppearing = false;
    // The button of Prop1 to Prop4; null for other kinds and before the screen is built.
    virtual GamePropNode* GetPropButton(PropType /*type*/) { return nullptr; }
    virtual GameGoalNode* GetFirstGoalNode() { return nullptr; }
    // No goal node runs a remove, move or bump animation.
    virtual bool AreGoalNodesIdle() { return true; }

    virtual void OnStartGame() {}
    virtual void RefreshGoal(const std::string& /*goalId*/, int /*count*/, bool /*bump*/) {}
    virtual void RemoveGoal(const std::string& /*goalId*/) {}
    virtual void RefreshDuration() {}
    virtual void RefreshPropButton(PropType /*type*/, int /*count*/) {}
    virtual void ShowFreezeTime(bool /*show*/) {}
    virtual void RefreshCollectNodes() {}
    virtual void ShowCollectEntity(engine::Vector3 /*worldPos*/, const std::string& /*entityId*/, SpriteName /*sprite*/,
                                   EntitySpecialType /*kind*/) {}
    virtual void ShowExecutePreProps(const std::vector<PropType>& /*props*/) {}
    virtual void PlaySweepSlots() {}
    virtual void PlayPrePropsArrival(const std::vector<std::pair<PropType, int>>& /*arrivals*/) {}
};

// The three level-end windows share their event operations.
class LevelEndView : public MinimalView {
public:
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
    virtual void OnPaySuccess(PayProduct /*product*/) {}
    virtual void OnHorizonScrollEmpty(engine::Component* /*scroller*/) {}
};

class VictoryView : public LevelEndView {
public:
    // When set, the lava event window opens in its win mode after the win if the stage changed.
    bool CheckLava = false;
    virtual void OnVideoAdCancel(AdRewardReason /*reason*/) {}
};

class TimeUpView : public LevelEndView {};
class SlotFullView : public LevelEndView {};

class FailView : public MinimalView {
public:
    virtual void RefreshPrePropNodes() {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class LevelView : public MinimalView {
public:
    virtual void SetNormalLevel(int /*level*/) {}
    virtual void SetChallengeLevel(int /*key1*/, int /*key2*/, int /*key3*/) {}
    virtual void SetRoundLevel(int /*round*/) {}
    virtual void RefreshPrePropNodes() {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

TRAYFALL_MINIMAL_VIEW(PauseView);
TRAYFALL_MINIMAL_VIEW(QuitLevelView);

class GuideEntityView : public MinimalView {
public:
    virtual void SetEntity(const std::string& /*entityId*/) {}
    virtual void OnPickEntityOver() {}
};

class GuideGoalView : public MinimalView {
public:
    virtual void OnPickEntityOver() {}
};

class GuidePropView : public MinimalView {
public:
    PropType Prop = PropType::None;
};

class GuidePrePropView : public MinimalView {
public:
    PropType Prop = PropType::None;
};

class PropAdView : public MinimalView {
public:
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class GameClaimPropView : public MinimalView {
public:
    std::vector<PropType> Props;
};

class GuideView : public MinimalView {
public:
    // The GuideParam record as it travelled.
    virtual void SetParam(const engine::Value& /*param*/) {}
};

class UnlockPropView : public MinimalView {
public:
    virtual void SetProp(PropType /*type*/, int /*count*/, bool /*inLevel*/, const ActionWrapper<>* /*callback*/) {}
};

}  // namespace game
