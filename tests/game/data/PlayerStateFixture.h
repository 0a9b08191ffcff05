// A fresh player state for each test: a headless app with its manual clock and temporary data
// folder, the local store opened there, and recording stand-ins for the services the player data
// calls (analytics, attribution, cloud save, play time). Bus events of the player data are
// recorded too.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/Singleton.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/SDKInterface.h"
#include "tests/testkit/TestApp.h"

namespace game::testing {

// What reached the stand-ins, in call order.
struct ServiceCalls {
    struct Event {
        std::string name;
        TaProperties properties;
    };
    std::vector<Event> events;               // TrackTA
    std::vector<TaProperties> userProperties;  // SetTa
    std::vector<TaProperties> onceProperties;  // SetTAOnce
    std::vector<std::string> daily;          // TrackDaily
    std::vector<std::string> once;           // TrackOnce
    std::vector<IntDataField> cloudFields;   // SaveData
    int playTimeResets = 0;
    // The arguments of each OnAddProp, in the order raised; tests read the kind from slot 0.
    std::vector<engine::Args> addPropEvents;
    int refreshSign = 0;
    int refreshVideoCoin = 0;

    int EventCount(std::string_view name) const {
        int n = 0;
        for (const Event& e : events) n += e.name == name;
        return n;
    }
    // The last value set for a user property; null when none was set.
    engine::Value UserProperty(std::string_view name) const {
        // There is no early exit, so a later set overwrites an earlier one: a property set to 5
        // and then to 0 gives 0.
        engine::Value found;
        for (const TaProperties& set : userProperties)
            for (const auto& [key, value] : set)
                if (key == name) found = value;
        return found;
    }
};

// "name=value" texts of a property set, in order.
inline std::vector<std::string> Texts(const TaProperties& properties) {
    std::vector<std::string> texts;
    for (const auto& [key, value] : properties) texts.push_back(key + "=" + ToText(value));
    return texts;
}

// Runs each filler during the call, so the recorded properties hold the values of that moment and
// not those at the time of the check.
class RecordingSdk : public SDKInterface {
public:
    explicit RecordingSdk(ServiceCalls& calls) : calls_(calls) {}
    void TrackTA(std::string_view name, const TaFiller& fill) override {
        ServiceCalls::Event event{std::string(name), {}};
        // With an empty filler the event is still recorded, by name and without properties.
        if (fill) fill(event.properties);
        calls_.events.push_back(std::move(event));
    }
    void SetTa(const TaFiller& fill) override { calls_.userProperties.push_back(Fill(fill)); }
    void SetTAOnce(const TaFiller& fill) override { calls_.onceProperties.push_back(Fill(fill)); }
    int GetDeviceMemory() override { return DeviceMemory; }
    int GetAppVersionCode() override { return VersionCode; }
    bool HasVibration() override { return Vibration; }

    // Public and mutable, so a test can change the device's answers through the fixture's `sdk`
    // pointer.
    int DeviceMemory = 4096;
    int VersionCode = 0;
    bool Vibration = true;

private:
    static TaProperties Fill(const TaFiller& fill) {
        TaProperties properties;
        if (fill) fill(properties);
        return properties;
    }
    ServiceCalls& calls_;
};

class RecordingTracker : public AttributionEventTracker {
public:
    explicit RecordingTracker(ServiceCalls& calls) : calls_(calls) {}
    void TrackDaily(std::string_view key) override { calls_.daily.emplace_back(key); }
    void TrackOnce(std::string_view key) override { calls_.once.emplace_back(key); }

private:
    ServiceCalls& calls_;
};

class RecordingBackend : public BackendSession {
public:
    explicit RecordingBackend(ServiceCalls& calls) : calls_(calls) {}
    // Keeps integer fields only. A field of another type is dropped, so the size of cloudFields
    // says nothing about those.
    void SaveData(const SaveFields& fields) override {
        for (const SaveField& field : fields)
            if (const auto* count = std::get_if<IntDataField>(&field)) calls_.cloudFields.push_back(*count);
    }

private:
    ServiceCalls& calls_;
};

class RecordingPlayTime : public PlayTimeTracker {
public:
    explicit RecordingPlayTime(ServiceCalls& calls) : calls_(calls) {}
    void ResetDaily() override { ++calls_.playTimeResets; }

private:
    ServiceCalls& calls_;
};

// Construction clears the singletons, installs the recorders, registers the bus handlers and opens
// the store; destruction takes it all down while the members are still alive. Derived constructors
// may therefore write to LocalStore at once.
class PlayerStateTest : public ::testing::Test {
protected:
    explicit PlayerStateTest(float frameSeconds = 1.0f / 60.0f) : app(frameSeconds) {
        // Comes first, so that state left in singletons by an earlier test is gone before this one
        // sets up its own.
        ResetSingletonsForTests();
        auto sdk = std::make_unique<RecordingSdk>(calls);
        // The raw pointer has to be taken before the move below empties the local. `this->` is
        // needed because the local hides the member of the same name.
        this->sdk = sdk.get();
        SDKInterface::Install(std::move(sdk));
        AttributionEventTracker::Install(std::make_unique<RecordingTracker>(calls));
        BackendSession::Install(std::make_unique<RecordingBackend>(calls));
        PlayTimeTracker::Install(std::make_unique<RecordingPlayTime>(calls));
        // `this` is also the owner under which the destructor unregisters the handler.
        ZEventSystem::Regist(ZEventType::OnAddProp, this,
                             ZeventHandler(this, [this](const engine::Args& args) { calls.addPropEvents.push_back(args); }));
        ZEventSystem::Regist(ZEventType::OnRefreshSign, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++calls.refreshSign; }));
        ZEventSystem::Regist(ZEventType::OnRefreshVideoCoin, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++calls.refreshVideoCoin; }));
        LocalStore::Init(engine::DataFolder(app.DataDir()));
    }
    ~PlayerStateTest() override {
        // The handlers capture `this`, so an event raised after destruction would write into a
        // dead fixture if they stayed registered.
        for (ZEventType id : {ZEventType::OnAddProp, ZEventType::OnRefreshSign, ZEventType::OnRefreshVideoCoin})
            ZEventSystem::UnRegist(id, this);
        // Runs in the destructor body, before `app` and the data folder it provides are destroyed.
        LocalStore::Close();
        // The recorders refer to `calls`, so they are uninstalled before that member goes away.
        SDKInterface::Install(nullptr);
        AttributionEventTracker::Install(nullptr);
        BackendSession::Install(nullptr);
        PlayTimeTracker::Install(nullptr);
        // A test may have set its own check; clearing it keeps that answer from reaching the next
        // test.
        GameUtil::SetLifePrivilegeCheck({});
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    // Steps frames until the engine clock has moved more than a second, so a once-a-second
    // manager ticks once.
    void StepPastOneSecond() { app.StepSeconds(1.05); }

    // Declared first, so it is built before the constructor body uses its data folder and
    // destroyed after the other members.
    testkit::TestApp app;
    ServiceCalls calls;
    // Not owned: SDKInterface holds the object, and the pointer is valid until the destructor
    // installs null.
    RecordingSdk* sdk = nullptr;
};

}  // namespace game::testing
