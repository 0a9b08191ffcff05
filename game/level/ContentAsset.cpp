#include "game/level/ContentAsset.h"

#include "engine/assets/AssetManager.h"
#include "game/core/GameLog.h"

namespace game {

std::optional<std::string> LoadContentAsset(std::string_view address) {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) return std::nullopt;
    engine::AssetResult<engine::TextAsset> result = assets->Load<engine::TextAsset>(address);
    if (!result.Ok()) {
        // Probing for a file that may not exist (the next level variant) is normal, not a failure.
        if (result.Error.find("not found") == std::string::npos) GameLog::LogWarning(result.Error);
        return std::nullopt;
    }
    std::string bytes = result.Value->Text;  // the cached object may have other holders
    assets->Release<engine::TextAsset>(address);
    return bytes;
}

std::optional<std::string> LoadPlatformContentAsset(std::string_view folder, std::string_view name) {
    const std::string folderText(folder);
    const std::string nameText(name);
    if (auto bytes = LoadContentAsset(folderText + "/android/" + nameText)) return bytes;
    return LoadContentAsset(folderText + "/" + nameText);
}

}  // namespace game
