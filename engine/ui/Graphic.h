// Graphic: the base of everything the UI draws (images, raw images, text). It carries the colour,
// whether the pointer raycast may hit it and whether the masks above it clip it; the event system
// only ever hits graphics.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Material;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    // The material it draws with: none for the plain look. Labels read "ui-outline" and "ui-glow"
    // materials (see TextMaterials.h); other graphics draw plain whatever is set.
    const std::shared_ptr<Material>& GetMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // A graphic that is not maskable ignores every Mask and RectMask2D above it, when drawn and
    // when hit alike. A mask's own graphic is never clipped by that mask either way.
    bool IsMaskable() const { return maskable_; }
    void SetMaskable(bool on);

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* GetCanvas() const;
    // Whether a hit at a point (in this graphic's local space) of its rectangle counts; by default
    // anywhere inside.
    virtual bool IsRaycastLocationValid(Vector2 localPoint, const Rect& rect) const;
    // Sizes the rect to the content's own size, where the graphic has one.
    virtual void SetNativeSize() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    bool maskable_ = true;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
