// MatchLayers: the object layers of the level play. The board walls lie on "Wall"; the item
// colliders on "Entity", the one layer the item casts select (their mask is built from that layer
// number explicitly). The names are given to the engine's layer table here, before anything asks
// the layer cache for them, because a name asked for too early stays unknown for the run.
#pragma once

namespace game {

class MatchLayers {
public:
    MatchLayers() = delete;

    static constexpr int Wall = 8;
    static constexpr int Entity = 9;

    // Names both layers unless they already carry a name. Idempotent.
    static void Register();
};

}  // namespace game
