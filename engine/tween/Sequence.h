// Sequence: a timeline of tweens and callbacks played as one tween.
//
//   Append(t)            t starts at the current end of the sequence
//   Join(t)              t starts with the element placed last (tween, callback or interval)
//   Insert(time, t)      t starts at `time` seconds
//   AppendInterval(s)    the sequence gets `s` seconds longer
//   PrependInterval(s)   everything moves `s` seconds later
//   AppendCallback(f)    f runs at the current end; InsertCallback(time, f) at `time`
// A nested tween's own delay becomes part of its place (it starts that much later); its loops play
// inside its slot, and infinite loops become one loop. Elements are added before the sequence
// starts and only to a sequence that is not itself nested; a tween can be in one sequence only and
// must not have started.
//
// Playing: whatever the sequence time passes is applied in time order. Callbacks run when the
// time passes them (a callback at 0 when the sequence starts); a tween is started when the time
// reaches its place and is brought to its end value when the time passes its end, so a long frame
// or Complete() never skips an end value or a callback, and things that happen at the same time
// happen in the order they were placed. Yoyo cycles play everything backwards, running the
// callbacks they pass again; Restart cycles rewind every tween to its start value silently and run
// the callbacks again. A sequence's ease (Linear by default) reshapes its own time.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

class Sequence : public Tween {
public:
    Sequence();

    SequencePtr Append(TweenPtr tween);
    SequencePtr Join(TweenPtr tween);
    SequencePtr Insert(float atTime, TweenPtr tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(TweenCallback callback);
    SequencePtr InsertCallback(float atTime, TweenCallback callback);

protected:
    void Startup() override;
    void Render(double position, bool silent) override;
    void OnCycleBoundary(bool forward) override;
    void OnKilled() override;
    void ReleaseResources() override;

private:
    struct Item {
        TweenPtr tween;          // null for a callback
        TweenCallback callback;
        double start = 0;
        double end = 0;
    };

    bool CanAdd(const char* operation) const;
    void Place(TweenPtr tween, double at, const char* operation);
    void PlaceCallback(TweenCallback callback, double at, const char* operation);
    void Traverse(double from, double to, bool silent);
    void StepForward(double from, double to, bool silent);
    void StepBackward(double from, double to, bool silent);
    static void ResetCompletion(Tween& tween);

    // Sequence time last applied in the current cycle; below zero before anything was applied.
    static constexpr double BeforeStart = -1;
    std::vector<Item> items_;
    double lastPlaced_ = 0;
    double position_ = BeforeStart;
};

}  // namespace engine
