/*
 * Answers loads from registered objects first, then from the cache, and last by running a loader
 * over registered bytes or a file. PrepareLoad packs that last step into a self-contained
 * function, which LoadNow runs on the spot and Start queues for the worker thread. The worker
 * touches no cache state: it fulfils the job's promise and posts the outcome, and Deliver settles
 * the entry and finishes the waiting handles. The cache maps therefore need no lock, and the mutex
 * covers just the job queue and the stop flag.
 */
#include "engine/assets/AssetManager.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Lexical check; links are checked when the file is found.
bool AddressStaysInside(std::string_view address) {
    if (address.empty() || address.front() == '/') return false;
    // A backslash or NUL would mean something else to another file system; no content uses them.
    if (address.find('\\') != std::string_view::npos || address.find('\0') != std::string_view::npos) return false;
    // Checks one segment between slashes at a time, so "a/../b" is refused although it would end
    // up inside, while "a..b" passes. After the last segment `start` becomes size + 1, which ends
    // the loop.
    std::size_t start = 0;
    while (start <= address.size()) {
        std::size_t end = address.find('/', start);
        if (end == std::string_view::npos) end = address.size();
        if (address.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Both paths must already be resolved. Under /r/assets, /r/assets/x gives "x" and is inside, while
// /r/assets2/x gives "../assets2/x" and is not; comparing string prefixes would let the second
// through. An empty result means no relative path exists, and counts as outside.
bool IsInside(const fs::path& path, const fs::path& root) {
    fs::path relative = path.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

std::string Refused(const std::string& address) {
    return "asset address refused (outside the assets root): " + address;
}

}  // namespace

AssetManager::AssetManager(std::shared_ptr<MainThreadQueue> queue, fs::path root)
    : queue_(std::move(queue)), root_(std::move(root)) {}

// The worker uses this object's mutex, queue and jobs, so it has to be joined before the members
// go; destroying a joinable std::thread would also end the program.
AssetManager::~AssetManager() { StopWorker(); }

AssetManager* AssetManager::Instance() {
    Application* app = Application::Current();
    return app ? app->GetSystem<AssetManager>() : nullptr;
}

fs::path AssetManager::DefaultRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TRAYFALL_ASSETS_DIR"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
            // The parent of "/" is "/" itself, so without this test the climb would never end.
            if (dir == dir.root_path()) break;
        }
    }
    return fs::current_path(ec) / "assets";
}

void AssetManager::SetRoot(fs::path root) { root_ = std::move(root); }

// Does the checks that need the manager now, and leaves reading and decoding to the returned
// function. That function reports failure through Outcome::error and turns exceptions from the
// loader into such an error.
std::function<AssetManager::Outcome()> AssetManager::PrepareLoad(const std::string& address, std::type_index type,
                                                                 std::string& refusal) const {
    if (!AddressStaysInside(address)) {
        refusal = Refused(address);
        return nullptr;
    }
    const AssetLoaderRegistry::Loader* loader = loaders_.Find(type);
    if (!loader) {
        refusal = "asset load failed: " + address + ": no loader for type " + type.name();
        return nullptr;
    }
    // Optional, so that registered bytes that happen to be empty still replace the file.
    std::optional<std::string> bytes;
    if (auto it = bytes_.find(address); it != bytes_.end()) bytes = it->second;

    // Everything is captured by value: the work may run on the worker while the registry changes.
    return [root = root_, address, loader = *loader, bytes = std::move(bytes)]() -> Outcome {
        std::string data;
        if (bytes) {
            data = *bytes;
        } else {
            bool found = false;
            for (const auto& extension : loader.Extensions) {
                // The extension is appended, not substituted: "Levels/1.2" becomes
                // "Levels/1.2.bytes". The first extension that names a regular file decides; if
                // that file is refused or unreadable, the later ones are not tried.
                fs::path path = root / (address + extension);
                std::error_code ec;
                if (!fs::is_regular_file(path, ec)) continue;
                // Resolves links on both sides, because the root may itself be reached through a
                // link and would then not match the resolved file path.
                fs::path real = fs::weakly_canonical(path, ec);
                std::error_code rootEc;
                fs::path realRoot = fs::weakly_canonical(root, rootEc);
                if (ec || rootEc || !IsInside(real, realRoot)) return {nullptr, Refused(address)};
                std::ifstream in(path, std::ios::binary);
                if (!in) return {nullptr, "asset load failed: " + address + ": cannot read " + path.string()};
                data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                if (in.bad()) return {nullptr, "asset load failed: " + address + ": cannot read " + path.string()};
                found = true;
                break;
            }
            if (!found) return {nullptr, "asset not found: " + address};
        }
        try {
            std::shared_ptr<void> asset = loader.Load(data);
            if (!asset) return {nullptr, "asset load failed: " + address + ": the " + loader.TypeName + " loader gave nothing"};
            return {std::move(asset), {}};
        } catch (const std::exception& e) {
            return {nullptr, "asset load failed: " + address + ": " + e.what()};
        } catch (...) {
            return {nullptr, "asset load failed: " + address + ": unknown exception"};
        }
    };
}

