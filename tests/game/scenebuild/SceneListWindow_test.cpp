// The scene list played by taps: the rows of three rooms, the completion of the finished room with
// the unlock of the next and the guide once, and the go button that enters the next room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DevBuild.h"
#include "game/views/level/GuideWindowView.h"
#include "tests/game/scenebuild/SceneBuildWindowFixture.h"

namespace homeviews {
namespace {

using game::SceneListNode;
using game::testing::Row;
using game::testing::SceneTables;

// Runs the scene list window on small tables built in code, stepping time by hand and reading
// rows, scroll offset and input block after each stretch. A test boots rooms, sets progress, then
// opens the list, in that order, because the checks right after opening already expect rows that
// match the progress. The list runs from the last room to the first, so row 0 is the highest
// numbered room. SceneListGoTest builds on the same helpers to follow a tap on the go button into
// the next room.
class SceneListTest : public SceneBuildWindowTest {
protected:
    // Rooms room_1 .. room_n of one task each, room_3 opening with the talk line 1 when `talk`.
    void BootRooms(int rooms, bool talk = false) {
        // Rooms and tasks are numbered from 1, and FinishRoom rebuilds the same names from the
        // number, so both must keep the pattern "room_2" with "task2".
        SceneTables t;
        for (int i = 1; i <= rooms; ++i) {
            const std::string room = "room_" + std::to_string(i);
            t.Room(room, {"task" + std::to_string(i)});
        }
        // Scene rows stand in the order they were added, so index 2 is room_3, and cell 7 holds
        // the talk ids. The size check keeps the index inside the vector when fewer rooms are
        // booted.
        if (talk && rooms >= 3) t.scenes[2][7] = "1";
        // The line is in the talk table either way; without the id in a scene's cell no room opens
        // with it.
        t.talks.push_back(Row<game::TalkRowCells>({"1", "nora", "", "Nora", "", "", "A new room!", "left"}));
        Boot(t);
    }
    // The room is current and finished.
    void FinishRoom(int room) {
        const std::string name = "room_" + std::to_string(room);
        // Each room has one task, so completing that task finishes the whole room.
        Progress().SetCurSceneName(name);
        Progress().CompleteMission(name, "task" + std::to_string(room));
        // A fatal assertion leaves just this helper, not the test that called it.
        ASSERT_TRUE(Progress().IsSceneComplete(name));
    }
    void OpenList() {
        ASSERT_TRUE(Windows().Open(UIId::SceneList, {}));
        Step();
    }
    SceneListNode* RowAt(int i) { return List()->Rows[static_cast<std::size_t>(i)].Get(); }
    static bool On(engine::GameObject* node) { return node && node->ActiveInHierarchy(); }
    float ContentY() { return List()->GetContent()->AnchoredPosition().y; }
    std::vector<std::string> ItemNames() {
        std::vector<std::string> names;
        for (const auto& item : List()->Items) names.push_back(item.SceneName);
        return names;
    }
};

TEST_F(SceneListTest, AFinishedRoomPlaysItsCompletionThenTheNextIsUnlockedAndTheGuideShowsItOnce) {
    BootRooms(3);
    FinishRoom(2);
    OpenList();
    EXPECT_EQ(ItemNames(), (std::vector<std::string>{"room_3", "room_2", "room_1"}));
    // Room_2 is the middle one of three, so it has index 1 in the reversed list; the focus is the
    // room after it, one row higher.
    EXPECT_EQ(List()->CurrentIndex, 1);
    EXPECT_EQ(List()->FocusIndex, 0);
    EXPECT_TRUE(List()->Items[0].IsLocked);
    EXPECT_FALSE(List()->Items[1].IsLocked);
    EXPECT_EQ(RowAt(0)->GetTextSceneName()->GetText(), "room_3");
    EXPECT_TRUE(On(RowAt(0)->GetButtonHelpLock())) << "the next room is locked";
    EXPECT_FALSE(On(RowAt(0)->GetSmallPicBefore()->gameObject())) << "grey only";
    EXPECT_FALSE(On(RowAt(1)->GetHasComplete())) << "the completion is still to play";
    // Row 1 starts at 540 and half a row is 270, so the offset is 540 - 270 = 270, below the limit
    // of 3 * 540 - 1240 = 380.
    EXPECT_EQ(ContentY(), 270) << "the current row half a row below the top";
    // Input stays blocked while the completion plays; the count must be back at 0 once the guide
    // is up, or the window would ignore taps.
    EXPECT_GT(BlockCount(), 0);
    EXPECT_EQ(Label(UIId::SceneList, "close_btn/close_tmpu"), "Close");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(On(RowAt(i)->GetButtonSet()), game::IsDeveloperBuild) << "the jump is a developer's";

    StepSeconds(1.0);
    EXPECT_NEAR(RowAt(1)->GetSmallPicAfter()->FillAmount(), 1, 0.05) << "the finished picture fills in a second";
    StepSeconds(1.1);
    EXPECT_TRUE(On(RowAt(1)->GetHasComplete()));
    EXPECT_TRUE(RowAt(1)->GetBG()->RaycastTarget()) << "a finished row answers a tap";
    // StepWhile gives true when its condition ends within the limit, so this waits up to 3 seconds
    // for the guide to open.
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::Guide); }, 3));
    EXPECT_EQ(ContentY(), 0) << "scrolled to the next room";
    EXPECT_TRUE(On(RowAt(0)->GetButtonHelp()));
    EXPECT_FALSE(On(RowAt(0)->GetButtonHelpLock()));
    EXPECT_TRUE(On(RowAt(0)->GetSmallPicBefore()->gameObject()));
    auto* guide = Windows().GetView<game::GuideWindowView>(UIId::Guide);
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(game::LocalStore::GetBool(game::PrefKey::GuideSceneList));
    // The flag records that the completion was shown; with it set, the next opening skips the
    // animation.
    EXPECT_EQ(Progress().ShowComplete(), 1);
    StepSeconds(0.5);
    EXPECT_EQ(BlockCount(), 0);

    // The list opened again goes straight to the go button; a completion played again (the flag
    // cleared) shows no second guide.
    Windows().CloseAllImmediately();
    Step();
    OpenList();
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_TRUE(On(RowAt(0)->GetButtonHelp()));
    EXPECT_EQ(ContentY(), 0);
    Windows().CloseAllImmediately();
    // Clearing this flag replays the completion, while the stored GuideSceneList flag stays set
    // and keeps the guide closed.
    Progress().SetShowComplete(0);
    OpenList();
    StepSeconds(4);
    EXPECT_FALSE(IsOpen(UIId::Guide));
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SceneListTest, TheLastRoomFinishedPlaysItsCompletionAndNothingMore) {
    BootRooms(3);
    FinishRoom(1);
    // Moving on clears the completion flag, so room_3 is finished with its completion still to be
    // shown.
    Progress().GoToNextScene();
    FinishRoom(2);
    Progress().GoToNextScene();
    FinishRoom(3);
    OpenList();
    EXPECT_EQ(List()->CurrentIndex, 0);
    // There is no room after the last one, so the focus stays on the current row and the list has
    // nothing to scroll to.
    EXPECT_EQ(List()->FocusIndex, 0);
    EXPECT_GT(BlockCount(), 0);
    StepSeconds(3);
    EXPECT_TRUE(On(RowAt(0)->GetHasComplete()));
    EXPECT_EQ(ContentY(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(On(RowAt(i)->GetButtonHelp())) << i;
    EXPECT_FALSE(IsOpen(UIId::Guide));
    EXPECT_EQ(BlockCount(), 0);
}

TEST_F(SceneListTest, AListOpenedBeforeTheRoomIsFinishedShowsTheRowsAndPlaysNothing) {
    BootRooms(3);
    Progress().SetCurSceneName("room_2");
    OpenList();
    EXPECT_EQ(BlockCount(), 0);
    // Opening the list on an unfinished room must not use up the flag, or the completion would be
    // skipped once the room is done.
    EXPECT_EQ(Progress().ShowComplete(), 0) << "the completion still waits for its first showing";
    EXPECT_TRUE(On(RowAt(0)->GetButtonHelpLock()));
    EXPECT_FALSE(On(RowAt(1)->GetHasComplete()));
    StepSeconds(3);
    EXPECT_FALSE(On(RowAt(0)->GetButtonHelp()));
    EXPECT_FALSE(IsOpen(UIId::Guide));
    // The locked row says why it is locked.
    Tap(RowAt(0)->GetButtonHelpLock());
    EXPECT_EQ(feedbacks, 1);
}

TEST_F(SceneListTest, ARowScrollsHalfARowBelowTheTopWithinTheContent) {
    BootRooms(4);
    OpenList();
    // Four rows of 540 in a viewport of 1240: the content ends at 920.
    const struct {
        int row;
        // The offset is row * 540 - 270, held between 0 and 4 * 540 - 1240 = 920. Row 0 gives -270
        // and becomes 0, row 2 gives 810, row 3 gives 1350 and becomes 920.
        float y;
    } cases[] = {{0, 0}, {1, 270}, {2, 810}, {3, 920}};
    for (const auto& c : cases) {
        // The offset is read with no step in between, so a call with false has to place the
        // content at once.
        List()->ScrollToRow(false, c.row, {});
        EXPECT_EQ(ContentY(), c.y) << c.row;
    }
}

TEST_F(SceneListTest, ARowOfAContentShorterThanTheViewStaysAtTheTop) {
    // Two rows are 1080 high, less than the view's 1240, so there is no scroll range and row 1
    // stays at 0 instead of 270.
    BootRooms(2);
    OpenList();
    for (int row : {0, 1}) {
        List()->ScrollToRow(false, row, {});
        EXPECT_EQ(ContentY(), 0) << row;
    }
}

class SceneListGoTest : public SceneListTest {
protected:
    // From a list showing room_3's go button, a tap on it; then what follows.
    void GoOn(bool openingTalk) {
        BootRooms(3, openingTalk);
        FinishRoom(2);
        // Marks room_2's completion as shown, so the list opens with the go button already up and
        // no animation to wait for.
        Progress().SetShowComplete(1);
        RegisterRoom("room_3");
        OpenList();
        // The counters start before the tap and are read through their pointers afterwards, so
        // they show what the tap itself raised.
        int* rebuilds = CountEvents(game::ZEventType::ReBuild_Scene);
        int* hides = CountEvents(game::ZEventType::HomeWidget_Hide);
        ASSERT_TRUE(On(RowAt(0)->GetButtonHelp()));
        Tap(RowAt(0)->GetButtonHelp());
        Step(2);
        EXPECT_EQ(Progress().CurSceneName(), "room_3");
        EXPECT_EQ(Progress().ShowComplete(), 0);
        EXPECT_TRUE(game::ResourceMgr::IsLoaded("room_3")) << "the new room's template is loaded";
        EXPECT_EQ(*rebuilds, 1);
        EXPECT_EQ(*hides, 1);
        EXPECT_GT(BlockCount(), 0) << "the widgets slide away";
        StepSeconds(0.3);
        // Entering goes in stages: the widgets slide away with neither window open, then the list
        // closes, and after that the talk or the build window opens.
        EXPECT_FALSE(IsOpen(UIId::SceneBuild));
        EXPECT_FALSE(IsOpen(UIId::SceneBuild_Talk));
        ASSERT_TRUE(StepWhile([&] { return IsOpen(UIId::SceneList); }, 1));
        StepSeconds(0.3);
        EXPECT_EQ(IsOpen(UIId::SceneBuild_Talk), openingTalk);
        EXPECT_EQ(IsOpen(UIId::SceneBuild), !openingTalk);
        EXPECT_EQ(Progress().TalkBefore(), openingTalk ? 1 : 0);
    }
};

TEST_F(SceneListGoTest, TheGoButtonEntersTheNextRoomThroughItsOpeningTalk) {
    GoOn(true);
    ASSERT_TRUE(StepWhile([&] { return !Ready(UIId::SceneBuild_Talk); }, 3));
    StepSeconds(1.5);
    // The opening has a single line, so one tap ends the talk and brings up the build window.
    Tap(UIId::SceneBuild_Talk, "bg_next_go");
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::SceneBuild); }, 3));
    EXPECT_EQ(ShownTasks(), std::vector<std::string>{"task3"});
}

TEST_F(SceneListGoTest, TheGoButtonEntersARoomWithoutOpeningLinesAtOnce) {
    GoOn(false);
    ASSERT_TRUE(StepWhile([&] { return !Ready(UIId::SceneBuild); }, 2));
    StepSeconds(0.3);
    EXPECT_EQ(ShownTasks(), std::vector<std::string>{"task3"});
}

}  // namespace
}  // namespace homeviews
