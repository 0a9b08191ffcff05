// The whole game with its own backend on one clock, for the group events' end-to-end tests: the
// boot at a UTC time that waits for home and the login, and the player's record in a group.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"

namespace e2e {

// Boots on the clock's time with the game's backend on it too, and waits for home and the login.
inline void BootAt(HeadlessGame& game, engine::DateTime utc) {
    game.App().Clock().SetUtcNow(utc);
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(utc));
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return helper.HasLogin() && helper.RunningTaskCount() == 0; }, 10.0));
}

// The player's record in the category's group at the backend, once the adapter's work has ended.
inline std::string GroupRecord(HeadlessGame& game, int category) {
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    EXPECT_TRUE(game.StepUntil([&] { return helper.RunningTaskCount() == 0; }, 10.0));
    auto group = Await(game, Quillmark::QuillmarkSdk::GroupQuery(helper.GroupId(category), category));
    if (!group || group->code != 200 || !group->memberInfoDict) return "<no group>";
    const std::string* mine = group->memberInfoDict->Find(helper.UserIdMD5());
    return mine ? *mine : "<not a member>";
}

}  // namespace e2e
