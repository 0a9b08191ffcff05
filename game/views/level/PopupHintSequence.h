// PopupHintSequence: steps a window through a list of hint panels, one shown at a time. The first
// panel always shows first; each later one is shown only when its condition holds at the moment
// the player moves on, and a panel without a condition is always passed over. Moving from one
// panel to the next runs the owner's swap routine (its animation) on the shared frame-task runner.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PopupHintSequence {
public:
    using SwapRoutine = std::function<engine::Coroutine(engine::RectTransform* from, engine::RectTransform* to)>;

    struct HintItem {
        engine::WeakRef<engine::RectTransform> Rect;
        std::function<bool()> CheckFunc;  // empty: the panel is never due (unless it is the first)
    };

    explicit PopupHintSequence(SwapRoutine swap) : swap_(std::move(swap)) {}

    void Add(engine::RectTransform* rect, std::function<bool()> check);
    // Back to the first panel, which alone shows.
    void Reset();
    // Every present panel at scale 1, shown only when it is the current one.
    void ApplyVisibility();
    // Moves on to the next due panel and starts the swap to it; false when none is left, and then
    // every later call is false too and the last panel shown stays.
    bool Next();

    int CurrentIndex() const { return current_; }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    SwapRoutine swap_;
    std::vector<HintItem> items_;
    int current_ = 0;
};

}  // namespace game
