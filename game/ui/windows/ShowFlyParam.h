// The records of one reward flight: what flies, how many, along which path and when, and the
// handle through which the caller polls how many icons are still in the air.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/core/PropType.h"

namespace game {

enum class ShowFlyStyle : int { Bezier = 0, ScaleAndMove = 1 };

struct ShowFlyParam {
    PropType Type = PropType::None;
    int Count = 0;  // 0 or less flies nothing
    bool Big = false;
    ShowFlyStyle Style = ShowFlyStyle::Bezier;
    float Delay = 0;     // seconds before the first icon
    float Interval = 0;  // seconds between two icons' starts
    float MoveTime = 0;  // seconds of one icon's flight
    engine::Vector2 RandPos{0, 0};  // ScaleAndMove: the start point is scattered by up to this
    bool Block = false;             // not read by the fly window
    engine::Vector3 FromScreenPos{0, 0, 0};  // x and y are read
    engine::Vector3 FromScale{1, 1, 1};
    engine::Vector2 ToScreenPos{0, 0};
    engine::Vector3 ToScale{1, 1, 1};
    std::function<void()> OnSingleArrive;  // once per landing icon
    std::function<void()> OnAllArrive;     // once, after the last landing
};

// Pooled (Pool<ShowFlyHandle>): once its flight has ended it goes back to the pool with count 0,
// so a caller waiting for 0 always stops waiting.
class ShowFlyHandle {
public:
    int RemainCount = 0;  // icons of the flight still in the air
    void Dispose() { RemainCount = 0; }
};

}  // namespace game
