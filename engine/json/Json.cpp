/*
 * Wraps the JSON library so that bad text comes back as an error string. JsonParse runs
 * JsonCheckDepth over the raw text first, so the parser never sees text that nests too deep, and
 * then turns the library's exceptions into Error.
 */
#include "engine/json/Json.h"

#include <exception>

namespace engine {

std::string JsonCheckDepth(std::string_view text) {
    // Brackets count only outside strings; in a string, a backslash hides the next character.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 256th open level passes and the 257th fails.
            if (++depth > JsonMaxDepth)
                return "JSON nested deeper than " + std::to_string(JsonMaxDepth) + " levels (at byte " +
                       std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            // Stray closers must not take the depth below zero, or they would allow extra levels
            // later. Reporting them is left to the parser.
            if (depth > 0) --depth;
        }
    }
    return {};
}

JsonParseResult JsonParse(std::string_view text) {
    JsonParseResult result;
    result.Error = JsonCheckDepth(text);
    if (!result.Ok()) return result;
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
    // The library's default handler would throw on invalid UTF-8.
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
