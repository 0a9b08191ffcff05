/*
 * Runs a chain of early returns on each tick, so a mailbox query starts only when the time, the
 * network and the team condition all agree.
 */
#include "game/team/TeamMailPoller.h"

#include "engine/core/Time.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/services/BackendSession.h"

namespace game {

void TeamMailPoller::PollTeamMail() {
    const double now = engine::Time::TimeSinceStart();
    if (now < nextQueryTime_) return;
    if (!GameUtil::IsNetworkReachable()) return;
    BackendSession& session = BackendSession::GetInstance();
    const bool due = firstQuery_ || (LocalStore::GetBool(PrefKey::HasJoinedTeam) &&
                                     (session.GetEmailCount(EmailType::TeamGiveLife) > 0 || !session.TeamId().empty()));
    if (!due) return;
    Pool<CoroutineRunner>::Get()->Run(session.QueryEmail(false), false);
    firstQuery_ = false;
    // Counted from the start of the query, not from its answer: one begun at 130 bars the next
    // until 190.
    nextQueryTime_ = now + Interval;
}

}  // namespace game
