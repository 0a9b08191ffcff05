#include "engine/json/Json.h"

#include <exception>

namespace engine {

JsonParseResult JsonParse(std::string_view text) {
    JsonParseResult result;
    try {
        result.Value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.Error = e.what();
    } catch (const std::exception& e) {
        result.Error = std::string("parse failed: ") + e.what();
    }
    if (!result.Ok()) result.Value = nullptr;
    return result;
}

std::string JsonDump(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
