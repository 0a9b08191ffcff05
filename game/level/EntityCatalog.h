// EntityCatalog: the keeper of the designer tables that describe the items of the game and the
// level generator's parameters. It reads the encrypted tables "Configs/<name>" (password: the
// table name), indexes the entities by id and by tag, resolves the random markers of level files
// ("?" any entity, "!<tag>" an entity with the tag) by random picks, looks up the generator's
// fail bands and keeps the per-entity placement adjustments. For the developer tools it writes
// tables to "./Configs/<name>.bytes", keeps the delete list "./Configs/DeleteEntity.txt" (both
// only in developer builds: a release build writes and makes nothing there), reads
// the mesh statistics "./Configs/EntityMeshInfo.json" and imports designer sheets.
//
// Only entities whose `Type` is above 0 are in the tag index and in the random picks;
// GetIdsWithTags (and so the random pool) takes every entity. Every table is parsed once per
// process. An unreadable Entity or AdjustEntity table is logged and tried again on the next use;
// an unreadable generator, target or fail table throws EntityCatalogError to the caller.
//
// Static, main thread only; the state lives in a singleton so tests start from nothing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/level/LevelRecords.h"

namespace game {

class EntityCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SheetRows = std::vector<std::vector<std::string>>;

class EntityCatalog {
public:
    EntityCatalog() = delete;

    // The decrypted text of "Configs/<name>"; empty when the asset is missing or has no bytes.
    static std::string ReadTable(std::string_view name);

    // ---- Entities and tags ----

    // Null when the table is missing or unreadable.
    static const EntityListConfig* GetEntityList();
    // The first entity with that id, of any `Type`.
    static const EntityConfig* FindEntity(std::string_view id);
    // The tags of an entity with positive `Type`; null for any other id.
    static const std::vector<std::string>* GetEntityTags(std::string_view id);
    // The ids (positive `Type`, catalogue order) carrying the tag; null for an unknown tag.
    static const std::vector<std::string>* GetEntitiesWithTag(std::string_view tag);
    // target becomes the table's `Tags` list.
    static void GetAllTags(std::vector<std::string>& target);
    // target becomes the ids of every entity (any `Type`) carrying any of tags; an empty tag among
    // them selects every entity. A null target does nothing.
    static void GetIdsWithTags(std::vector<std::string>* target, const std::vector<std::string>& tags);
    // The ids carrying any of "random_0" ... "random_9", built once.
    static const std::vector<std::string>& GetRandomPool();

    // ---- Random markers and picks ----

    static bool IsRandomEntityName(std::string_view name);
    // "?": true with the empty tag; "!<tag>": true with the name without its '!' characters;
    // anything else: false with the empty tag.
    static bool ParseRandomMarker(std::string_view name, std::string& tag);
    // A uniformly random id not in exclude (null excludes nothing); empty when none is left.
    // RandomEntity logs "获取全随机失败!" without an entity table; RandomEntityWithTag logs
    // "获取Tag随机失败!" for an unknown tag.
    static std::string RandomEntity(const std::vector<std::string>* exclude);
    static std::string RandomEntityWithTag(std::string_view tag, const std::vector<std::string>* exclude);
    static std::string RandomPoolEntity(const std::vector<std::string>* exclude);

    // ---- Generator tables ----

    // Null when the table is missing; throws EntityCatalogError when it does not parse.
    static const LevelGenerateConfig* GetGenerateConfig();
    // The band of the fail group whose `Kinds` is nearest to kinds (the first on a tie); a random
    // band of the group for kinds < 1. Throws "不存在fail:{0}" for an unknown group.
    static FailConfig GetFailConfig(int fail, int kinds);
    // Whether "Level_Targets" lists the id; throws EntityCatalogError when the table does not parse.
    static bool IsTargetEntity(std::string_view id);

    // ---- Placement adjustments ----
    // Records are shared and stay valid for the process; edit them, then SaveAdjustData. While the
    // table cannot be parsed no record is handed out, so the unreadable file is never overwritten.

    static void PreloadAdjustData() { LoadAdjustData(); }
    static void LoadAdjustData();
    // The id's record; a missing one is null, or with create a new {Name = id, Scale 1}.
    static std::shared_ptr<AdjustEntityData> GetAdjustData(std::string_view id, bool create);
    // The table's `Default`, made (Scale 1) when missing.
    static std::shared_ptr<AdjustEntityData> GetDefaultAdjustData();
    // Writes the table as a developer copy; nothing unless it is loaded.
    static void SaveAdjustData();

    // ---- Developer files ----
    // Writers throw std::runtime_error (or std::filesystem::filesystem_error) when a file cannot
    // be written.

    // "./Configs/<name>.bytes" encrypted with the table name; an empty json writes nothing.
    static void WriteTable(std::string_view name, std::string_view json);
    // The counts of "./Configs/EntityMeshInfo.json"; 0 and 0 (and a logged error) for an unknown id.
    static void GetMeshInfo(std::string_view id, int& vertices, int& faces);
    static void LoadDeletedEntities(bool reload);
    static const std::vector<std::string>& GetDeletedEntities(bool reload);
    static void MarkEntityDeleted(std::string_view id);
    static void SaveDeletedEntities();
    // Whether "AllEntityRecord" has the id as a line.
    static bool IsRecordedEntity(std::string_view id);

    // Appends each entry to known when FindEntity finds its `Name`, else to unknown.
    static void SplitKnownEntities(std::vector<LevelEntityInfo>& entries, std::vector<LevelEntityInfo*>& known,
                                   std::vector<LevelEntityInfo*>& unknown);
    // Renames, from the last to the first, the entries whose entity is unknown (and that are not
    // random markers) to an entity the level does not use yet, sharing a tag with the known ones
    // when possible. Returns (replaced, left unknown).
    static std::pair<float, float> ReplaceUnknownEntities(LevelData& level);

    // ---- Designer sheets ----
    // A sheet "<stem>.xlsx" is read from its CSV export "./Configs/<stem>.csv" (comma separated,
    // cells in double quotes may hold commas, quotes doubled, line breaks); row 0 first. None when
    // the file does not exist.
    static std::optional<SheetRows> ReadSheet(std::string_view fileName);
    // The same from the CSV export in another folder. A file that is there but cannot be read is
    // logged and gives none.
    static std::optional<SheetRows> ReadSheetIn(const std::filesystem::path& folder, std::string_view fileName);
    // Writes the rows as the CSV export "./Configs/<stem>.csv" that ReadSheet reads back (cells
    // with commas, quotes or line breaks quoted). Developer builds only; throws when it cannot.
    static void WriteSheet(std::string_view fileName, const SheetRows& rows);
    static void ImportEntitySheet();
    static void ImportTargetsSheet();
    static void ImportFailSheet();
    static void ImportGenerateSheet();

    // The folder of the developer files, "./Configs/" relative to the working folder.
    static constexpr std::string_view DeveloperFolder = "Configs";
};

}  // namespace game
