// CanvasScaler: how a root canvas maps its units to screen pixels. Scaling with the screen size
// keeps a layout made for the reference resolution: the scale blends (logarithmically) between
// matching the width (0) and matching the height (1).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    // The scale of constant-pixel-size mode.
    float ScaleFactor() const { return constantScale_; }
    void SetScaleFactor(float s);

    float ComputeScaleFactor(Vector2 screenSize) const;

    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    void Refresh();
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    float match_ = 0;
    float constantScale_ = 1;
};

}  // namespace engine
