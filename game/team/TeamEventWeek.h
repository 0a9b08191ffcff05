// The weekly window of a team event and the player level from which it opens, shared by the team
// battle and the team treasure.
#pragma once

#include <string_view>

#include "engine/core/DateTime.h"

namespace game {

struct TeamEventWindow {
    engine::DateTime Start;  // UTC
    engine::DateTime End;    // UTC, not included
};

// The window of the week (Monday to Sunday, counted after moving `utcNow` back by `hour` hours)
// that opens on `day` at `hour`:00 UTC and runs `days` days.
TeamEventWindow TeamEventWindowAt(engine::DateTime utcNow, engine::DayOfWeek day, int hour, int days);

// The online configuration's `gift` value `event` / "lv"; 0 when missing or not a number.
int TeamEventStartLevel(std::string_view event);

}  // namespace game
