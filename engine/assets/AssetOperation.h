// The handle of one asynchronous asset load. It completes on the main thread, in a later frame
// than the call that started it, with the asset or an error; frame coroutines can await it.
// Each handle that loaded successfully holds one reference on the cached asset until it is
// given to AssetManager::Release.
#pragma once

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/AsyncOperation.h"

namespace engine {

class AssetManager;

class AssetOperation : public AsyncOperation {
public:
    AssetOperation(std::string address, std::type_index type) : address_(std::move(address)), type_(type) {}

    const std::string& Address() const { return address_; }
    std::type_index Type() const { return type_; }
    // The asset as the type it was loaded as, or null before completion, on failure or for another T.
    template <class T>
    std::shared_ptr<T> As() const {
        return type_ == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(asset_) : nullptr;
    }

private:
    friend class AssetManager;

    void Finish(std::shared_ptr<void> asset, std::string error) {
        asset_ = std::move(asset);
        Complete(std::move(error));
    }

    std::string address_;
    std::type_index type_;
    std::shared_ptr<void> asset_;
    bool counted_ = false;   // holds a reference on the cache entry
    bool released_ = false;
};

template <class T>
class AssetHandle : public AssetOperation {
public:
    explicit AssetHandle(std::string address) : AssetOperation(std::move(address), std::type_index(typeid(T))) {}
    std::shared_ptr<T> Result() const { return As<T>(); }
};

}  // namespace engine
