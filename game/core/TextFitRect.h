// TextFitRect: keeps a plain label inside the width its rect was made with: FitToText lays the
// text out at a wide width, then gives the rect the made width and the height that the text's
// shape takes when scaled down to it. The localization manager calls it after setting a text.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/ITextFit.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TextFitRect : public engine::Cloneable<TextFitRect>, public ITextFit {
public:
    static constexpr float LayoutWidth = 1000;

    // Takes the rect's size at creation as the target size.
    void Awake() override;
    void FitToText() override;
    // Takes the rect's current size as the target size (a label whose owner resizes it).
    void Retarget();

    engine::Vector2 TargetSize() const { return target_; }

private:
    engine::Vector2 target_;
    engine::WeakRef<engine::RectTransform> rect_;
    engine::WeakRef<engine::Text> text_;
};

}  // namespace game
