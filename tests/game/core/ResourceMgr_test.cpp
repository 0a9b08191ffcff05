/*
 * Checks how ResourceMgr shares, keeps, releases and fails asset loads, and how PreloadList
 * gathers the addresses to load. The fixture wraps the asset service in lambdas that count each
 * load and release per address before passing it on, so the tests can tell a real load from a
 * joined or cached one. A load call returns a batch at once, and its pending count falls to zero
 * after Settle has run the frames in which the ticker works.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Coroutine.h"
#include "game/core/PreloadList.h"
#include "game/core/ResourceMgr.h"
#include "game/core/UpdateDispatcher.h"
#include "tests/game/core/CoreServicesFixture.h"
#include "tests/testkit/TempDir.h"

using game::PreloadEntries;
using game::PreloadList;
using game::ResourceMgr;

namespace {

struct Item {
    std::string Name;
};
struct Scenery {};

// Loads go through the application's asset manager as Item; the service counts what it is asked.
class ResourceMgrTest : public CoreServicesTest {
protected:
    ResourceMgrTest() : assets(*app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())) {
        ResourceMgr::Service items = ResourceMgr::AssetService<Item>();
        // load is copied into the capture because items is a local that ends with the constructor.
        ResourceMgr::SetService({[this, load = items.Load](const std::string& address) {
                                     ++loads[address];
                                     return load(address);
                                 },
                                 [this, release = items.Release](engine::AssetOperation& handle) {
                                     ++releases[handle.Address()];
                                     release(handle);
                                 }});
        game::UpdateDispatcher::Register(&ticker, game::UpdateDispatcher::DefaultPriority);
    }
    // The dispatcher was given a pointer to a member, so it has to let go of it before the fixture
    // is destroyed.
    ~ResourceMgrTest() override { game::UpdateDispatcher::Unregister(&ticker); }

    void Provide(const std::string& address) { assets.Register<Item>(address, std::make_shared<Item>(Item{address})); }
    // A request is ticked first in the frame after it starts.
    void Settle() { app.Step(2); }
    // Start runs the routine up to its first wait, so false means that it finished at once, and
    // true that it waits on in the application's scheduler.
    bool Running(engine::Coroutine routine) { return app.App().Coroutines().Start(nullptr, std::move(routine)).IsRunning(); }

    testkit::TempDir root;
    engine::AssetManager& assets;
    game::ResourceMgrTicker ticker;
    std::map<std::string, int> loads;
    std::map<std::string, int> releases;
};

TEST_F(ResourceMgrTest, TheSameAddressRequestedTwiceLoadsOnceWithTwoWaiters) {
    Provide("apple");
    ResourceMgr::BatchPtr first = ResourceMgr::LoadAsync({{"apple", false}, {"apple", false}});
    ResourceMgr::BatchPtr second = ResourceMgr::Load("apple", false);
    // Each requested pair counts, even for a repeated address, so the first batch waits for 2 and
    // the second for 1, while a single load is in flight for all three.
    EXPECT_EQ(first->GetPending(), 2);
    EXPECT_EQ(second->GetPending(), 1);
    EXPECT_EQ(ResourceMgr::InFlightCount(), 1);
    EXPECT_TRUE(Running(first->WaitDone()));

    Settle();
    EXPECT_EQ(loads["apple"], 1);
    EXPECT_EQ(first->GetPending(), 0);
    EXPECT_EQ(second->GetPending(), 0);
    EXPECT_EQ(app.App().Coroutines().Count(), 0) << "the waiting task ended";
    ASSERT_NE(ResourceMgr::Get<Item>("apple"), nullptr);
    EXPECT_EQ(ResourceMgr::Get<Item>("apple")->Name, "apple");
    EXPECT_EQ(ResourceMgr::InFlightCount(), 0);

    ResourceMgr::BatchPtr cached = ResourceMgr::Load("apple", false);
    EXPECT_EQ(cached->GetPending(), 0) << "a cached address is not counted";
    EXPECT_FALSE(Running(cached->WaitDone())) << "ends at its first step";
    EXPECT_EQ(loads["apple"], 1);
}

TEST_F(ResourceMgrTest, ReleasingAllExceptAListKeepsTheListedAndTheKeptAssets) {
    for (const char* address : {"kept", "listed", "other"}) Provide(address);
    ResourceMgr::LoadAsync({{"kept", true}, {"listed", false}, {"other", false}});
    Settle();

    // kept survives through the flag it was loaded with, listed through its place in the list, and
    // other has neither.
    ResourceMgr::ReleaseAllExcept({{"listed", true}});
    EXPECT_TRUE(ResourceMgr::IsLoaded("kept"));
    EXPECT_TRUE(ResourceMgr::IsLoaded("listed")) << "the pair's keep flag plays no part";
    EXPECT_FALSE(ResourceMgr::IsLoaded("other"));
    EXPECT_EQ(releases["other"], 1);

    ResourceMgr::ReleaseAllExcept({});
    // A direct release does not remove an asset loaded with the keep flag either, and the service
    // is not asked to release it.
    ResourceMgr::Release("kept");
    EXPECT_TRUE(ResourceMgr::IsLoaded("kept"));
    EXPECT_FALSE(ResourceMgr::IsLoaded("listed"));
    EXPECT_EQ(releases.count("kept"), 0u);
    EXPECT_EQ(ResourceMgr::Get<Item>("listed"), nullptr);
}

TEST_F(ResourceMgrTest, AJoinedLoadKeepsTheKeepFlagItStartedWith) {
    Provide("scene_1");
    ResourceMgr::Load("scene_1", false);
    // This request joins the load already under way, so its true is dropped and the asset can
    // still be released.
    ResourceMgr::Load("scene_1", true);
    Settle();
    ResourceMgr::ReleaseAllExcept({});
    EXPECT_FALSE(ResourceMgr::IsLoaded("scene_1"));
}

TEST_F(ResourceMgrTest, AFailedLoadSettlesItsBatchWithAnError) {
    Provide("apple");
    // Nothing stands in for "missing" and no loader reads Item from files: the load fails.
    ResourceMgr::BatchPtr batch = ResourceMgr::LoadAsync({{"missing", false}, {"apple", false}});
    ResourceMgr::BatchPtr joined = ResourceMgr::Load("missing", false);
    EXPECT_TRUE(Running(batch->WaitDone()));

    Settle();
    EXPECT_EQ(batch->GetPending(), 0);
    EXPECT_EQ(joined->GetPending(), 0);
    EXPECT_EQ(app.App().Coroutines().Count(), 0) << "a wait on a failed batch ends";
    EXPECT_TRUE(batch->HasFailed());
    ASSERT_EQ(batch->Errors().size(), 1u);
    EXPECT_EQ(batch->Errors()[0].rfind("missing: ", 0), 0u) << batch->Errors()[0];
    EXPECT_TRUE(joined->HasFailed());
    // Two batches waited for the address, but the failure is logged just once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "异步加载资源异常，Address:missing,Msg:"), 1);
    EXPECT_TRUE(ResourceMgr::IsLoaded("apple"));
    EXPECT_FALSE(ResourceMgr::IsLoaded("missing"));

    // The count is checked without a Settle, so the service has to be asked within the call
    // itself.
    ResourceMgr::Load("missing", false);
    EXPECT_EQ(loads["missing"], 2) << "a failed address is loaded again when asked";
}

TEST_F(ResourceMgrTest, GetOfAnotherTypeLogsAndGivesNone) {
    Provide("apple");
    ResourceMgr::Load("apple", true);
    Settle();
    EXPECT_EQ(ResourceMgr::Get<Scenery>("apple"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ResourceMgr.Get(apple)异常,"), 1);
    EXPECT_EQ(ResourceMgr::Get<Item>("pear"), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ResourceMgr.Get(pear)"), 0) << "an absent address is not an error";
}

struct Entity {
    std::string Name;
};
// CollectLevelAssets accepts these local types, so it relies on the member names Targets, Items
// and Name and not on one fixed level class.
struct Level {
    std::vector<Entity> Targets;
    std::vector<Entity> Items;
};

// AddCurrentScene appends the scene, then each collect call appends the entities of its levels and
// three closing entries, the first of them from the collect source. Within a call an entity is
// added once, and empty names and null levels are skipped. pear is still added with false although
// the list already has it with true, and the second call, given no levels, repeats the closing
// entries.
TEST_F(ResourceMgrTest, PreloadListCollectsTheEntitiesOfEachLevelOnce) {
    PreloadList::SetCurrentSceneSource([] { return std::string("scene_3"); });
    PreloadList::SetCollectEntitySource([] { return std::string("duck"); });
    auto first = std::make_shared<Level>(Level{{{"apple"}, {""}}, {{"pear"}, {"apple"}}});
    auto second = std::make_shared<Level>(Level{{{"plum"}}, {{"pear"}}});
    PreloadEntries list{{"pear", true}};
    PreloadList::AddCurrentScene(list);
    PreloadList::CollectLevelAssets(list, std::vector<std::shared_ptr<Level>>{first, nullptr, second});
    PreloadList::CollectLevelAssets(list, std::vector<Level>{});

    const PreloadEntries expected = {{"pear", true},
                                     {"scene_3", false},
                                     {"apple", false},
                                     {"pear", false},
                                     {"plum", false},
                                     {"duck", false},
                                     {"family_lightning_blue", false},
                                     {"family_countdown", false},
                                     {"duck", false},
                                     {"family_lightning_blue", false},
                                     {"family_countdown", false}};
    EXPECT_EQ(list, expected);
    // The sources are static and would otherwise carry over into later tests.
    PreloadList::SetCurrentSceneSource({});
    PreloadList::SetCollectEntitySource({});
}

}  // namespace
