// Frame time of the running application. Scaled time stops when the time scale is 0;
// unscaled time always runs. Inside FixedUpdate, DeltaTime() is the fixed step.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;            // scaled seconds since start
    double unscaledTime = 0;    // unscaled seconds since start
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double TimeSinceStart();   // scaled
    static double UnscaledTime();
    static double RealtimeSinceStartup() { return UnscaledTime(); }
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static int FrameCount();
};

}  // namespace engine
