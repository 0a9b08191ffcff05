// Assets by address. An address is a path under the assets root without its extension
// ("Levels/12" is Levels/12.bytes, .txt or .json, whichever the type's loader lists first);
// an address that leaves the root ("../x", "/etc/x", or through a link) is refused.
//
// Loads are cached per address and type, and reference counted:
//   - every successful Load<T> and LoadAsync<T> takes one reference;
//   - references are given back explicitly: Release(handle) for a handle (a second Release of
//     the same handle is ignored), Release<T>(address) for a synchronous Load. Dropping a handle
//     without Release keeps its reference;
//   - an asset whose count falls to 0 leaves the cache (holders keep their object) unless its
//     address is marked keep.
// Asynchronous loads read and decode on one worker thread and complete on the main thread by
// way of the main-thread queue, so a handle is never done inside the call and its callbacks run
// in a frame. Loading an address that is already being loaded joins that load: one read, one
// object, every handle completes in the same drain.
//
// Objects or bytes registered from code for an address take the place of the file (tests,
// generated content). Use from the main thread only.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetBatch.h"
#include "engine/assets/AssetLoaderRegistry.h"
#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/Application.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

class AssetManager : public EngineSystem {
public:
    explicit AssetManager(std::shared_ptr<MainThreadQueue> queue, std::filesystem::path root = DefaultRoot());
    ~AssetManager() override;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // The current application's manager, or null when it has none.
    static AssetManager* Instance();
    // $TRAYFALL_ASSETS_DIR if set, else the first "assets" folder found going up from the
    // executable's folder (the build tree's assets), else ./assets.
    static std::filesystem::path DefaultRoot();

    // Set before loading: assets cached from the old root stay cached.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }
    AssetLoaderRegistry& Loaders() { return loaders_; }

    template <class T>
    AssetResult<T> Load(std::string_view address) {
        Outcome outcome = LoadNow(address, std::type_index(typeid(T)));
        return {std::static_pointer_cast<T>(outcome.asset), std::move(outcome.error)};
    }

    template <class T>
    std::shared_ptr<AssetHandle<T>> LoadAsync(std::string_view address) {
        auto handle = std::make_shared<AssetHandle<T>>(std::string(address));
        Start(handle);
        return handle;
    }

    template <class T>
    std::shared_ptr<AssetBatch> LoadBatch(const std::vector<std::string>& addresses) {
        std::vector<std::shared_ptr<AssetOperation>> items;
        items.reserve(addresses.size());
        for (const auto& address : addresses) items.push_back(LoadAsync<T>(address));
        return MakeBatch(std::move(items));
    }

    void Release(AssetOperation& handle);
    void Release(AssetBatch& batch);
    // Gives back the reference of one synchronous Load<T>(address).
    template <class T>
    void Release(std::string_view address) {
        ReleaseKey({std::string(address), std::type_index(typeid(T))});
    }

    // A kept address stays cached at a count of 0; clearing keep drops what is unused.
    void SetKeep(std::string_view address, bool keep = true);

    // `asset` is what loading `address` as T answers from now on.
    template <class T>
    void Register(std::string_view address, std::shared_ptr<T> asset) {
        RegisterObject(address, std::type_index(typeid(T)), std::move(asset));
    }
    // `bytes` stand in for the file of `address`, for every type.
    void RegisterBytes(std::string_view address, std::string bytes);
    void Unregister(std::string_view address);

    // Whether loading `address` as T could find something: a registered object or bytes, or a file
    // with one of the T loader's extensions under the root. Logs nothing: for probes that expect a miss.
    template <class T>
    bool Exists(std::string_view address) const {
        return Exists(address, std::type_index(typeid(T)));
    }
    bool Exists(std::string_view address, std::type_index type) const;

    template <class T>
    bool IsCached(std::string_view address) const {
        auto it = cache_.find({std::string(address), std::type_index(typeid(T))});
        return it != cache_.end() && it->second.ready;
    }
    template <class T>
    int ReferenceCount(std::string_view address) const {
        auto it = cache_.find({std::string(address), std::type_index(typeid(T))});
        return it == cache_.end() ? 0 : it->second.references;
    }

    void OnShutdown() override;

private:
    using Key = std::pair<std::string, std::type_index>;
    struct Outcome {
        std::shared_ptr<void> asset;
        std::string error;
    };
    struct Entry {
        bool ready = false;  // false while the worker loads it
        std::shared_ptr<void> asset;
        int references = 0;
        std::vector<std::weak_ptr<AssetOperation>> waiting;
        std::shared_future<Outcome> pending;
    };
    struct Job {
        Key key;
        std::function<Outcome()> run;
        std::shared_ptr<std::promise<Outcome>> promise;
    };

    Outcome LoadNow(std::string_view address, std::type_index type);
    void Start(const std::shared_ptr<AssetOperation>& handle);
    std::shared_ptr<AssetBatch> MakeBatch(std::vector<std::shared_ptr<AssetOperation>> items);
    // The work of loading `address` as `type`, runnable on any thread; null with `refusal`
    // set when the load cannot even start.
    std::function<Outcome()> PrepareLoad(const std::string& address, std::type_index type, std::string& refusal) const;
    void Deliver(const Key& key, Outcome outcome);
    void FinishLater(const std::shared_ptr<AssetOperation>& handle, std::shared_ptr<void> asset, std::string error);
    void ReleaseKey(const Key& key);
    void DropIfUnused(std::map<Key, Entry>::iterator it);
    void RegisterObject(std::string_view address, std::type_index type, std::shared_ptr<void> asset);
    void DropReadyEntries(std::string_view address);
    void RunWorker();
    void StopWorker();

    std::shared_ptr<MainThreadQueue> queue_;
    std::filesystem::path root_;
    AssetLoaderRegistry loaders_;
    std::map<Key, Entry> cache_;
    std::set<std::string, std::less<>> keep_;
    std::map<Key, std::shared_ptr<void>> objects_;
    std::map<std::string, std::string, std::less<>> bytes_;
    // Posted deliveries check it, so none runs after the manager is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    std::mutex mutex_;  // guards jobs_ and stopping_
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
