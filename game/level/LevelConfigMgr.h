// LevelConfigMgr: turns a level number into the level to play. It names and finds level files,
// decrypts and parses them, maps numbers beyond `level_repeat` onto earlier levels through the
// repeat list, and chooses among a level's variants by the player's failures.
//
// Level files are the text assets "Levels/<id>" (variant 0) and "Levels/<id>_<k>", each the
// JSON of one LevelData encrypted with the id's decimal text. "level_config" and "repeat_level"
// are plain text assets. Parsed levels are cached for the process, so choosing a variant never
// decrypts a file twice. Developer builds (TRAYFALL_DEV) read "./level_config.json",
// "./repeat_level.txt" and "./Levels/<name>.bytes" from the working folder first, and re-read them
// on every request so that the editor's saves show at once.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/json/JsonRecord.h"
#include "game/level/ILevelProgressSource.h"
#include "game/level/ILevelServer.h"
#include "game/level/LevelRecords.h"

namespace game {

using LevelPtr = std::shared_ptr<const LevelData>;

// The settings asset "level_config".
struct LevelConfig {
    int level_repeat = 0;  // numbers up to it play their own files; above it, the repeat list
    int level_max = 0;     // the highest playable number
};
TRAYFALL_JSON_RECORD(LevelConfig, level_repeat, level_max)

struct RepeatLevelEntry {
    int LevelId = 0;
    LevelHardness Hardness = LevelHardness::Normal;
};

// One variant of a level, in variant order.
struct LevelVariant {
    bool FromServer = false;
    LevelPtr Level;
};

// A level file read: the level, or the cause of the failure.
struct LevelParseResult {
    LevelPtr Level;
    std::string Error;
    bool Ok() const { return Level != nullptr; }
};

class LevelConfigMgr {
public:
    using LoadedCallback = std::function<void(bool fromServer, int index, bool last, LevelPtr level)>;

    LevelConfigMgr() = delete;

    // "12", "12_2", "12.bytes"; a variant of 0 or less names the level itself.
    static std::string GetLevelFileName(int id, int variant, bool withExtension);

    // The level of that file, null when it is missing or unreadable (the latter is logged).
    static LevelPtr LoadLevel(int id, int variant);
    // Decrypts with the id's decimal text (whatever `Id` the file holds) and parses; logs
    // "读取关卡{0}失败，{1}\n{2}" and gives null on failure.
    static LevelPtr ParseLevel(int id, std::string_view bytes);
    // ParseLevel without the log line, for callers that report the error themselves.
    static LevelParseResult DecodeLevel(int id, std::string_view bytes);

    // Without a readable settings asset (logged once) nothing is repeated and nothing is capped.
    static LevelConfig GetLevelConfig();
    static int GetLevelMax();

    static void LoadRepeatList();
    // The repeat list's text parsed: one entry per line whose first field is an integer.
    static std::vector<RepeatLevelEntry> ParseRepeatList(std::string_view text);
    // Entry number - level_repeat - 1 of the repeat list; none before the list or past its end.
    static std::optional<RepeatLevelEntry> LookupRepeatEntry(int number);
    static std::optional<RepeatLevelEntry> GetRepeatEntry(int number) { return LookupRepeatEntry(number); }

    // The repeat entry's level id in Normal mode when there is one; otherwise number.
    static int GetLevelFileId(LevelMode mode, int number);
    // Variant 0 of the level that number plays, following the repeat list in every mode.
    static LevelPtr GetLevelData(int number);
    // The repeat entry's hardness, else `Hard` of variant 0 of the number, else Normal.
    static LevelHardness GetLevelHardness(int number);

    // Every variant of the level that number plays in the mode, up to the first missing one.
    static std::vector<LevelVariant> LoadVariants(LevelMode mode, int number, int& fileId);
    // The variant the player's failures call for; moves the stored variant and threshold sum on
    // (or back, when the stored variant no longer exists).
    static LevelVariant ChooseVariant(LevelMode mode, int fileId, int& index, bool& last,
                                      const std::vector<LevelVariant>& variants);
    // The highest existing variant at or below `stored`; index -1 (or `stored` when negative) if none.
    static LevelVariant ChooseDebugVariant(int stored, int& index, const std::vector<LevelVariant>& variants);

    // Frame task: loads the variants, refreshes them from the level server while the developer's
    // switch `UseServerLevel` is on (one download at a time, in variant order; a missing or
    // refused server copy keeps the built-in variant), chooses one (the developer's fixed variant
    // when stored) and hands it to `done`.
    static engine::Coroutine LoadLevelAsync(LevelMode mode, int number, LoadedCallback done);
    // The same at once; returns the chosen level, null when the level has no file.
    static LevelPtr LoadLevelVariant(LevelMode mode, int number, bool& fromServer, int& index, bool& last);

    // Visits ids 1, 2, ... and each id's variants in order; stops at the first id without variant 0.
    static void ForEachLevel(const std::function<void(int id, int variant, const LevelData& level)>& visit);
    // The distinct non-empty names of targets, then items, of levels first, first + 1, ... (variant 0).
    static std::vector<std::string> CollectEntityNames(int first);

    // Developer writes: the level's JSON encrypted with its id, as "./Levels/<name>.bytes" (the
    // folder is created when missing). Developer builds only: a release build writes and makes
    // nothing. A null level or empty bytes write nothing; a file that
    // cannot be written throws std::runtime_error (or std::filesystem::filesystem_error).
    static void SaveLevel(const LevelData* level, int variant);
    static void WriteLevelFile(int id, int variant, std::string_view bytes);
    static void EnsureLevelFolder();

    // ---- The level server (developer builds install it; see ILevelServer) ----
    // Frame task: downloads one level file and hands its level to `done`, or null when the server
    // has none, there is no server, or the copy is refused: a copy that does not parse, or whose
    // counts are not all at least 0 and multiples of 3 (logged).
    static engine::Coroutine FetchServerLevel(int id, int variant, std::function<void(LevelPtr)> done);
    // Frame task: uploads the level's encrypted file, then shows "当前关卡上传成功!". Without a
    // server (a release build) or a level it ends at once.
    static engine::Coroutine UploadLevel(const LevelData* level, int variant);
    static engine::Coroutine UploadLevelFile(std::string fileName, std::string bytes, std::function<void()> done);
    // Frame task: uploads every "*.bytes" file of "./Levels/", at most four at a time, then shows
    // "成功上传{0}个关卡!" with the number of files (0 when the folder is missing).
    static engine::Coroutine UploadAllLevels();
    static constexpr int MaxUploadsInFlight = 4;
    static void SetLevelServer(ILevelServer* server);
    static ILevelServer* LevelServer();

    // ---- The level sheet (developer builds) ----
    // The sheet's rows: the header, then one row per level file of ForEachLevel. Writes nothing.
    static std::vector<std::vector<std::string>> BuildLevelsTable();
    // BuildLevelsTable written as "./Configs/Levels.csv", the sheet ImportLevelsSheet reads.
    static void ExportLevelsSheet();
    // Reads "./Configs/Levels.csv" and saves every row's level that differs from the stored one.
    // A bad row logs and throws "导出第{0}行时候出现错误，msg:{1}\n{2}"; earlier rows stay saved.
    // Without the sheet nothing happens.
    static void ImportLevelsSheet();

    // The player data registers itself here; null restores the in-memory stand-in.
    static void SetProgressSource(ILevelProgressSource* source);
    static ILevelProgressSource& ProgressSource();

    // Forgets the parsed levels, the settings and the repeat list (after the content changed).
    static void ClearCache();
};

}  // namespace game
