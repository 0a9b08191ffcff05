/*
 * Connects the level windows to the systems that reach them indirectly: component types are
 * entered in a registry under string names, and two hooks are installed for match code.
 * RegisterLevelViews does all of this in one pass, and GameScreenMetrics then answers height
 * queries by asking UIMgr for the current in-level view. It keeps no state of its own, so its
 * answers follow whatever view is loaded at the moment of the call.
 */
#include "game/views/level/LevelViews.h"

#include <memory>

#include "engine/ui/ComponentRegistry.h"
#include "game/match/GameViewMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"
#include "game/views/level/FailViewImpl.h"
#include "game/views/level/GameClaimPropWindowView.h"
#include "game/views/level/GameCollectNode.h"
#include "game/views/level/GameGoalNode.h"
#include "game/views/level/GameIconNodes.h"
#include "game/views/level/GameLoseNode.h"
#include "game/views/level/GamePropNode.h"
#include "game/views/level/GameScreenView.h"
#include "game/views/level/GuideEntityWindowView.h"
#include "game/views/level/GuideGoalWindowView.h"
#include "game/views/level/GuidePrePropWindowView.h"
#include "game/views/level/GuidePropWindowView.h"
#include "game/views/level/GuideWindowCommon.h"
#include "game/views/level/GuideWindowView.h"
#include "game/views/level/LevelStartView.h"
#include "game/views/level/PauseWindowView.h"
#include "game/views/level/PropAdWindowView.h"
#include "game/views/level/QuitLevelWindowView.h"
#include "game/views/level/SlotFullWindowView.h"
#include "game/views/level/TimeUpShow.h"
#include "game/views/level/TimeUpWindowView.h"
#include "game/views/level/UnlockPropWindowView.h"
#include "game/views/level/VictoryWindowView.h"

namespace game {

namespace {

// The bars of the loaded in-level screen; none (0) while that window has no view.
class GameScreenMetrics : public GameViewMetrics {
public:
    // The view is looked up anew on each call and not cached, so no pointer is kept past the
    // closing of the window. A caller that gets 0 can't tell a missing view from a bar without
    // height, and a value read before the window loads has to be asked for again.
    float GetTopBarHeight() override {
        GameScreenView* view = UIMgr::GetInstance().GetView<GameScreenView>(UIId::Game);
        return view ? view->GetTopBarHeight() : 0.0f;
    }
    float GetBottomBarHeight() override {
        GameScreenView* view = UIMgr::GetInstance().GetView<GameScreenView>(UIId::Game);
        return view ? view->GetBottomBarHeight() : 0.0f;
    }
};

}  // namespace

void RegisterLevelViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The string is the key and often differs from the class name, as with LevelView for
    // LevelStartView or FailView for FailViewImpl, so renaming a class must leave its string as it
    // is.
    registry.Register<PauseWindowView>("PauseView");
    registry.Register<PropAdWindowView>("PropAdView");
    registry.Register<GameScreenView>("GameView");
    registry.Register<GameClaimPropWindowView>("GameClaimPropView");
    registry.Register<GameGoalNode>("GameGoalNode");
    registry.Register<GamePropNode>("GamePropNode");
    registry.Register<GameCollectNode>("GameCollectNode");
    registry.Register<GameLoseNode>("GameLoseNode");
    registry.Register<GameShowPrePropNode>("GameShowPrePropNode");
    registry.Register<GameClaimPropNode>("GameClaimPropNode");
    registry.Register<GameShowUndoWidget>("GameShowUndoWidget");
    registry.Register<LevelStartView>("LevelView");
    registry.Register<FailViewImpl>("FailView");
    registry.Register<VictoryWindowView>("VictoryView");
    registry.Register<TimeUpWindowView>("TimeUpView");
    registry.Register<SlotFullWindowView>("SlotFullView");
    registry.Register<QuitLevelWindowView>("QuitLevelView");
    registry.Register<TimeUpShow>("TimeUpShow");
    // This node type goes through a registration function of its own, so its key does not appear
    // in this list.
    RegisterCupRaceMultiperNode();
    registry.Register<GuideEntityWindowView>("GuideEntityView");
    registry.Register<GuideGoalWindowView>("GuideGoalView");
    registry.Register<GuidePropWindowView>("GuidePropView");
    registry.Register<GuidePrePropWindowView>("GuidePrePropView");
    registry.Register<GuideWindowView>("GuideView");
    registry.Register<UnlockPropWindowView>("UnlockPropView");
    // Ownership of the metrics object passes to GameViewMetrics; nothing here keeps a pointer to
    // it.
    GameViewMetrics::Install(std::make_unique<GameScreenMetrics>());
    guidewindow::InstallMatchGuideHost();
}

}  // namespace game
