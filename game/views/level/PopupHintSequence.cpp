/*
 * Keeps a list of panels and an index into it: Add fills the list, Reset returns to the first
 * panel, and Next advances the index and leaves the change on screen to swap_.
 */
#include "game/views/level/PopupHintSequence.h"

#include <utility>

#include "game/views/level/LevelStartViewCommon.h"

namespace game {

void PopupHintSequence::Add(engine::RectTransform* rect, std::function<bool()> check) {
    items_.push_back(HintItem{engine::WeakRef<engine::RectTransform>(rect), std::move(check)});
}

void PopupHintSequence::Reset() {
    current_ = 0;
    ApplyVisibility();
}

void PopupHintSequence::ApplyVisibility() {
    for (int i = 0; i < Count(); ++i) {
        engine::RectTransform* rect = items_[static_cast<size_t>(i)].Rect.Get();
        if (!rect) continue;
        rect->SetLocalScale(engine::Vector3(1, 1, 1));
        // Once Next has run off the end, current_ equals Count(), and a call then hides every
        // panel.
        rect->gameObject()->SetActive(i == current_);
    }
}

bool PopupHintSequence::Next() {
    if (current_ < 0 || current_ >= Count()) return false;
    engine::RectTransform* from = items_[static_cast<size_t>(current_)].Rect.Get();
    while (true) {
        ++current_;
        if (current_ >= Count()) return false;
        const HintItem& item = items_[static_cast<size_t>(current_)];
        if (item.CheckFunc && item.CheckFunc()) break;
    }
    // The swap has to hide the old panel and show the new one itself, since Next does not call
    // ApplyVisibility; either pointer may be null.
    if (swap_) levelwindow::RunTask(swap_(from, items_[static_cast<size_t>(current_)].Rect.Get()));
    return true;
}

}  // namespace game
