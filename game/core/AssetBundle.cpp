/*
 * Loads assets from a bundle folder on demand and caches them by name and type. A request is
 * checked for a plain file name, then looked up in the cache, and only then tried against the file
 * extensions of the loader for its type. The typed LoadAsset casts the erased pointer back, which
 * is sound because the type is part of the cache key.
 */
#include "game/core/AssetBundle.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/AssetManager.h"
#include "game/core/GameLog.h"

namespace game {

namespace {

// Shares the asset manager's loaders when there is a manager; otherwise a default registry is
// built once, on first need.
const engine::AssetLoaderRegistry& Loaders() {
    if (engine::AssetManager* assets = engine::AssetManager::Instance()) return assets->Loaders();
    static const engine::AssetLoaderRegistry builtIn;
    return builtIn;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) return nullptr;
    return std::make_shared<AssetBundle>(path);
}

std::shared_ptr<void> AssetBundle::LoadErased(std::string_view name, std::type_index type) {
    // Assets are files directly in the folder; a name that walks elsewhere names nothing.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name == "." || name == "..")
        return nullptr;
    // The same name asked for as two types is loaded twice and held as two entries, so one type's
    // pointer is never returned for the other.
    auto key = std::make_pair(std::string(name), type);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second;

    const engine::AssetLoaderRegistry::Loader* loader = Loaders().Find(type);
    if (!loader) return nullptr;
    // The order of the extensions decides: the first file that exists is used, and if it fails to
    // load the later extensions are not tried.
    for (const std::string& extension : loader->Extensions) {
        const std::filesystem::path file = folder_ / (key.first + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set without end of file, and is caught
        // here rather than handed on as empty bytes.
        if (!in.good() && !in.eof()) {
            GameLog::LogErrorFormat("AssetBundle.LoadAsset({0}): reading {1} failed", key.first, file.string());
            return nullptr;
        }
        try {
            std::shared_ptr<void> asset = loader->Load(bytes);
            // Only a successful load is cached, so a failed one is tried again on the next
            // request. The key is moved after Load returns, which leaves the name intact for the
            // log if Load throws.
            assets_.emplace(std::move(key), asset);
            return asset;
        } catch (const std::exception& e) {
            GameLog::LogErrorFormat("AssetBundle.LoadAsset({0}): {1} does not load as {2}: {3}", key.first,
                                    file.string(), loader->TypeName, std::string(e.what()));
            return nullptr;
        }
    }
    return nullptr;
}

// Gives up the bundle's own references; an asset that a caller still holds lives on until that
// caller lets go.
void AssetBundle::Unload() { assets_.clear(); }

}  // namespace game
