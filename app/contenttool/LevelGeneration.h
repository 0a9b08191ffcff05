// LevelGeneration: makes the shipped levels with the game's own level generator, so that the
// plain JSON under content/levels/ is exactly what the generator gives for the authored tables.
//
//   content/level_generation.json  {"Seed", "LastLevel", "RepeatCount"}: what to make
//   content/configs/*.json          the tables, read through the entity catalogue as the game reads them
//   content/online_param/generate_level_param.json   the generator's parameters
//
// It runs the template run over "Level_Generate_Config", then the range run up to LastLevel, then
// makes the easier variants of every level whose `Fail` lets the player move on (one for Normal
// and Hard levels, two for ExtremeHard ones) from the level's own kinds, and a repeat list of
// RepeatCount lines that maps the numbers after LastLevel onto generated levels of the same
// hardness. Every draw comes from the seeded GameRandom, so the same sources give the same files.
// Nothing is written unless every level was made; then content/levels/*.json, level_config.json
// and repeat_level.txt are replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/level/LevelRecords.h"

namespace contenttool {

struct GenerationResult {
    std::vector<std::string> Errors;
    int Levels = 0;
    int Variants = 0;
    int RepeatLines = 0;
    bool Ok() const { return Errors.empty(); }
};

class LevelGeneration {
public:
    explicit LevelGeneration(std::filesystem::path contentDir, bool verbose = false);

    GenerationResult Run();

private:
    struct Settings {
        std::uint32_t Seed = 0;
        int LastLevel = 0;
        int RepeatCount = 0;
    };

    bool ReadSettings();
    bool LoadSources();
    void GenerateLevels();
    void GenerateVariants();
    void MakeRepeatList();
    void WriteContent();
    void Error(const std::string& message);
    void OnLevelDone(int levelId, bool ok, const std::string& log);

    std::filesystem::path contentDir_;
    bool verbose_ = false;
    Settings settings_;
    GenerationResult result_;
    int firstRangeLevel_ = 1;
    int writingVariant_ = 0;
    std::map<std::pair<int, int>, game::LevelData> levels_;  // (id, variant) -> level
    std::vector<std::string> repeatLines_;
};

}  // namespace contenttool
