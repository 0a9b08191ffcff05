// LevelGenerator: builds level records without a designer. For a level id it chooses a mode,
// picks the item kinds from the tags of the entity catalogue, chooses the targets and their
// triples, spreads the other triples over the other kinds, derives the time limit from a time
// per item, sets assist and ease, and writes the level through the level writer (by default the
// level catalogue's developer writer, variant 0). A triple is three items of one kind, so every
// `Num` it writes is a multiple of 3.
//
// Three runs: one level per row of "Level_Generate_Config", a range of ids, one id at a time.
// The parameters come from the online-configuration section `generate_level_param` (keys: the
// field names of GeneratorParams, the mode weights as FreeModeWeight, RandomModeWeight and
// ThemeModeWeight, and NormalParam, HardParam, ExtremeHardParam holding GenerateParam objects);
// the caller loads them with LoadParams before a run. Without them every generation fails with
// a logged error instead of writing an empty level.
//
// Every random draw goes through GameRandom, so a seeded run reproduces its levels. The step log
// is built only while the GameLog switch is on. Static, main thread only, one run at a time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/level/LevelRecords.h"

namespace game {

// The generation parameters of one hardness. A weight list runs parallel to its value list.
struct GenerateParam {
    int color_num_min = 0;  // the number of colour tags drawn lies in [min, max); a negative bound: all tags
    int color_num_max = 0;
    int type_num_min = 0;   // category tags
    int type_num_max = 0;
    int shape_num_min = 0;
    int shape_num_max = 0;
    std::vector<int> element_kind;  // the number of kinds K
    std::vector<int> element_kind_weight;
    std::vector<int> element_count;  // range bounds of the total number of triples
    std::vector<int> element_count_weight;
    std::vector<int> target_kind;  // the number of target kinds T
    std::vector<int> target_kind_weight;
    std::vector<int> target_count;  // the triples of one target kind
    std::vector<int> target_count_weight;
    std::vector<float> time;  // seconds per item
    std::vector<int> time_weight;
    std::vector<int> assist;  // the level's `Ratio`
    std::vector<int> assist_weight;
    std::vector<int> ease;  // the level's `Fail`
    std::vector<int> ease_weight;
};
TRAYFALL_JSON_RECORD(GenerateParam, color_num_min, color_num_max, type_num_min, type_num_max, shape_num_min,
                     shape_num_max, element_kind, element_kind_weight, element_count, element_count_weight, target_kind,
                     target_kind_weight, target_count, target_count_weight, time, time_weight, assist, assist_weight,
                     ease, ease_weight)

struct GeneratorParams {
    std::vector<std::string> ColorTags;
    std::vector<std::string> ShapeTags;
    std::vector<std::string> CategoryTags;
    std::vector<std::string> ThemeTags;  // ordered; a theme index points into it
    std::vector<std::string> RandomTags;  // the tag pool of the Random mode
    std::vector<std::string> SupplementTags;  // their entities top up a short candidate list
    std::vector<int> RandomTagCounts;
    std::vector<int> RandomTagCountWeights;
    std::vector<GenerateMode> Modes;  // always Free, Random, Theme
    std::vector<int> ModeWeights;     // parallel to Modes
    int ThemeGapMin = 0;
    int ThemeGapMax = 0;
    GenerateParam NormalParam;
    GenerateParam HardParam;
    GenerateParam ExtremeHardParam;
    bool Loaded = false;
};

class LevelGenerator {
public:
    using DoneCallback = std::function<void(int levelId, bool ok, const std::string& log)>;
    // Stores one generated level; may throw, which fails that level.
    using LevelWriter = std::function<void(const LevelData& level)>;

    LevelGenerator() = delete;

    // Reads the section `generate_level_param`; at once when loaded and not forced. Without the
    // section the parameters stay unloaded (logged).
    static void LoadParams(bool force);
    static const GeneratorParams& Params();

    // One level per generation template, in table order. Throws EntityCatalogError for a template
    // whose fail group does not exist, and when the table does not parse.
    static void GenerateFromTemplates(const DoneCallback& done);
    // Levels first to last, both included; nothing when first > last.
    static void GenerateRange(int first, int last, const DoneCallback& done);
    // One level; the mode follows the stored `LastGenerateThemeLevel`.
    static bool GenerateNext(int levelId, std::string& log);
    // Builds, fills and writes one level. A count below 1 (and a timePerItem not above 0) is drawn
    // from the parameters of the level's hardness; allowList may be null. In Theme mode themeIndex
    // advances by one (wrapping) whether the level succeeds or not.
    static bool GenerateLevel(int levelId, GenerateMode mode, int& themeIndex, std::string& log, int kinds, int total,
                              int targets, float timePerItem, int ease, int assist,
                              const std::vector<std::string>* allowList, std::string_view logPrefix);
    static GenerateMode ChooseMode(int lastThemeLevel, int levelId);
    static bool IsVerbose();

    // id % 10 == 5: Hard; id % 10 == 9: ExtremeHard; otherwise (also a negative remainder) Normal.
    static LevelHardness HardnessOf(int levelId);
    // The time limit: ceil(t x 3N) taken in float, rounded down to a multiple of 5.
    static int DurationOf(float timePerItem, int triples);
    // When at least 40% of the entries hold a single triple, each of those gets two.
    static void RaiseSingleTriples(std::vector<LevelEntityInfo>& items);

    // Null restores the default writer, LevelConfigMgr::SaveLevel (variant 0).
    static void SetLevelWriter(LevelWriter writer);
};

}  // namespace game
