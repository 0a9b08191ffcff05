// The fixture of the resource, sound, localization and particle tests: a fresh headless app, the
// log switch on and captured, stored settings in a map, a resource registry on a kept node, and
// every singleton made anew around each test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CorePrefs.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/Singleton.h"
#include "tests/testkit/TestApp.h"

class CoreServicesTest : public ::testing::Test {
protected:
    explicit CoreServicesTest(float frameSeconds = 0.1f) : app(frameSeconds) {
        game::ResetSingletonsForTests();
        game::GameLog::SetEnabled(true);
        game::CorePrefs::SetReader([this](std::string_view key) {
            auto it = prefs.find(std::string(key));
            return it == prefs.end() ? 0 : it->second;
        });
    }
    ~CoreServicesTest() override {
        game::ResetSingletonsForTests();
        game::CorePrefs::SetReader({});
        game::GameLog::SetEnabled(false);
    }

    game::ResRef& Registry() {
        if (!registry_) registry_ = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        return *registry_;
    }
    // Registers a clip of that length as the registry's audio entry `index` (entries before it
    // are filled with unnamed clips).
    std::shared_ptr<engine::AudioClip> AddClip(game::AudioName name, double seconds) {
        auto clip = std::make_shared<engine::AudioClip>(game::EnumName(name), seconds);
        auto& audios = Registry().AllAudios;
        const auto index = static_cast<std::size_t>(name);
        if (audios.size() <= index) audios.resize(index + 1);
        audios[index] = {{game::EnumName(name)}, clip};
        return clip;
    }

    std::map<std::string, int> prefs;
    engine::LogCapture logs;
    testkit::TestApp app;

private:
    game::ResRef* registry_ = nullptr;
};
