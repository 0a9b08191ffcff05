// The attribution service stand-in: what the game reports to it (events by token, level-complete
// events, ad revenue, the consent answers) becomes one line of "attribution.jsonl" in the data
// folder, {"time": <UTC unix milliseconds>, "kind": ..., then the call's own fields}, so tests and
// tools can read back what reached the service.
#pragma once

#include <string>

#include "engine/json/Json.h"

namespace engine {

class DataFolder;

class AttributionSink {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    explicit AttributionSink(const DataFolder& folder) : folder_(folder) {}

    // `fields` is an object; its keys follow "time" and "kind".
    void Record(const char* kind, const Json& fields);

private:
    const DataFolder& folder_;
};

}  // namespace engine
