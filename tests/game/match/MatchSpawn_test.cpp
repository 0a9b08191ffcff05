// Spawning a level: level 1's grid, the stacked layers with their push, the cloud, random names,
// the collect items and the extra special items; the poses a large board is spawned with; and the
// heap coming to rest: asleep soon after it settles, woken when an item it rests on is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/EntityCatalog.h"
#include "game/match/EntitySpawner.h"
#include "game/match/MatchEntityFactory.h"
#include "game/match/MatchLayers.h"
#include "game/meta/CollectActivityMgr.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// Sets up the camera and the entity root by hand, since these tests call CreateLevelEntities
// directly and most never enter the game scene. Tests that do need the scene's own setup call
// EnterGameScene themselves.
class SpawnTest : public MatchTest {
protected:
    SpawnTest() {
        Mgr().Board().SetCamera(camera);
        Mgr().PoseCamera();
        Mgr().Board().CreateEntityRoot();
        Mgr().FitCameraToBoard(0, 0);
    }
    // Returns everything on the board, not just what this call added. A second Spawn in the same
    // test starts from an empty board, so the counts don't add up across calls; goals is cleared
    // here for the same reason.
    std::vector<MatchEntity*> Spawn(const LevelData& level, int collectCount = 0) {
        goals.clear();
        Mgr().CreateLevelEntities(&level, 0, collectCount, goals);
        return Mgr().BoardEntities();
    }
    std::vector<LevelEntityInfo> goals;
};

TEST_F(SpawnTest, FirstLevelStandsOnAFixedGridOfThree) {
    const LevelData level = MakeLevel(1, {{"family_apple_red", 3}}, {{"family_cup_blue", 3}, {"family_block_blue", 3}});
    const std::vector<MatchEntity*> items = Spawn(level);
    ASSERT_EQ(items.size(), 9u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE("item " + std::to_string(i));
        const engine::Vector3 p = items[i]->transform()->LocalPosition();
        // The index is read as column i % 3 and row i / 3, counted left to right and then towards
        // negative z. Item 5 is column 2, row 1, so it stands at x = -2 + 4 = 2 and z = 2 - 2 = 0.
        // The row division has to stay an integer one, inside the cast.
        EXPECT_FLOAT_EQ(p.x, -2.0f + 2.0f * static_cast<float>(i % 3));
        EXPECT_FLOAT_EQ(p.y, 0.5f);
        EXPECT_FLOAT_EQ(p.z, 2.0f - 2.0f * static_cast<float>(i / 3));
        EXPECT_TRUE(items[i]->GetRigidbody()->IsKinematic());
        // Level 1 isn't shuffled: the target rows come first in the order given, so the first
        // three items are the targets.
        EXPECT_EQ(items[i]->IsTarget, i < 3);
        EXPECT_EQ(items[i]->gameObject()->Layer(), MatchLayers::Entity);
    }
    EXPECT_EQ(items[0]->EntityName, "family_apple_red");
    EXPECT_EQ(items[8]->EntityName, "family_block_blue");
    // Goals are built from the target rows alone; the cups and blocks leave no entry.
    ASSERT_EQ(goals.size(), 1u);
    EXPECT_TRUE(goals[0].Equals({"family_apple_red", 3}));

    // Kinematic items rest from their first measured step on.
    EXPECT_FALSE(Mgr().IsBoardSettled());
    app.Step(3);
    EXPECT_TRUE(Mgr().IsBoardSettled());
    // A kinematic body isn't pulled down by gravity, so the item keeps its spawn height after
    // physics has run.
    EXPECT_FLOAT_EQ(items[4]->transform()->LocalPosition().y, 0.5f);
}

