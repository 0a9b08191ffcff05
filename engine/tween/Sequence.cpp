/*
 * Keeps a list of items with start and end times and moves a time cursor, position_, across it.
 * The building calls go through Place or PlaceCallback, which extend the cycle duration. Startup
 * then sorts the items, and Render turns the tween position into a sequence time for Traverse,
 * which cuts the way there into stops and hands each to StepForward or StepBackward. Those drive
 * the nested tweens through GotoFull.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

Sequence::Sequence() { ease_ = Ease::Linear; }

// Adding stops at the start because the items are sorted just once, in Startup, and on nesting
// because the parent has already computed this sequence's end from its duration. Just the first
// matching reason is logged.
bool Sequence::CanAdd(const char* operation) const {
    const char* why = nullptr;
    if (killed_) why = "the sequence was killed";
    else if (started_) why = "the sequence has already started";
    else if (nested_) why = "the sequence is inside another sequence";
    if (!why) return true;
    Log::Error(std::string("Sequence.") + operation + ": ignored because " + why);
    return false;
}

void Sequence::Place(TweenPtr tween, double at, const char* operation) {
    if (!CanAdd(operation)) return;
    const char* why = nullptr;
    if (!tween) why = "the tween is null";
    else if (tween.get() == this) why = "a sequence cannot contain itself";
    else if (tween->nested_) why = "the tween is already in a sequence";
    else if (tween->killed_) why = "the tween was killed";
    else if (tween->started_) why = "the tween has already started";
    if (why) {
        Log::Error(std::string("Sequence.") + operation + ": ignored because " + why);
        return;
    }
    if (tween->loops_ < 0) {
        Log::Warning(std::string("Sequence.") + operation + ": a nested tween with infinite loops plays one loop");
        tween->loops_ = 1;
    }
    // The delay moves into the slot and is cleared so that it does not count twice. Appending a
    // tween with delay 0.5 to a sequence of 2 seconds places it at 2.5, and a following Join
    // starts at 2.5 as well.
    at += tween->delay_;
    tween->delay_ = 0;
    tween->delayDone_ = true;
    tween->nested_ = true;
    tween->playing_ = true;
    Item item;
    item.start = at < 0 ? 0 : at;
    // Needs the loop count settled above, since TotalDuration must be finite to give the slot an
    // end.
    item.end = item.start + tween->TotalDuration();
    item.tween = std::move(tween);
    lastPlaced_ = item.start;
    SetDuration(std::max(CycleDuration(), item.end));
    items_.push_back(std::move(item));
}

void Sequence::PlaceCallback(TweenCallback callback, double at, const char* operation) {
    if (!CanAdd(operation)) return;
    Item item;
    item.callback = std::move(callback);
    // Equal start and end mark a point in time, which Traverse lists as one stop.
    item.start = item.end = at < 0 ? 0 : at;
    lastPlaced_ = item.start;
    SetDuration(std::max(CycleDuration(), item.end));
    items_.push_back(std::move(item));
}

SequencePtr Sequence::Append(TweenPtr tween) {
    Place(std::move(tween), CycleDuration(), "Append");
    return SelfAs<Sequence>();
}

SequencePtr Sequence::Join(TweenPtr tween) {
    Place(std::move(tween), lastPlaced_, "Join");
    return SelfAs<Sequence>();
}

SequencePtr Sequence::Insert(float atTime, TweenPtr tween) {
    Place(std::move(tween), atTime, "Insert");
    return SelfAs<Sequence>();
}

SequencePtr Sequence::AppendInterval(float seconds) {
    if (CanAdd("AppendInterval") && seconds > 0) {
        // The old end becomes the Join position. After AppendInterval(1) on 2 seconds, Join places
        // at 2 and Append at 3.
        lastPlaced_ = CycleDuration();
        SetDuration(CycleDuration() + seconds);
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::PrependInterval(float seconds) {
    if (CanAdd("PrependInterval") && seconds > 0) {
        for (Item& item : items_) {
            item.start += seconds;
            item.end += seconds;
        }
        lastPlaced_ = 0;
        SetDuration(CycleDuration() + seconds);
    }
    return SelfAs<Sequence>();
}

SequencePtr Sequence::AppendCallback(TweenCallback callback) {
    PlaceCallback(std::move(callback), CycleDuration(), "AppendCallback");
    return SelfAs<Sequence>();
}

SequencePtr Sequence::InsertCallback(float atTime, TweenCallback callback) {
    PlaceCallback(std::move(callback), atTime, "InsertCallback");
    return SelfAs<Sequence>();
}

void Sequence::Startup() {
    // Stable, so items with the same start keep the order they were placed in; the step methods
    // rely on index order for that.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::Render(double position, bool silent) {
    const double d = CycleDuration();
    double at = d > 0 ? d * EaseAt(position) : 0;
    // An ease that overshoots is held at the ends of the cycle.
    at = std::clamp(at, 0.0, d);
    for (const Item& item : items_) {
        // Rounding in the ease could leave the time a hair short of an item's edge, and the exact
        // comparisons in the step methods would then miss it until a later frame.
        if (std::fabs(at - item.start) < TimeEpsilon) at = item.start;
        else if (std::fabs(at - item.end) < TimeEpsilon) at = item.end;
    }
    Traverse(position_, at, silent);
}

void Sequence::OnCycleBoundary(bool forward) {
    // The next Yoyo cycle runs back from where the cursor stands, so nothing is rewound.
    if (loopType_ == LoopType::Yoyo) return;
    if (forward) {
        Traverse(position_, 0, true);
        for (Item& item : items_)
            if (item.tween) ResetCompletion(*item.tween);
        // Lies below 0, so callbacks at 0 fall inside the next forward span and run again.
        position_ = BeforeStart;
    } else {
        Traverse(position_, CycleDuration(), true);
    }
}

void Sequence::ResetCompletion(Tween& tween) {
    tween.completed_ = false;
    if (auto* seq = dynamic_cast<Sequence*>(&tween))
        for (Item& item : seq->items_)
            if (item.tween) ResetCompletion(*item.tween);
}

// Moving from 0.5 to 1.5 over A (0 to 1) and B (1 to 2) gives the stops 1 and 1.5: A reaches its
// end and B starts at 1, then B advances to 0.5 of its own time.
void Sequence::Traverse(double from, double to, bool silent) {
    if (to == from) return;
    // Everything that starts or ends strictly inside the span is a stop, so that what the span
    // passes is applied in time order.
    const double lo = std::min(from, to), hi = std::max(from, to);
    std::vector<double> stops;
    for (const Item& item : items_) {
        if (item.start > lo && item.start < hi) stops.push_back(item.start);
        if (item.end != item.start && item.end > lo && item.end < hi) stops.push_back(item.end);
    }
    const bool forward = to > from;
    if (forward) std::sort(stops.begin(), stops.end());
    else std::sort(stops.begin(), stops.end(), std::greater<>());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    stops.push_back(to);

    double at = from;
    for (double stop : stops) {
        if (forward) StepForward(at, stop, silent);
        else StepBackward(at, stop, silent);
        // A callback run by the step can kill the sequence; the remaining stops are then dropped.
        if (killed_) return;
        at = stop;
        position_ = stop;
    }
}

void Sequence::StepForward(double from, double to, bool silent) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        if (!item.tween) {
            // The span excludes `from` and includes `to`, so a callback sitting on a stop runs in
            // one of the two adjoining steps, not both.
            if (!silent && item.callback && item.start > from && item.start <= to)
                GuardedCall("Sequence callback", item.callback);
        } else if (item.start <= to && item.end > from && !item.tween->targetLost_) {
            item.tween->GotoFull(std::clamp(to - item.start, 0.0, item.end - item.start), silent);
        }
        if (killed_) return;
    }
}

// Walks the items in reverse so that simultaneous ones are undone last to first. Here `to` is
// included and `from` is not: a callback at 2 that ran on arrival at 2 does not run again when the
// time turns back from there.
void Sequence::StepBackward(double from, double to, bool silent) {
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween) {
            // A tween that has not started is skipped, as it has applied nothing to take back.
            if (!silent && item.callback && item.start >= to && item.start < from)
                GuardedCall("Sequence callback", item.callback);
        } else if (item.start < from && item.end >= to && item.tween->started_ && !item.tween->targetLost_) {
            item.tween->GotoFull(std::clamp(to - item.start, 0.0, item.end - item.start), silent);
        }
        if (killed_) return;
    }
}

// Nested tweens die with the sequence.
void Sequence::OnKilled() {
    for (Item& item : items_)
        if (item.tween) item.tween->KillInternal();
}

void Sequence::ReleaseResources() {
    Tween::ReleaseResources();
    for (Item& item : items_)
        if (item.tween) item.tween->ReleaseResources();
    items_.clear();
}

}  // namespace engine
