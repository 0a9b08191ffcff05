// Tweener: a tween of one value through a getter and a setter. The start value is read from the
// getter when the tween starts; every frame the setter gets the value between start and end at
// the eased fraction (unclamped, so Back and Elastic overshoot). Floats, vectors and colours
// interpolate linearly per component; quaternions by spherical interpolation.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
};
template <>
struct TweenValue<Vector2> {
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
};
template <>
struct TweenValue<Vector3> {
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
};
template <>
struct TweenValue<Vector4> {
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return Vector4::LerpUnclamped(a, b, t); }
};
template <>
struct TweenValue<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
};
template <>
struct TweenValue<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
};

template <class T>
concept TweenableValue = requires(T a, float t) {
    { TweenValue<T>::Lerp(a, a, t) } -> std::same_as<T>;
};

template <TweenableValue T>
class Tweener : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Lets a shortcut reshape the path once the start value is known (shortest rotation, one axis).
    using StartupHook = std::function<void(T& start, T& end)>;

    Tweener(Getter getter, Setter setter, T endValue, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(endValue) {
        SetDuration(duration > 0 ? duration : 0);
    }

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }
    void SetStartupHook(StartupHook hook) { hook_ = std::move(hook); }

protected:
    void Startup() override {
        if (getter_) start_ = getter_();
        if (hook_) hook_(start_, end_);
    }
    void Render(double position, bool /*silent*/) override {
        if (!setter_) return;
        // The ends are set exactly: a + (b - a) * 1 need not equal b in floats.
        const float e = EaseAt(position);
        setter_(e == 1.0f ? end_ : (e == 0.0f ? start_ : TweenValue<T>::Lerp(start_, end_, e)));
    }
    void ReleaseResources() override {
        Tween::ReleaseResources();
        getter_ = {};
        setter_ = {};
        hook_ = {};
    }

private:
    Getter getter_;
    Setter setter_;
    StartupHook hook_;
    T start_{};
    T end_{};
};

template <class T>
using TweenerPtr = std::shared_ptr<Tweener<T>>;

}  // namespace engine
