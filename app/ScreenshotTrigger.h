// ScreenshotTrigger: writes a PNG of the screen once a number of frames or seconds (unscaled)
// have passed, then asks the application to quit. Used by tests and by anyone reporting a bug.
#pragma once

#include <filesystem>

#include "engine/core/Application.h"

class ScreenshotTrigger : public engine::EngineSystem {
public:
    // With `afterSeconds` < 0 it waits for `afterFrames` frames.
    ScreenshotTrigger(engine::Application& app, std::filesystem::path path, double afterSeconds, int afterFrames);

    // False until a screenshot was written; the app exits non-zero when it could not be.
    bool Written() const { return written_; }

    void OnEndOfFrame() override;

private:
    engine::Application& app_;
    std::filesystem::path path_;
    double afterSeconds_;
    int afterFrames_;
    int frames_ = 0;
    bool done_ = false;
    bool written_ = false;
};
