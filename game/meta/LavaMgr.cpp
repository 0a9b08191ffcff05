/*
 * Runs the lava event, in which the player wins levels in a row while a simulated crowd shrinks.
 * Join opens a run and draws the survivor count of every stage in advance; AdvanceStage then moves
 * through that list and pays out at the last stage. A run can also end in EndOnLoss or by running
 * out of time in CloseIfExpired. The state is kept in the local store, and the open flag guards
 * these steps, so a closed run cannot be advanced, lost or expired again.
 */
#include "game/meta/LavaMgr.h"

#include <algorithm>
#include <string>
#include <utility>

#include "game/core/CommonExtensions.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/ServiceSlot.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

engine::DateTime UtcNow() { return engine::DateTime::UtcNow(); }

int CurLevel() { return LocalStore::GetInt(PrefKey::CurLevel); }

}  // namespace

LavaMgr& LavaMgr::GetInstance() { return ServiceSlot<LavaMgr>::Get(); }
void LavaMgr::Install(std::unique_ptr<LavaMgr> manager) { ServiceSlot<LavaMgr>::Install(std::move(manager)); }

const std::vector<int>& LavaMgr::FinalCounts() {
    static const std::vector<int> counts{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return counts;
}

const std::vector<int>& LavaMgr::FinalCountWeights() {
    // Matched to FinalCounts by position. The weights add up to 1006, so 11 and 12 survivors, at
    // 250 each, come up about a quarter of the time each.
    static const std::vector<int> weights{13, 13, 13, 13, 13, 13, 63, 63, 63, 125, 250, 250, 63, 38, 13};
    return weights;
}

bool LavaMgr::IsOpen() { return LocalStore::GetBool(PrefKey::LavaActivityOpenState); }

// True means a run is open, false that none is but one may be joined, and nullopt that there is
// nothing to offer. The open run is tested first, so a raised unlock level does not hide it.
std::optional<bool> LavaMgr::GetEntryState() {
    if (IsOpen()) return true;
    const int unlock = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"lava", "lv"}).GetInt();
    if (CurLevel() < unlock || GetCooldownRemaining() > engine::TimeSpan() ||
        LocalStore::GetBool(PrefKey::LavaActivityHasOpened))
        return std::nullopt;
    return false;
}

bool LavaMgr::Join() {
    // Guards only against an open run and the cooldown; the unlock level and the has-opened flag
    // are tested in GetEntryState.
    if (IsOpen() || GetCooldownRemaining() > engine::TimeSpan()) return false;
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, true);
    LocalStore::SetDateTime(PrefKey::LavaActivityEndTime, UtcNow().AddHours(RunHours));
    LocalStore::SetBool(PrefKey::LavaActivityHasOpened, true);
    LocalStore::SetInt(PrefKey::LavaActivityStage, 0);
    PlayerData::LavaStageBefore = 0;
    GenerateLavaMembers();
    PlayerData::ResetLavaShowData();
    const int joins = LocalStore::GetInt(PrefKey::LavaJoinCount) + 1;
    LocalStore::SetInt(PrefKey::LavaJoinCount, joins);
    const int level = CurLevel();
    SDKInterface::GetInstance().TrackTA("join_lava", [level, joins](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("join_count", joins);
    });
    return true;
}

void LavaMgr::GenerateLavaMembers() {
    const int final = GameUtil::WeightedRandom(FinalCounts(), FinalCountWeights());
    const float fallers = static_cast<float>(std::max(Competitors - final, 0));
    // Drawn in this order: the two shares of the first won level, then of the later ones.
    const float a = GameRandom::Range(0.07f, 0.1f);
    const float c = GameRandom::Range(0.07f, 0.1f);
    const float e = GameRandom::Range(0.15f, 0.2f);
    // Each pair splits a fixed total: 0.15, 0.15 and 0.25. Together they cover 55% of the fallers;
    // the other 45% or so drop out between stage 0 and stage 1. The loop below reads one share per
    // step, so the array needs Stages - 1 entries.
    const float shares[] = {a, 0.15f - a, c, 0.15f - c, e, 0.25f - e};
    // Stage 7 keeps the final count; each stage before it adds back the competitors of one step.
    std::vector<int>& members = PlayerData::GetLavaStageMembers();
    members.assign(Stages + 1, 0);
    members[0] = Competitors;
    int survivors = final;
    members[Stages] = survivors;
    for (int step = 0; step < Stages - 1; ++step) {
        // With 10 final survivors, 90 fallers and a = 0.08, stage 6 gets 10 + 7 = 17 and stage 5
        // gets 17 + 6 = 23. The cast drops fractions, and as nothing is subtracted, an earlier
        // stage never has fewer survivors than a later one.
        survivors += static_cast<int>(shares[step] * fallers);
        members[static_cast<std::size_t>(Stages - 1 - step)] = survivors;
    }
    GameLog::LogFormat("LavaMember {0}", CommonExtensions::ListToString(members));
    // The list was filled in place through the reference; this call stores it.
    PlayerData::SaveLavaStageMembers();
}

