// Tween shortcuts on transforms. Each tween's target is the transform, so
// Tweens::KillTarget(transform) stops them and destroying the object stops them safely.
// Single-axis moves tween that axis only and leave the others to whatever else moves them.
// Rotations tween Euler angles: RotateMode::Fast takes the shortest way on each axis,
// FastBeyond360 goes exactly from the current angles to the given ones (720 turns twice).
// Punch and shake work on the local position, local Euler angles or local scale and end where
// they began; shake directions come from the tween system's random generator.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/OffsetPathTweener.h"
#include "engine/tween/Tweens.h"

namespace engine {

enum class RotateMode { Fast, FastBeyond360 };

namespace Tweens {

TweenerPtr<Vector3> Move(Transform* transform, Vector3 to, float duration);
TweenerPtr<float> MoveX(Transform* transform, float to, float duration);
TweenerPtr<float> MoveY(Transform* transform, float to, float duration);
TweenerPtr<float> MoveZ(Transform* transform, float to, float duration);
TweenerPtr<Vector3> LocalMove(Transform* transform, Vector3 to, float duration);
TweenerPtr<float> LocalMoveX(Transform* transform, float to, float duration);
TweenerPtr<float> LocalMoveY(Transform* transform, float to, float duration);
TweenerPtr<float> LocalMoveZ(Transform* transform, float to, float duration);
TweenerPtr<Vector3> Scale(Transform* transform, Vector3 to, float duration);
TweenerPtr<Vector3> Rotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenerPtr<Vector3> LocalRotate(Transform* transform, Vector3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);

std::shared_ptr<OffsetPathTweener<Vector3>> PunchPosition(Transform* transform, Vector3 punch, float duration,
                                                          int vibrato = 10, float elasticity = 1);
std::shared_ptr<OffsetPathTweener<Vector3>> PunchScale(Transform* transform, Vector3 punch, float duration,
                                                       int vibrato = 10, float elasticity = 1);
std::shared_ptr<OffsetPathTweener<Vector3>> PunchRotation(Transform* transform, Vector3 punch, float duration,
                                                          int vibrato = 10, float elasticity = 1);
std::shared_ptr<OffsetPathTweener<Vector3>> ShakePosition(Transform* transform, float duration, Vector3 strength,
                                                          int vibrato = 10, float randomness = 90, bool fadeOut = true);
std::shared_ptr<OffsetPathTweener<Vector3>> ShakeRotation(Transform* transform, float duration, Vector3 strength,
                                                          int vibrato = 10, float randomness = 90, bool fadeOut = true);
std::shared_ptr<OffsetPathTweener<Vector3>> ShakeScale(Transform* transform, float duration, Vector3 strength,
                                                       int vibrato = 10, float randomness = 90, bool fadeOut = true);

// Shared by the shortcuts here and in UiTweens.h: registers an offset-path tween on `target`.
template <class T>
std::shared_ptr<OffsetPathTweener<T>> Path(Object* target, std::function<T()> getter, std::function<void(T)> setter,
                                           OffsetPath path, float duration) {
    auto tween = std::make_shared<OffsetPathTweener<T>>(std::move(getter), std::move(setter), std::move(path), duration);
    TweenSystem::Register(tween);
    tween->SetTarget(target);
    return tween;
}

}  // namespace Tweens

}  // namespace engine
