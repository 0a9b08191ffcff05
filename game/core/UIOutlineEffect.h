// UIOutlineEffect: shows a name label in the gold outline style (rank rows, team and home widgets
// set their names through it). On first use it takes its own copy of the registry's GoldNameMat;
// every SetText sets the text and fits the material's parameters to the label: the rect is pivoted
// at its left middle, "_Border" is the rect's extent around the pivot (0, w, -h/2, h/2), "_Range"
// the share of the width the text fills (at most 1), "_ExtraRange" 0.24.
//
// The copy becomes the label's material: the renderer draws the name with its gold face gradient
// (up to the share of the width the text fills) and its outline.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIOutlineEffect : public engine::Cloneable<UIOutlineEffect> {
public:
    static constexpr float ExtraRange = 0.24f;

    void SetText(std::string text);
    // Null before the first SetText, or when the registry has no GoldNameMat.
    engine::Material* GetMaterial() const { return material_.get(); }

private:
    void Initialise();
    void ApplyParameters();

    std::shared_ptr<engine::Material> material_;
    engine::WeakRef<engine::Text> text_;
    engine::WeakRef<engine::RectTransform> rect_;
    bool initialised_ = false;
};

}  // namespace game
