/*
 * Counts frames or unscaled seconds at the end of each frame, takes one screenshot when the count
 * is reached, and asks the application to quit. The sign of the seconds argument picks which of
 * the two counts is used.
 */
#include "app/ScreenshotTrigger.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/ScreenCapture.h"

ScreenshotTrigger::ScreenshotTrigger(engine::Application& app, std::filesystem::path path, double afterSeconds,
                                     int afterFrames, std::function<bool()> startWhen)
    : app_(app), path_(std::move(path)), afterSeconds_(afterSeconds), afterFrames_(afterFrames),
      startWhen_(std::move(startWhen)) {}

void ScreenshotTrigger::OnEndOfFrame() {
    if (done_) return;
    ++frames_;
    const double now = app_.TimeData().unscaledTime;
    bool due = false;
    if (afterSeconds_ < 0) {
        due = frames_ >= afterFrames_;
    } else {
        // Negative means the clock has not started. Once the condition has held it is not asked
        // again, so a later false does not restart the count.
        if (startedAt_ < 0) {
            if (!startWhen_ || startWhen_()) {
                startedAt_ = now;
            } else if (now >= StartTimeoutSeconds) {
                engine::Log::Warning("trayfall: the loading cover did not end within " +
                                     std::to_string(static_cast<int>(StartTimeoutSeconds)) +
                                     " s; the screenshot shows it");
                startedAt_ = now - afterSeconds_;
            }
        }
        due = startedAt_ >= 0 && now - startedAt_ >= afterSeconds_;
    }
    if (!due) return;
    // Set before the capture, so a failed one is not tried again; the application still quits, and
    // Written() stays false to tell the caller.
    done_ = true;
    written_ = engine::ScreenCapture::CaptureScreenshot(path_);
    const engine::WindowViewport window = engine::Screen::Viewport();
    if (written_)
        engine::Log::Info("trayfall: screenshot " + path_.string() + " (" + std::to_string(window.WindowWidth) + "x" +
                          std::to_string(window.WindowHeight) + ") after " + std::to_string(frames_) + " frames");
    app_.Quit();
}
