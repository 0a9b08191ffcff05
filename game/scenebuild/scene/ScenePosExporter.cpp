#include "game/scenebuild/scene/ScenePosExporter.h"

#ifdef TRAYFALL_DEV

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetManager.h"
#include "game/core/GameLog.h"

namespace game {

std::string ScenePosExporter::GetEditorFolder() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    const std::string root = assets ? assets->Root().generic_string() : std::filesystem::current_path().generic_string();
    const std::size_t cut = root.find_last_of('/');
    std::string folder = cut == std::string::npos ? std::string() : root.substr(0, cut + 1);
    GameLog::Log("编辑器路径：" + folder);
    return folder;
}

bool ScenePosExporter::WriteSceneJson(std::string_view sceneName, std::string_view text) {
    // The name becomes a file name: nothing that could lead the write out of the layout folder.
    if (sceneName.empty() || sceneName.find_first_of("/\\") != std::string_view::npos || sceneName == "." ||
        sceneName == "..") {
        GameLog::LogError("ScenePosExporter: refused scene name '" + std::string(sceneName) + "'");
        return false;
    }
    engine::AssetManager* assets = engine::AssetManager::Instance();
    const std::filesystem::path root = assets ? assets->Root() : std::filesystem::current_path();
    const std::filesystem::path folder = root / "SceneBuild/Resources/JsonFile";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / (std::string(sceneName) + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        GameLog::LogError("ScenePosExporter: cannot write " + file.string());
        return false;
    }
    return true;
}

}  // namespace game

#endif
