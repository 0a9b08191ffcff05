// ExternalMedia: what the boot does with the external loader's media files on developer builds.
// A picture, sound or sprite takes the place of the resource-registry entry named like the file
// (without its extension); an entity icon of a new name is added. Pictures are drawn from their own
// file under a name of their own, "<folder>:<name>" (no generated resource name holds a colon, so
// none can be shadowed), which the UI's sprite catalogue maps to the file and its pixel size.
#pragma once

#include <filesystem>

#include "game/data/ExternalConfigLoader.h"

namespace game {

// The loader's media handler; a file without a registry entry to replace changes nothing.
void ApplyExternalMedia(ExternalConfigLoader::FileKind kind, const std::filesystem::path& file);

}  // namespace game
