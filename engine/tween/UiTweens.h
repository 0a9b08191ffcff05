// Tween shortcuts for UI elements, written against accessor names rather than UI types so that
// this module does not depend on engine/ui. Any component type with the accessors below gets the
// shortcut; the component is the tween's target.
//
//   AnchorPos, AnchorPosX, AnchorPosY, ShakeAnchorPos   AnchoredPosition() / SetAnchoredPosition(Vector2)
//   SizeDelta                                           SizeDelta() / SetSizeDelta(Vector2)
//   Fade                                                Alpha() / SetAlpha(float) (canvas group), or else
//                                                       the alpha of GetColor() / SetColor(Color) (graphic)
//   ColorTo                                             GetColor() / SetColor(Color)
//   FillAmount                                          FillAmount() / SetFillAmount(float)
// A type that names them differently can use Property() with its own getter and setter.
#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

// A tween of one property of `target` through its getter and setter.
template <class T>
TweenerPtr<T> Property(Object* target, std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    auto tween = To(std::move(getter), std::move(setter), to, duration);
    tween->SetTarget(target);
    return tween;
}

template <class R>
concept AnchoredElement = std::derived_from<R, Object> && requires(R& r, Vector2 v) {
    { r.AnchoredPosition() } -> std::convertible_to<Vector2>;
    r.SetAnchoredPosition(v);
};
template <class R>
concept SizedElement = std::derived_from<R, Object> && requires(R& r, Vector2 v) {
    { r.SizeDelta() } -> std::convertible_to<Vector2>;
    r.SetSizeDelta(v);
};
template <class G>
concept AlphaElement = std::derived_from<G, Object> && requires(G& g, float a) {
    { g.Alpha() } -> std::convertible_to<float>;
    g.SetAlpha(a);
};
template <class G>
concept ColoredElement = std::derived_from<G, Object> && requires(G& g, Color c) {
    { g.GetColor() } -> std::convertible_to<Color>;
    g.SetColor(c);
};
template <class I>
concept FilledElement = std::derived_from<I, Object> && requires(I& i, float f) {
    { i.FillAmount() } -> std::convertible_to<float>;
    i.SetFillAmount(f);
};

template <AnchoredElement R>
TweenerPtr<Vector2> AnchorPos(R* rect, Vector2 to, float duration) {
    return Property<Vector2>(
        rect, [rect] { return Vector2(rect->AnchoredPosition()); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); },
        to, duration);
}

template <AnchoredElement R>
TweenerPtr<float> AnchorPosX(R* rect, float to, float duration) {
    return Property<float>(
        rect, [rect] { return Vector2(rect->AnchoredPosition()).x; },
        [rect](float x) {
            Vector2 p = rect->AnchoredPosition();
            p.x = x;
            rect->SetAnchoredPosition(p);
        },
        to, duration);
}

template <AnchoredElement R>
TweenerPtr<float> AnchorPosY(R* rect, float to, float duration) {
    return Property<float>(
        rect, [rect] { return Vector2(rect->AnchoredPosition()).y; },
        [rect](float y) {
            Vector2 p = rect->AnchoredPosition();
            p.y = y;
            rect->SetAnchoredPosition(p);
        },
        to, duration);
}

// A planar shake of the anchored position (see OffsetPath.h).
template <AnchoredElement R>
std::shared_ptr<OffsetPathTweener<Vector2>> ShakeAnchorPos(R* rect, float duration, Vector2 strength, int vibrato = 10,
                                                           float randomness = 90, bool fadeOut = true) {
    OffsetPath path = OffsetPaths::Shake(duration, Vector3(strength), vibrato, randomness, fadeOut, true, RandomRange);
    return Path<Vector2>(
        rect, [rect] { return Vector2(rect->AnchoredPosition()); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); },
        std::move(path), duration);
}

template <SizedElement R>
TweenerPtr<Vector2> SizeDelta(R* rect, Vector2 to, float duration) {
    return Property<Vector2>(
        rect, [rect] { return Vector2(rect->SizeDelta()); }, [rect](Vector2 v) { rect->SetSizeDelta(v); }, to, duration);
}

template <class G>
    requires AlphaElement<G> || ColoredElement<G>
TweenerPtr<float> Fade(G* element, float to, float duration) {
    if constexpr (AlphaElement<G>) {
        return Property<float>(
            element, [element] { return static_cast<float>(element->Alpha()); },
            [element](float a) { element->SetAlpha(a); }, to, duration);
    } else {
        return Property<float>(
            element, [element] { return Color(element->GetColor()).a; },
            [element](float a) {
                Color c = element->GetColor();
                c.a = a;
                element->SetColor(c);
            },
            to, duration);
    }
}

template <ColoredElement G>
TweenerPtr<Color> ColorTo(G* element, Color to, float duration) {
    return Property<Color>(
        element, [element] { return Color(element->GetColor()); }, [element](Color c) { element->SetColor(c); }, to,
        duration);
}

template <FilledElement I>
TweenerPtr<float> FillAmount(I* image, float to, float duration) {
    return Property<float>(
        image, [image] { return static_cast<float>(image->FillAmount()); },
        [image](float f) { image->SetFillAmount(f); }, to, duration);
}

}  // namespace engine::Tweens
