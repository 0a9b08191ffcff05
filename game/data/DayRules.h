// DayRules: the two calendar rules of events that the player data applies itself: the lava run's
// day, which changes at 08:00 UTC (the daily reset clears its open marks), and the season pass's
// month, which changes at 08:00 UTC on the 1st (a new store starts with the running season's end).
// The events' managers keep their own names for these and delegate here.
#pragma once

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"

namespace game::DayRules {

inline constexpr int LavaDayChangeHourUtc = 8;
inline constexpr int SeasonChangeHourUtc = 8;

// The lava day change: the run's entry may be offered (and popped) again.
inline void ResetLavaOpenFlags() {
    LocalStore::SetBool(PrefKey::LavaActivityHasOpened, false);
    LocalStore::SetBool(PrefKey::LavaHasPopped, false);
}

// The end of the season that runs at `utc`: 08:00 UTC on the 1st of the next month.
inline engine::DateTime SeasonEndTime(engine::DateTime utc) {
    const engine::DateTime u = utc.AddHours(-SeasonChangeHourUtc);
    return engine::DateTime(u.Year(), u.Month(), 1, 0, 0, 0, engine::DateTimeKind::Utc)
        .AddMonths(1)
        .AddHours(SeasonChangeHourUtc);
}

}  // namespace game::DayRules
