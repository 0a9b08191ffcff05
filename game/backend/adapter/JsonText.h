// Records that travel as JSON texts inside backend replies (members' player records, team event
// rows): a text holding an object is read as the record, fields it lacks keeping their defaults.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"

namespace game {

// False with the reason in `error` when the text does not parse or holds no object.
template <class T>
bool ReadJsonObjectText(std::string_view text, T& record, std::string& error) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) {
        error = parsed.Ok() ? std::string("not a JSON object") : parsed.Error;
        return false;
    }
    engine::JsonRead(parsed.Value, record);
    return true;
}

}  // namespace game
