// LevelIconChecker: the developer's check of the shipped levels, started by the developer option
// "--check-levels". It logs every level number from 1 to `level_max` that has no level, every
// item or target name of the level files without an entity icon, and then builds and drops each
// name's model from its catalogue look, one a frame, so that an item without a model shows in the
// log. Random markers ("?", "!tag") are no entity names and are not checked.
//
// Its lines go to the engine log directly, whatever GameLog's switch says.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"

namespace game {

class LevelIconChecker {
public:
    LevelIconChecker() = delete;

    // Frame task: the whole check over the level files ("*.bytes") directly in `levelFolder`.
    static engine::Coroutine Run(std::filesystem::path levelFolder);

    // The distinct item and target names of the level files, in the order first found (files by
    // name). A file "mb_12_2.bytes" is deciphered with "12": the id is the name without a leading
    // "mb_", cut before the first "_". A file that cannot be read as a level is logged and skipped.
    static std::vector<std::string> CollectNames(const std::filesystem::path& levelFolder);
};

}  // namespace game
