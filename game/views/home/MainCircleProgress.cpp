#include "game/views/home/MainCircleProgress.h"

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

namespace game {

void MainCircleProgress::SetProgress(float value) {
    progress_ = engine::Mathf::Clamp01(value);
    if (engine::GameObject* full = GetProFullGo()) full->SetActive(progress_ == 1.0f);
    if (engine::Image* ring = GetProImg()) ring->SetFillAmount(progress_ * UsefulPro + MinPro);
}

engine::Coroutine MainCircleProgress::AnimateTo(float target) {
    // The ring is the tween's target: once it is destroyed the tween neither reads nor sets it.
    auto tween = engine::Tweens::To([this] { return progress_; }, [this](float v) { SetProgress(v); },
                                    engine::Mathf::Clamp01(target), AnimateSeconds);
    tween->SetEase(engine::Ease::OutSine)->SetTarget(this);
    co_await tween->AwaitCompletion();
}

}  // namespace game
