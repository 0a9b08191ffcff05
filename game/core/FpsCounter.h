// FpsCounter: the frame-rate meter. It counts frames and takes a sample every half second of the
// engine's unscaled clock; while recording (a level in play) it keeps the rounded samples for the
// level's minimum, maximum and average. It ticks from the moment it is first asked for.
#pragma once

#include <vector>

#include "game/core/UpdatableSingleton.h"

namespace game {

struct FpsRecord {
    int Min = 0;
    int Max = 0;
    int Average = 0;
};

class FpsCounter : public UpdatableSingleton<FpsCounter> {
public:
    FpsCounter();

    // The last measured rate rounded to the nearest integer, halves to even.
    int GetFps() const;
    void StartRecord();
    // Without samples: the largest int, 0 and 0.
    FpsRecord StopRecord();

protected:
    void Tick() override { CountFrame(); }

private:
    void CountFrame();

    float lastSampleTime_ = 0;
    int frames_ = 0;
    float fps_ = 0;
    bool recording_ = false;
    int min_ = 0;
    int max_ = 0;
    std::vector<int> samples_;
};

}  // namespace game
