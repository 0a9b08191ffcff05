// Masks clip their subtree to their own rectangle, for drawing and for the pointer raycast alike;
// graphics that are not maskable (Graphic::SetMaskable) are left unclipped.
// Mask uses the graphic on its object as the stencil (and may hide it); RectMask2D clips to the
// rectangle alone.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Switching either on or off marks the pointer raycast's kept draw list.
class Mask : public Cloneable<Mask> {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic_ = true;
};

class RectMask2D : public Cloneable<RectMask2D> {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
