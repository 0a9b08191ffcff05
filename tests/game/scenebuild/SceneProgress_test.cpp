// The player's progress through the scenes: the boot's merge of saved progress onto the tables,
// the current scene and its flags, affordable missions, node levels, pending build tickets, and
// what reaches the store file after each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/GameLog.h"
#include "game/data/PlayerData.h"
#include "tests/game/scenebuild/SceneBuildFixture.h"

namespace game::testing {
namespace {

using Keys = MissionStatusManager;

// Checks the mission and node progress managers by changing them, reading the stored text with
// OnDisk, and calling Restart to see what a new launch makes of it. Boot loads the tables and
// merges whatever the store holds, so text planted in the store has to be written before Boot or
// Restart. Mission progress is stored for the scenes together, while node levels are stored for
// one scene at a time. The hall's two missions let a test leave a scene half done, and the table
// order hall, kitchen, attic decides which scene comes next.
SceneTables ThreeRooms() {
    SceneTables t;
    t.Room("hall", {"h1", "h2"}).Room("kitchen", {"k1"}).Room("attic", {"a1"});
    return t;
}

TEST_F(SceneBuildTest, AFreshInstallStartsAtTheFirstSceneWithNothingBuilt) {
    Boot(ThreeRooms());
    EXPECT_EQ(Progress().CurSceneName(), "hall");
    EXPECT_EQ(Progress().PendingTickets(), 0);
    // OnDisk looks at the store file rather than at memory, so these lines pin what a boot really
    // saves; a key never written reads as "(absent)".
    EXPECT_EQ(OnDisk(Keys::KeyCurSceneName), "hall");
    EXPECT_EQ(OnDisk(Keys::KeyHasGetPrize), "0");
    EXPECT_EQ(OnDisk(Keys::KeyMissionStatus), "(absent)") << "the boot writes only the current scene and its flag";
    for (const SceneMissionStatus& scene : Progress().StatusList()) {
        EXPECT_EQ(scene.scene_is_complete, 0);
        for (const MissionStatus& mission : scene.mission_status_list) EXPECT_EQ(mission.is_complete, 0);
    }
    EXPECT_EQ(Nodes().GetSceneStatus("kitchen")->GetNodeStatus("k1_node")->level, 0);
    EXPECT_FALSE(Progress().IsLastSceneComplete());
}

TEST_F(SceneBuildTest, ProgressIsStoredAsJsonInTheFieldOrder) {
    SceneTables t = ThreeRooms();
    Boot(t);
    Progress().CompleteMission("hall", "h1");
    Nodes().LevelUpNodes("hall", {"h1_node"});
    // The text is compared whole, so renaming or reordering a field fails here, as it would change
    // the form of saves. Scenes without progress are written too.
    EXPECT_EQ(OnDisk(Keys::KeyMissionStatus),
              R"([{"scene_name":"hall","scene_is_complete":0,"mission_status_list":[{"mission_name":"h1","is_complete":1},)"
              R"({"mission_name":"h2","is_complete":0}]},{"scene_name":"kitchen","scene_is_complete":0,"mission_status_list":)"
              R"([{"mission_name":"k1","is_complete":0}]},{"scene_name":"attic","scene_is_complete":0,"mission_status_list":)"
              R"([{"mission_name":"a1","is_complete":0}]}])");
    // Node levels are one object for a single scene, not an array like the missions, and h2_node
    // is listed although it is still at level 0.
    EXPECT_EQ(OnDisk(SceneStatusManager::KeyStatusData),
              R"({"scene_name":"hall","node_list":[{"node_name":"h1_node","level":1},{"node_name":"h2_node","level":0}]})");

    // The hall's second and last mission turns its scene flag on, and the flag has to survive the
    // restart.
    Progress().CompleteMission("hall", "h2");
    EXPECT_TRUE(Progress().IsSceneComplete("hall"));
    Restart(t);
    EXPECT_TRUE(Progress().IsSceneComplete("hall"));
    EXPECT_EQ(Nodes().GetSceneStatus("hall")->GetNodeStatus("h1_node")->level, 1);
}

TEST_F(SceneBuildTest, EverySetterReachesTheStoreFileAtOnce) {
    Boot(ThreeRooms());
    Progress().SetPendingTickets(4);
    Progress().SetTalkBefore(1);
    Progress().SetShowComplete(1);
    Progress().SetHasGetPrize(1);
    Progress().SetCurSceneName("kitchen");
    // These reads come before any restart or further save, so each setter has to write to the file
    // by itself.
    EXPECT_EQ(OnDisk(Keys::KeyTicketNum), "4");
    EXPECT_EQ(OnDisk(Keys::KeyTalkBefore), "1");
    EXPECT_EQ(OnDisk(Keys::KeyShowComplete), "1");
    EXPECT_EQ(OnDisk(Keys::KeyHasGetPrize), "1");
    EXPECT_EQ(OnDisk(Keys::KeyCurSceneName), "kitchen");
    // The same tables are loaded again, so "kitchen" is still a known scene and its flags are left
    // alone.
    Restart(ThreeRooms());
    EXPECT_EQ(Progress().PendingTickets(), 4);
    EXPECT_EQ(Progress().TalkBefore(), 1);
    EXPECT_EQ(Progress().ShowComplete(), 1);
    EXPECT_EQ(Progress().HasGetPrize(), 1) << "a known current scene keeps its flag";
    EXPECT_EQ(Progress().CurSceneName(), "kitchen");
}

TEST_F(SceneBuildTest, SavedProgressMergesOntoTheTablesAsTheyAreNow) {
    Boot(ThreeRooms());
    Progress().CompleteMission("hall", "h1");
    Progress().CompleteMission("hall", "h2");
    Progress().CompleteMission("kitchen", "k1");
    SceneTables grown;
    // The hall gains h3, the kitchen has k2 in place of k1, and the attic stays as it was.
    grown.Room("hall", {"h1", "h2", "h3"}).Room("kitchen", {"k2"}).Room("attic", {"a1"});
    Restart(grown);
    // The scene flag comes from the save and is not worked out again: the hall has 2 of 3 missions
    // done and still counts as complete.
    EXPECT_TRUE(Progress().IsSceneComplete("hall")) << "completion is kept as saved";
    EXPECT_EQ(Progress().GetSceneStatus("hall")->GetMissionStatus("h3")->is_complete, 0);
    EXPECT_EQ(Progress().GetSceneStatus("hall")->GetCompleteNum(), 2);
    // The merge starts from the tables' missions, so a saved one that is no longer there leaves no
    // entry and the lookup gives null.
    EXPECT_EQ(Progress().GetSceneStatus("kitchen")->GetMissionStatus("k1"), nullptr) << "a mission the tables lost";
    EXPECT_EQ(Progress().GetSceneStatus("kitchen")->GetMissionStatus("k2")->is_complete, 0);
}

TEST_F(SceneBuildTest, AnUnknownSavedSceneGivesTheFirstIncompleteOneAndClearsThePrize) {
    struct Case {
        const char* what;
        std::vector<std::string> complete;  // scenes completed before the restart
        // The search runs in table order from the first scene, so with hall and attic built it
        // lands on the kitchen between them. With nothing left to build it falls to the last
        // scene.
        std::string expected;
    };
    const Case cases[] = {
        {"nothing built", {}, "hall"},
        {"hall and attic built", {"hall", "attic"}, "kitchen"},
        {"everything built", {"hall", "kitchen", "attic"}, "attic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The store carries over from one case to the next, so the mission progress is cleared or
        // the earlier completions would be merged in again.
        LocalStore::SetStringByName(Keys::KeyMissionStatus, "");
        Boot(ThreeRooms());
        // The loop walks the live list while CompleteMission changes it, which works as long as
        // completing alters entries in place and neither adds nor removes them.
        for (const std::string& scene : c.complete)
            for (const MissionStatus& mission : Progress().GetSceneStatus(scene)->mission_status_list)
                Progress().CompleteMission(scene, mission.mission_name);
        // No table has this scene, so the restart must pick another one, and the prize flag, which
        // belonged to the unknown scene, goes back to 0.
        Progress().SetCurSceneName("demolished");
        Progress().SetHasGetPrize(1);
        Restart(ThreeRooms());
        EXPECT_EQ(Progress().CurSceneName(), c.expected);
        EXPECT_EQ(Progress().HasGetPrize(), 0);
        EXPECT_EQ(OnDisk(Keys::KeyHasGetPrize), "0");
    }
    // Relies on the last case, which built everything.
    EXPECT_TRUE(Progress().IsLastSceneComplete());
}

TEST_F(SceneBuildTest, StoredTextThatDoesNotReadStartsFromTheDefaultsAndIsKept) {
    GameLog::SetEnabled(true);
    // The capture has to exist before Boot, since the errors are logged while the stored text is
    // read.
    engine::LogCapture logs;
    // The first text is JSON cut off in the middle; the second is valid JSON but an array where an
    // object is expected. Both count as unreadable, hence two errors.
    LocalStore::SetStringByName(Keys::KeyMissionStatus, "[{\"scene_name\":\"hall\",");
    LocalStore::SetStringByName(SceneStatusManager::KeyStatusData, "[1,2]");
    Boot(ThreeRooms());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "TryDeserialize failed, msg:\""), 2);
    EXPECT_TRUE(logs.Contains("\", str:\n[1,2]"));
    EXPECT_EQ(Progress().GetSceneStatus("hall")->scene_is_complete, 0);
    // Boot leaves the unreadable text in the store; the CompleteMission below is what replaces it
    // with fresh JSON.
    EXPECT_EQ(LocalStore::GetStringByName(Keys::KeyMissionStatus), "[{\"scene_name\":\"hall\",") << "kept until the next save";
    Progress().CompleteMission("hall", "h1");
    EXPECT_EQ(Progress().GetSceneStatus("hall")->GetCompleteNum(), 1);
    EXPECT_NE(LocalStore::GetStringByName(Keys::KeyMissionStatus).find("\"h1\",\"is_complete\":1"), std::string::npos);
}

TEST_F(SceneBuildTest, AffordableMissionsAreCountedCheapestFirst) {
    SceneTables t;
    t.Scene("hall").Node("hall", "n");
    // The prices are given out of order, 3, 1, 2, so a count in table order would differ from one
    // that starts with the cheapest.
    t.Mission("hall", "three", "n", 3).Mission("hall", "one", "n", 1).Mission("hall", "two", "n", 2);
    // Both cost nothing but need another mission first: one is not done yet, the other does not
    // exist and so never opens.
    t.Mission("hall", "locked", "n", 0, "three").Mission("hall", "orphan", "n", 0, "no_such_mission");
    Boot(t);
    struct Case {
        int tickets, count;
    };
    // With 4 tickets the missions at 1 and 2 leave 1, too little for the one at 3, so the count is
    // 2. With 6 tickets, 1 + 2 + 3 fits exactly and gives 3.
    for (const Case& c : {Case{4, 2}, Case{3, 2}, Case{6, 3}, Case{0, 0}}) EXPECT_EQ(Progress().CountAffordableMissions(c.tickets), c.count) << c.tickets;
    Progress().CompleteMission("hall", "three");
    // The orphan is free as well but stays shut, so the count is 1 and not 2.
    EXPECT_EQ(Progress().CountAffordableMissions(0), 1) << "its required mission done, the free one opens";
    // A current scene that is not in the tables has no missions to count, whatever the tickets.
    Progress().SetCurSceneName("nowhere");
    EXPECT_EQ(Progress().CountAffordableMissions(10), 0);
}

TEST_F(SceneBuildTest, NodeLevelsStopAtTheirMaximumAndOnlyTheLastRaisedSceneIsKept) {
    SceneTables t;
    // The last number is the node's maximum level: 2 for the lamp, 1 for the rug.
    t.Scene("a").Node("a", "lamp", 2).Node("a", "rug", 1).Mission("a", "m", "lamp");
    t.Scene("b").Node("b", "bed", 1).Mission("b", "m", "bed");
    Boot(t);
    // The rug is named twice but has a maximum of 1, so the second raise does nothing; the unknown
    // name between them is passed over.
    Nodes().LevelUpNodes("a", {"rug", "ghost", "rug"});
    EXPECT_EQ(Nodes().GetSceneStatus("a")->GetNodeStatus("rug")->level, 1) << "at its maximum";
    EXPECT_NE(OnDisk(SceneStatusManager::KeyStatusData).find("\"rug\",\"level\":1"), std::string::npos) << "still saved";
    Nodes().LevelUpNodes("a", {"lamp"});
    Nodes().LevelUpNodes("b", {"bed"});
    // An unknown scene must not touch the store, or scene b's levels would be lost before the
    // restart.
    Nodes().LevelUpNodes("nowhere", {"bed"});
    Restart(t);
    // The lamp had reached level 1, but saving scene b replaced scene a's stored levels, so after
    // the restart it is back at 0.
    EXPECT_EQ(Nodes().GetSceneStatus("a")->GetNodeStatus("lamp")->level, 0);
    EXPECT_EQ(Nodes().GetSceneStatus("b")->GetNodeStatus("bed")->level, 1);

    // A save with a level above the lamp's maximum of 2 and a node the tables do not have; both
    // are dealt with while loading.
    LocalStore::SetStringByName(SceneStatusManager::KeyStatusData,
                                R"({"scene_name":"a","node_list":[{"node_name":"lamp","level":9},{"node_name":"gone","level":1}]})");
    Restart(t);
    EXPECT_EQ(Nodes().GetSceneStatus("a")->GetNodeStatus("lamp")->level, 2) << "lowered to its maximum";
}

TEST_F(SceneBuildTest, PendingTicketsAreHandedOverWithoutTheCounterEvent) {
    Boot(ThreeRooms());
    // The amount is taken first and the check is relative, so the test does not depend on what a
    // new player starts with.
    const int held = PlayerData::GetPropCount(PropType::BuildTicket);
    Progress().SetPendingTickets(3);
    // Cleared after the setup, so what is recorded from here on comes from the claim alone.
    calls.events.clear();
    calls.addPropEvents.clear();
    Progress().ClaimPendingTickets();
    EXPECT_EQ(PlayerData::GetPropCount(PropType::BuildTicket), held + 3);
    EXPECT_EQ(Progress().PendingTickets(), 0);
    EXPECT_EQ(OnDisk(Keys::KeyTicketNum), "0");
    ASSERT_EQ(calls.EventCount("resource_change"), 1);
    const std::vector<std::string> sent = Texts(calls.events.back().properties);
    // The properties are searched for, not compared by position, so this event's order is left
    // open here.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "change_reason=VictoryAward"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "resource_id=BuildTicket"), sent.end());
    EXPECT_TRUE(calls.addPropEvents.empty()) << "the home screen flies the tickets itself";
}

TEST_F(SceneBuildTest, GoingToTheNextSceneClearsItsFlagsAndReportsTheUnlock) {
    Boot(ThreeRooms());
    // The level and the ticket count are set to known values because the unlock event reports
    // them.
    LocalStore::SetInt(PrefKey::CurLevel, 14);
    LocalStore::SetInt(PrefKey::BuildTicket, 5);
    Progress().SetHasGetPrize(1);
    Progress().SetTalkBefore(1);
    Progress().SetShowComplete(1);
    calls.events.clear();
    EXPECT_EQ(Progress().GetNextSceneName(), "kitchen");
    Progress().GoToNextScene();
    EXPECT_EQ(Progress().CurSceneName(), "kitchen");
    // The flags are 0 or 1, so a sum of 0 means that each of the three was cleared.
    EXPECT_EQ(Progress().HasGetPrize() + Progress().TalkBefore() + Progress().ShowComplete(), 0);
    EXPECT_EQ(OnDisk(Keys::KeyTalkBefore), "0");
    ASSERT_EQ(calls.EventCount("unlock_new_map"), 1);
    // The map reported is the scene being entered, not the one left behind, and here the property
    // order is fixed.
    EXPECT_EQ(Texts(calls.events.back().properties),
              (std::vector<std::string>{"level_id=14", "current_stars=5", "map_id=kitchen"}));

    // This call goes from kitchen to attic; the later one finds no next scene, so it clears no
    // flag and sends no event. Two unlocks in total: kitchen and attic.
    Progress().GoToNextScene();
    Progress().SetShowComplete(1);
    Progress().GoToNextScene();
    EXPECT_EQ(Progress().CurSceneName(), "attic");
    EXPECT_EQ(Progress().ShowComplete(), 1) << "nothing changes on the last scene";
    EXPECT_EQ(calls.EventCount("unlock_new_map"), 2);
}

TEST_F(SceneBuildTest, TheScenePrizeIsGrantedOnce) {
    SceneTables t;
    // Semicolons separate the rewards and a comma separates name from amount: 150 coins and 2 of
    // Prop1.
    t.Scene("hall", "Coin,150;Prop1,2").Node("hall", "n").Mission("hall", "m", "n");
    Boot(t);
    std::vector<PropConfig> shown;
    MissionStatusManager::SetPrizeWindowOpener([&](std::shared_ptr<const std::vector<PropConfig>> rewards) { shown = *rewards; });
    const int coins = PlayerData::GetPropCount(PropType::Coin);
    // An unknown scene grants nothing and leaves the prize flag at 0, so the real claim below is
    // still open.
    Progress().ClaimScenePrize("nowhere");
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins);
    EXPECT_EQ(Progress().HasGetPrize(), 0);

