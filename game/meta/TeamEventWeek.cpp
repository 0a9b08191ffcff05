/*
 * Works out when a weekly team event runs and from which level, sorts backend answer codes into
 * settled, nothing to settle and try again, and spaces out the repeated queries by a failure
 * count.
 */
#include "game/meta/TeamEventWeek.h"

#include <algorithm>
#include <cstdint>

#include "game/core/CommonExtensions.h"
#include "game/data/RemoteConfigMgr.h"

namespace game {

// With Monday, 8 and 4 the window runs from Monday 08:00 to Friday 08:00; Monday 07:00 still
// counts to the week before.
TeamEventWindow TeamEventWindowAt(engine::DateTime utcNow, engine::DayOfWeek day, int hour, int days) {
    const engine::DateTime base = CommonExtensions::GetWeekDayInWeek(utcNow, day, hour, 0, 0);
    const engine::DateTime start = base + engine::TimeSpan(hour, 0, 0);
    return {start, start + engine::TimeSpan(static_cast<int64_t>(days) * engine::TimeSpan::TicksPerDay)};
}

int TeamEventStartLevel(std::string_view event) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {event, "lv"}).GetInt();
}

TeamEventAnswer TeamEventAnswerOf(int code) {
    constexpr int kOk = 200, kNoTeam = 1005, kUnknownEvent = 2003, kOtherTeam = 2004;
    if (code == kOk) return TeamEventAnswer::Answered;
    // These codes are final answers; any code not listed counts as Failed, so the event keeps
    // waiting.
    if (code == kNoTeam || code == kUnknownEvent || code == kOtherTeam) return TeamEventAnswer::NoEvent;
    return TeamEventAnswer::Failed;
}

bool TeamEventRetry::MayAsk(engine::DateTime now) const {
    return failures_ == 0 || now >= nextAt_ || now < askedAt_;
}

void TeamEventRetry::Failed(engine::DateTime now) {
    ++failures_;
    std::int64_t delay = FirstDelaySeconds;
    // One failure gives 30 s, two 60, three 120; the seventh reaches 1920 and is cut to 1800.
    // Stopping at the limit also keeps the doubling from overflowing.
    for (int i = 1; i < failures_ && delay < LongestDelaySeconds; ++i) delay *= 2;
    delay = std::min<std::int64_t>(delay, LongestDelaySeconds);
    nextAt_ = now + engine::TimeSpan::FromSeconds(static_cast<double>(delay));
}

}  // namespace game
