/*
 * CountFrame drives the meter: it counts calls and, once more than half a second has passed, turns
 * the count into a rate and starts a new window. Between StartRecord and StopRecord it also stores
 * each rounded rate.
 */
#include "game/core/FpsCounter.h"

#include <algorithm>
#include <limits>

#include "engine/core/Math.h"
#include "engine/core/Time.h"

namespace game {

namespace {
constexpr float SampleInterval = 0.5f;
}

FpsCounter::FpsCounter() {
    samples_.reserve(1024);
    StartUpdate();
}

int FpsCounter::GetFps() const { return engine::Mathf::RoundToInt(fps_); }

void FpsCounter::StartRecord() {
    recording_ = true;
    // Starting at the largest int lets the first sample become the minimum.
    min_ = std::numeric_limits<int>::max();
    max_ = 0;
    samples_.clear();
}

FpsRecord FpsCounter::StopRecord() {
    recording_ = false;
    int average = 0;
    if (!samples_.empty()) {
        long long sum = 0;
        for (int s : samples_) sum += s;
        average = engine::Mathf::RoundToInt(static_cast<float>(sum) / static_cast<float>(samples_.size()));
    }
    return {min_, max_, average};
}

void FpsCounter::CountFrame() {
    ++frames_;
    float now = static_cast<float>(engine::Time::UnscaledTime());
    if (now - lastSampleTime_ <= SampleInterval) return;
    // Divides by the time really elapsed, not by SampleInterval: 31 frames in 0.52 s give about
    // 59.6.
    fps_ = static_cast<float>(frames_) / (now - lastSampleTime_);
    frames_ = 0;
    lastSampleTime_ = now;
    if (!recording_) return;
    int rate = GetFps();
    min_ = std::min(min_, rate);
    max_ = std::max(max_, rate);
    samples_.push_back(rate);
}

}  // namespace game
