// Image: a sprite drawn by name: simple, nine-sliced, tiled, or filled (a progress bar or a radial
// timer) up to the fill amount. Its preferred size in a layout is the sprite's size.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Cloneable<Image, Graphic>, public ILayoutElement {
public:
    const std::string& SpriteName() const { return sprite_; }
    void SetSprite(std::string name);
    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    int FillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // The sprite has nine-slice borders (what a sliced image needs).
    bool HasBorder() const;

    // To the sprite's size; an unknown sprite leaves the size as it is, with a warning.
    void SetNativeSize() override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
