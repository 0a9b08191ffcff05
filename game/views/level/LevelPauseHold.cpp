/*
 * Keeps a window's pause of the match and the entity picker balanced: one flag turns repeated
 * takes or releases into no-ops.
 */
#include "game/views/level/LevelPauseHold.h"

#include "game/match/EntityPicker.h"
#include "game/match/MatchMgr.h"

namespace game {

void LevelPauseHold::Take() {
    if (held_) return;
    held_ = true;
    MatchMgr::GetInstance().SetPaused(true);
    EntityPicker::GetInstance().Paused = true;
}

void LevelPauseHold::Release() {
    if (!held_) return;
    held_ = false;
    MatchMgr::GetInstance().SetPaused(false);
    EntityPicker::GetInstance().Paused = false;
}

}  // namespace game
