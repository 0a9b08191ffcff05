/*
 * Loads assets by address and holds the finished handles in two caches. A request for an uncached
 * address starts or joins an operation in inFlight; Tick later moves the finished handle into a
 * cache and lowers the pending count of each waiting batch, which is what WaitDone watches. Even a
 * load that is complete when it starts becomes available only at the next Tick. All this state
 * sits in one singleton.
 */
#include "game/core/ResourceMgr.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetTypes.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/TypeName.h"
#include "game/core/TypeObjectPool.h"

namespace game {

namespace {

using Cache = std::map<std::string, std::shared_ptr<engine::AssetOperation>, std::less<>>;

// Lives for the process; a singleton so that tests start from empty caches.
struct ResourceMgrState {
    Cache normal;
    Cache kept;
    std::vector<std::shared_ptr<ResourceMgr::LoadOperation>> inFlight;
    // Working list of ReleaseAllExcept, empty between calls and kept to reuse its memory.
    std::vector<std::string> scratch;
    ResourceMgr::Service service;
};

ResourceMgrState& State() { return Singleton<ResourceMgrState>::GetInstance(); }

const ResourceMgr::Service& CurrentService() {
    ResourceMgrState& s = State();
    if (!s.service.Load) s.service = ResourceMgr::AssetService<engine::TextAsset>();
    return s.service;
}

// __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the raw
// name is used.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

}  // namespace

engine::Coroutine ResourceMgr::LoadBatch::WaitDone() {
    // The routine holds the batch, so the caller need not keep it.
    auto wait = [](std::shared_ptr<LoadBatch> batch) -> engine::Coroutine {
        while (batch->pending_ > 0) co_await engine::NextFrame();
    };
    // shared_from_this needs a batch already owned by a shared_ptr, as LoadAsync and Load make it.
    // A batch whose addresses were all cached has nothing pending, so its loop body never runs.
    return wait(shared_from_this());
}

// Drops the handle and batches, so an operation resting in the pool keeps no asset or batch alive
// and carries nothing into its next use.
void ResourceMgr::LoadOperation::Dispose() {
    Address.clear();
    Keep = false;
    Handle.reset();
    Batches.clear();
}

void ResourceMgr::SetService(Service service) {
    if (!service.Load) service = AssetService<engine::TextAsset>();
    State().service = std::move(service);
}

// Wraps an error in an already completed handle, so a load that could not start is logged and
// settled by Tick like any other failure. The type is void because there is no asset.
std::shared_ptr<engine::AssetOperation> ResourceMgr::FailedLoad(const std::string& address, std::string message) {
    auto handle = std::make_shared<engine::AssetOperation>(address, std::type_index(typeid(void)));
    handle->Complete(std::move(message));
    return handle;
}

ResourceMgr::BatchPtr ResourceMgr::LoadAsync(const PreloadEntries& list) {
    auto batch = std::make_shared<LoadBatch>();
    for (const PreloadEntry& entry : list) StartLoad(entry.Address, entry.Keep, batch);
    return batch;
}

ResourceMgr::BatchPtr ResourceMgr::Load(std::string_view address, bool keep) {
    auto batch = std::make_shared<LoadBatch>();
    StartLoad(address, keep, batch);
    return batch;
}

void ResourceMgr::StartLoad(std::string_view address, bool keep, const BatchPtr& batch) {
    // A cached address leaves the batch's pending count untouched, so the batch does not wait for
    // it. The keep flag is ignored here too: asking with keep for an asset in the normal cache
    // does not move it.
    if (IsLoaded(address)) return;
    ResourceMgrState& s = State();
    std::shared_ptr<LoadOperation> load;
    for (const auto& running : s.inFlight)
        if (running && running->Address == address) {
            load = running;
            break;
        }
    if (!load) {
        load = Pool<LoadOperation>::Get();
        load->Address = std::string(address);
        load->Keep = keep;
        const Service& service = CurrentService();
        // An exception must not escape: the operation would not reach inFlight, and the rest of
        // the batch's list would not be started.
        try {
            load->Handle = service.Load(load->Address);
        } catch (const std::exception& e) {
            load->Handle = FailedLoad(load->Address, e.what());
        }
        if (!load->Handle) load->Handle = FailedLoad(load->Address, "the service gave no load");
        s.inFlight.push_back(load);
    }
    // A null batch is allowed and starts a load nobody waits for. An address listed twice in one
    // batch is entered twice and raises the count to 2; Tick lowers it once per entry, so the two
    // stay balanced.
    if (batch) {
        load->Batches.push_back(batch);
        ++batch->pending_;
    }
}

// The pointer is borrowed from the cache and must not be kept past a release of that address.
const engine::AssetOperation* ResourceMgr::Find(std::string_view address) {
    ResourceMgrState& s = State();
    if (auto it = s.normal.find(address); it != s.normal.end()) return it->second.get();
    if (auto it = s.kept.find(address); it != s.kept.end()) return it->second.get();
    return nullptr;
}

void ResourceMgr::LogTypeMismatch(std::string_view address, const engine::AssetOperation& handle,
                                  const std::type_info& wanted) {
    const std::string held = Demangle(handle.Type().name());
    GameLog::LogErrorFormat("ResourceMgr.Get({0})异常,{1}, obj:{2}", std::string(address),
                            "the asset is a " + held + ", not a " + TypeName(wanted),
                            handle.Address() + " (" + held + ")");
}

bool ResourceMgr::IsLoaded(std::string_view address) { return Find(address) != nullptr; }

bool ResourceMgr::IsAsset(const std::string& address) {
    const Service& service = CurrentService();
    return !service.Exists || service.Exists(address);
}

void ResourceMgr::Release(std::string_view address) {
    ResourceMgrState& s = State();
    auto it = s.normal.find(address);
    if (it == s.normal.end()) return;
    std::shared_ptr<engine::AssetOperation> handle = std::move(it->second);
    // The entry leaves the cache before the service is called, so a lookup made during that call
    // no longer finds the asset. The local handle keeps the operation alive until then.
    s.normal.erase(it);
    const Service& service = CurrentService();
    if (service.Release && handle) service.Release(*handle);
}

// Works in two passes, because Release erases from the map that the first loop walks. Loads still
// in flight are not touched and enter their cache when they finish.
void ResourceMgr::ReleaseAllExcept(const PreloadEntries& list) {
    ResourceMgrState& s = State();
    s.scratch.clear();
    for (const auto& [address, handle] : s.normal) {
        bool named = false;
        for (const PreloadEntry& entry : list)
            if (entry.Address == address) {
                named = true;
                break;
            }
        if (!named) s.scratch.push_back(address);
    }
    for (const std::string& address : s.scratch) Release(address);
    s.scratch.clear();
}

void ResourceMgr::Tick() {
    ResourceMgrState& s = State();
    // Runs backwards, so erasing an entry shifts only those already visited.
    for (int i = static_cast<int>(s.inFlight.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(s.inFlight.size())) continue;
        // A copy of the pointer, since the operation is still needed after its entry is erased
        // below.
        std::shared_ptr<LoadOperation> load = s.inFlight[static_cast<std::size_t>(i)];
        if (!load) {
            s.inFlight.erase(s.inFlight.begin() + i);
            continue;
        }
        const engine::AssetOperation* handle = load->Handle.get();
        // An operation without a handle does not wait here; it falls through to the failure branch
        // with the message "none".
        if (handle && !handle->IsDone()) continue;
        if (handle && !handle->Failed()) {
            Cache& cache = load->Keep ? s.kept : s.normal;
            if (!cache.contains(load->Address)) cache.emplace(load->Address, load->Handle);
            // Lowered only after the handle is cached, so whoever sees the count reach zero can
            // fetch the asset.
            for (const BatchPtr& batch : load->Batches) --batch->pending_;
        } else {
            const std::string message = handle ? handle->Error() : std::string("none");
            GameLog::LogErrorFormat("异步加载资源异常，Address:{0},Msg:{1}", load->Address, message);
            for (const BatchPtr& batch : load->Batches) {
                --batch->pending_;
                batch->errors_.push_back(load->Address + ": " + message);
            }
        }
        // Taken off the list before it goes back to the pool, so StartLoad cannot join an
        // operation that is already being reused.
        s.inFlight.erase(s.inFlight.begin() + i);
        Pool<LoadOperation>::Release(load);
    }
}

int ResourceMgr::InFlightCount() { return static_cast<int>(State().inFlight.size()); }

}  // namespace game
