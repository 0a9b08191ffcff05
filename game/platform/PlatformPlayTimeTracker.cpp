/*
 * Counts play time from the engine clock: Tick adds the elapsed seconds to three counters and
 * stores them, while the getters add the time since that tick, so readers see a value that grows
 * between ticks. StartUpdate loads the stored totals and registers for frames; it has to run
 * before other code takes the getters as a starting point.
 */
#include "game/platform/PlatformPlayTimeTracker.h"

#include <limits>
#include <memory>

#include "engine/core/Time.h"
#include "game/core/UpdateDispatcher.h"
#include "game/data/LocalStore.h"

namespace game {

PlatformPlayTimeTracker::PlatformPlayTimeTracker(TimeSource engineTime)
    : time_(engineTime ? std::move(engineTime) : TimeSource([] { return engine::Time::TimeSinceStart(); })),
      // The lowest float, so that the first tick pushes the property.
      lastPush_(std::numeric_limits<float>::lowest()) {}

PlatformPlayTimeTracker& PlatformPlayTimeTracker::InstallInstance(TimeSource engineTime) {
    auto tracker = std::make_unique<PlatformPlayTimeTracker>(std::move(engineTime));
    PlatformPlayTimeTracker& installed = *tracker;
    PlayTimeTracker::Install(std::move(tracker));
    return installed;
}

void PlatformPlayTimeTracker::StartUpdate() {
    total_ = LocalStore::GetFloat(PrefKey::GameTime);
    daily_ = LocalStore::GetFloat(PrefKey::GameTimeDaily);
    if (registered_) return;
    registered_ = true;
    UpdateDispatcher::Register(this, UpdateDispatcher::DefaultPriority);
}

void PlatformPlayTimeTracker::Tick() {
    double now = time_();
    // lastTick_ starts at 0, so a first tick at 4.2 seconds counts those 4.2 seconds of start-up
    // too.
    double elapsed = now - lastTick_;
    if (elapsed < 1) return;
    total_ += static_cast<float>(elapsed);
    daily_ += static_cast<float>(elapsed);
    sinceLaunch_ += static_cast<float>(elapsed);
    LocalStore::SetFloat(PrefKey::GameTime, total_);
    LocalStore::SetFloat(PrefKey::GameTimeDaily, daily_);
    LocalStore::SetFloat(PrefKey::GameTimeLogin, sinceLaunch_);
    // Set to the real time, not one second further, so an interval of 1.4 seconds is counted once
    // and in full.
    lastTick_ = now;
    if (now - lastPush_ >= 60) {
        SDKInterface::GetInstance().SetTa([this](TaProperties& p) { AddPlayTimeProperty(p); });
        lastPush_ = now;
    }
}

float PlatformPlayTimeTracker::SinceLastTick() const { return static_cast<float>(time_() - lastTick_); }

void PlatformPlayTimeTracker::ResetDaily() {
    // lastTick_ stays, so the part of a second since the last tick goes to the new day.
    daily_ = 0;
    LocalStore::SetFloat(PrefKey::GameTimeDaily, 0);
}

float PlatformPlayTimeTracker::TotalSeconds() const { return total_ + SinceLastTick(); }
float PlatformPlayTimeTracker::DailySeconds() const { return daily_ + SinceLastTick(); }
float PlatformPlayTimeTracker::SinceLaunchSeconds() const { return sinceLaunch_ + SinceLastTick(); }

void PlatformPlayTimeTracker::AddPlayTimeProperty(TaProperties& properties) const {
    properties.emplace_back("play_time", total_ / 60);
}

}  // namespace game
