/*
 * Turns the rows of a level into match entities and lays them out. Random markers have to be
 * resolved first, since the spawn methods pass each name straight to the factory. Both spawn
 * methods expand a row into one entity per count and append the target rows to goalsOut.
 * SpawnFirstLevelEntities also sets the positions; SpawnEntitiesWithCollect sets none, and its
 * list can go to ScatterEntities or StackEntitiesInLayers, which both rely on the order of the
 * list and on it holding no null.
 */
#include "game/match/EntitySpawner.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/level/EntityCatalog.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchEntityFactory.h"

namespace game {

namespace {

constexpr float kFirstLevelHeight = 0.5f;
constexpr float kGridLift = 1.1f;  // the cell centre's 0.5 plus the 0.6 drop height
constexpr float kPushForce = 10.0f;

void ResolveRows(std::vector<LevelEntityInfo>& rows, std::vector<std::string>& used) {
    for (LevelEntityInfo& row : rows) {
        std::string tag;
        if (!EntityCatalog::ParseRandomMarker(row.Name, tag)) continue;
        row.Name = EntitySpawner::PickRandomEntityName(tag, used);
        // Recorded before the next row is resolved, so that later picks, in the other list too,
        // are told of this one.
        used.push_back(row.Name);
    }
}

void AppendRows(std::vector<MatchEntityData>& rows, const std::vector<LevelEntityInfo>& entries, bool target) {
    // A count of zero or less adds no row.
    for (const LevelEntityInfo& entry : entries)
        for (int i = 0; i < entry.Num; ++i) rows.push_back({entry.Name, target, EntitySpecialType::Normal});
}

MatchEntity* Spawn(const MatchEntityData& row, engine::Transform* root) {
    MatchEntity* entity = MatchEntityFactory::Create(row.ID, root);
    if (!entity) return nullptr;
    entity->IsTarget = row.IsTarget;
    entity->SpecialType = row.Type;
    return entity;
}

}  // namespace

void EntitySpawner::ResolveRandomNames(LevelData& data) {
    std::vector<std::string> used;
    // Collects the fixed names of both lists before any marker is resolved; otherwise a random
    // target would be picked without regard to a name that stands in Items.
    for (const auto* list : {&data.Targets, &data.Items})
        for (const LevelEntityInfo& row : *list)
            if (!EntityCatalog::IsRandomEntityName(row.Name)) used.push_back(row.Name);
    ResolveRows(data.Targets, used);
    ResolveRows(data.Items, used);
}

std::string EntitySpawner::PickRandomEntityName(const std::string& tag, const std::vector<std::string>& used) {
    if (tag.empty()) return EntityCatalog::RandomEntity(&used);
    std::string name = EntityCatalog::RandomEntityWithTag(tag, &used);
    // A tag that yields no name falls back to the general pool instead of leaving the row
    // nameless.
    if (name.empty()) name = EntityCatalog::RandomPoolEntity(&used);
    return name;
}

std::vector<MatchEntity*> EntitySpawner::SpawnFirstLevelEntities(const LevelData& data, engine::Transform* root,
                                                                 std::vector<LevelEntityInfo>& goalsOut) {
    std::vector<MatchEntityData> rows;
    AppendRows(rows, data.Targets, true);
    // Goals keep one entry per row with its count, unlike the expanded rows, and are added behind
    // whatever goalsOut already holds.
    goalsOut.insert(goalsOut.end(), data.Targets.begin(), data.Targets.end());
    AppendRows(rows, data.Items, false);

    const int n = static_cast<int>(rows.size());
    std::vector<MatchEntity*> spawned;
    for (int i = 0; i < n; ++i) {
        MatchEntity* entity = Spawn(rows[static_cast<size_t>(i)], root);
        if (!entity) {
            GameLog::LogErrorFormat("SpawnFirstLevelEntities: no template for entity {0}", rows[static_cast<size_t>(i)].ID);
            // The index still moves on, so the missing item leaves a gap and the others keep their
            // places.
            continue;
        }
        // Kinematic bodies are not moved by gravity or contacts, so the items stay in the arranged
        // grid.
        entity->GetRigidbody()->SetKinematic(true);
        const float x = static_cast<float>(2 * (i % 3) - 2);
        // Three columns stand at x -2, 0 and 2, with rows two units apart. Nine items give rows at
        // z 2, 0 and -2, centred on the root.
        const float z = static_cast<float>((n / 3 - 1) - 2 * (i / 3));
        entity->transform()->SetLocalPosition({x, kFirstLevelHeight, z});
        entity->transform()->SetLocalRotation(MatchEntityFactory::ShowingRotation(entity->EntityName));
        spawned.push_back(entity);
    }
    return spawned;
}

std::vector<MatchEntity*> EntitySpawner::SpawnEntitiesWithCollect(const LevelData& data, int collectCount,
                                                                  const std::string& collectId, engine::Transform* root,
                                                                  std::vector<LevelEntityInfo>& goalsOut) {
    std::vector<MatchEntityData> rows;
    // Collect items are not targets and get no entry in goalsOut.
    for (int i = 0; i < collectCount; ++i) rows.push_back({collectId, false, EntitySpecialType::CollectEntity});
    AppendRows(rows, data.Items, false);
    AppendRows(rows, data.Targets, true);
    goalsOut.insert(goalsOut.end(), data.Targets.begin(), data.Targets.end());
    // A level file always carries a target list here (a missing one reads as empty), so the rows
    // are always shuffled.
    GameUtil::Shuffle(rows);

    std::vector<MatchEntity*> spawned;
    for (const MatchEntityData& row : rows) {
        // Rows with an empty id, and those the factory cannot create, are passed over, so the
        // result may be shorter than the rows.
        if (row.ID.empty()) continue;
        if (MatchEntity* entity = Spawn(row, root)) {
            if (row.Type == EntitySpecialType::CollectEntity) entity->AddSpecialLight();
            spawned.push_back(entity);
        }
    }
    return spawned;
}

void EntitySpawner::ScatterEntities(const std::vector<MatchEntity*>& entities) {
    const float m = CloudRadius;
    for (MatchEntity* entity : entities) {
        engine::Vector3 u = GameUtil::RandomVector3(-1.0f, 1.0f);
        // A vector of almost no length has no usable direction, so it becomes zero and the item
        // lands in the middle of the cloud.
        u = u.Magnitude() <= 0.00001f ? engine::Vector3::Zero() : u.Normalized();
        const float r = GameRandom::Range(0.0f, m);
        // The cloud is a ball of radius m whose centre is at height m + 0.5, so even its lowest
        // point stays 0.5 above the root.
        entity->transform()->SetLocalPosition({u.x * r, m + u.z * r + 0.5f, u.y * r});
        SetRandomRotation(*entity);
    }
    // Sorts by height, highest first, by swapping whole positions, so the cloud keeps its points
    // and only their owners change. Heights 1, 3, 2 become 3, 1, 2 and then 3, 2, 1: the front of
    // the list ends on top.
    for (size_t i = 0; i < entities.size(); ++i)
        for (size_t j = i + 1; j < entities.size(); ++j) {
            engine::Transform* a = entities[i]->transform();
            engine::Transform* b = entities[j]->transform();
            if (b->LocalPosition().y > a->LocalPosition().y) {
                const engine::Vector3 p = a->LocalPosition();
                a->SetLocalPosition(b->LocalPosition());
                b->SetLocalPosition(p);
            }
        }
}

int EntitySpawner::LayerRows(int layer) { return std::min(GridRows, 6 + layer); }
int EntitySpawner::LayerColumns(int layer) { return std::min(GridColumns, 5 + layer); }

int EntitySpawner::LayerCountFor(int count) {
    int layers = 0;
    // Adds layers until they hold the count; zero gives none. If the caps allow 6 by 5 and 7 by 6,
    // 50 items need two layers, as 30 is too few and 72 is enough. The grid sizes must be above
    // zero, or the loop would not end.
    for (int held = 0; held < count; ++layers) held += LayerRows(layers) * LayerColumns(layers);
    return layers;
}

void EntitySpawner::StackEntitiesInLayers(const std::vector<MatchEntity*>& entities) {
    const int count = static_cast<int>(entities.size());
    const int layers = LayerCountFor(count);
    int next = 0;
    for (int j = 0; j < layers; ++j) {
        const int rows = LayerRows(j);
        const int cols = LayerColumns(j);
        std::vector<int> cells(static_cast<size_t>(rows * cols));
        std::iota(cells.begin(), cells.end(), 0);
        // Each cell number occurs once, so no two items share a cell, and a layer that is not full
        // has its gaps at random places.
        GameUtil::Shuffle(cells);
        for (int k = 0; k < rows * cols && next < count; ++k, ++next) {
            const int q = cells[static_cast<size_t>(k)];
            // Layer 0, the smallest, is filled first and goes on top, so the stack widens
            // downwards and any unfilled cells are at the bottom. With 5 columns, cell 13 is
            // column 3, row 2.
            PlaceInGridCell(*entities[static_cast<size_t>(next)], layers - 1 - j, q % cols, q / cols, cols, rows);
        }
    }
    // A single layer has nothing to topple, so it gets no push.
    if (layers <= 1) return;
    for (MatchEntity* entity : entities) {
        const engine::Vector2 v = GameUtil::RandomUnitVector2();
        // Drawn from -10 to 0, so the push never lifts an item.
        const float down = GameRandom::Range(-kPushForce, 0.0f);
        entity->AddForce({v.x * kPushForce, down, v.y * kPushForce});
        entity->AddTorque(GameUtil::RandomVector3(0.0f, 1.0f));
    }
}

void EntitySpawner::PlaceInGridCell(MatchEntity& entity, int layer, int col, int row, int cols, int rows) {
    // Centres the grid on the root: 5 columns run from -2 to 2, and 6 from -2.5 to 2.5.
    const float x = static_cast<float>(col) - static_cast<float>(cols) / 2 + 0.5f;
    const float z = static_cast<float>(row) - static_cast<float>(rows) / 2 + 0.5f;
    entity.transform()->SetLocalPosition({x, static_cast<float>(layer) + kGridLift, z});
    SetRandomRotation(entity);
}

void EntitySpawner::SetRandomRotation(MatchEntity& entity) {
    entity.transform()->SetLocalEulerAngles(GameUtil::RandomVector3(0.0f, 360.0f));
}

}  // namespace game
