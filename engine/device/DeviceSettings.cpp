#include "engine/device/DeviceSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {

DeviceSettings DeviceSettings::Load(const DataFolder& folder) {
    DeviceSettings settings;
    auto text = folder.ReadFile(FileName);
    if (!text) return settings;
    JsonParseResult parsed = JsonParse(*text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Log::Warning(std::string("device settings: ") + FileName + " is not a JSON object (" +
                     (parsed.Ok() ? "wrong type" : parsed.Error) + "); using the defaults");
        return settings;
    }
    JsonRead(parsed.Value, settings);
    return settings;
}

}  // namespace engine
