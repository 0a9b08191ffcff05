/*
 * Writes each report as one time-stamped JSON line, with the caller's fields merged in at the top
 * level.
 */
#include "engine/device/AttributionSink.h"

#include "engine/core/Clock.h"
#include "engine/device/JsonLines.h"

namespace engine {

void AttributionSink::Record(const char* kind, const Json& fields) {
    Json line = Json::object();
    line["time"] = Clock::Current().UtcNow().ToUnixMilliseconds();
    line["kind"] = kind;
    // A field named "time" or "kind" would replace the value set above.
    if (fields.is_object())
        for (const auto& [key, value] : fields.items()) line[key] = value;
    AppendJsonLine(folder_, FileName, line);
}

}  // namespace engine
