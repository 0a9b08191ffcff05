/*
 * Appends events and user properties as JSON lines to a file in the data folder. Methods that take
 * JSON text parse it first, and every path ends in Append, which stamps the time and builds the
 * line. Bad text costs an event its properties but not its line, whereas bad user property text
 * writes no line.
 */
#include "engine/device/AnalyticsSink.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/device/JsonLines.h"

namespace engine {

void AnalyticsSink::LogEvent(const std::string& name, const Json& properties) {
    // Anything but an object, null included, becomes {}, so "properties" is an object in each
    // event line.
    Append("event", name, properties.is_object() ? properties : Json::object());
}

void AnalyticsSink::LogEventJson(const std::string& name, const std::string& propertiesJson) {
    // Empty text counts as an event without properties and gives no warning.
    if (propertiesJson.empty()) {
        LogEvent(name, Json::object());
        return;
    }
    JsonParseResult parsed = JsonParse(propertiesJson);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Log::Warning("analytics event " + name + ": properties are not a JSON object (" +
                     (parsed.Ok() ? "wrong type" : parsed.Error) + "); written as {}");
        LogEvent(name, Json::object());
        return;
    }
    LogEvent(name, parsed.Value);
}

void AnalyticsSink::SetUserProperty(const std::string& name, const Json& value) {
    Json properties = Json::object();
    properties["value"] = value;
    Append("user_property", name, std::move(properties));
}

void AnalyticsSink::SetUserPropertiesJson(const std::string& propertiesJson, bool once) {
    JsonParseResult parsed = JsonParse(propertiesJson);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        Log::Warning("analytics user properties: not a JSON object (" + (parsed.Ok() ? std::string("wrong type") : parsed.Error) +
                     "); nothing written");
        return;
    }
    // {"a": 1, "b": 2} writes two lines, with {"value": 1} and {"value": 2}. The flag changes only
    // the kind; no earlier value is looked up here.
    for (const auto& [name, value] : parsed.Value.items()) {
        Json properties = Json::object();
        properties["value"] = value;
        Append(once ? "user_property_once" : "user_property", name, std::move(properties));
    }
}

void AnalyticsSink::Append(const char* kind, const std::string& name, Json properties) {
    Json line = Json::object();
    line["time"] = Clock::Current().UtcNow().ToUnixMilliseconds();
    line["kind"] = kind;
    line["name"] = name;
    line["properties"] = std::move(properties);
    AppendJsonLine(folder_, FileName, line);
}

}  // namespace engine
