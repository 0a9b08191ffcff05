// The resource registry's set-up at boot: every sprite, texture, sound and prefab name of the
// generated enumerations gets its entry, so lookups by enumeration value find the asset of the same
// name (sprites and textures are read by the renderer from assets/sprites/<NAME>.png, sounds from
// assets/audio/<NAME>.wav, effect templates from assets/effects/<NAME>.json), and the team badge
// set of the content is listed in its order (game/team/TeamBadges.h). A sound whose file is
// missing stays in the list without a clip and plays nothing; a prefab without a template file
// stays without an object, so an effect of that name does not start.
#pragma once

#include <filesystem>

namespace engine {
class GameObject;
}

namespace game {

class ResRef;

// Adds the registry to `host` (an object that survives scene loads) and fills its lists.
ResRef* SetUpResourceRegistry(engine::GameObject& host, const std::filesystem::path& assetRoot);

}  // namespace game
