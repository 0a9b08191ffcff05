// PlatformAttributionTracker: the attribution events behind AttributionEventTracker. A name is
// sent only when the token table has a token for it; a name without one is not marked as sent,
// so it goes out once a token is configured. Sent-once and sent-today names live in the local
// store (the daily reset clears the second list). Once a second of engine time it also raises the
// play-time milestones of the first days after the install.
//
// Log lines name the event, never its token (the tokens are the account's secrets).
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/core/IUpdatable.h"
#include "game/data/PrefKey.h"
#include "game/services/AttributionEventTracker.h"

namespace game {

class PlatformAttributionTracker : public AttributionEventTracker, public IUpdatable {
public:
    using TimeSource = std::function<double()>;

    // `engineTime` reads the engine's time in seconds (the engine's own clock unless a test gives one).
    explicit PlatformAttributionTracker(TimeSource engineTime = {});
    // Puts a new tracker into the AttributionEventTracker slot and returns it.
    static PlatformAttributionTracker& InstallInstance(TimeSource engineTime = {});

    void TrackOnce(std::string_view name) override;
    void TrackDaily(std::string_view name) override;
    void TrackRepeat(std::string_view name) override;
    void TrackLevel(std::string_view name, int level) override;
    void TrackValue(std::string_view name, float value) override;
    void TrackPurchase(PayProduct product, AdPlacement source) override;

    // Registers for ticks and reads the play time so far and the install time.
    void StartUpdate() override;
    void OnFrame() override { Tick(); }
    void Tick();

private:
    void TrackListed(std::string_view name, PrefKey list, std::string_view logFormat);

    TimeSource time_;
    bool registered_ = false;
    float previousTotal_ = 0;
    float previousDaily_ = 0;
    double lastCheck_ = 0;
    engine::DateTime installTime_;
};

}  // namespace game
