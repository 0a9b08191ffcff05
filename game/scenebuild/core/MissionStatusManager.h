// MissionStatusManager: the building-scene progress as the game checks ask it. Until scene
// building installs the real manager, the latest scene is not complete.
#pragma once

#include <memory>
#include <utility>

#include "game/data/ServiceSlot.h"

namespace game {

class MissionStatusManager {
public:
    virtual ~MissionStatusManager() = default;

    static MissionStatusManager& GetInstance() { return ServiceSlot<MissionStatusManager>::Get(); }
    static void Install(std::unique_ptr<MissionStatusManager> manager) {
        ServiceSlot<MissionStatusManager>::Install(std::move(manager));
    }

    virtual bool IsLastSceneComplete() { return false; }
    // The build tickets held; a won level adds one.
    virtual int GetTicketNum() { return 0; }
    virtual void SetTicketNum(int /*count*/) {}
};

}  // namespace game
