/*
 * Forwards the match manager's requests to the game-state flow, the platform facade and the open
 * game window, and keeps no state of its own.
 */
#include "game/boot/GameMatchHost.h"

#include "engine/core/Log.h"
#include "game/data/GameFlow.h"
#include "game/services/AdRewardReason.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

void GameMatchHost::ChangeToGameState() { GameFlow::ChangeState(GameState::Game, {}); }

bool GameMatchHost::IsVideoReady(std::string_view placement) {
    const std::optional<AdRewardReason> reason = AdRewardReasonFromName(placement);
    // An unknown name counts as not ready and never reaches the facade; this return also
    // guarantees that the dereference below has a value.
    if (!reason) {
        engine::Log::Warning("GameMatchHost.IsVideoReady: unknown placement '" + std::string(placement) + "'");
        return false;
    }
    return SDKInterface::GetInstance().IsVideoReady(*reason);
}

void GameMatchHost::Vibrate() { SDKInterface::GetInstance().Shake(); }

bool GameMatchHost::AreGoalNodesIdle() {
    GameView* view = UIMgr::GetInstance().GetView<GameView>(UIId::Game);
    // The null test must come first, since the view is looked up afresh on each call.
    return !view || view->AreGoalNodesIdle();
}

}  // namespace game
