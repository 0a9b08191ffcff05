// GameScreenMatch: what the in-level screen asks of the level play beyond the match manager's plain
// state (free props, pause holds, the guide flag, the used time, which it uses on MatchMgr
// directly): the clock, the tray's readiness, the prop actions, the boosters' effects and the
// slots' screen points. The default forwards to the match manager; tests install a stand-in to
// drive the screen without a running level.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"

namespace engine {
class Transform;
}

namespace game {

struct CollectEntityData;

class GameScreenMatch {
public:
    virtual ~GameScreenMatch() = default;

    static GameScreenMatch& GetInstance() { return ServiceSlot<GameScreenMatch>::Get(); }
    static void Install(std::unique_ptr<GameScreenMatch> match) { ServiceSlot<GameScreenMatch>::Install(std::move(match)); }

    virtual float TimeLeft();
    virtual bool IsTimerHalted();
    virtual bool AreSlotMovesDone();
    virtual int CountUsedSlots();
    virtual const std::vector<CollectEntityData>& Collected();

    // True when the prop took effect (and is to be paid for).
    virtual bool UseHintProp();
    virtual bool UseShakeProp();
    virtual bool UseFreezeProp();
    virtual bool ReturnLastSlotEntity();
    virtual bool ReturnSlotEntity(int slot);
    // A pre-level booster's effect once its icon has arrived; no amount takes the booster's own.
    virtual void RunPreProp(PropType type, std::optional<int> amount);

    // The slot's position on screen through the game camera; false without a camera.
    virtual bool GetSlotScreenPoint(int slot, engine::Vector2& point);

    // The shared click feedback of a button.
    virtual void PlayClickFeedback(engine::Transform* button);
};

}  // namespace game
