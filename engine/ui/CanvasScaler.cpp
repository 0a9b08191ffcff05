/*
 * Turns a screen size into a canvas scale and has the Canvas on the same object update its root
 * rect after a setting changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Refresh();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    reference_ = r;
    Refresh();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = Mathf::Clamp01(m);
    Refresh();
}

void CanvasScaler::SetScaleFactor(float s) {
    // Zero, negative and NaN factors become 1.
    constantScale_ = s > 0 ? s : 1;
    Refresh();
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blending logs lets doubling and halving cancel out: with reference 1080x1920, screen
    // 2160x960 and match 0.5, the logs 1 and -1 blend to 0, a scale of 1.
    float logW = std::log2(screen.x / reference_.x);
    float logH = std::log2(screen.y / reference_.y);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match_));
}

void CanvasScaler::Refresh() {
    if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateRootRect();
}

}  // namespace engine
