/*
 * Fits a rect to its text's proportions, keeping the target width and deriving the height from the
 * text's preferred size.
 */
#include "game/core/TextFitRect.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TextFitRect::Awake() {
    engine::RectTransform* rect = engine::RectTransform::Of(transform());
    rect_ = rect;
    text_ = GetComponent<engine::Text>();
    if (rect) target_ = rect->SizeDelta();
}

void TextFitRect::Retarget() {
    if (engine::RectTransform* rect = rect_.Get()) target_ = rect->SizeDelta();
}

void TextFitRect::FitToText() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    if (!text_) text_ = GetComponent<engine::Text>();
    engine::Text* text = text_.Get();
    if (!text) return;
    // Setting the same layout width before each measurement keeps the width left by an earlier fit
    // out of the result.
    rect->SetSizeDelta({LayoutWidth, target_.y});
    const float width = text->PreferredWidth();
    const float height = text->PreferredHeight();
    // An empty text has no shape to scale: the rect keeps its made size.
    if (width <= 0) {
        rect->SetSizeDelta(target_);
        return;
    }
    // A preferred size of 400 by 100 with a target width of 200 gives 200 by 50.
    rect->SetSizeDelta({target_.x, height * target_.x / width});
}

}  // namespace game