TEST_F(SpawnTest, FirstLevelSkipsAMissingTemplateButKeepsTheOthersInPlace) {
    engine::LogCapture log;
    const LevelData level = MakeLevel(1, {{"family_apple_red", 1}, {"family_ghost_white", 1}, {"family_cup_blue", 1}}, {});
    const std::vector<MatchEntity*> items = Spawn(level);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "family_ghost_white"), 1);
    // The place comes from the item's position in the level's rows, not from how many items were
    // created. The cup is third, so it stands at -2 + 2 * 2 = 2 even though it is only the second
    // item on the board; counting created items would put it at 0.
    EXPECT_FLOAT_EQ(items[1]->transform()->LocalPosition().x, 2.0f) << "the third row keeps its column";
}

TEST_F(SpawnTest, NinetyItemsStackInThreeLayersAndArePushed) {
    const LevelData level = MakeLevel(2, {{"family_apple_red", 30}}, {{"family_cup_blue", 30}, {"family_block_blue", 30}});
    const std::vector<MatchEntity*> items = Spawn(level);
    ASSERT_EQ(items.size(), 90u);
    EXPECT_EQ(EntitySpawner::LayerCountFor(90), 3);

    // The key is the expected height, not the measured one, so rounding in p.y can't split a layer
    // over several keys and the lookups below find the very same float.
    std::map<float, std::set<std::pair<float, float>>> cells;  // height -> occupied cells
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Vector3 p = items[i]->transform()->LocalPosition();
        // Layers are filled from the top down in spawn order: items 0 to 29 at 3.1, items 30 to 71
        // at 2.1, and the remaining 18 at 1.1.
        const float height = i < 30 ? 3.1f : i < 72 ? 2.1f : 1.1f;
        EXPECT_NEAR(p.y, height, 1e-5) << "item " << i;
        // The widest layer sets these limits: seven columns one unit apart and centred reach from
        // -3 to 3, and eight rows from -3.5 to 3.5.
        EXPECT_LE(std::fabs(p.x), 3.0f);
        EXPECT_LE(std::fabs(p.z), 3.5f);
        EXPECT_TRUE(cells[height].insert({p.x, p.z}).second) << "two items in one cell at " << height;
    }
    // Top layer 5 x 6 cells, middle 6 x 7, bottom 7 x 8 with 18 of its 56 cells used.
    EXPECT_EQ(cells[3.1f].size(), 30u);
    EXPECT_EQ(cells[2.1f].size(), 42u);
    EXPECT_EQ(cells[1.1f].size(), 18u);
    float maxX = 0;
    for (const auto& [x, z] : cells[3.1f]) maxX = std::max(maxX, std::fabs(x));
    EXPECT_FLOAT_EQ(maxX, 2.0f) << "five columns centred on the board";

    app.Step(2);  // one physics step
    for (MatchEntity* item : items) {
        const engine::Vector3 v = item->GetRigidbody()->Velocity();
        // Only the sideways speed is measured, because gravity adds to the vertical one whether or
        // not there was a push.
        EXPECT_GT(std::hypot(v.x, v.z), 1.0f) << "pushed sideways";
    }
}

TEST_F(SpawnTest, ThirtyItemsFillOneLayerWithoutAPush) {
    const LevelData level = MakeLevel(2, {{"family_apple_red", 15}}, {{"family_cup_blue", 15}});
    const std::vector<MatchEntity*> items = Spawn(level);
    ASSERT_EQ(items.size(), 30u);
    // A single layer sits at the height of the bottom layer of a taller stack, so stacks grow
    // upwards from 1.1 and the lowest items start at the same height in both tests.
    for (MatchEntity* item : items) EXPECT_NEAR(item->transform()->LocalPosition().y, 1.1f, 1e-5);
    app.Step(2);  // one physics step
    for (MatchEntity* item : items) {
        const engine::Vector3 v = item->GetRigidbody()->Velocity();
        EXPECT_LT(v.y, 0.0f) << "falling";
        EXPECT_LT(std::hypot(v.x, v.z), 1e-3f);
    }
}