AssetManager::Outcome AssetManager::LoadNow(std::string_view addressView, std::type_index type) {
    Key key{std::string(addressView), type};
    const std::string& address = key.first;
    // A registered object has no cache entry, so it takes no reference here.
    if (auto object = objects_.find(key); object != objects_.end()) return {object->second, {}};

    if (auto it = cache_.find(key); it != cache_.end()) {
        if (!it->second.ready) {
            // Being loaded on the worker: wait for that read rather than reading twice.
            Outcome outcome;
            // get() throws when the promise was dropped unfulfilled, as happens to jobs still
            // queued when the worker is stopped.
            try {
                outcome = it->second.pending.get();
            } catch (const std::exception& e) {
                outcome.error = "asset load failed: " + address + ": " + e.what();
            }
            // No reference is taken on failure, and the entry stays for Deliver, which still has
            // to fail the handles waiting on it.
            if (!outcome.error.empty()) {
                Log::Warning(outcome.error);
                return outcome;
            }
            // Lets further loads use the asset at once. The waiting handles still complete in
            // Deliver, which finds the entry ready and hands out this same object.
            it->second.ready = true;
            it->second.asset = outcome.asset;
        }
        ++it->second.references;
        return {it->second.asset, {}};
    }

    std::string refusal;
    auto run = PrepareLoad(address, type, refusal);
    if (!run) {
        Log::Warning(refusal);
        return {nullptr, refusal};
    }
    Outcome outcome = run();
    // Failures are not cached, so the next load of the address tries again.
    if (!outcome.error.empty()) {
        Log::Warning(outcome.error);
        return outcome;
    }
    Entry entry;
    entry.ready = true;
    entry.asset = outcome.asset;
    entry.references = 1;
    cache_.emplace(std::move(key), std::move(entry));
    return outcome;
}

// Either answers the handle through the queue, joins an existing entry or creates a job with a new
// entry. `counted_` is set just where a reference was taken, and Release relies on it.
void AssetManager::Start(const std::shared_ptr<AssetOperation>& handle) {
    Key key{handle->Address(), handle->Type()};
    if (auto object = objects_.find(key); object != objects_.end()) {
        FinishLater(handle, object->second, {});
        return;
    }
    if (auto it = cache_.find(key); it != cache_.end()) {
        // The reference is taken before the outcome is known; Deliver clears `counted_` again if
        // the load fails.
        ++it->second.references;
        handle->counted_ = true;
        if (it->second.ready) FinishLater(handle, it->second.asset, {});
        else it->second.waiting.push_back(handle);
        return;
    }

    std::string refusal;
    auto run = PrepareLoad(key.first, key.second, refusal);
    if (!run) {
        Log::Warning(refusal);
        FinishLater(handle, nullptr, refusal);
        return;
    }
    // Shared, because the job fulfils it while this function still has to take the future after
    // handing the job over.
    auto promise = std::make_shared<std::promise<Outcome>>();
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            FinishLater(handle, nullptr, "asset load failed: " + key.first + ": the asset manager has shut down");
            return;
        }
        jobs_.push_back({key, std::move(run), promise});
        // The thread starts with the first asynchronous load, so a manager used only for
        // synchronous loads has none.
        if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
    }
    wake_.notify_one();

    // The worker may finish before this entry exists, but its delivery waits in the main-thread
    // queue, so Deliver still finds it.
    Entry entry;
    entry.references = 1;
    entry.waiting.push_back(handle);
    entry.pending = promise->get_future().share();
    handle->counted_ = true;
    cache_.emplace(std::move(key), std::move(entry));
}

