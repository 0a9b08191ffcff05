#pragma once
// A countdown label is rewritten once a second while a test's clock moves with every frame, so
// what it shows may be up to a second behind the time left when the test looks.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameUtil.h"

namespace testkit {

inline ::testing::AssertionResult ShowsCountdown(const std::string& shown, double secondsLeft) {
    const std::string now = game::GameUtil::CountdownText(static_cast<float>(secondsLeft));
    const std::string aSecondBefore = game::GameUtil::CountdownText(static_cast<float>(secondsLeft + 1));
    if (shown == now || shown == aSecondBefore) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the label shows \"" << shown << "\", not \"" << now
                                         << "\" or, a second before, \"" << aSecondBefore << "\"";
}

}  // namespace testkit
