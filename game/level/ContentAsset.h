// Reading shipped content: the raw bytes of a text asset by address through the engine's asset
// manager. The bytes are not kept in the asset cache; callers cache what they parse.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The bytes of the asset at `address` ("Levels/12"), none when it is missing or no asset manager
// runs. A read failure other than a missing file is logged.
std::optional<std::string> LoadContentAsset(std::string_view address);

// The platform's copy "<folder>/android/<name>" when present, else "<folder>/<name>".
std::optional<std::string> LoadPlatformContentAsset(std::string_view folder, std::string_view name);

}  // namespace game
