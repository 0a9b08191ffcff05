#include "engine/device/DeviceSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

namespace {

// Warns of what the file holds that the settings did not take: `read` is the settings as read,
// written back, so a key it lacks is unknown and a value that differs from the file's was of the
// wrong type (a well-typed value reads and writes back the same).
void WarnUnread(const Json& file, const Json& read, const std::string& path) {
    if (file.is_object() && read.is_object()) {
        for (const auto& [key, value] : file.items()) {
            const std::string where = path.empty() ? key : path + "." + key;
            auto known = read.find(key);
            if (known == read.end()) Log::Warning("device settings: unknown key " + where + "; ignored");
            else WarnUnread(value, *known, where);
        }
        return;
    }
    if (file.is_array() && read.is_array() && file.size() == read.size()) {
        for (size_t i = 0; i < file.size(); ++i) WarnUnread(file[i], read[i], path + "[" + std::to_string(i) + "]");
        return;
    }
    if (file != read) Log::Warning("device settings: " + path + " has the wrong type; its default is used");
}

}  // namespace

std::string SystemLanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
        return tag;
    }
    return "en";
}

DeviceSettings DeviceSettings::Load(const DataFolder& folder) {
    DeviceSettings settings;
    settings.Info.Language = SystemLanguageFromEnvironment();
    auto text = folder.ReadFile(FileName);
    if (!text) return settings;
    JsonParseResult parsed = JsonParse(*text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Log::Warning(std::string("device settings: ") + FileName + " is not a JSON object (" +
                     (parsed.Ok() ? "wrong type" : parsed.Error) + "); using the defaults");
        return settings;
    }
    JsonRead(parsed.Value, settings);
    WarnUnread(parsed.Value, JsonWrite(settings), "");
    return settings;
}

}  // namespace engine
