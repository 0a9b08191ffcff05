// AssetBundle: a set of assets shipped together in the streaming-assets folder and loaded as one
// unit. On disk a bundle is a folder; its assets are the files in it, read by name with the asset
// manager's loaders (the same types and file extensions as assets by address). The bundle keeps
// what it has loaded until it is unloaded. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace game {

class AssetBundle {
public:
    explicit AssetBundle(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Null when there is no bundle folder at the path.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);

    // The asset of that file name (without extension) as a T, loaded once; null when the bundle
    // has no such file, no loader reads T, or the file does not load (logged).
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::static_pointer_cast<T>(LoadErased(name, std::type_index(typeid(T))));
    }

    // Drops every asset loaded from the bundle.
    void Unload();
    const std::filesystem::path& Folder() const { return folder_; }
    int LoadedAssetCount() const { return static_cast<int>(assets_.size()); }

private:
    std::shared_ptr<void> LoadErased(std::string_view name, std::type_index type);

    std::filesystem::path folder_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>> assets_;
};

}  // namespace game