    Progress().ClaimScenePrize("hall");
    // The flag set by the first claim stops this one; without it the coins would rise by 300.
    Progress().ClaimScenePrize("hall");
    // The opener is static and holds a reference to the local `shown`, so it must be taken away
    // before this test ends.
    MissionStatusManager::SetPrizeWindowOpener(nullptr);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins + 150) << "a second claim grants nothing";
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Prop1), 2);
    EXPECT_EQ(OnDisk(Keys::KeyHasGetPrize), "1");
    EXPECT_EQ(shown, (std::vector<PropConfig>{{PropType::Coin, 150}, {PropType::Prop1, 2}}));
    // One event for each of the two rewards, unlike pending tickets, which are handed over without
    // any.
    EXPECT_EQ(calls.addPropEvents.size(), 2u) << "the prize's grants tell the counters";
}

TEST_F(SceneBuildTest, CompletionFollowsEveryMissionOfTheScene) {
    Boot(ThreeRooms());
    Progress().CompleteMission("hall", "h1");
    // An unknown mission and an unknown scene are both ignored; h2 exists in the hall but is named
    // here under another scene, so the hall stays half done.
    Progress().CompleteMission("hall", "ghost");
    Progress().CompleteMission("nowhere", "h2");
    const SceneMissionStatus& hall = *Progress().GetSceneStatus("hall");
    EXPECT_FALSE(Progress().IsSceneComplete("hall"));
    // One mission of two is done: 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(hall.GetCompletePro(), 0.5f);
    EXPECT_TRUE(hall.Check_Pre_Task({"h1"}));
    // An empty list of required missions counts as met; otherwise each name must be a finished
    // mission of this same scene.
    EXPECT_TRUE(hall.Check_Pre_Task({}));
    EXPECT_FALSE(hall.Check_Pre_Task({"h1", "k1"})) << "a mission of another scene";
    Progress().CompleteMission("hall", "h2");
    EXPECT_TRUE(Progress().IsSceneComplete("hall"));
    EXPECT_FALSE(Progress().IsSceneComplete("nowhere"));
}

