// TeamMailPoller: keeps the mailbox fresh for the lives team mates send. Once the boot started it,
// it asks the backend for the mailbox at the first frame with network, then every 60 seconds of
// game time while the player is in a team or still has team-life mail cached, having ever been in
// one. Offline it checks again every frame and asks at once when the network returns. It only
// starts the query: the adapter stores the mail and announces it.
#pragma once

#include "game/core/UpdatableSingleton.h"

namespace game {

class TeamMailPoller : public UpdatableSingleton<TeamMailPoller> {
public:
    static constexpr double Interval = 60;

    // The per-frame check.
    void PollTeamMail();
    double NextQueryTime() const { return nextQueryTime_; }
    bool IsFirstQueryDue() const { return firstQuery_; }

protected:
    void Tick() override { PollTeamMail(); }

private:
    double nextQueryTime_ = 0;
    bool firstQuery_ = true;
};

}  // namespace game
