/*
 * Loads an object of named sections at construction and on Reload, then serves each by name as
 * text; SetSection changes only the copy in memory.
 */
#include "engine/device/RemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

RemoteConfig::RemoteConfig(const DataFolder& folder) : folder_(folder) { Reload(); }

void RemoteConfig::Reload() {
    // Emptied before the read, so each early return leaves no sections, and a reload also drops
    // what SetSection put in.
    sections_ = Json::object();
    auto text = folder_.ReadFile(FileName);
    if (!text) return;
    JsonParseResult parsed = JsonParse(*text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Log::Warning(std::string("remote config: ") + FileName + " is not a JSON object (" +
                     (parsed.Ok() ? "wrong type" : parsed.Error) + "); no sections");
        return;
    }
    sections_ = std::move(parsed.Value);
}

std::string RemoteConfig::Section(const std::string& name) const {
    auto it = sections_.find(name);
    if (it == sections_.end()) return {};
    // Given without the JSON quotes that JsonDump would put around it.
    if (it->is_string()) return it->get<std::string>();
    return JsonDump(*it);
}

void RemoteConfig::SetSection(const std::string& name, Json value) { sections_[name] = std::move(value); }

}  // namespace engine
