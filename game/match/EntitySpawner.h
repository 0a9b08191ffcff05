// EntitySpawner: the spawn rules of a level, apart from the match manager's state: the resolution
// of random item names, the spawn lists (level 1's fixed grid; the other levels' shuffled list with
// the collect activity's items first) and the two drop placements, a random cloud and stacked
// layers of grid cells. Every random draw goes through GameRandom, in the order given here, so a
// seeded test sees the same board every run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/level/LevelRecords.h"

namespace engine {
class Transform;
}

namespace game {

class MatchEntity;

// One row of a spawn list.
struct MatchEntityData {
    std::string ID;
    bool IsTarget = false;
    EntitySpecialType Type = EntitySpecialType::Normal;
};

class EntitySpawner {
public:
    EntitySpawner() = delete;

    // Grid rows (along the depth) and columns of the drop layers: the board's size, whole units.
    static constexpr int GridRows = 8;
    static constexpr int GridColumns = 7;
    // Radius of the cloud: (min(7.0, 8.4) - 1) * 0.6 * 0.5.
    static constexpr float CloudRadius = 1.8f;

    // Gives every random marker of the targets, then of the items, an entity the level does not
    // use yet.
    static void ResolveRandomNames(LevelData& data);
    // Empty tag: any unused entity; else one with the tag, falling back to the random pool.
    static std::string PickRandomEntityName(const std::string& tag, const std::vector<std::string>& used);

    // Level 1: targets (copied to goalsOut) then items, in the 3-wide grid, kinematic. A row
    // without a template is logged and skipped, keeping the others' places.
    static std::vector<MatchEntity*> SpawnFirstLevelEntities(const LevelData& data, engine::Transform* root,
                                                             std::vector<LevelEntityInfo>& goalsOut);
    // Other levels: collectCount rows of collectId first, then items, then targets (copied to
    // goalsOut), the whole list shuffled; rows without a template are skipped silently. The items
    // are left at the root's origin for a placement.
    static std::vector<MatchEntity*> SpawnEntitiesWithCollect(const LevelData& data, int collectCount,
                                                              const std::string& collectId, engine::Transform* root,
                                                              std::vector<LevelEntityInfo>& goalsOut);

    // Random positions in a ball above the board; afterwards the list runs from the highest item to
    // the lowest.
    static void ScatterEntities(const std::vector<MatchEntity*>& entities);
    // Layers of 30, 42, 56, 56 ... cells, the first (smallest) on top; more than one layer gets a
    // random push on every item.
    static void StackEntitiesInLayers(const std::vector<MatchEntity*>& entities);
    static void PlaceInGridCell(MatchEntity& entity, int layer, int col, int row, int cols, int rows);

    // The rows and columns of drop layer j, and the number of layers that holds `count` items.
    static int LayerRows(int layer);
    static int LayerColumns(int layer);
    static int LayerCountFor(int count);
    // A rotation with each Euler angle uniform in [0, 360].
    static void SetRandomRotation(MatchEntity& entity);
};

}  // namespace game
