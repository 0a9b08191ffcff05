// The weekly window of a team event and the player level from which it opens, shared by the team
// battle and the team treasure.
#pragma once

#include <memory>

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

// What the answer to the query an ended event makes before it is settled tells: the event as the
// backend holds it (200); that the player has none to settle (no team, an unknown event, another
// team's event); or nothing at all (no answer, a failing backend), so the event waits.
enum class TeamEventAnswer { Answered, NoEvent, Failed };
TeamEventAnswer TeamEventAnswerOf(int code);

// The spacing of those queries: the first one goes at once; after each failure the next waits
// 30 s, twice as long after every further one, at most 30 min. A clock set back before the last
// query frees the next one.
class TeamEventRetry {
public:
    static constexpr int FirstDelaySeconds = 30;
    static constexpr int LongestDelaySeconds = 30 * 60;

    bool MayAsk(engine::DateTime now) const;
    void Asked(engine::DateTime now) { askedAt_ = now; }
    void Failed(engine::DateTime now);
    void Reset() { failures_ = 0; }
    int Failures() const { return failures_; }

private:
    int failures_ = 0;
    engine::DateTime askedAt_;
    engine::DateTime nextAt_;
};

// The state of an ended event's query, shared with the query's task through a weak pointer: a
// manager replaced meanwhile is gone with its state, and the task ends without touching it.
template <class Owner>
struct TeamEventQuery {
    Owner* owner = nullptr;
    bool querying = false;
    TeamEventRetry retry;

    // Marks a query as started when none runs and the spacing lets one go; false otherwise.
    bool TryBegin(engine::DateTime now) {
        if (querying || !retry.MayAsk(now)) return false;
        querying = true;
        retry.Asked(now);
        return true;
    }

    // Lowers the flag when the task ends, also when it is stopped before the answer.
    struct Lower {
        std::weak_ptr<TeamEventQuery> state;
        ~Lower() {
            if (std::shared_ptr<TeamEventQuery> live = state.lock()) live->querying = false;
        }
    };
};

}  // namespace game
