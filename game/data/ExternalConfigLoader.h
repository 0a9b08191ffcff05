// ExternalConfigLoader: lets designers on developer builds drop files beside the data folder and
// try them without a rebuild. At boot it reads "/ExternalConfig/" (JSON configuration, kept by
// file name without extension, the first file of a name winning) and walks the media folders
// "/ExternalPic/", "/ExternalAudio/", "/ExternalSprite/" and "/ExternalEntitySprite/". Each
// folder stands in the data folder's parent and is created empty when missing; its files are
// found in all subfolders, endings compared in lower case. The media files go to the media
// handler, which the boot installs: applying them needs the mixer and the UI's sprite catalogue,
// which this folder does not link; without a handler they are only listed. Phone builds never
// run it.
// Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Coroutine.h"

namespace game {

class ExternalConfigLoader {
public:
    ExternalConfigLoader() = delete;

    enum class FileKind { Config, Picture, Audio, Sprite, EntitySprite };
    struct Folder {
        const char* Name;
        std::vector<std::string> Endings;  // lower case; empty accepts every file
        FileKind Kind;
    };
    // In loading order.
    static const std::vector<Folder>& Folders();

    // Called with each accepted file of the media folders, in folder and list order.
    using MediaHandler = std::function<void(FileKind kind, const std::filesystem::path& file)>;
    static void SetMediaHandler(MediaHandler handler) { mediaHandler_ = std::move(handler); }

    // Frame task: loading is set while it runs; every folder in order, one frame per folder.
    static engine::Coroutine LoadAll(std::filesystem::path dataFolder);
    static bool IsLoading() { return loading_; }
    static void SetLoading(bool loading) { loading_ = loading; }

    // The folder beside the data folder: its parent followed by `name` ("/ExternalConfig/").
    static std::filesystem::path FolderPath(const std::filesystem::path& dataFolder, std::string_view name);
    // Every accepted file of the folder and its subfolders, in a stable (sorted) order.
    static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                                        const std::vector<std::string>& endings);
    // Parses one configuration file into the map; a parse failure is logged and skipped.
    static void LoadConfigFile(const std::filesystem::path& file);

    // Null when no file of that name was loaded.
    static const nlohmann::json* GetConfig(std::string_view name);
    static const std::map<std::string, nlohmann::json, std::less<>>& Configs() { return configs_; }
    static void Clear() {
        configs_.clear();
        loading_ = false;
        mediaHandler_ = nullptr;
    }

private:
    static inline bool loading_ = false;
    static inline std::map<std::string, nlohmann::json, std::less<>> configs_;
    static inline MediaHandler mediaHandler_;
};

}  // namespace game