std::shared_ptr<AssetBatch> AssetManager::MakeBatch(std::vector<std::shared_ptr<AssetOperation>> items) {
    auto batch = std::make_shared<AssetBatch>();
    // With no items nothing would ever call ItemDone, so completion is posted here, which also
    // gives the caller time to attach callbacks.
    if (items.empty()) {
        queue_->Post([alive = std::weak_ptr<int>(alive_), weak = std::weak_ptr<AssetBatch>(batch)] {
            if (!alive.lock()) return;
            if (auto b = weak.lock()) b->Complete();
        });
        return batch;
    }
    batch->Track(std::move(items));
    return batch;
}

// Posts the completion so that a handle is not finished inside the call that started it. The weak
// pointers turn the post into a no-op once the manager or the handle is gone.
void AssetManager::FinishLater(const std::shared_ptr<AssetOperation>& handle, std::shared_ptr<void> asset,
                               std::string error) {
    queue_->Post([alive = std::weak_ptr<int>(alive_), weak = std::weak_ptr<AssetOperation>(handle),
                  asset = std::move(asset), error = std::move(error)]() mutable {
        if (!alive.lock()) return;
        if (auto h = weak.lock()) h->Finish(std::move(asset), std::move(error));
    });
}

void AssetManager::Deliver(const Key& key, Outcome outcome) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    Entry& entry = it->second;
    // Taken out of the entry first, since the entry may be erased below while these handles still
    // have to be finished.
    auto waiting = std::move(entry.waiting);
    entry.waiting.clear();
    std::shared_ptr<void> asset;
    std::string error;
    if (!entry.ready && !outcome.error.empty()) {
        error = std::move(outcome.error);
        Log::Warning(error);
        cache_.erase(it);
    } else {
        if (!entry.ready) {
            entry.ready = true;
            entry.asset = std::move(outcome.asset);
        }
        entry.pending = {};
        // Copied before DropIfUnused, which may erase the entry. If two handles were both released
        // while loading, the count is 0 and the entry goes, yet both still complete with the
        // object.
        asset = entry.asset;
        DropIfUnused(it);
    }
    // The cache is settled first: completion callbacks may load and release again.
    for (auto& weak : waiting) {
        auto handle = weak.lock();
        if (!handle) continue;
        // A failed load holds no reference, so a later Release of this handle must not lower the
        // count of a newer entry under the same key.
        if (!error.empty()) handle->counted_ = false;
        handle->Finish(asset, error);
    }
}

void AssetManager::Release(AssetOperation& handle) {
    // Handles that were refused, failed or answered by a registered object were never counted, so
    // releasing them does nothing.
    if (!handle.counted_ || handle.released_) return;
    handle.released_ = true;
    ReleaseKey({handle.Address(), handle.Type()});
}

void AssetManager::Release(AssetBatch& batch) {
    for (const auto& item : batch.Items()) Release(*item);
}

void AssetManager::ReleaseKey(const Key& key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) return;
    // Stops at 0: an extra release of a kept asset would otherwise leave -1, and the next load
    // would bring the count to 0 instead of 1.
    if (it->second.references > 0) --it->second.references;
    DropIfUnused(it);
}

