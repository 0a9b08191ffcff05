// The analytics service stand-in: every event and user property becomes one line of
// "analytics.jsonl" in the data folder,
//   {"time": <UTC unix milliseconds>, "kind": "event"|"user_property", "name": ..., "properties": {...}}
// so tests and tools can read back exactly what the game reported. A user property is written
// with properties {"value": <value>}; one set only if none was set before is of the kind
// "user_property_once".
#pragma once

#include <string>

#include "engine/json/Json.h"

namespace engine {

class DataFolder;

class AnalyticsSink {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    explicit AnalyticsSink(const DataFolder& folder) : folder_(folder) {}

    void LogEvent(const std::string& name, const Json& properties);
    // `propertiesJson` is the game's JSON object text; anything else is logged and written as {}.
    void LogEventJson(const std::string& name, const std::string& propertiesJson);
    void SetUserProperty(const std::string& name, const Json& value);
    // Every pair of the game's JSON object text as one user property line, in the text's order;
    // anything but an object is logged and writes nothing.
    void SetUserPropertiesJson(const std::string& propertiesJson, bool once);

private:
    void Append(const char* kind, const std::string& name, Json properties);

    const DataFolder& folder_;
};

}  // namespace engine
