#include "game/views/level/LevelStartViewCrown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/FormatComposite.h"
#include "game/core/ResRef.h"

namespace game {

namespace {

constexpr SpriteName CrownSprites[] = {SpriteName::UI_ICON_COMMON_CROWN_LV_1, SpriteName::UI_ICON_COMMON_CROWN_LV_2,
                                       SpriteName::UI_ICON_COMMON_CROWN_LV_3, SpriteName::UI_ICON_COMMON_CROWN_LV_4,
                                       SpriteName::UI_ICON_COMMON_CROWN_LV_5};
constexpr engine::Color UnlitColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};

engine::Image* MakeImage(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    return go->AddComponent<engine::Image>();
}

// The whole crown count the text shows for a value on its way: rounded toward the start.
int ShownInteger(float value, bool countingUp) {
    return static_cast<int>(countingUp ? std::floor(value) : std::ceil(value));
}

}  // namespace

void LevelCrownProgress::Init(engine::Transform* badgeParent, engine::Image* fill, engine::RichText* count,
                              bool allowLight) {
    fill_ = fill;
    count_ = count;
    allowLight_ = allowLight;
    if (!badgeParent) return;
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("crown_lv_widget", badgeParent);
    auto* rect = engine::RectTransform::Ensure(root);
    rect->SetAnchoredPosition({0, 0});
    badge_ = rect;
    lightImg_ = MakeImage("light_img", rect);
    crownImg_ = MakeImage("crown_lv_img", rect);
}

void LevelCrownProgress::Show(int level, int badgeLevel) {
    if (engine::Image* fill = fill_.Get()) fill->SetFillAmount(static_cast<float>(level) / MaxLevel);
    SetCount(level);
    SetCrownLv(badgeLevel);
}

void LevelCrownProgress::SetCrownLv(int level) {
    crownSprite_ = CrownSprites[std::clamp(level, 1, MaxLevel) - 1];
    lit_ = level > 0;
    if (engine::Image* crown = crownImg_.Get()) {
        crown->SetSprite(ResRef::GetSprite(crownSprite_));
        crown->SetColor(lit_ ? engine::Color{1, 1, 1, 1} : UnlitColor);
    }
    if (engine::Image* light = lightImg_.Get()) light->gameObject()->SetActive(lit_ && allowLight_);
}

void LevelCrownProgress::SetCount(int level) {
    if (engine::RichText* label = count_.Get()) label->SetText(FormatComposite("{0}/{1}", level, MaxLevel));
}

void LevelCrownProgress::Play(int from, int to, bool forgetOnEnd) {
    Kill(true);
    state_ = TweenState{static_cast<float>(from), static_cast<float>(from), to, to >= from};
    auto sequence = engine::Tweens::CreateSequence();
    auto counter = engine::Tweens::To([this] { return state_.Current; }, [this](float v) { state_.Current = v; },
                                      static_cast<float>(to), StepSeconds);
    counter->SetEase(engine::Ease::InSine);
    counter->OnUpdate([this] {
        if (engine::Image* fill = fill_.Get()) fill->SetFillAmount(state_.Current / MaxLevel);
        const int shown = ShownInteger(state_.Current, state_.CountingUp);
        if (shown != ShownInteger(state_.Previous, state_.CountingUp)) SetCount(shown);
        state_.Previous = state_.Current;
    });
    sequence->Append(counter);
    if (engine::Transform* badge = badge_.Get()) {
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
    engine::SequencePtr running = std::move(sequence_);
    sequence_.reset();
    if (running && running->IsActive()) running->Kill(complete);
}

}  // namespace game