void LavaMgr::AdvanceStage() {
    if (!IsOpen()) return;
    int stage = LocalStore::GetInt(PrefKey::LavaActivityStage);
    // A run already at the last stage skips the increment and goes straight to the payout.
    if (stage < Stages) {
        ++stage;
        LocalStore::SetInt(PrefKey::LavaActivityStage, stage);
        if (stage < Stages) return;
    }
    // Closed before the coins are added, so another call returns at the top and cannot pay twice.
    // The has-opened flag stays set after a win.
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, false);
    PlayerData::AddProp(PropType::Coin, GetWinnerCoins(), RewardReason::LavaActivity, false, true);
    TrackComplete(stage, PlayerData::GetLavaStageMember(stage));
}

void LavaMgr::EndOnLoss() {
    if (!IsOpen()) return;
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, false);
    // A run opened before today's reset already gave the day back: no cooldown then.
    if (LocalStore::GetBool(PrefKey::LavaActivityHasOpened))
        LocalStore::SetDateTime(PrefKey::LavaActivityCd, UtcNow().AddMinutes(CooldownMinutes));
    // Cleared only after the test above has read it. From here a loser may enter again once any
    // cooldown is over.
    LocalStore::SetBool(PrefKey::LavaActivityHasOpened, false);
    TrackComplete(LocalStore::GetInt(PrefKey::LavaActivityStage), 0);
}

void LavaMgr::TrackComplete(int stage, int survivors) {
    const int level = CurLevel();
    SDKInterface::GetInstance().TrackTA("complete_lava", [level, stage, survivors](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("lava_stage", stage);
        p.emplace_back("complete_user_count", survivors);
    });
}

// True just for the call that closes the run. Expiry pays nothing, sets no cooldown and sends no
// analytics.
bool LavaMgr::CloseIfExpired() {
    if (!IsOpen() || UtcNow() < LocalStore::GetDateTime(PrefKey::LavaActivityEndTime)) return false;
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, false);
    return true;
}

int LavaMgr::GetWinnerCoins() {
    const std::vector<int>& members = PlayerData::GetLavaStageMembers();
    if (members.empty()) {
        GameLog::LogWarning("LavaMgr: no survivor list, no winner coins");
        return 0;
    }
    // Integer division drops the remainder: a pool of 10000 shared by 12 would give 833 each. The
    // max keeps a stored count of 0 from dividing by zero.
    return AwardPool / std::max(members.back(), 1);
}

engine::TimeSpan LavaMgr::GetCooldownRemaining() { return LocalStore::GetDateTime(PrefKey::LavaActivityCd) - UtcNow(); }

engine::TimeSpan LavaMgr::GetRemainingTime() { return LocalStore::GetDateTime(PrefKey::LavaActivityEndTime) - UtcNow(); }

engine::TimeSpan LavaMgr::GetTimeToDailyReset() {
    // Shifting the clock back puts the reset at midnight. If the reset hour were 8, 06:00 UTC
    // would become 22:00 of the day before, leaving 2 hours.
    const engine::DateTime shifted = UtcNow().AddHours(-DailyResetHourUtc);
    return shifted.Date().AddDays(1) - shifted;
}

void LavaMgr::ShowCountdown(engine::RichText* label) {
    engine::TimeSpan left = GetCooldownRemaining();
    // A cooldown takes precedence, then the open run's time left, then the wait for the daily
    // reset.
    if (left <= engine::TimeSpan()) left = IsOpen() ? GetRemainingTime() : GetTimeToDailyReset();
    GameUtil::SetCountdownText(label, static_cast<float>(left.TotalSeconds()));
}

void LavaMgr::Tick() {
    // The event is sent here and not in CloseIfExpired, so a direct caller of that method has to
    // act on its result.
    if (IsOpen() && CloseIfExpired()) ZEventSystem::Dispatch(ZEventType::OnRefreshLava, {});
}

}  // namespace game
