/*
 * Passes the in-level screen's queries and prop requests straight to the match manager, keeping no
 * state of its own, so each answer is the match's current one. Only the slot position needs work
 * here, going from the board's world space to screen space.
 */
#include "game/views/level/GameScreenMatch.h"

#include "engine/render/Camera.h"
#include "game/core/GameUtil.h"
#include "game/match/MatchMgr.h"

namespace game {

float GameScreenMatch::TimeLeft() { return MatchMgr::GetInstance().TimeLeft(); }

bool GameScreenMatch::IsTimerHalted() { return MatchMgr::GetInstance().IsTimerHalted(); }

bool GameScreenMatch::AreSlotMovesDone() { return MatchMgr::GetInstance().AreSlotMovesDone(); }

int GameScreenMatch::CountUsedSlots() { return MatchMgr::GetInstance().CountUsedSlots(); }

const std::vector<CollectEntityData>& GameScreenMatch::Collected() { return MatchMgr::GetInstance().Collected(); }

bool GameScreenMatch::UseHintProp() { return MatchMgr::GetInstance().UseHintProp(); }

bool GameScreenMatch::UseShakeProp() { return MatchMgr::GetInstance().UseShakeProp(); }

bool GameScreenMatch::UseFreezeProp() { return MatchMgr::GetInstance().UseFreezeProp(); }

bool GameScreenMatch::ReturnLastSlotEntity() { return MatchMgr::GetInstance().ReturnLastSlotEntity(); }

bool GameScreenMatch::ReturnSlotEntity(int slot) { return MatchMgr::GetInstance().ReturnSlotEntity(slot); }

// An empty amount is handed on as it is, leaving its meaning to the match manager.
void GameScreenMatch::RunPreProp(PropType type, std::optional<int> amount) {
    MatchMgr::GetInstance().RunPreProp(type, amount);
}

// Returns false and leaves `point` untouched when the board has no camera, so callers must check
// the result before using it.
bool GameScreenMatch::GetSlotScreenPoint(int slot, engine::Vector2& point) {
    MatchMgr& match = MatchMgr::GetInstance();
    engine::Camera* camera = match.Board().GetCamera();
    if (!camera) return false;
    point = camera->WorldToScreenPoint(match.GetSlotWorldPosition(slot)).XY();
    return true;
}

// The button is ignored: the feedback is the same whichever one was pressed.
void GameScreenMatch::PlayClickFeedback(engine::Transform* /*button*/) { GameUtil::PlayClickFeedback(); }

}  // namespace game