TEST_F(SpawnTest, ItemsAndTargetsAreShuffledTogether) {
    const LevelData level = MakeLevel(2, {{"family_apple_red", 12}}, {{"family_cup_blue", 12}});
    const std::vector<MatchEntity*> items = Spawn(level);
    ASSERT_EQ(items.size(), 24u);
    int targetsInFirstHalf = 0;
    for (size_t i = 0; i < 12; ++i) targetsInFirstHalf += items[i]->IsTarget ? 1 : 0;
    // Zero or twelve would mean that the targets stayed together as a block. An even shuffle of 24
    // items gives one of those two results about twice in 2.7 million tries, so the check hardly
    // depends on the seed.
    EXPECT_GT(targetsInFirstHalf, 0);
    EXPECT_LT(targetsInFirstHalf, 12);
    // The target mark has to travel with its item through the shuffle, so it is checked against
    // the name and not against the position.
    for (MatchEntity* item : items) EXPECT_EQ(item->IsTarget, item->EntityName == "family_apple_red");
    EXPECT_EQ(goals.size(), 1u);
}

TEST_F(SpawnTest, CloudRunsFromTheHighestItemDown) {
    // The setting has to be in place before EnterGameScene, which draws the flag from it. A rate
    // of 100 selects the cloud, a rate of 0 the layers.
    SetMiscConfig(R"({"drop_ab_test_rate":100})");
    Mgr().EnterGameScene(true);  // draws the drop flag; the editor starts no level
    ASSERT_TRUE(Mgr().DropCloud());
    const std::vector<MatchEntity*> items = Spawn(MakeLevel(2, {{"family_apple_red", 9}}, {{"family_cup_blue", 9}}));
    ASSERT_EQ(items.size(), 18u);
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Vector3 p = items[i]->transform()->LocalPosition();
        // The cloud is a ball whose centre lies its radius plus 0.5 above the board, so even its
        // lowest point is 0.5 clear of the floor.
        const engine::Vector3 fromCentre = p - engine::Vector3{0, EntitySpawner::CloudRadius + 0.5f, 0};
        EXPECT_LE(fromCentre.Magnitude(), EntitySpawner::CloudRadius + 1e-4f);
        if (i > 0) {
            // Equal heights are allowed; only an item higher than the one before it breaks the
            // order.
            EXPECT_LE(p.y, items[i - 1]->transform()->LocalPosition().y);
        }
    }
}

TEST_F(SpawnTest, RandomMarkersGetDistinctUnusedNames) {
    LevelData level = MakeLevel(2, {{"!red", 3}, {"!red", 3}}, {{"?", 3}, {"family_apple_red", 3}});
    EntitySpawner::ResolveRandomNames(level);
    // Two reds exist and one is used already, so the second tag pick falls back to the pool.
    std::set<std::string> names;
    for (const auto* rows : {&level.Targets, &level.Items})
        for (const LevelEntityInfo& row : *rows) names.insert(row.Name);
    EXPECT_EQ(names.size(), 4u) << "four rows, four different entities";
    // The apple appears only in the last item row, yet it already counts as used when the first
    // target is resolved. Names written out anywhere in the level are therefore reserved before a
    // marker is replaced, which leaves the cherry as the only free red.
    EXPECT_EQ(level.Targets[0].Name, "family_cherry_red");
    EXPECT_EQ(level.Targets[1].Name, "family_block_blue") << "the random pool's only unused id";
    // The exact name is left open here. The four distinct names above already prove that it
    // repeats none of the other rows.
    EXPECT_FALSE(EntityCatalog::IsRandomEntityName(level.Items[0].Name));
    EXPECT_FALSE(level.Items[0].Name.empty());
}

TEST_F(SpawnTest, ThePlayedLevelIsAResolvedCopy) {
    const LevelData level = MakeLevel(2, {{"?", 3}}, {{"family_cup_blue", 3}});
    Spawn(level);
    EXPECT_EQ(level.Targets[0].Name, "?") << "the given data is left alone";
    ASSERT_NE(Mgr().GetLevelData(), nullptr);
    EXPECT_NE(Mgr().GetLevelData()->Targets[0].Name, "?");
    // The marker is resolved at random, so the goal has to take its name from the played copy. A
    // goal that still read "?" would match no item on the board.
    EXPECT_EQ(goals[0].Name, Mgr().GetLevelData()->Targets[0].Name);
}

