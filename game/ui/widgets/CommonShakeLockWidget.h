// CommonShakeLockWidget: the lock icon on locked awards of the season-pass track and the racing
// stages (template UI_COMMON_SHAKE_LOCK_WIDGET); it wiggles when the player taps the locked thing.
// Its owner calls InitRoot after making it.
#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonShakeLockWidgetViewRefs : public UINodeRefs {
public:
    // The icon that turns.
    engine::RectTransform* GetLockRect() { return lockRect_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(lockRect_); }

private:
    UIWidget<engine::RectTransform> lockRect_{"lock_rect"};
};

class CommonShakeLockWidget : public CommonShakeLockWidgetViewRefs {
public:
    static constexpr float ShakeSeconds = 0.2f;
    static constexpr float ShakeDegrees = 5;
    // Full swings within ShakeSeconds.
    static constexpr float ShakeSwings = 2;

    void Shake() { PlayShake(); }
    // Restarts from rotation 0 when a wiggle is running.
    void PlayShake();
    // Ends a running wiggle at once (completed).
    void StopShake();
    bool IsShaking() const { return static_cast<bool>(shakeTween_); }

    void OnDestroy() override;

private:
    engine::TweenPtr shakeTween_;
};

}  // namespace game
