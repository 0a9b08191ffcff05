// ResourceMgr: the loader of the assets that are not in the resource registry (building scenes,
// the 3D items of a level), by address through the addressable-asset service. It keeps two
// caches: the normal one, emptied at every game-state change except for what the next state
// needs, and the kept one, whose assets stay for the whole run. Requests come in batches of
// (address, keep) pairs; each address loads at most once however many batches ask for it, a
// request for a cached address is ignored, and one for a loading address joins that load (keeping
// the keep flag the load started with). ResourceMgrTicker takes the results once per frame.
//
// A failed load is logged and settles its batches with an error, so a frame task waiting for a
// batch always ends; the address stays uncached and a later request loads it again.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetOperation.h"
#include "engine/core/Coroutine.h"
#include "game/core/IUpdatable.h"
#include "game/core/PreloadEntry.h"

namespace game {

class ResourceMgr {
public:
    ResourceMgr() = delete;

    class LoadBatch : public std::enable_shared_from_this<LoadBatch> {
    public:
        // Loads of the batch not yet settled.
        int GetPending() const { return pending_; }
        // A frame task that ends at the first step at which nothing of the batch is pending.
        engine::Coroutine WaitDone();
        bool HasFailed() const { return !errors_.empty(); }
        // One line per failed load: "<address>: <message>".
        const std::vector<std::string>& Errors() const { return errors_; }

    private:
        friend class ResourceMgr;
        int pending_ = 0;
        std::vector<std::string> errors_;
    };
    using BatchPtr = std::shared_ptr<LoadBatch>;

    // One load in flight, pooled.
    struct LoadOperation {
        std::string Address;
        bool Keep = false;
        std::shared_ptr<engine::AssetOperation> Handle;
        std::vector<BatchPtr> Batches;  // waiting for it

        void Dispose();
    };

    // The addressable-asset service: starts the load of an address and releases what a load gave.
    struct Service {
        std::function<std::shared_ptr<engine::AssetOperation>(const std::string& address)> Load;
        std::function<void(engine::AssetOperation& handle)> Release;
        // Whether an address names an asset the service can load; without it every address counts.
        std::function<bool(const std::string& address)> Exists;
    };
    // The service over the application's AssetManager, loading every address as a T.
    template <class T>
    static Service AssetService() {
        return {[](const std::string& address) -> std::shared_ptr<engine::AssetOperation> {
                    if (engine::AssetManager* assets = engine::AssetManager::Instance())
                        return assets->LoadAsync<T>(address);
                    return FailedLoad(address, "no asset manager");
                },
                [](engine::AssetOperation& handle) {
                    if (engine::AssetManager* assets = engine::AssetManager::Instance()) assets->Release(handle);
                },
                [](const std::string& address) {
                    engine::AssetManager* assets = engine::AssetManager::Instance();
                    return assets && assets->Exists<T>(address);
                }};
    }
    // Installs the service; an empty one restores the default, AssetService<engine::TextAsset>().
    // The subsystem that owns the loaded kind of asset (templates) installs its own at boot.
    static void SetService(Service service);

    // A new batch, with StartLoad of every pair in list order.
    static BatchPtr LoadAsync(const PreloadEntries& list);
    static BatchPtr Load(std::string_view address, bool keep);
    static void StartLoad(std::string_view address, bool keep, const BatchPtr& batch);

    // The cached asset, normal cache first; null when it is in neither cache, or (logged) when it
    // is not a T.
    template <class T>
    static std::shared_ptr<T> Get(std::string_view address) {
        const engine::AssetOperation* handle = Find(address);
        if (!handle) return nullptr;
        if (std::shared_ptr<T> asset = handle->As<T>()) return asset;
        LogTypeMismatch(address, *handle, typeid(T));
        return nullptr;
    }
    static bool IsLoaded(std::string_view address);
    // Whether the service knows `address` as an asset it can load (see Service::Exists).
    static bool IsAsset(const std::string& address);
    // Releases an asset of the normal cache; kept assets are never released.
    static void Release(std::string_view address);
    // Releases every asset of the normal cache whose address no pair of the list names.
    static void ReleaseAllExcept(const PreloadEntries& list);

    // Takes the results of finished loads; called by ResourceMgrTicker once per frame.
    static void Tick();
    static int InFlightCount();

    // A handle that has already failed with `message`.
    static std::shared_ptr<engine::AssetOperation> FailedLoad(const std::string& address, std::string message);

private:
    static const engine::AssetOperation* Find(std::string_view address);
    static void LogTypeMismatch(std::string_view address, const engine::AssetOperation& handle,
                                const std::type_info& wanted);
};

// The per-frame entry that drives ResourceMgr::Tick; the boot registers one at level 2.
class ResourceMgrTicker : public IUpdatable {
public:
    void OnFrame() override { ResourceMgr::Tick(); }
};

}  // namespace game
