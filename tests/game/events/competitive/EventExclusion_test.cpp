// The three exclusive events block one another while any of their state keys is above 0.
#include <gtest/gtest.h>

#include <optional>

#include "game/data/LocalStore.h"
#include "game/events/competitive/EventExclusion.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using EventExclusionTest = PlayerStateTest;

TEST_F(EventExclusionTest, AnyOfTheThreeStateKeysAboveZeroMakesItActive) {
    struct Case {
        std::optional<int> cup, sky, space;  // none: the key is missing
        bool active;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false},
        {0, 0, 0, false},
        {1, std::nullopt, std::nullopt, true},
        {0, 1, 0, true},
        {std::nullopt, 0, 1, true},
        {-1, 0, std::nullopt, false},
        {1, 1, 1, true},
    };
    for (const Case& c : cases) {
        const auto put = [](PrefKey key, std::optional<int> value) {
            if (value) LocalStore::SetInt(key, *value);
            else LocalStore::DeleteKey(key);
        };
        put(PrefKey::CupActivityState, c.cup);
        put(PrefKey::SkyRaceActivityState, c.sky);
        put(PrefKey::SpaceMissionActivityState, c.space);
        EXPECT_EQ(IsExclusiveEventActive(), c.active)
            << "cup " << c.cup.value_or(-9) << ", sky " << c.sky.value_or(-9) << ", space " << c.space.value_or(-9);
    }
}

}  // namespace
}  // namespace game::testing
