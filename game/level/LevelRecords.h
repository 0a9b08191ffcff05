// The records of the level content: one level file (`LevelData`), the designer tables of the entity
// catalogue, the developer mesh statistics and the player's pick-time records, with the
// enumerations they share with the match play. Field names are the JSON keys, spelled as the
// files spell them (including `Targetrs` and the lower-case `id`); a field missing from the text
// keeps its initial value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace game {

enum class LevelHardness : int { Normal = 0, Hard = 1, ExtremeHard = 2 };

enum class LevelMode : int {
    Normal = 1,     // the main level sequence
    Challenge = 2,  // daily challenge levels
    Round = 3,      // graduate rounds
    Try = 4,        // test play from the level editor
};

// The behaviour of each kind belongs to the match play.
enum class EntitySpecialType : int { Normal = 0, Coin = 1, CollectEntity = 2, Lighting = 3, AddTime = 4 };

// The level generator's modes; `None` lets the generator choose.
enum class GenerateMode : int { None = 0, Free = 1, Theme = 2, Random = 3 };

std::string_view EnumName(LevelHardness value);
std::string_view EnumName(LevelMode value);
std::string_view EnumName(EntitySpecialType value);
std::string_view EnumName(GenerateMode value);

// One entry of a level's `Items` or `Targets`. `Name` is an entity id, or a random marker
// resolved when the level is built for play: "?" any entity, "!<tag>" an entity with that tag.
struct LevelEntityInfo {
    std::string Name;
    int Num = 0;

    bool Equals(const LevelEntityInfo& other) const { return Name == other.Name && Num == other.Num; }
};
TRAYFALL_JSON_RECORD(LevelEntityInfo, Name, Num)

// One level, or one variant of a level.
struct LevelData {
    std::string Ver;
    int Id = 0;         // the id of the file actually played (the repeat list may map another number to it)
    int Duration = 0;   // seconds
    LevelHardness Hard = LevelHardness::Normal;
    int Ratio = 0;      // the assist value
    int Fail = 0;       // failures on this variant before the next one is offered; below 1: never
    int Scale = 0;      // kept with the level, read by no rule, not part of equality
    std::vector<LevelEntityInfo> Items;
    std::vector<LevelEntityInfo> Targets;

    // False for null; otherwise every field but `Scale`, the lists entry by entry in order.
    bool Equals(const LevelData* other) const;
};
TRAYFALL_JSON_RECORD(LevelData, Ver, Id, Duration, Hard, Ratio, Fail, Scale, Items, Targets)

// One generation band of the table "Level_Fail".
struct FailConfig {
    int Fail = 0;  // the band group; several bands share one value
    int Kinds = 0;
    int SumMin = 0;
    int SumMax = 0;
    float AvgMin = 0;
    float AvgMax = 0;
};
TRAYFALL_JSON_RECORD(FailConfig, Fail, Kinds, SumMin, SumMax, AvgMin, AvgMax)

struct LevelFailConfig {
    std::vector<FailConfig> Cfgs;
};
TRAYFALL_JSON_RECORD(LevelFailConfig, Cfgs)

// One level to generate (table "Level_Generate_Config").
struct LevelGenerateTemplate {
    int Id = 0;
    int Fail = 0;     // the FailConfig group to draw counts and times from
    int Targets = 0;  // number of target kinds
    GenerateMode Mode = GenerateMode::None;
    int Ease = 0;     // the generated level's `Fail`
    int Assist = 0;   // the generated level's `Ratio`
    std::vector<std::string> AllowList;  // empty: any entity
};
TRAYFALL_JSON_RECORD(LevelGenerateTemplate, Id, Fail, Targets, Mode, Ease, Assist, AllowList)

struct LevelGenerateConfig {
    std::vector<LevelGenerateTemplate> Templates;
};
TRAYFALL_JSON_RECORD(LevelGenerateConfig, Templates)

// The table "Level_Targets": the entity ids that may be chosen as targets.
struct LevelTargets {
    std::vector<std::string> Targetrs;
};
TRAYFALL_JSON_RECORD(LevelTargets, Targetrs)

// The built-in shapes an entity's procedural mesh is made of.
enum class EntityShape : int { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Cone = 4, Torus = 5 };

// "box", "sphere", "cylinder", "capsule", "cone", "torus" as the Entity table writes them.
std::string_view EntityShapeName(EntityShape shape);
std::optional<EntityShape> EntityShapeFromName(std::string_view name);
// A "#RRGGBB" text as the packed value 0xRRGGBB; none for any other text.
std::optional<int> ParseEntityColor(std::string_view text);

// `Shape`, `Color` and `Size` describe the item's look: the renderer builds the named shape with
// the colour and scales it to `Size`, the extent along x, y and z in board units (a board cell is
// one unit; for a torus, y is the tube's thickness); a single number is the same extent on all three.
struct EntityConfig {
    std::string id;
    int Type = 0;  // 1 usable; 0 or less is left out of the tag index and of random picks
    std::vector<std::string> Tags;
    std::string Shape;
    std::string Color;
    std::vector<float> Size;
    std::string Emoji;  // the picture its icon and model are made from (the content tool's emoji font)
};
TRAYFALL_JSON_RECORD(EntityConfig, id, Type, Tags, Shape, Color, Size, Emoji)

// The table "Entity".
struct EntityListConfig {
    std::vector<EntityConfig> List;
    std::vector<std::string> Tags;  // every tag name in use
};
TRAYFALL_JSON_RECORD(EntityListConfig, List, Tags)

// How one entity is posed in the tray and on the board.
struct AdjustEntityData {
    std::string Name;
    float PosX = 0;
    float PosY = 0;
    float PosZ = 0;
    float RotX = 0;  // degrees
    float RotY = 0;
    float RotZ = 0;
    float Scale = 1;
};
TRAYFALL_JSON_RECORD(AdjustEntityData, Name, PosX, PosY, PosZ, RotX, RotY, RotZ, Scale)

// The table "AdjustEntity". `Default` may be absent (null in the file).
struct AdjustEntityDataList {
    std::optional<AdjustEntityData> Default;
    std::vector<AdjustEntityData> List;
};
void FromJson(const engine::Json& json, AdjustEntityDataList& record);
void ToJson(engine::Json& json, const AdjustEntityDataList& record);

struct EntityMeshInfo {
    std::string EntityId;
    int VertexCount = 0;
    int FaceCount = 0;
};
TRAYFALL_JSON_RECORD(EntityMeshInfo, EntityId, VertexCount, FaceCount)

// The developer file "EntityMeshInfo.json".
struct EntityMeshInfoList {
    std::vector<EntityMeshInfo> List;
};
TRAYFALL_JSON_RECORD(EntityMeshInfoList, List)

struct PickTimeRecord {
    int Category = 0;
    std::vector<float> Records;  // seconds
};
TRAYFALL_JSON_RECORD(PickTimeRecord, Category, Records)

// The player data's pick-time file.
struct PickTimeRecordData {
    std::vector<PickTimeRecord> Records;
};
TRAYFALL_JSON_RECORD(PickTimeRecordData, Records)

}  // namespace game
