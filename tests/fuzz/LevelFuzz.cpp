// Level files as the game reads them (decrypted with the id's text, or taken as plain text), and
// the repeat list.
#include "game/level/LevelConfigMgr.h"
#include "game/level/LevelLimits.h"
#include "tests/fuzz/FuzzTarget.h"

TRAYFALL_FUZZ_TARGET(level) {
    const std::string_view bytes = fuzz::FuzzText(data, size);
    const game::LevelParseResult read = game::LevelConfigMgr::DecodeLevel(7, bytes);
    fuzz::FuzzCheck(read.Ok() == read.Error.empty(), "a level or an error, never both");
    if (read.Ok()) fuzz::FuzzCheck(game::CheckLevelLimits(*read.Level).empty(), "a level read keeps the limits");
    for (const game::RepeatLevelEntry& entry : game::LevelConfigMgr::ParseRepeatList(bytes))
        fuzz::FuzzCheck(entry.Hardness >= game::LevelHardness::Normal && entry.Hardness <= game::LevelHardness::ExtremeHard,
                        "a repeat entry has a known hardness");
    return 0;
}