// An activity that is in progress at all times and collects the given entity, so a test decides by
// the id alone whether collect items can join.
class CollectActivity : public CollectActivityMgr {
public:
    explicit CollectActivity(std::string id) : id_(std::move(id)) {}
    std::string GetCollectEntityId() override { return id_; }
    bool IsInProgress() override { return true; }

private:
    std::string id_;
};

TEST_F(SpawnTest, CollectItemsJoinOnlyWithALoadedTemplate) {
    for (auto [id, expected] : {std::pair{"family_donut_pink", 5}, std::pair{"family_ghost_white", 0}}) {
        CollectActivityMgr::Install(std::make_unique<CollectActivity>(id));
        const int count = Mgr().GetCollectSpawnCount();
        EXPECT_EQ(count, expected) << id;
        // The count from the manager is passed on as the scene would use it. The first pass gives
        // 3 + 5 = 8 items; the second gives 3 + 0, because the missing template already brought
        // the count down to zero.
        const std::vector<MatchEntity*> items = Spawn(MakeLevel(2, {{"family_apple_red", 3}}, {}), count);
        const auto collects = std::count_if(items.begin(), items.end(), [](MatchEntity* e) {
            return e->SpecialType == EntitySpecialType::CollectEntity;
        });
        EXPECT_EQ(collects, expected);
        EXPECT_EQ(items.size(), 3u + static_cast<size_t>(expected));
    }
    // The activity is installed for the whole process, so it is removed here before another test
    // can meet it.
    CollectActivityMgr::Install(nullptr);
}

TEST_F(SpawnTest, ExtraItemsDropOntoAVisibleItem) {
    MatchEntity* lone = Mgr().SpawnExtraEntity("family_block_blue", EntitySpecialType::Lighting);
    ASSERT_NE(lone, nullptr);
    EXPECT_FLOAT_EQ(lone->transform()->LocalPosition().y, 1.0f) << "an empty board: the centre";
    EXPECT_EQ(Mgr().SpawnExtraEntity("family_ghost_white", EntitySpecialType::Coin), nullptr);

    Spawn(MakeLevel(1, {{"family_apple_red", 3}}, {}));
    app.Step();
    MatchEntity* extra = Mgr().SpawnExtraEntity("family_block_blue", EntitySpecialType::AddTime);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->SpecialType, EntitySpecialType::AddTime);
    EXPECT_FALSE(extra->IsTarget);
    const engine::Vector3 p = extra->transform()->LocalPosition();
    // The items of level 1 stand at 0.5 and the extra one starts a unit above the item it is
    // dropped on, at 1.5. Its x is left unchecked, since the three items differ in x and the test
    // doesn't fix which one is chosen.
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_FLOAT_EQ(p.z, 0.0f) << "level 1 with three items is one row at z 0";
    // Three level items and this extra one: the lone block from the start of the test went when
    // the level was spawned.
    EXPECT_EQ(Mgr().BoardEntities().size(), 4u);
}

// Poses recorded from the spawner before the physics world learned to enter bodies at their
// placed pose: one line per item, its kind, local position and rotation (x, y, z, w).
struct RecordedPose {
    std::string kind;
    engine::Vector3 position;
    engine::Quaternion rotation;
};

// Gives an empty list when the variable is unset or the file can't be opened, so the caller has to
// check the count before it compares anything.
std::vector<RecordedPose> ReadPoses(const std::string& name) {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    std::vector<RecordedPose> poses;
    if (!source) return poses;
    std::ifstream in(std::filesystem::path(source) / "tests/game/match/data" / name);
    RecordedPose pose;
    // Reading stops at the first field that fails, at the end of the file or at a malformed
    // number. A record that is only partly read is not added, so damaged data shows up as a count
    // below 300.
    while (in >> pose.kind >> pose.position.x >> pose.position.y >> pose.position.z >> pose.rotation.x >>
           pose.rotation.y >> pose.rotation.z >> pose.rotation.w)
        poses.push_back(pose);
    return poses;
}

