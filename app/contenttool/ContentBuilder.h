// ContentBuilder: turns the plain content sources into the shipped assets, encrypting with the
// game's own content cipher so the game reads exactly what a phone would.
//
//   content/levels/<id>.json, <id>_<k>.json  ->  Levels/<id>.bytes, Levels/<id>_<k>.bytes (password: id)
//   content/level_config.json                ->  level_config.json (plain)
//   content/repeat_level.txt                 ->  repeat_level.txt (plain)
//   content/graduate_level.txt               ->  graduate_level.txt (plain; the graduate rounds)
//   content/online_param/<section>.json      ->  OnlineParam/android/<section>.bytes (password: section)
//   content/configs/<table>.json             ->  Configs/<table>.bytes (password: table)
//   content/AllEntityRecord.txt              ->  AllEntityRecord.txt (plain)
//   content/DefaultCommodityInfo.txt         ->  DefaultCommodityInfo.txt (plain)
//   content/PlatformSettings.json            ->  PlatformSettings.json (plain)
//   content/scenebuild/*.tsv                 ->  BinaryData/*.bytes (the home renovation's tables;
//                                                see SceneBuildContent.h)
//
// Every source is checked first, with the game's own readers and with the rules the game relies on
// without checking (ids match file names, variants without gaps, every playable number has a
// level, ...). Nothing is written unless everything passes; each problem names its file. The
// output subfolders Levels/, OnlineParam/, Configs/ and BinaryData/ belong to the builder: files
// there that the content no longer produces are removed.
//
// The tables are checked together: entities with a unique id, known tags, a shape, a colour and a
// size; targets, templates, allow lists, adjustments and the generator's tags that name catalogue
// entities and tags; templates whose fail group exists; sane fail bands.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/contenttool/OutputFiles.h"
#include "engine/json/Json.h"

namespace contenttool {

class ContentBuilder {
public:
    ContentBuilder(std::filesystem::path contentDir, std::filesystem::path outDir);

    BuildResult Build();

private:
    struct LevelSource {
        std::filesystem::path File;
        int Id = 0;
        int Variant = 0;
    };

    void CollectLevels();
    void CheckLevelFile(const LevelSource& source, const std::string& text);
    void CollectLevelConfig();
    void CollectRepeatList();
    void CollectGraduateLevels();
    // Checks a list of level lines ("<id>[,<hardness 0-2>]", blank lines allowed) and appends one
    // id per line, 0 for a line in error; the file's text, none when it cannot be read.
    std::optional<std::string> CheckLevelList(const std::filesystem::path& file, std::vector<int>& ids);
    void CheckPlayableNumbers();
    void CollectOnlineParams();
    void CollectTables();
    void CheckEntityTable();
    void CheckTargetTable();
    void CheckFailTable();
    void CheckGenerateTable();
    void CheckAdjustTable();
    void CheckGeneratorParams();
    void CheckEntityNames();

    bool ReadSource(const std::filesystem::path& file, std::string& text);
    // Reads a source that must hold one JSON object; false (with the error recorded) otherwise.
    bool ReadJsonObject(const std::filesystem::path& file, std::string& text, engine::Json& value);
    void Encrypted(const std::filesystem::path& file, const std::string& output, const std::string& text,
                   const std::string& name);
    void Error(const std::filesystem::path& file, const std::string& message);
    void WriteOutputs();

    std::filesystem::path contentDir_;
    std::filesystem::path outDir_;
    BuildResult result_;
    std::map<std::string, std::string> outputs_;  // output path (relative, '/') -> bytes
    std::map<int, std::set<int>> variants_;        // level id -> variants found
    std::map<std::pair<int, int>, std::filesystem::path> levelFiles_;
    std::map<std::string, std::set<std::string>> entityNames_;  // name -> level files using it
    bool hasLevelConfig_ = false;
    int levelRepeat_ = 0;
    int levelMax_ = 0;
    std::vector<int> repeatIds_;
    std::map<std::string, std::set<std::string>> markerTags_;  // "!<tag>" -> level files using it
    std::map<std::string, engine::Json> tables_;               // table name -> parsed table
    std::optional<engine::Json> generateParams_;
    std::set<std::string> recordedIds_;  // lines of AllEntityRecord.txt
    std::set<std::string> entityIds_;    // every catalogue id
    std::set<std::string> usableIds_;    // ids with Type above 0
    std::set<std::string> usableTags_;   // tags of those
    std::set<int> failGroups_;
    bool hasEntityTable_ = false;
};

}  // namespace contenttool
