// A headless game booted the way the app boots it (game::Boot over a fresh data folder, a manual
// clock, frames stepped by hand), for the match benchmarks: a frame costs what it costs in the
// game, with the in-level window, the UI, the update dispatcher and the physics.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/storage/DataFolder.h"
#include "game/level/LevelRecords.h"

namespace bench {

class BootedGame {
public:
    // One physics step per frame at the default frame length.
    explicit BootedGame(float frameSeconds = 0.02f);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Boots, starts the level stored as the player's current one from the home state and waits
    // until it plays; false when play never started.
    bool StartLevel(int storedLevel);
    // Puts `board` on the running level in place of its items and lets them come to rest and fall
    // asleep.
    void ReplaceBoard(const game::LevelData& board);
    void Step(int frames = 1);
    engine::Application& App() { return *app_; }

private:
    bool StepUntil(bool (*done)(), int maxFrames);

    float frameSeconds_;
    std::filesystem::path dir_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::ScopedClock> clockGuard_;
    std::unique_ptr<engine::Application> app_;
    std::unique_ptr<engine::DataFolder> data_;
};

}  // namespace bench
