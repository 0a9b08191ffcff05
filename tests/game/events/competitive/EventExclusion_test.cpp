// The three exclusive events hold one another back while any of them is active and before its end.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/EventExclusion.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using EventExclusionTest = PlayerStateTest;

// Each row writes the state and end keys of the three events, then asks IsExclusiveEventActive
// once. An event counts when its state is 1 and its end is still ahead, and one such event is
// enough.
TEST_F(EventExclusionTest, AnActiveEventBeforeItsEndHoldsTheOthersBackAndOnePastItsEndNoLonger) {
    const engine::DateTime now(2027, 1, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    const engine::DateTime later = now.AddHours(1);
    const engine::DateTime earlier = now.AddHours(-2);
    struct Event {
        std::optional<int> state;  // none: the key is missing
        std::optional<engine::DateTime> end;
    };
    struct Case {
        const char* name;
        Event cup, sky, space;
        bool active;
    };
    // The end itself is excluded: with the clock at 10:00, a sky race ending at 10:00 no longer
    // counts, while one ending at 11:00 does.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, false},
        {"all three ended and cleared", {0, later}, {0, later}, {0, later}, false},
        {"a cup race running", {1, later}, {}, {}, true},
        {"a sky race running", {0, earlier}, {1, later}, {0, later}, true},
        {"a space mission running", {}, {0, later}, {1, later}, true},
        {"a negative state", {-1, later}, {0, later}, {}, false},
        {"a cup race past its end, not settled", {1, earlier}, {}, {}, false},
        {"a sky race ending now", {}, {1, now}, {}, false},
        {"an active event without an end time", {}, {}, {1, std::nullopt}, false},
        {"one ended, one running", {1, earlier}, {1, later}, {}, true},
    };
    app.Clock().SetUtcNow(now);
    for (const Case& c : cases) {
        // The store keeps its values from row to row, so an empty field has to delete its key.
        // Otherwise the 11:00 end written for the running space mission would still be there in
        // the row without an end time, and that row would come out active.
        const auto put = [](PrefKey state, PrefKey end, const Event& e) {
            if (e.state) LocalStore::SetInt(state, *e.state);
            else LocalStore::DeleteKey(state);
            if (e.end) LocalStore::SetDateTime(end, *e.end);
            else LocalStore::DeleteKey(end);
        };
        put(PrefKey::CupActivityState, PrefKey::CupActivityEndTime, c.cup);
        put(PrefKey::SkyRaceActivityState, PrefKey::SkyRaceActivityEndTime, c.sky);
        put(PrefKey::SpaceMissionActivityState, PrefKey::SpaceMissionActivityEndTime, c.space);
        EXPECT_EQ(IsExclusiveEventActive(), c.active) << c.name;
    }
}

}  // namespace
}  // namespace game::testing
