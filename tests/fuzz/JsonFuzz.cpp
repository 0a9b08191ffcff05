// The engine's JSON reader, and what every record reader does with its result.
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/level/LevelRecords.h"
#include "tests/fuzz/FuzzTarget.h"

TRAYFALL_FUZZ_TARGET(json) {
    const std::string_view text = fuzz::FuzzText(data, size);
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok()) {
        fuzz::FuzzCheck(parsed.Value.is_null(), "a failed parse gives null");
        return 0;
    }
    fuzz::FuzzCheck(engine::JsonCheckDepth(text).empty(), "what parses keeps the depth limit");
    // What a record reader and a writer do with any value: read with defaults, copy, dump, read back.
    game::LevelData level;
    engine::JsonRead(parsed.Value, level);
    engine::Json copy = parsed.Value;
    const std::string dumped = engine::JsonDump(copy);
    fuzz::FuzzCheck(engine::JsonParse(dumped).Ok(), "a dump parses again");
    return 0;
}
