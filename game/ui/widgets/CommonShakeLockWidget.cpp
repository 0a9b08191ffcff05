/*
 * Wiggles the lock icon with a single tween whose progress drives a sine rotation. shakeTween_ is
 * set only while the wiggle runs; a new shake, StopShake and OnDestroy all complete the old tween
 * first.
 */
#include "game/ui/widgets/CommonShakeLockWidget.h"

#include <cmath>
#include <numbers>

#include "engine/tween/Tweens.h"

namespace game {

void CommonShakeLockWidget::PlayShake() {
    StopShake();
    engine::RectTransform* lock = GetLockRect();
    if (!lock) return;
    lock->SetLocalRotation(engine::Quaternion::Identity());

    engine::WeakRef<CommonShakeLockWidget> self = this;
    engine::WeakRef<engine::RectTransform> weakLock = lock;
    // Progress runs from 0 to 2 in 0.2 s, one sine period per unit: at 0.25 the lock stands at 5
    // degrees, at 0.75 at -5, and at 2 it is back at 0.
    shakeTween_ = engine::Tweens::To([] { return 0.0f; },
                                     [weakLock](float p) {
                                         if (engine::RectTransform* rect = weakLock.Get())
                                             rect->SetRotationZ(ShakeDegrees * std::sin(2 * std::numbers::pi_v<float> * p));
                                     },
                                     ShakeSwings, ShakeSeconds);
    shakeTween_->SetEase(engine::Ease::Linear)->SetTarget(lock)->OnComplete([self] {
        if (CommonShakeLockWidget* widget = self.Get()) widget->shakeTween_.reset();
    });
}

void CommonShakeLockWidget::StopShake() {
    if (auto running = shakeTween_) {
        shakeTween_.reset();
        running->Kill(true);
    }
}

void CommonShakeLockWidget::OnDestroy() {
    StopShake();
    CommonShakeLockWidgetViewRefs::OnDestroy();
}

}  // namespace game
