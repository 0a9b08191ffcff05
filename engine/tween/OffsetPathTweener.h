// OffsetPathTweener: plays an OffsetPath (punch, shake) from the value read at start, for Vector3
// values or, dropping z, Vector2 values. The tween's ease shapes each segment.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/OffsetPath.h"
#include "engine/tween/Tween.h"

namespace engine {

// The path is fixed at construction and the start value is read in Startup, so Render can compute
// the value for a position without knowing the previous one. Render indexes Durations with the
// index of Offsets, so the two lists must have equal length.
template <class T>
class OffsetPathTweener : public Tween {
    static_assert(std::is_same_v<T, Vector3> || std::is_same_v<T, Vector2>, "offset paths move vectors");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    OffsetPathTweener(Getter getter, Setter setter, OffsetPath path, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {
        SetDuration(duration > 0 ? duration : 0);
    }

    const OffsetPath& Path() const { return path_; }
    const T& StartValue() const { return start_; }

protected:
    void Startup() override {
        if (getter_) start_ = getter_();
    }
    void Render(double position, bool /*silent*/) override {
        if (!setter_ || path_.Offsets.empty()) return;
        const std::size_t n = path_.Offsets.size();
        double segmentStart = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double length = path_.Durations[i];
            // A position on a boundary belongs to the earlier segment and so lands on its offset.
            // The last segment also takes what rounding leaves beyond the summed durations. With
            // durations 0.1, 0.2, 0.3, 0.4, position 0.2 is halfway through the second.
            if (position <= segmentStart + length || i + 1 == n) {
                float u = length > 0 ? static_cast<float>((position - segmentStart) / length) : 1.0f;
                float e = EaseFraction(std::clamp(u, 0.0f, 1.0f));
                T from = i > 0 ? Convert(path_.Offsets[i - 1]) : T{};
                T to = Convert(path_.Offsets[i]);
                // At e == 1 the target offset is used as it is, free of interpolation rounding;
                // the closing zero offset then writes start_ itself.
                const T offset = e == 1.0f ? to : from + (to - from) * e;
                setter_(offset == T{} ? start_ : start_ + offset);
                return;
            }
            segmentStart += length;
        }
    }
    void ReleaseResources() override {
        Tween::ReleaseResources();
        // Frees whatever the closures captured; a later Render returns at its setter check.
        getter_ = {};
        setter_ = {};
    }

private:
    static T Convert(Vector3 v) {
        if constexpr (std::is_same_v<T, Vector2>) return v.XY();
        else return v;
    }

    Getter getter_;
    Setter setter_;
    OffsetPath path_;
    T start_{};
};

}  // namespace engine
