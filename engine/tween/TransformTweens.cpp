/*
 * Builds ready-made tweens for a transform's position, rotation and scale. The public functions
 * pick accessors and a name for the log, then go through Vector, Axis, Rotation or OnPath, which
 * create the tween and finish in Checked. Checked binds the tween to the transform, or logs and
 * kills it when the transform is null. The closures hold the raw transform pointer and do not keep
 * the transform alive.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::Tweens {

namespace {

// A transform shortcut on a null transform logs and hands back a tween that is already dead, so
// chained settings stay harmless.
template <class TweenT>
std::shared_ptr<TweenT> Checked(Transform* transform, std::shared_ptr<TweenT> tween, const char* name) {
    if (transform) {
        tween->SetTarget(transform);
    } else {
        Log::Error(std::string("Tweens::") + name + ": the transform is null");
        tween->Kill();
    }
    return tween;
}

TweenerPtr<Vector3> Vector(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 to,
                           float duration, const char* name) {
    auto tween = t ? To([t, get] { return (t->*get)(); }, [t, set](Vector3 v) { (t->*set)(v); }, to, duration)
                   : To([] { return Vector3{}; }, [](Vector3) {}, to, duration);
    return Checked(t, tween, name);
}

TweenerPtr<float> Axis(Transform* t, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), int axis,
                       float to, float duration, const char* name) {
    auto tween = t ? To([t, get, axis] { return (t->*get)()[axis]; },
                        [t, get, set, axis](float v) {
                            // Reads the whole vector again at every write and changes one
                            // component, so what others wrote to the other axes meanwhile is kept.
                            // MoveX and MoveY can therefore run together on one transform, while
                            // Move writes all three axes.
                            Vector3 p = (t->*get)();
                            p[axis] = v;
                            (t->*set)(p);
                        },
                        to, duration)
                   : To([] { return 0.0f; }, [](float) {}, to, duration);
    return Checked(t, tween, name);
}

float Wrap360(float angle) {
    // Leaves -360 to 360 untouched and keeps the sign: 450 becomes 90, -450 becomes -90, and 360
    // stays 360.
    if (angle > 360.0f || angle < -360.0f) angle = std::fmod(angle, 360.0f);
    return angle;
}

// Interpolates Euler angles in degrees as three separate numbers and rebuilds the quaternion at
// each write. Modes other than Fast keep the end angles as given, so a target of 720 makes whole
// turns.
TweenerPtr<Vector3> Rotation(Transform* t, bool local, Vector3 to, float duration, RotateMode mode, const char* name) {
    auto tween = t ? To([t, local] { return local ? t->LocalEulerAngles() : t->EulerAngles(); },
                        [t, local](Vector3 e) {
                            if (local) t->SetLocalRotation(Quaternion::Euler(e));
                            else t->SetRotation(Quaternion::Euler(e));
                        },
                        to, duration)
                   : To([] { return Vector3{}; }, [](Vector3) {}, to, duration);
    if (mode == RotateMode::Fast) {
        // Runs at startup because the turn depends on the start angles, which are not known when
        // the tween is created.
        tween->SetStartupHook([](Vector3& start, Vector3& end) {
            for (int i = 0; i < 3; ++i) {
                float change = Wrap360(end[i]) - start[i];
                float size = std::fabs(change);
                // Replaces a change of more than 180 degrees by the turn the other way. From 350
                // to 10 the change is -340, which becomes 20 and gives the end 370; from 10 to 350
                // it becomes -20 and the end -10. A target of 360 from 0 gives no turn at all.
                if (size > 180.0f) change = change > 0 ? -(360.0f - size) : 360.0f - size;
                end[i] = start[i] + change;
            }
        });
    }
    return Checked(t, tween, name);
}

using Getter3 = std::function<Vector3()>;
using Setter3 = std::function<void(Vector3)>;

// Shared end of the punch and shake functions. The callers have already made their closures from
// `t`, even a null one, so for null both are replaced here before anything can call them.
std::shared_ptr<OffsetPathTweener<Vector3>> OnPath(Transform* t, Getter3 get, Setter3 set, OffsetPath path,
                                                   float duration, const char* name) {
    if (!t) {
        get = [] { return Vector3{}; };
        set = [](Vector3) {};
    }
    return Checked(t, Path<Vector3>(t, std::move(get), std::move(set), std::move(path), duration), name);
}

// Making these closures does not touch the transform; it is dereferenced when they are called.
// That is why the punch and shake functions can build them ahead of the null check in OnPath.
Getter3 LocalPositionOf(Transform* t) { return [t] { return t->LocalPosition(); }; }
Setter3 SetLocalPositionOf(Transform* t) { return [t](Vector3 v) { t->SetLocalPosition(v); }; }
Getter3 LocalScaleOf(Transform* t) { return [t] { return t->LocalScale(); }; }
Setter3 SetLocalScaleOf(Transform* t) { return [t](Vector3 v) { t->SetLocalScale(v); }; }
Getter3 LocalEulerOf(Transform* t) { return [t] { return t->LocalEulerAngles(); }; }
// A rotation offset is added to the Euler angles read at start, axis by axis, and the sum becomes
// a new rotation.
Setter3 SetLocalEulerOf(Transform* t) { return [t](Vector3 v) { t->SetLocalRotation(Quaternion::Euler(v)); }; }

// The random path is drawn when the shortcut is called, not when the tween starts, so replaying
// the same tween repeats the same shake. Passing false for planar lets the offsets leave the XY
// plane.
OffsetPath ShakeOf(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return OffsetPaths::Shake(duration, strength, vibrato, randomness, fadeOut, false, RandomRange);
}

}  // namespace

// World space; LocalMove is the counterpart relative to the parent.
TweenerPtr<Vector3> Move(Transform* t, Vector3 to, float d) {
    return Vector(t, &Transform::Position, &Transform::SetPosition, to, d, "Move");
}
TweenerPtr<float> MoveX(Transform* t, float to, float d) {
    return Axis(t, &Transform::Position, &Transform::SetPosition, 0, to, d, "MoveX");
}
TweenerPtr<float> MoveY(Transform* t, float to, float d) {
    return Axis(t, &Transform::Position, &Transform::SetPosition, 1, to, d, "MoveY");
}
TweenerPtr<float> MoveZ(Transform* t, float to, float d) {
    return Axis(t, &Transform::Position, &Transform::SetPosition, 2, to, d, "MoveZ");
}
TweenerPtr<Vector3> LocalMove(Transform* t, Vector3 to, float d) {
    return Vector(t, &Transform::LocalPosition, &Transform::SetLocalPosition, to, d, "LocalMove");
}
TweenerPtr<float> LocalMoveX(Transform* t, float to, float d) {
    return Axis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 0, to, d, "LocalMoveX");
}
TweenerPtr<float> LocalMoveY(Transform* t, float to, float d) {
    return Axis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 1, to, d, "LocalMoveY");
}
TweenerPtr<float> LocalMoveZ(Transform* t, float to, float d) {
    return Axis(t, &Transform::LocalPosition, &Transform::SetLocalPosition, 2, to, d, "LocalMoveZ");
}
TweenerPtr<Vector3> Scale(Transform* t, Vector3 to, float d) {
    return Vector(t, &Transform::LocalScale, &Transform::SetLocalScale, to, d, "Scale");
}
// World rotation, read and written through the non-local branch of Rotation; `mode` decides
// whether the end angles are adjusted at startup.
TweenerPtr<Vector3> Rotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    return Rotation(t, false, to, d, mode, "Rotate");
}
TweenerPtr<Vector3> LocalRotate(Transform* t, Vector3 to, float d, RotateMode mode) {
    return Rotation(t, true, to, d, mode, "LocalRotate");
}

// `d` goes both to the path and to the tweener, so the segments fill the tween's length exactly.
// While it plays, each write sets the whole local position from the value read at start, so
// another tween moving the same local position would be overwritten.
std::shared_ptr<OffsetPathTweener<Vector3>> PunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return OnPath(t, LocalPositionOf(t), SetLocalPositionOf(t), OffsetPaths::Punch(punch, d, vibrato, elasticity), d,
                  "PunchPosition");
}
std::shared_ptr<OffsetPathTweener<Vector3>> PunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return OnPath(t, LocalScaleOf(t), SetLocalScaleOf(t), OffsetPaths::Punch(punch, d, vibrato, elasticity), d,
                  "PunchScale");
}
// `punch` is in degrees per axis.
std::shared_ptr<OffsetPathTweener<Vector3>> PunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
    return OnPath(t, LocalEulerOf(t), SetLocalEulerOf(t), OffsetPaths::Punch(punch, d, vibrato, elasticity), d,
                  "PunchRotation");
}
// `strength` works per axis: a zero component keeps that axis at its start value.
std::shared_ptr<OffsetPathTweener<Vector3>> ShakePosition(Transform* t, float d, Vector3 strength, int vibrato,
                                                          float randomness, bool fadeOut) {
    return OnPath(t, LocalPositionOf(t), SetLocalPositionOf(t), ShakeOf(d, strength, vibrato, randomness, fadeOut), d,
                  "ShakePosition");
}
std::shared_ptr<OffsetPathTweener<Vector3>> ShakeRotation(Transform* t, float d, Vector3 strength, int vibrato,
                                                          float randomness, bool fadeOut) {
    return OnPath(t, LocalEulerOf(t), SetLocalEulerOf(t), ShakeOf(d, strength, vibrato, randomness, fadeOut), d,
                  "ShakeRotation");
}
// Offsets are added to the starting scale, not multiplied: strength 0.5 on an axis that starts at
// 2 stays between 1.5 and 2.5 under an ease that does not overshoot.
std::shared_ptr<OffsetPathTweener<Vector3>> ShakeScale(Transform* t, float d, Vector3 strength, int vibrato,
                                                       float randomness, bool fadeOut) {
    return OnPath(t, LocalScaleOf(t), SetLocalScaleOf(t), ShakeOf(d, strength, vibrato, randomness, fadeOut), d,
                  "ShakeScale");
}

}  // namespace engine::Tweens
