// SpriteCatalog: what the UI knows about sprites and textures by name, without pixels: the size an
// image takes at native size and the nine-slice borders. The asset loader fills it; tests register
// what they need. A few names (a developer build's pictures dropped beside the data folder) also
// name the file their pixels come from, which the renderer reads before its sprites folder.
#pragma once

#include <filesystem>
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
    // Registers the name and the picture file it is drawn from, which may lie anywhere.
    void RegisterFile(std::string name, SpriteInfo info, std::filesystem::path file) {
        files_[name] = std::move(file);
        Register(std::move(name), info);
    }
    // Null for a name without a file of its own.
    const std::filesystem::path* FindFile(std::string_view name) const {
        auto it = files_.find(std::string(name));
        return it == files_.end() ? nullptr : &it->second;
    }
    void Clear() {
        sprites_.clear();
        files_.clear();
    }

private:
    std::unordered_map<std::string, SpriteInfo> sprites_;
    std::unordered_map<std::string, std::filesystem::path> files_;
};

}  // namespace engine
