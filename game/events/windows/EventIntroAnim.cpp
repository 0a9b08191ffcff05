/*
 * Plays a window's opening: the title and a set of parts grow from nothing, the parts at times
 * given by the caller, and the coroutine ends when the sequence is no longer active.
 */
#include "game/events/windows/EventIntroAnim.h"

#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Coroutine PlayIntroScaleIn(engine::Component* title, std::span<const IntroPart> parts) {
    namespace T = engine::Tweens;
    // Copied: the caller's table need not outlive the first frame of the task.
    const std::vector<IntroPart> items(parts.begin(), parts.end());
    // Everything is shrunk before the sequence is built, so a part with a late start does not show
    // at full size while it waits.
    if (title) title->transform()->SetLocalScale({0, 0, 0});
    for (const auto& [part, at] : items)
        if (part) part->transform()->SetLocalScale({0, 0, 0});
    engine::SequencePtr seq = T::CreateSequence();
    if (title) {
        // The title overshoots to 1.2 by 0.35 s, holds for 0.05 s and settles at 1 by 0.55 s.
        seq->Insert(0.05f, T::Scale(title->transform(), {1.2f, 1.2f, 1.2f}, 0.3f)->SetEase(engine::Ease::OutCubic));
        seq->Insert(0.4f, T::Scale(title->transform(), {1, 1, 1}, 0.15f)->SetEase(engine::Ease::OutSine));
    }
    // A part given 0.3 is full size at 0.8 s. Null entries are skipped, so a caller may list
    // optional parts.
    for (const auto& [part, at] : items)
        if (part) seq->Insert(at, T::Scale(part->transform(), {1, 1, 1}, 0.5f)->SetEase(engine::Ease::OutBack));
    std::function<bool()> ended = [seq] { return !seq->IsActive(); };
    co_await engine::WaitUntil(std::move(ended));
}

}  // namespace game
