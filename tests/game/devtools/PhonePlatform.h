// The developer tools' test helpers. PhonePlatform: the game's own platform facade, except for
// what a phone would answer: the user properties, the quit, the device id, the mediation debugger
// and the live online-configuration texts are the test's, and analytics events go nowhere.
// UseDeveloperTemplates: the UI reads templates from assets/ui/dev, then assets/ui.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/platform/PlatformSdk.h"

namespace devtools {

class PhonePlatform : public game::PlatformSdk {
public:
    void SetTa(const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        for (auto& entry : p) Properties.push_back(std::move(entry));
    }
    void SetTAOnce(const game::TaFiller&) override {}
    void TrackTA(std::string_view, const game::TaFiller&) override {}
    void ExitGame() override { ++Exits; }
    std::string GetUniqueId() override { return "device-42"; }
    void ShowMediationDebugger() override { ++Debuggers; }
    std::string GetLiveOnlineParam(std::string_view section) override {
        auto it = Live.find(std::string(section));
        return it == Live.end() ? std::string() : it->second;
    }
    void RefreshOnlineConfig(std::optional<game::RemoteConfigKey> section, bool useOverride) override {
        Refreshes.push_back({section, useOverride});
        PlatformSdk::RefreshOnlineConfig(section, useOverride);
    }

    std::vector<std::pair<std::string, engine::Value>> Properties;
    std::vector<std::pair<std::optional<game::RemoteConfigKey>, bool>> Refreshes;
    std::map<std::string, std::string> Live;
    int Exits = 0;
    int Debuggers = 0;
};

inline void UseDeveloperTemplates() {
    engine::UISystem::Instance()->Templates().SetSource([](const std::string& name) -> std::optional<std::string> {
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        const std::filesystem::path ui = std::filesystem::path(source ? source : ".") / "assets/ui";
        for (const auto& file : {ui / "dev" / (name + ".json"), ui / (name + ".json")}) {
            std::ifstream in(file, std::ios::binary);
            if (!in) continue;
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        return std::nullopt;
    });
}

}  // namespace devtools
