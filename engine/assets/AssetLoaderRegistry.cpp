#include "engine/assets/AssetLoaderRegistry.h"

#include "engine/assets/AssetTypes.h"

namespace engine {

namespace {
// Every extension content may ship as plain data, so a level in .bytes reads as text too.
const std::vector<std::string> kDataExtensions = {".bytes", ".txt", ".json", ".csv", ".xml"};
}  // namespace

AssetLoaderRegistry::AssetLoaderRegistry() {
    Register<TextAsset>("text", kDataExtensions, [](const std::string& bytes) {
        return std::make_shared<TextAsset>(TextAsset{bytes});
    });
    Register<BytesAsset>("bytes", kDataExtensions, [](const std::string& bytes) {
        return std::make_shared<BytesAsset>(BytesAsset{std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    });
}

void AssetLoaderRegistry::RegisterErased(std::type_index type, Loader loader) {
    loaders_.insert_or_assign(type, std::move(loader));
}

const AssetLoaderRegistry::Loader* AssetLoaderRegistry::Find(std::type_index type) const {
    auto it = loaders_.find(type);
    return it == loaders_.end() ? nullptr : &it->second;
}

}  // namespace engine