TEST_F(SpawnTest, ThreeHundredItemsTakeTheRecordedPosesForTheirSeed) {
    for (const auto& [cloud, file] : {std::pair{false, "spawn300_stack.txt"}, std::pair{true, "spawn300_cloud.txt"}}) {
        SCOPED_TRACE(file);
        const std::vector<RecordedPose> recorded = ReadPoses(file);
        ASSERT_EQ(recorded.size(), 300u) << "TRAYFALL_SOURCE_DIR must name the source tree";
        // Seeded again for each placement, so the cloud's poses don't depend on how many random
        // numbers the stack pass used up. The order of the calls from here to the spawn is part of
        // the recording, as an extra draw in between would shift the later ones.
        GameRandom::Seed(300);
        SetMiscConfig(cloud ? R"({"drop_ab_test_rate":100})" : R"({"drop_ab_test_rate":0})");
        Mgr().EnterGameScene(true);
        // The rows add up to 30 + 3 * 60 + 2 * 45 = 300. Their order and sizes belong to the
        // recording too, because they feed the shuffle.
        const std::vector<MatchEntity*> items =
            Spawn(MakeLevel(2, {{"family_apple_red", 30}},
                            {{"family_cup_blue", 60}, {"family_block_blue", 60}, {"family_donut_pink", 60},
                             {"family_banana_yellow", 45}, {"family_carrot_orange", 45}}));
        ASSERT_EQ(items.size(), recorded.size());
        int differing = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const engine::Transform* t = items[i]->transform();
            const bool same = items[i]->EntityName == recorded[i].kind &&
                              (t->LocalPosition() - recorded[i].position).Magnitude() < 1e-4f &&
                              engine::Quaternion::Angle(t->LocalRotation(), recorded[i].rotation) < 0.01f;
            // The counter goes up for each differing item, but only the first three are reported
            // one by one. With ten differences the log holds three item lines, and the check below
            // reports the ten.
            if (!same && differing++ < 3) ADD_FAILURE() << "item " << i << " (" << items[i]->EntityName << ")";
        }
        EXPECT_EQ(differing, 0);
        Mgr().ExitGameScene();
        app.Step();
    }
}

// Every item asleep, stepping one frame at a time for at most `seconds`; false when not.
bool SleepsWithin(testkit::TestApp& app, const std::vector<MatchEntity*>& items, double seconds) {
    // The check comes before the step, so items that are already asleep pass without a frame being
    // run. An empty list counts as asleep.
    for (double t = 0; t <= seconds; t += app.FrameSeconds()) {
        if (std::all_of(items.begin(), items.end(), [](MatchEntity* e) { return e->GetRigidbody()->IsSleeping(); }))
            return true;
        app.Step();
    }
    return false;
}

TEST_F(SpawnTest, ASettledHeapIsAsleepWithinASecond) {
    const std::vector<MatchEntity*> items =
        Spawn(MakeLevel(2, {{"family_apple_red", 30}}, {{"family_cup_blue", 30}, {"family_block_blue", 30}}));
    ASSERT_EQ(items.size(), 90u);
    // Settled and asleep are two states: the first is the manager's own measure, the second
    // belongs to the physics bodies. The second left to run for a body to fall asleep starts only
    // once the heap has settled.
    ASSERT_TRUE(StepUntilSettled(20.0));
    EXPECT_TRUE(SleepsWithin(app, items, 1.0));
    // Asleep where it rests: woken again, nothing moves off.
    std::vector<engine::Vector3> rested;
    for (MatchEntity* item : items) rested.push_back(item->transform()->Position());
    for (MatchEntity* item : items) item->GetRigidbody()->WakeUp();
    app.StepSeconds(1.0);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_LT((items[i]->transform()->Position() - rested[i]).Magnitude(), 0.1f) << items[i]->EntityName;
}

