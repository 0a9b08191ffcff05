// JsonParseUtil: reads a record from stored JSON text, or says why it could not. A text that is not
// JSON, or whose top value is not of the record's kind (an object for a record, an array for a
// list), logs "TryDeserialize failed, msg:"<cause>", str:" with the text on the next line and gives
// none. Fields read as the JSON records do: a missing or mistyped field keeps its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/core/GameLog.h"

namespace game {

class JsonParseUtil {
public:
    JsonParseUtil() = delete;

    template <class T>
    static std::optional<T> TryDeserialize(std::string_view text) {
        engine::JsonParseResult parsed = engine::JsonParse(text);
        if (!parsed.Ok()) {
            LogFailure(parsed.Error, text);
            return std::nullopt;
        }
        T record{};
        if (!engine::JsonRead(parsed.Value, record)) {
            LogFailure("the JSON value is not of the stored record's kind", text);
            return std::nullopt;
        }
        return record;
    }

private:
    static void LogFailure(std::string_view cause, std::string_view text) {
        GameLog::LogError("TryDeserialize failed, msg:\"" + std::string(cause) + "\", str:\n" + std::string(text));
    }
};

}  // namespace game
