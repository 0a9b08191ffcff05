// Which function turns a file's bytes into an asset of a given type, and which file extensions
// an address of that type may have on disk. Text and bytes are registered from the start; other
// modules register their own types (templates, sprites, meshes, clips).
//
// A loader runs on the asset worker thread for asynchronous loads, so it must not touch
// main-thread state; it may throw (the load then fails with the cause) and must not return null.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class AssetLoaderRegistry {
public:
    using ErasedLoad = std::function<std::shared_ptr<void>(const std::string& bytes)>;
    struct Loader {
        std::string TypeName;                 // for messages
        std::vector<std::string> Extensions;  // with the dot, tried in this order
        ErasedLoad Load;
    };

    AssetLoaderRegistry();

    // Registers (or replaces) the loader of T.
    template <class T>
    void Register(std::string typeName, std::vector<std::string> extensions,
                  std::function<std::shared_ptr<T>(const std::string& bytes)> load) {
        RegisterErased(std::type_index(typeid(T)),
                       Loader{std::move(typeName), std::move(extensions),
                              [load = std::move(load)](const std::string& bytes) -> std::shared_ptr<void> {
                                  return load(bytes);
                              }});
    }

    // Null when no loader handles the type.
    const Loader* Find(std::type_index type) const;

private:
    void RegisterErased(std::type_index type, Loader loader);

    std::map<std::type_index, Loader> loaders_;
};

}  // namespace engine
