// JSON as the engine uses it: objects keep their key order (what is read is written back in the
// same order), parsing answers with an error instead of throwing, and dumping never throws.
// Numbers keep their kind: 1 stays an integer and 1.0 a float through a parse and a dump, and
// neither depends on the process locale.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

struct JsonParseResult {
    Json Value;         // null on error
    std::string Error;  // empty on success; otherwise says what and where (line, column)
    bool Ok() const { return Error.empty(); }
};

JsonParseResult JsonParse(std::string_view text);

// indent < 0: one line. Invalid UTF-8 in strings is written as U+FFFD.
std::string JsonDump(const Json& value, int indent = -1);

}  // namespace engine
