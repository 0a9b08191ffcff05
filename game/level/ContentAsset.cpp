#include "game/level/ContentAsset.h"

#include "engine/assets/AssetManager.h"

namespace game {

std::optional<std::string> LoadContentAsset(std::string_view address) {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    // Probing for a file that may not exist (the next level variant) is normal, not a failure.
    if (!assets || !assets->Exists<engine::TextAsset>(address)) return std::nullopt;
    engine::AssetResult<engine::TextAsset> result = assets->Load<engine::TextAsset>(address);
    if (!result.Ok()) return std::nullopt;  // the asset manager has logged why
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
