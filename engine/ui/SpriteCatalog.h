// SpriteCatalog: what the UI knows about sprites and textures by name, without pixels: the size an
// image takes at native size and the nine-slice borders. The asset loader fills it; tests register
// what they need.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

struct SpriteInfo {
    Vector2 Size;    // pixels
    Vector4 Border;  // nine-slice insets: left, bottom, right, top
};

class SpriteCatalog {
public:
    void Register(std::string name, SpriteInfo info) { sprites_[std::move(name)] = info; }
    // Null for an unknown name.
    const SpriteInfo* Find(std::string_view name) const {
        auto it = sprites_.find(std::string(name));
        return it == sprites_.end() ? nullptr : &it->second;
    }
    void Clear() { sprites_.clear(); }

private:
    std::unordered_map<std::string, SpriteInfo> sprites_;
};

}  // namespace engine