void AssetManager::DropIfUnused(std::map<Key, Entry>::iterator it) {
    const Entry& entry = it->second;
    // An entry still loading stays even at a count of 0, because Deliver needs it; Deliver repeats
    // this check once the asset is in.
    if (entry.ready && entry.references <= 0 && !keep_.contains(it->first.first)) cache_.erase(it);
}

void AssetManager::SetKeep(std::string_view address, bool keep) {
    if (keep) {
        keep_.emplace(address);
        return;
    }
    if (auto it = keep_.find(address); it != keep_.end()) keep_.erase(it);
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Taken beforehand, as DropIfUnused may erase `it`; erasing from a map leaves other
        // iterators valid.
        auto next = std::next(it);
        if (it->first.first == address) DropIfUnused(it);
        it = next;
    }
}

// Opens and decodes nothing and does not resolve links, so true is no promise that the load will
// succeed.
bool AssetManager::Exists(std::string_view addressView, std::type_index type) const {
    const std::string address(addressView);
    if (objects_.count({address, type}) || bytes_.count(address)) return true;
    if (!AddressStaysInside(address)) return false;
    const AssetLoaderRegistry::Loader* loader = loaders_.Find(type);
    if (!loader) return false;
    for (const auto& extension : loader->Extensions) {
        std::error_code ec;
        if (fs::is_regular_file(root_ / (address + extension), ec)) return true;
    }
    return false;
}

void AssetManager::RegisterObject(std::string_view address, std::type_index type, std::shared_ptr<void> asset) {
    objects_.insert_or_assign(Key{std::string(address), type}, std::move(asset));
    DropReadyEntries(address);
}

void AssetManager::RegisterBytes(std::string_view address, std::string bytes) {
    bytes_.insert_or_assign(std::string(address), std::move(bytes));
    // Without this a cached asset would go on answering in place of the new bytes.
    DropReadyEntries(address);
}

void AssetManager::Unregister(std::string_view address) {
    for (auto it = objects_.begin(); it != objects_.end();)
        it = it->first.first == address ? objects_.erase(it) : std::next(it);
    if (auto it = bytes_.find(address); it != bytes_.end()) bytes_.erase(it);
    DropReadyEntries(address);
}

// Goes by address for every type and ignores counts and keep marks. Holders keep their object
// through their own shared_ptr.
void AssetManager::DropReadyEntries(std::string_view address) {
    // Loads in flight finish as they started; later loads see the change.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = it->first.first == address && it->second.ready ? cache_.erase(it) : std::next(it);
}

void AssetManager::RunWorker() {
    std::weak_ptr<int> alive = alive_;
    for (;;) {
        std::optional<Job> next;
        {
            // Held only while taking a job; the load runs unlocked, so Start does not block the
            // main thread for the length of a file read.
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue, so stopping abandons queued jobs instead of finishing them.
            if (stopping_) return;
            next.emplace(std::move(jobs_.front()));
            jobs_.pop_front();
        }
        Job& job = *next;
        Outcome outcome;
        try {
            outcome = job.run();
        } catch (const std::exception& e) {
            outcome = {nullptr, "asset load failed: " + job.key.first + ": " + e.what()};
        }
        // Must come before the post: a main thread blocked in LoadNow cannot drain the queue, and
        // only the promise can wake it.
        job.promise->set_value(outcome);
        queue_->Post([this, alive, key = std::move(job.key), outcome = std::move(outcome)]() mutable {
            if (alive.lock()) Deliver(key, std::move(outcome));
        });
    }
}

void AssetManager::StopWorker() {
    {
        // Setting the flag under the lock keeps the worker from missing the wake-up between its
        // test and its wait.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // Joined after the lock is released, since the worker needs the mutex to see the flag. A load
    // already running is waited for. The joinable test lets both OnShutdown and the destructor
    // call this.
    if (worker_.joinable()) worker_.join();
}

void AssetManager::OnShutdown() { StopWorker(); }

}  // namespace engine
