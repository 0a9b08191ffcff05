// LayerCache: object layer numbers by name, asked of the engine once per name. An unknown name
// keeps the engine's not-found number (-1) for the rest of the run.
#pragma once

#include <string_view>

namespace game {

class LayerCache {
public:
    LayerCache() = delete;

    static int GetLayer(std::string_view name);
    static int GetUILayer() { return GetLayer("UI"); }
    static int GetMiddleUILayer() { return GetLayer("MiddleUI"); }
    static int GetBackUILayer() { return GetLayer("BackUI"); }
    // The layer that the level's picking casts against.
    static int GetWallLayer() { return GetLayer("Wall"); }
};

}  // namespace game
