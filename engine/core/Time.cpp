/*
 * Reads and adjusts the clock values held by the current application. Without one, getters return
 * the initial state and setters do nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Application.h"

namespace engine {
namespace {
const TimeState& State() {
    static const TimeState none;
    Application* app = Application::Current();
    return app ? app->TimeData() : none;
}
}  // namespace

float Time::DeltaTime() {
    // The same call serves both update kinds: during a fixed step it gives the step length,
    // otherwise the scaled frame time. TimeSinceStart switches in the same way.
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    if (Application* app = Application::Current()) app->TimeData().timeScale = scale < 0 ? 0 : scale;
}
double Time::TimeSinceStart() {
    const TimeState& t = State();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    // The lower bound keeps the step above zero; 0 or a negative value becomes 0.0001.
    if (Application* app = Application::Current()) app->TimeData().fixedDeltaTime = step > 0.0001f ? step : 0.0001f;
}
int Time::FrameCount() { return State().frameCount; }

}  // namespace engine
