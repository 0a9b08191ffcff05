// ScreenshotTrigger: writes a PNG of the window once a number of frames, or of seconds (unscaled)
// after a start condition first holds, have passed, then asks the application to quit. Used by
// tests and by anyone reporting a bug; the game starts the seconds at the end of its loading cover.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/core/Application.h"

class ScreenshotTrigger : public engine::EngineSystem {
public:
    // A start condition that has not held this long is given up on: the picture shows what is there.
    static constexpr double StartTimeoutSeconds = 60.0;

    // With `afterSeconds` < 0 it waits for `afterFrames` frames from the first; otherwise the
    // seconds count from the first frame at whose end `startWhen` holds (without one, from the
    // first frame).
    ScreenshotTrigger(engine::Application& app, std::filesystem::path path, double afterSeconds, int afterFrames,
                      std::function<bool()> startWhen = {});

    // False until a screenshot was written; the app exits non-zero when it could not be.
    bool Written() const { return written_; }

    void OnEndOfFrame() override;

private:
    engine::Application& app_;
    std::filesystem::path path_;
    double afterSeconds_;
    int afterFrames_;
    std::function<bool()> startWhen_;
    double startedAt_ = -1;
    int frames_ = 0;
    bool done_ = false;
    bool written_ = false;
};
