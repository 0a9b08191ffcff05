// Another player's request, straight through the client while the game runs its frames: the
// reply once it is in (null when none came within ten seconds of game time).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/backend/sdk/config/SdkTask.h"
#include "tests/e2e/HeadlessGame.h"

namespace e2e {

template <class T>
std::shared_ptr<T> Await(HeadlessGame& game, const std::shared_ptr<Quillmark::SdkTask<T>>& task) {
    EXPECT_TRUE(game.StepUntil([&] { return task->IsDone(); }, 10.0));
    return task->Record();
}

}  // namespace e2e
