#include "app/ScreenshotTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"

ScreenshotTrigger::ScreenshotTrigger(engine::Application& app, std::filesystem::path path, double afterSeconds,
                                     int afterFrames)
    : app_(app), path_(std::move(path)), afterSeconds_(afterSeconds), afterFrames_(afterFrames) {}

void ScreenshotTrigger::OnEndOfFrame() {
    if (done_) return;
    ++frames_;
    bool due = afterSeconds_ >= 0 ? app_.TimeData().unscaledTime >= afterSeconds_ : frames_ >= afterFrames_;
    if (!due) return;
    done_ = true;
    written_ = engine::ScreenCapture::CaptureScreenshot(path_);
    if (written_)
        engine::Log::Info("trayfall: screenshot " + path_.string() + " (" + std::to_string(engine::Screen::Width()) +
                          "x" + std::to_string(engine::Screen::Height()) + ") after " + std::to_string(frames_) +
                          " frames");
    app_.Quit();
}