TEST_F(SpawnTest, TakingAnItemWakesWhatRestsOnIt) {
    MatchEntity* cup = Mgr().SpawnExtraEntity("family_cup_blue", EntitySpecialType::Normal);
    MatchEntity* block = Mgr().SpawnExtraEntity("family_block_blue", EntitySpecialType::Normal);
    ASSERT_TRUE(cup && block);
    // Both are moved from their drop positions into a stack. The block starts at 1.1, just above
    // its resting height of 1.05, and with no rotation the two meet face to face.
    cup->transform()->SetLocalPosition({0, 0.4f, 0});
    cup->transform()->SetLocalRotation(engine::Quaternion::Identity());
    block->transform()->SetLocalPosition({0, 1.1f, 0});
    block->transform()->SetLocalRotation(engine::Quaternion::Identity());
    ASSERT_TRUE(StepUntilSettled(5.0));
    // The block has to be asleep before the tap; otherwise finding it awake afterwards would prove
    // nothing.
    ASSERT_TRUE(SleepsWithin(app, {cup, block}, 1.0));
    const float restingOnCup = block->transform()->LocalPosition().y;
    EXPECT_NEAR(restingOnCup, 0.75f + 0.3f, 0.02f) << "the block lies on the cup";

    Tap("family_cup_blue");
    app.Step(2);  // a physics step
    // Gravity doesn't move a sleeping body, so without being woken the block would hang at 1.05
    // where the cup used to be. Once awake it falls by the cup's height of 0.75, to 0.3.
    EXPECT_FALSE(block->GetRigidbody()->IsSleeping());
    app.StepSeconds(1.5);
    EXPECT_NEAR(block->transform()->LocalPosition().y, 0.3f, 0.02f) << "it fell onto the board";
}

TEST(EntityLook, ReadsShapeColourAndSize) {
    testkit::TestApp app;
    ResetSingletonsForTests();
    testkit::TempDir assets;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());
    std::filesystem::create_directories(assets / "Configs");
    // The stream is a temporary that closes at the end of this statement, so the whole table is on
    // disk before the first FindLook needs it.
    std::ofstream(assets / "Configs/Entity.json") << TestEntityTable();
    const std::optional<EntityLook> apple = MatchEntityFactory::FindLook("family_apple_red");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->Shape, EntityShape::Sphere);
    EXPECT_EQ(apple->Rgb, 0xD7263D);
    EXPECT_FLOAT_EQ(apple->Size.z, 0.8f) << "one value is every axis";
    EXPECT_FALSE(MatchEntityFactory::FindLook("family_ghost_white")) << "unknown shape";
    EXPECT_FALSE(MatchEntityFactory::FindLook("family_nothing"));

    MatchEntity* cup = MatchEntityFactory::Create("family_cup_blue", nullptr);
    ASSERT_NE(cup, nullptr);
    const engine::Bounds bounds = cup->GetRenderers().at(0)->WorldBounds();
    // These bounds are measured in the world, so mesh and scale both count. Were the size also
    // applied as a scale, the width would come out as 0.6 * 0.6 = 0.36.
    EXPECT_NEAR(bounds.Size().x, 0.6f, 1e-4);
    EXPECT_NEAR(bounds.Size().y, 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(cup->GetBaseScale().x, 1.0f) << "the size is baked into the mesh";
    EXPECT_FLOAT_EQ(cup->GetRigidbody()->Mass(), 0.1f);
    EXPECT_FLOAT_EQ(cup->GetRigidbody()->AngularDrag(), 5.0f);
    EXPECT_FLOAT_EQ(cup->GetRigidbody()->MaxDepenetrationVelocity(), 1.1f);
    // The value of a new item, before any step has measured its movement.
    EXPECT_FLOAT_EQ(cup->StepDeltaY(), -1.0f);
    ResetSingletonsForTests();
}

}  // namespace
}  // namespace game::testing
