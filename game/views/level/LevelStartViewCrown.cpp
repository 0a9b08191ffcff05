/*
 * Drives the crown display through weak references, so a bar, text or badge that was never given
 * or is already destroyed is skipped. Init has to come first, Show sets all three parts at once,
 * and Play animates them from one shared state_ that its tween writes and its callbacks read.
 * Those callbacks capture this, so a running animation has to be ended through Kill before the
 * object goes away.
 */
#include "game/views/level/LevelStartViewCrown.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FormatComposite.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {


// The whole crown count the text shows for a value on its way: rounded toward the start.
int ShownInteger(float value, bool countingUp) {
    // Going from 2 to 4, a value of 2.7 still shows 2; going from 4 to 2, a value of 3.2 still
    // shows 4, so a number appears only once it is fully reached.
    return static_cast<int>(countingUp ? std::floor(value) : std::ceil(value));
}

}  // namespace

void LevelCrownProgress::Init(engine::Transform* badgeParent, engine::Image* fill, engine::RichText* count,
                              bool allowLight) {
    fill_ = fill;
    count_ = count;
    if (!badgeParent) return;
    auto* widget = WidgetFactory::Make<CommonCrownLvWidget>(PrefabName::UI_COMMON_CROWN_LV_WIDGET, badgeParent);
    if (!widget) return;
    widget->Init(allowLight);
    auto* rect = engine::RectTransform::Ensure(widget->gameObject());
    rect->SetAnchoredPosition({0, 0});
    badge_ = rect;
    widget_ = widget;
}

void LevelCrownProgress::Show(int level, int badgeLevel) {
    if (engine::Image* fill = fill_.Get()) fill->SetFillAmount(static_cast<float>(level) / MaxLevel);
    SetCount(level);
    SetCrownLv(badgeLevel);
}

void LevelCrownProgress::SetCrownLv(int level) {
    if (CommonCrownLvWidget* widget = widget_.Get()) widget->SetCrownLv(level);
}

std::string LevelCrownProgress::CrownSprite() const {
    CommonCrownLvWidget* widget = widget_.Get();
    engine::Image* crown = widget ? widget->GetCrownLvImg() : nullptr;
    return crown ? crown->SpriteName() : std::string();
}

bool LevelCrownProgress::IsLit() const {
    CommonCrownLvWidget* widget = widget_.Get();
    engine::Image* crown = widget ? widget->GetCrownLvImg() : nullptr;
    return crown && crown->GetColor() == CommonCrownLvWidget::LitColor;
}

void LevelCrownProgress::SetCount(int level) {
    if (engine::RichText* label = count_.Get()) label->SetText(FormatComposite("{0}/{1}", level, MaxLevel));
}

void LevelCrownProgress::Play(int from, int to, bool forgetOnEnd) {
    // The old sequence has to end before state_ is overwritten, because its callbacks read the
    // same state_.
    Kill(true);
    state_ = TweenState{static_cast<float>(from), static_cast<float>(from), to, to >= from};
    auto sequence = engine::Tweens::CreateSequence();
    auto counter = engine::Tweens::To([this] { return state_.Current; }, [this](float v) { state_.Current = v; },
                                      static_cast<float>(to), StepSeconds);
    counter->SetEase(engine::Ease::InSine);
    counter->OnUpdate([this] {
        if (engine::Image* fill = fill_.Get()) fill->SetFillAmount(state_.Current / MaxLevel);
        const int shown = ShownInteger(state_.Current, state_.CountingUp);
        // The text is written only when the whole number changes, so the starting count must
        // already be on screen.
        if (shown != ShownInteger(state_.Previous, state_.CountingUp)) SetCount(shown);
        state_.Previous = state_.Current;
    });
    sequence->Append(counter);
    if (engine::Transform* badge = badge_.Get()) {
        // Shrinking runs alongside the counter, the new crown is set at scale 0 where the change
        // can't be seen, and growing back brings the total to one second.
        sequence->Join(engine::Tweens::Scale(badge, {0, 0, 0}, StepSeconds)->SetEase(engine::Ease::InBack));
        sequence->AppendCallback([this] { SetCrownLv(state_.Target); });
        sequence->Append(engine::Tweens::Scale(badge, {1, 1, 1}, StepSeconds)->SetEase(engine::Ease::OutBack));
    } else {
        // Without a badge there is nothing to set.
        sequence->AppendInterval(StepSeconds);
    }
    if (forgetOnEnd) sequence->OnComplete([this] { sequence_.reset(); });
    sequence_ = sequence;
}

void LevelCrownProgress::Kill(bool complete) {
    // Moved out first so that sequence_ is already empty if completing runs the callback that
    // resets it.
    engine::SequencePtr running = std::move(sequence_);
    sequence_.reset();
    if (running && running->IsActive()) running->Kill(complete);
}

}  // namespace game
