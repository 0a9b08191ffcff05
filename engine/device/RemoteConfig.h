// The remote-configuration service stand-in: named sections read from "remote_config.json" in
// the data folder (an object of sections). With no file there are no sections, so the game
// falls back to its shipped configuration, as it does offline.
#pragma once

#include <string>

#include "engine/json/Json.h"

namespace engine {

class DataFolder;

class RemoteConfig {
public:
    static constexpr const char* FileName = "remote_config.json";

    // Reads the file at once.
    explicit RemoteConfig(const DataFolder& folder);

    // A missing file means no sections; an unreadable one also, with a warning.
    void Reload();
    // The section as JSON text (a section that is a string is given as that string); "" if absent.
    std::string Section(const std::string& name) const;
    void SetSection(const std::string& name, Json value);

private:
    const DataFolder& folder_;
    Json sections_ = Json::object();
};

}  // namespace engine
