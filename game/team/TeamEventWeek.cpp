/*
 * Computes a team event's start and end by adding an hour offset and a length in days to the
 * weekday date picked by `CommonExtensions`, and looks up an event's start level in the
 * configuration.
 */
#include "game/team/TeamEventWeek.h"

#include "game/core/CommonExtensions.h"
#include "game/data/RemoteConfigMgr.h"

namespace game {

TeamEventWindow TeamEventWindowAt(engine::DateTime utcNow, engine::DayOfWeek day, int hour, int days) {
    const engine::DateTime base = CommonExtensions::GetWeekDayInWeek(utcNow, day, hour, 0, 0);
    const engine::DateTime start = base + engine::TimeSpan(hour, 0, 0);
    return {start, start + engine::TimeSpan(static_cast<int64_t>(days) * engine::TimeSpan::TicksPerDay)};
}

int TeamEventStartLevel(std::string_view event) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {event, "lv"}).GetInt();
}

}  // namespace game
