// AssetBundleCache: a persistent scene component that loads asset bundles by name from the
// streaming-assets folder (the folder "StreamingAssets" of the assets root), counts the loads that
// use each bundle, and unloads the bundles whose count has fallen to zero or below in a sweep once
// a second, but only after 5 s without a sweep or a release, so a release keeps its bundle a while
// for the next user. It stands beside ResourceMgr as a second way to get assets.
// The component made last is the instance. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/core/AssetBundle.h"

namespace game {

struct AssetBundleRef {
    std::string Name;  // the bundle's file name, lower case
    std::shared_ptr<AssetBundle> Bundle;
    int Count = 0;     // references taken and not yet released
};

class AssetBundleCache : public engine::Behaviour {
public:
    static constexpr float SweepInterval = 1.0f;
    static constexpr float SweepQuietTime = 5.0f;
    static constexpr float ReportInterval = 10.0f;

    static AssetBundleCache* GetInstance() { return instance_.Get(); }

    // The asset named like the bundle, as a T; loads the bundle on first use. Each call on a
    // loaded bundle takes one reference, even when the bundle has no such asset. An empty name,
    // or a bundle that does not load, gives null.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        AssetBundleRef* ref = Acquire(name);
        return ref ? ref->Bundle->LoadAsset<T>(ref->Name) : nullptr;
    }
    // Gives back one reference (the name is taken in lower case) and delays the next sweep.
    void Release(std::string_view name);
    std::shared_ptr<AssetBundle> GetBundle(std::string_view name) const;
    // Unloads the bundle when its count is zero or below.
    void TryUnload(std::string_view name);
    void UnloadUnused();
    // Unloads every bundle whatever its count.
    void UnloadAll();
    // "数量：<n>\r\n", then "<name>    <count>\r\n" per bundle.
    std::string GetReport() const;
    static std::string GetBundlePath(std::string_view name);

    void Awake() override;
    void Start() override;

private:
    AssetBundleRef* Acquire(std::string_view name);
    engine::Coroutine SweepLoop();
    engine::Coroutine ReportLoop();

    static inline engine::WeakRef<AssetBundleCache> instance_;

    std::map<std::string, AssetBundleRef, std::less<>> bundles_;
    double lastSweep_ = 0;
};

}  // namespace game
