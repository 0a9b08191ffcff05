/*
 * Keeps loaded bundles in a map with a use count and drops the unused ones later. Acquire loads or
 * finds a bundle and raises its count; Release lowers it and restarts the quiet period, but
 * unloads nothing itself. The unloading is left to SweepLoop, started in Start, which passes each
 * name to TryUnload once the quiet period is over. Both Release and the sweep write lastSweep_,
 * the time from which that period is measured.
 */
#include "game/core/AssetBundleCache.h"

#include <cctype>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/GameLog.h"

namespace game {

namespace {

#ifdef TRAYFALL_DEV
constexpr bool Editor = true;
#else
constexpr bool Editor = false;
#endif

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of non-ASCII text can be where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

void AssetBundleCache::Awake() {
    instance_ = this;
    engine::Application* app = engine::Application::Current();
    // Applied only to an object without a parent; a child shares the lifetime of the hierarchy it
    // hangs in.
    if (app && gameObject() && !gameObject()->Parent()) app->Scenes().DontDestroyOnLoad(gameObject());
}

void AssetBundleCache::Start() {
    StartCoroutine(SweepLoop());
    if (Editor) StartCoroutine(ReportLoop());
}

engine::Coroutine AssetBundleCache::SweepLoop() {
    co_await engine::WaitForSeconds(SweepInterval);
    while (true) {
        const double now = engine::Time::TimeSinceStart();
        // Wakes each second but usually does nothing: after a release at 10.0 s, the first sweep
        // comes at a wake-up later than 15.0 s, and each further release pushes it back again.
        if (now - lastSweep_ > SweepQuietTime) {
            lastSweep_ = now;
            UnloadUnused();
        }
        co_await engine::WaitForSeconds(SweepInterval);
    }
}

engine::Coroutine AssetBundleCache::ReportLoop() {
    co_await engine::WaitForSeconds(SweepInterval);
    while (true) {
        GameLog::Log("仅在编辑器上输出，当前资源包数量：" + std::to_string(bundles_.size()) + "\r\n" + GetReport());
        co_await engine::WaitForSeconds(ReportInterval);
    }
}

// Returns a pointer into the map, which stays valid while other bundles come and go but dangles
// once this one is erased. A failed load leaves no entry, so the next call tries the disk again.
AssetBundleRef* AssetBundleCache::Acquire(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = bundles_.find(name);
    if (it == bundles_.end()) {
        std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(GetBundlePath(name));
        if (!bundle) return nullptr;
        it = bundles_.emplace(std::string(name), AssetBundleRef{std::string(name), std::move(bundle), 0}).first;
    }
    // New entries start at zero, so the first use brings the count to 1, the same step as for a
    // bundle already loaded.
    ++it->second.Count;
    return &it->second;
}

void AssetBundleCache::Release(std::string_view name) {
    const std::string lower = ToLower(name);
    // The quiet period restarts even when no bundle of that name is loaded.
    lastSweep_ = engine::Time::TimeSinceStart();
    if (auto it = bundles_.find(lower); it != bundles_.end()) --it->second.Count;
}

std::shared_ptr<AssetBundle> AssetBundleCache::GetBundle(std::string_view name) const {
    auto it = bundles_.find(name);
    return it == bundles_.end() ? nullptr : it->second.Bundle;
}

void AssetBundleCache::TryUnload(std::string_view name) {
    auto it = bundles_.find(name);
    if (it == bundles_.end()) return;
    if (Editor && it->second.Count < 0) GameLog::LogError("仅编辑器，卸载资源包，引用计数小于 0：" + it->first);
    // Zero and negative counts both go on to unloading, so surplus releases do not keep a bundle
    // in memory.
    if (it->second.Count > 0) return;
    // Empties the bundle before erasing it, because someone may still hold it through GetBundle
    // and would otherwise keep its cached assets alive.
    if (it->second.Bundle) it->second.Bundle->Unload();
    bundles_.erase(it);
}

void AssetBundleCache::UnloadUnused() {
    std::vector<std::string> names;
    names.reserve(bundles_.size());
    // The names are copied first because TryUnload erases from the map, which would invalidate the
    // iterator of a loop running over it.
    for (const auto& [name, ref] : bundles_) names.push_back(name);
    for (const std::string& name : names) TryUnload(name);
}

void AssetBundleCache::UnloadAll() {
    for (auto& [name, ref] : bundles_)
        if (ref.Bundle) ref.Bundle->Unload();
    bundles_.clear();
}

std::string AssetBundleCache::GetReport() const {
    std::string report = "数量：" + std::to_string(bundles_.size()) + "\r\n";
    for (const auto& [name, ref] : bundles_) report += name + "    " + std::to_string(ref.Count) + "\r\n";
    return report;
}

std::string AssetBundleCache::GetBundlePath(std::string_view name) {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    const std::filesystem::path root = assets ? assets->Root() : engine::AssetManager::DefaultRoot();
    return (root / "StreamingAssets").string() + "/" + std::string(name);
}

}  // namespace game
