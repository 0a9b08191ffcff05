// The write schedule of the player's store inside the frame loop: a frame that changed progress
// or asked for a save ends with one write; values that tick on their own are written at most
// PeriodicSeconds after they changed; losing the focus, being minimised or sent to the background
// writes at once. Installed once per application by the boot.
#pragma once

#include "engine/core/Application.h"

namespace game {

class StoreWriteSchedule final : public engine::EngineSystem {
public:
    static constexpr double PeriodicSeconds = 2.0;

    StoreWriteSchedule();
    ~StoreWriteSchedule() override;
    StoreWriteSchedule(const StoreWriteSchedule&) = delete;
    StoreWriteSchedule& operator=(const StoreWriteSchedule&) = delete;

    void OnLateUpdate() override;
    void OnEndOfFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnShutdown() override;

private:
    void WriteIfDue();

    // Unscaled seconds at which unsaved periodic values were first seen; negative when none.
    double unsavedSince_ = -1;
};

}  // namespace game
