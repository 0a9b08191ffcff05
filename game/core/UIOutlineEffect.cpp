/*
 * Sets a label's text and then refits a private material to it. The order matters, because the
 * fill share is measured from the text just set.
 */
#include "game/core/UIOutlineEffect.h"

#include <algorithm>
#include <utility>

#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ResRef.h"

namespace game {

void UIOutlineEffect::SetText(std::string text) {
    if (!initialised_) Initialise();
    if (engine::Text* label = text_.Get()) label->SetText(std::move(text));
    ApplyParameters();
}

void UIOutlineEffect::Initialise() {
    rect_ = engine::RectTransform::Of(transform());
    text_ = GetComponent<engine::Text>();
    ResRef* registry = ResRef::GetInstance();
    // A copy is needed because the parameters written below depend on this label's size; writing
    // them to the registry's material would affect its other users.
    if (registry && registry->GoldNameMat) material_ = std::make_shared<engine::Material>(*registry->GoldNameMat);
    if (engine::Text* label = text_.Get(); label && material_) label->SetMaterial(material_);
    // Set even when no material was found, so the lookup is not repeated.
    initialised_ = true;
}

void UIOutlineEffect::ApplyParameters() {
    engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    // The pivot comes first, as the border below is computed from it.
    rect->SetPivot({0, 0.5f});
    if (!material_) return;
    const engine::Rect box = rect->GetRect();
    const float w = box.width;
    const float h = box.height;
    const engine::Vector2 pivot = rect->Pivot();
    // A 200 by 40 rect gives (0, 200, -20, 20).
    material_->SetVector("_Border", {-pivot.x * w, w * (1 - pivot.x), -pivot.y * h, h * (1 - pivot.y)});
    engine::Text* label = text_.Get();
    const float preferred = label ? label->PreferredWidth() : 0.0f;
    // A preferred width of 150 in 200 gives 0.75; the test on w avoids dividing by zero.
    material_->SetFloat("_Range", w > 0 ? std::min(1.0f, preferred / w) : 1.0f);
    material_->SetFloat("_ExtraRange", ExtraRange);
}

}  // namespace game
