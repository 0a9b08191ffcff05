// PlatformPlayTimeTracker: the play-time counter behind PlayTimeTracker. Each tick of at least a
// second of engine time adds to the total, today's and this run's play time and stores all three,
// so a killed app loses at most a second; once a minute the total goes out as the user property
// "play_time" (minutes).
#pragma once

#include <functional>

#include "game/core/IUpdatable.h"
#include "game/services/PlayTimeTracker.h"

namespace game {

class PlatformPlayTimeTracker : public PlayTimeTracker, public IUpdatable {
public:
    using TimeSource = std::function<double()>;

    // `engineTime` reads the engine's time in seconds (the engine's own clock unless a test gives one).
    explicit PlatformPlayTimeTracker(TimeSource engineTime = {});
    // Puts a new tracker into the PlayTimeTracker slot and returns it.
    static PlatformPlayTimeTracker& InstallInstance(TimeSource engineTime = {});

    void StartUpdate() override;
    void OnFrame() override { Tick(); }
    void Tick();

    void ResetDaily() override;
    float TotalSeconds() const override;
    float DailySeconds() const override;
    float SinceLaunchSeconds() const override;
    void AddPlayTimeProperty(TaProperties& properties) const override;

private:
    float SinceLastTick() const;

    TimeSource time_;
    bool registered_ = false;
    float total_ = 0;
    float daily_ = 0;
    float sinceLaunch_ = 0;
    double lastTick_ = 0;
    double lastPush_;
};

}  // namespace game
