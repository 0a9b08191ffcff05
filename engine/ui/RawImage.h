// RawImage: a whole texture by name (a render texture, a downloaded avatar), with a UV rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Cloneable<RawImage, Graphic> {
public:
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string name) { texture_ = std::move(name); }
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect r) { uvRect_ = r; }
    // To the texture's size as the sprite catalogue knows it.
    void SetNativeSize() override;

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
