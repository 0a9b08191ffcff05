/*
 * Runs the daily resets and registers the game's own set of them. Tick compares the stored times
 * of the previous check with the present ones, local or universal as each entry asks, runs the due
 * actions in the order of registration and then stores the new times. The actions mostly write to
 * the local store; some also dispatch an event, and its handlers run inside the check.
 */
#include "game/data/DailyResetManager.h"

#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "game/core/CaughtError.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/DayRules.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/PlayTimeTracker.h"

namespace game {

namespace {

void ResetSign() {
    LocalStore::SetBool(PrefKey::HasSigned, false);
    LocalStore::SetBool(PrefKey::SignHasPopped, false);
    engine::DateTime today = engine::DateTime::Today();
    // Whole dates are compared, so signing at 23:50 and resetting at 00:10 counts as one day.
    int days = (today - LocalStore::GetDateTime(PrefKey::SignTime).Date()).Days();
    int sign = LocalStore::GetInt(PrefKey::CurSign);
    // Day 3 signed yesterday moves on to 4; a gap of two days or more, or a finished day 7, starts
    // again at 1.
    LocalStore::SetInt(PrefKey::CurSign, days > 1 || sign >= 7 ? 1 : sign + 1);
    // Dispatched last, because handlers run at once and must find the new values.
    ZEventSystem::Dispatch(ZEventType::OnRefreshSign, engine::Args{});
}

}  // namespace

// Entries are neither merged nor removed: an action registered twice runs twice.
void DailyResetManager::Register(std::function<void()> action, bool universal, int hour, int minute, int second) {
    entries_.push_back(DailyResetEntry{hour, minute, second, universal, std::move(action)});
}

void DailyResetManager::StartUpdate() {
    UpdatableSingleton<DailyResetManager>::StartUpdate();
    // A second registration would run each reset twice; ResetSign would then take day 3 to 5 in
    // one night.
    if (gameResetsRegistered_) return;
    gameResetsRegistered_ = true;
    RegisterGameResets();
}

void DailyResetManager::RegisterGameResets() {
    auto local = [this](std::function<void()> action) { Register(std::move(action), false, 0, 0, 0); };
    local(ResetSign);
    local([] {
        LocalStore::SetInt(PrefKey::DailyVideoTimes, 0);
        LocalStore::SetInt(PrefKey::DailyInterstitialTimes, 0);
    });
    local([] { PlayerData::ClearAttributionEventsToday(); });
    local([] { PlayTimeTracker::GetInstance().ResetDaily(); });
    local([] { LocalStore::SetInt(PrefKey::DailyAccVictoryBeyond24, 0); });
    local([] {
        LocalStore::SetInt(PrefKey::VideoCoinStage, 0);
        ZEventSystem::Dispatch(ZEventType::OnRefreshVideoCoin, engine::Args{});
    });
    local([] {
        LocalStore::SetInt(PrefKey::DailyUseCoin, 0);
        LocalStore::SetInt(PrefKey::DailyUseItem, 0);
    });
    local([] {
        LocalStore::SetInt(PrefKey::SkyRaceCycleDay, 0);
        LocalStore::SetInt(PrefKey::SpaceMissionCycleDay, 0);
    });
    Register(DayRules::ResetLavaOpenFlags, true, DayRules::LavaDayChangeHourUtc, 0, 0);
    local([] { LocalStore::DeleteKey(PrefKey::MissionPersuitHasPoped); });
    local([] { LocalStore::SetInt(PrefKey::ShopFreeCoinCount, 0); });
}

void DailyResetManager::Tick() {
    double engineNow = engine::Time::UnscaledTime();
    // lastCheck_ starts at 0, so the first check waits until engine time is past one second.
    if (engineNow - lastCheck_ <= 1.0) return;
    engine::DateTime lastLocal = LocalStore::GetDateTime(PrefKey::TimeResetCheckTime);
    engine::DateTime lastUtc = LocalStore::GetDateTime(PrefKey::TimeResetCheckTimeUtc);
    engine::DateTime nowLocal = engine::DateTime::Now();
    engine::DateTime nowUtc = engine::DateTime::UtcNow();
    // An action may register further entries; they wait for the next check.
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        // This reference may dangle once the action has registered an entry, so nothing reads it
        // after the call.
        const DailyResetEntry& entry = entries_[i];
        if (!entry.Action) continue;
        bool due = entry.Universal
                       ? GameUtil::HasPassedDailyTime(lastUtc, nowUtc, entry.Hour, entry.Minute, entry.Second)
                       : GameUtil::HasPassedDailyTime(lastLocal, nowLocal, entry.Hour, entry.Minute, entry.Second);
        if (!due) continue;
        // A copy, so an action that registers more entries cannot pull its own closure away.
        std::function<void()> action = entry.Action;
        try {
            action();
        } catch (...) {
            CaughtError error = CaughtError::Current("DailyResetManager (DailyResetManager.Tick)");
            GameLog::LogErrorFormat("{0}\n{1}", error.Message, error.StackTrace);
        }
    }
    // Stored after the loop, so a run cut short finds the old times and repeats its resets. A
    // failed action does not hold the times back and waits for its next daily time.
    LocalStore::SetDateTime(PrefKey::TimeResetCheckTime, nowLocal);
    LocalStore::SetDateTime(PrefKey::TimeResetCheckTimeUtc, nowUtc);
    lastCheck_ = engineNow;
}

}  // namespace game