#ifdef TRAYFALL_DEV
// The jump empties the two stored progress texts but keeps the loaded status in memory, so
// progress differs between this run and the next. The new current scene is saved, which is why it
// outlasts the restart while mission and node progress start over.
TEST_F(SceneBuildTest, TheDeveloperJumpForgetsTheProgressFromTheNextLaunchOn) {
    Boot(ThreeRooms());
    Progress().CompleteMission("hall", "h1");
    Nodes().LevelUpNodes("hall", {"h1_node"});
    Progress().SetTalkBefore(1);
    Progress().JumpToScene("attic");
    EXPECT_EQ(Progress().CurSceneName(), "attic");
    EXPECT_EQ(Progress().TalkBefore(), 0);
    EXPECT_EQ(OnDisk(Keys::KeyMissionStatus), "");
    EXPECT_EQ(OnDisk(SceneStatusManager::KeyStatusData), "");
    EXPECT_EQ(Progress().GetSceneStatus("hall")->GetCompleteNum(), 1) << "this run keeps what it shows";
    Restart(ThreeRooms());
    EXPECT_EQ(Progress().CurSceneName(), "attic");
    EXPECT_EQ(Progress().GetSceneStatus("hall")->GetCompleteNum(), 0);
    EXPECT_EQ(Nodes().GetSceneStatus("hall")->GetNodeStatus("h1_node")->level, 0);
}
#endif

}  // namespace
}  // namespace game::testing
