// The cup race's ranking and result windows on the home popups' headless game, over the race's
// group at the local backend (Ann is the player, the others join as test accounts with their
// cups): the cup rows, the live ranking's join, query and animation, and the result window's
// claim, continue and failed loads, reached by taps, drags and the back key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/CommonExtensions.h"
#include "game/data/LifeManager.h"
#include "game/events/windows/CupRankViews.h"
#include "game/services/QuillmarkData.h"
#include "game/team/TeamRows.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/events/competitive/CupRaceFixture.h"

namespace cuptest {
namespace {

using game::CupRankNode;

// A test seeds the race's group, opens a window through OpenRank or OpenFinish, which step the
// game until the window's own work has ended, and then reads the drawn rows through Cell and
// RowText. Tests that need to look at a window while it is still working, or that expect its load
// to fail, open it directly and do their own waiting.
class CupRankWindowsTest : public CupRaceTest {
protected:
    CupRankWindowsTest() {
        // The race is started here so that test bodies can seed its group and ask for its end time
        // at once.
        Cup().StartIfDue();
        // The counter runs from construction, so responses caused by seeding may already be in it.
        // Tests take its value first and compare differences.
        responses = CountEvents(game::ZEventType::OnGroupDataResponse);
    }

    // `count` players in the race's group by cups, Ann at `ownPlace`; `gold` gets a gold portrait.
    void SeedGroup(int count, int ownPlace, int gold = 0) {
        const std::string future = game::QuillmarkData::Dt2Str(DateTime::Now().AddDays(30));
        // `i` is the place and `other` numbers the names, so the two drift apart after Ann's
        // place. With 12 players and Ann at 4, places 1 to 3 are P01 to P03, place 5 is P04 and
        // place 11 is P10 with 1000 - 110 = 890 cups. Cups fall by 10 a place, so there are no
        // ties to upset the order.
        for (int i = 1, other = 1; i <= count; ++i) {
            if (i == ownPlace) continue;
            // "P%02d" takes four bytes with its end mark for numbers up to 99, and snprintf cuts
            // off longer text instead of overrunning.
            char name[8];
            std::snprintf(name, sizeof name, "P%02d", other++);
            const int cups = 1000 - 10 * i;
            // The gold member hands over a data text of its own, which has to carry the name and
            // cups again beside the portrait's date. `i` starts at 1, so the default `gold` of 0
            // matches nobody.
            JoinOther(name, cups,
                      i == gold ? R"({"Name":")" + std::string(name) + R"(","CupCnt":)" + std::to_string(cups) +
                                      R"(,"GoldPortrait":")" + future + R"("})"
                                : "");
        }
        // Ann's name and cups are stored before she joins, and her cups fill the gap the loop
        // left: at place 4 she has 960, between 970 and 950.
        LocalStore::SetString(PrefKey::Name, "Ann");
        LocalStore::SetInt(PrefKey::CupCnt, 1000 - 10 * ownPlace);
        // A fatal assertion returns from this helper alone and needs it to be void; the test body
        // that called it carries on.
        ASSERT_TRUE(JoinAsTheWindowsDo());
    }

    game::CupRankWindowView* Rank() { return ViewOf<game::CupRankWindowView>(UIId::CupRank); }
    game::CupFinishWindowView* Finish() { return ViewOf<game::CupFinishWindowView>(UIId::CupFinish); }
    // Opens the live ranking and lets its task end.
    bool OpenRank() {
        if (!OpenWindow(UIId::CupRank, {})) return false;
        // The view is looked up again in each step and checked for null before it is asked about
        // its task.
        return testkit::StepUntil(app, [&] { return Rank() && !Rank()->IsLiveRunning(); });
    }
    bool OpenFinish() {
        if (!OpenWindow(UIId::CupFinish, {})) return false;
        return testkit::StepUntil(app, [&] { return Finish() && !Finish()->IsLoading(); });
    }
    static CupRankNode* Cell(game::CommonGroupRankWidget* list, std::size_t place) {
        // Places count from 1, and 0 must not be passed because place - 1 is the index. A place
        // past the end, a row without a cell and a cell of another type all give null.
        const auto& rows = list->GetList().Rows();
        return place <= rows.size() ? dynamic_cast<CupRankNode*>(rows[place - 1]->GetCell()) : nullptr;
    }
    // What a row shows: the medal sprite or the number's text, the shown name ("*" before a gold
    // one), the cups and the gift sprite ("-" without one).
    static std::string RowText(CupRankNode* cell) {
        // A missing cell becomes a text, so a comparison fails with a readable message instead of
        // a null access.
        if (!cell) return "no cell";
        // The active objects decide what is read, so a label left active from a reused cell's
        // earlier row would show up here. A gold second place reads "UI_ICON_COMMON_CROWN_LV_2
        // *P02 980 UI_ICON_COMMON_GIFT_PURPLE".
        const bool medal = cell->GetRankImg()->gameObject()->ActiveSelf();
        const bool gold = cell->GetGoldNameTxt()->gameObject()->ActiveSelf();
        std::string s = medal ? cell->GetRankImg()->SpriteName() : cell->GetRankTmpu()->GetText();
        s += gold ? " *" + cell->GetGoldNameTxt()->GetText() : " " + cell->GetNameTxt()->GetText();
        s += " " + cell->GetCupTmpu()->GetText();
        game::CupGiftIcon* gift = cell->GetGiftIcon();
        s += gift->gameObject()->ActiveSelf() ? " " + gift->GetAwardImg()->SpriteName() : " -";
        return s;
    }
    void DragUp(game::CommonGroupRankWidget* list, float distance) {
        engine::ScrollRect* scroll = list->GetRankSr();
        const engine::Vector2 at = engine::RectTransform::Of(scroll->transform())->ScreenCenter();
        // Screen y grows upwards. A distance of 500 runs from 250 below the list's centre to 250
        // above it, which moves the list towards its last rows.
        Input().Drag(at - engine::Vector2{0, distance / 2}, at + engine::Vector2{0, distance / 2}, 20);
        // The list keeps gliding after the release, so its velocity has to reach 0 before the next
        // drag or before cells are read.
        StepWhile([&] { return scroll->Velocity().y != 0; }, 5);
        app.Step(2);
    }

    int* responses = nullptr;
};

TEST_F(CupRankWindowsTest, RowsShowMedalsPlacesGiftsAndGoldNamesAndAReusedCellShowsOnlyItsNewRow) {
    SeedGroup(12, 4, 2);
    // The lowest seeded player has 1000 - 120 = 880 cups, so 0 cups put this member at place 13.
    JoinOther("", 0, R"({"CupCnt":0})");  // nameless: last, with a made-up name  // unreadable: last, with a made-up name
    ASSERT_TRUE(OpenRank());
    game::CommonGroupRankWidget* list = Rank()->GetList();
    ASSERT_EQ(list->GetList().Rows().size(), 13u);
    using game::CommonExtensions;
    // Place numbers are written in the green font material on the player's own row and in the
    // brown one on the others. Places 1 to 3 show a medal sprite in place of a number.
    const std::string brown = "font_en SDF - brown - outline - shadow";
    const std::string green = "font_en SDF - green - outline - shadow";
    EXPECT_EQ(RowText(Cell(list, 1)), "UI_ICON_COMMON_CROWN_LV_1 P01 990 UI_ICON_COMMON_GIFT_RED");
    EXPECT_EQ(RowText(Cell(list, 2)), "UI_ICON_COMMON_CROWN_LV_2 *P02 980 UI_ICON_COMMON_GIFT_PURPLE");
    EXPECT_EQ(RowText(Cell(list, 3)), "UI_ICON_COMMON_CROWN_LV_3 P03 970 UI_ICON_COMMON_GIFT_BLUE");
    EXPECT_EQ(RowText(Cell(list, 4)), CommonExtensions::WrapFontMaterial("4", green) + " Ann 960 UI_ICON_COMMON_GIFT_GREEN");
    EXPECT_EQ(RowText(Cell(list, 5)), CommonExtensions::WrapFontMaterial("5", brown) + " P04 950 UI_ICON_COMMON_GIFT_GREEN");
    // Ann's row is compared with the row right below it, so a style applied to the wrong one of
    // the two is caught.
    EXPECT_EQ(Cell(list, 4)->GetNameTxt()->GetColor(), game::GameUtil::ColorFromRgb(0x297407));
    EXPECT_EQ(Cell(list, 5)->GetNameTxt()->GetColor(), game::GameUtil::ColorFromRgb(0x90583F));
    EXPECT_EQ(Cell(list, 4)->GetCupTmpu()->GetColor(), game::GameUtil::ColorFromRgb(0x245B0A));
    EXPECT_EQ(Cell(list, 4)->GetBgImg()->SpriteName(), "ui_tab_common_on");
    EXPECT_EQ(Cell(list, 5)->GetBgImg()->SpriteName(), "ui_panel_common");

    // To the end: the last rows take the cells of the top rows and show only their own values.
    for (int i = 0; i < 4; ++i) DragUp(list, 500);
    // Place 11 has no gift, so a gift icon left over from a top row would replace the "-".
    EXPECT_EQ(RowText(Cell(list, 11)), CommonExtensions::WrapFontMaterial("11", brown) + " P10 890 -");
    std::string oddName;
    // The made-up name is looked up by the member's encrypted id, which is found in the group's
    // data by its empty name. Asking after the row was drawn must give the same name the row
    // shows.
    for (const auto& row : Helper().GetGroupRankData(CupRaceMgr::GroupCategory))
        if (row.Data.Name.empty()) oddName = game::PlayerData::GetRankFakeName(row.EncryptUserId);
    ASSERT_FALSE(oddName.empty()) << "the nameless member's made-up name is remembered";
    EXPECT_EQ(RowText(Cell(list, 13)), CommonExtensions::WrapFontMaterial("13", brown) + " " + oddName + " 0 -");
}

TEST_F(CupRankWindowsTest, AGiftShowsItsPlacesAwardsBelowInTheUpperHalfAndAboveInTheLowerHalf) {
    SeedGroup(10, 10);
    ASSERT_TRUE(OpenRank());
    game::CommonGroupRankWidget* list = Rank()->GetList();
    struct Case {
        std::size_t place;
        bool below;
    };
    // Place 1 lies in the upper half of the screen and place 8 in the lower half, both within
    // reach of a tap without scrolling.
    for (const Case c : {Case{1, true}, Case{8, false}}) {
        CupRankNode* cell = Cell(list, c.place);
        ASSERT_NE(cell, nullptr) << c.place;
        Tap(cell->GetGiftIcon()->GetAwardImg()->gameObject());
        ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::ShowBubble); }, 1)) << c.place;
        // The bubble gets a few more steps after opening before its rectangle is measured.
        app.Step(5);
        auto* bubble = ViewOf<game::ShowBubbleWindowView>(UIId::ShowBubble);
        ASSERT_NE(bubble, nullptr);
        const float gift = cell->GetAwardPosRect()->ScreenCenter().y;
        const engine::Rect shown = bubble->GetBubbleRect()->ScreenRect();
        // With y growing upwards, a bubble below the gift has its top edge under the gift's y, and
        // one above has its bottom edge over it.
        if (c.below) {
            EXPECT_LT(shown.YMax(), gift) << "place " << c.place;
        } else {
            EXPECT_GT(shown.YMin(), gift) << "place " << c.place;
        }
        // The bubble has to be gone before the next case, or the wait for an open bubble would end
        // at once on the old one.
        Windows().CloseImmediately(UIId::ShowBubble);
        app.Step();
    }
}

TEST_F(CupRankWindowsTest, EachOpeningAnimatesTheHeldRowsThenShowsTheFreshRankingWithoutASecondAnimation) {
    JoinOther("Bob", 9);
    LocalStore::SetInt(PrefKey::CupCnt, 4);
    // Ann joins while Bob is the sole other member, so the held ranking has two rows. Cat comes
    // afterwards and can appear only through a new query.
    ASSERT_TRUE(JoinAsTheWindowsDo());
    Cup().AdvanceMultiplier();
    Cup().AdvanceMultiplier();
    JoinOther("Cat", 7);  // the adapter does not know her yet
    const int before = *responses;

    // OpenRank is not used here, because it returns after the live task has ended, when the two
    // held rows and their animation can no longer be seen.
    ASSERT_TRUE(Windows().Open(UIId::CupRank, {}));
    app.Step();
    game::CommonGroupRankWidget* list = Rank()->GetList();
    EXPECT_TRUE(list->IsAnimating()) << "the held rows slide in";
    EXPECT_EQ(list->GetList().Rows().size(), 2u);
    int animatedFrames = 0;
    bool animatedAfterRefresh = false;
    // The condition runs once per step, so it also serves to count the steps in which the list was
    // animating.
    ASSERT_TRUE(testkit::StepUntil(app, [&] {
        animatedFrames += list->IsAnimating();
        return !Rank()->IsLiveRunning();
    }));
    // The list is watched well past the end of the task, so an animation that starts some steps
    // after the refresh is caught as well.
    for (int i = 0; i < 64; ++i) {
        app.Step();
        animatedAfterRefresh = animatedAfterRefresh || list->IsAnimating();
    }
    EXPECT_GT(animatedFrames, 0);
    EXPECT_FALSE(animatedAfterRefresh);
    ASSERT_EQ(list->GetList().Rows().size(), 3u) << "the fresh ranking";
    // Cutting at the first space drops the place part and keeps name, cups and gift. With 7 cups
    // Cat stands between Bob's 9 and Ann's 4.
    EXPECT_EQ(RowText(Cell(list, 2)).substr(RowText(Cell(list, 2)).find(' ')), " Cat 7 UI_ICON_COMMON_GIFT_PURPLE");
    EXPECT_EQ(*responses - before, 1);
    EXPECT_EQ(Label(UIId::CupRank, "top_rect/tittle_tmpu"), "Cup Race");
    EXPECT_EQ(Label(UIId::CupRank, "top_rect/cup_multiper_desc_tmpu"), "Win in a row");
    EXPECT_EQ(Rank()->GetMultipliers()->GetCurrentIndex(), 2) << "the multiplier the next win uses";
    EXPECT_EQ(Cup().GetMultiplier(-1), 4);

    // The info button leads to the race window, whose close brings the ranking back; it queries again.
    Tap(UIId::CupRank, "top_rect/info_btn");
    // Being open is not enough for the next tap: the window must also have stopped being busy. The
    // controller is asked only once the window is open.
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::CupRace) || Windows().GetCtrl(UIId::CupRace)->IsBusy; }, 3));
    EXPECT_FALSE(IsOpen(UIId::CupRank));
    Tap(UIId::CupRace, "main_rect/close_btn");
    ASSERT_TRUE(StepWhile([&] { return !IsOpen(UIId::CupRank); }, 3));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Rank()->IsLiveRunning(); }));
    EXPECT_EQ(*responses - before, 2) << "every opening queries";
}

TEST_F(CupRankWindowsTest, NotInTheGroupAndOfflineTheRankingShowsItsWaitingMarkThenTheNoticeAndCloses) {
    // Nobody has joined in this test, so opening the ranking has to join first, and that is the
    // request made to fail. The half second of delay leaves time to see the waiting mark.
    local->ScriptNextReply("v3/joinGroup", {.Code = 2010, .Delay = std::chrono::milliseconds(500)});
    ASSERT_TRUE(Windows().Open(UIId::CupRank, {}));
    app.Step(3);
    EXPECT_TRUE(Shown(UIId::CupRank, "sync_rect"));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::CupRank); }));
    EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"NoInternetPop"}));
    EXPECT_FALSE(Cup().HasJoinedGroup());
}

// The result window after the race, Ann at `place` of `place` players; the button settles it.
struct ResultCase {
    // The place is also the size of the group, so Ann is last in both cases.
    int place;
    const char* button;
    // Gains are differences, not totals. A `coins` value of 0 marks a case without an award and
    // decides which parts of the window must show.
    int coins, prop2;
    double lives;
};

class CupFinishResultTest : public CupRankWindowsTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(CupFinishResultTest, TheResultWindowShowsThePlaceAndSettlesWithOrWithoutItsAward) {
    const ResultCase c = GetParam();
    SeedGroup(c.place, c.place);
    // The clock passes the race's end only after seeding, so that the members join while the race
    // is still running.
    At(Cup().GetEndTime().AddMinutes(5));
    ASSERT_TRUE(OpenFinish());
    EXPECT_EQ(Label(UIId::CupFinish, "top_rect/rank/rank_tmpu"), "#" + std::to_string(c.place));
    EXPECT_EQ(Finish()->GetList()->GetList().Rows().size(), static_cast<std::size_t>(c.place));
    const bool award = c.coins > 0;
    EXPECT_EQ(Shown(UIId::CupFinish, "top_rect/award/award_pos_rect"), award);
    EXPECT_EQ(Shown(UIId::CupFinish, "bottom_rect/claim_btn"), award);
    EXPECT_EQ(Shown(UIId::CupFinish, "top_rect/award/no_award_desc_tmpu"), !award);
    EXPECT_EQ(Shown(UIId::CupFinish, "bottom_rect/continue_btn"), !award);
    // The blue gift belongs to place 3, the one case here with an award. A new award case at
    // another place would need its own sprite.
    if (award) {
        EXPECT_EQ(Finish()->GetGiftIcon()->GetAwardImg()->SpriteName(), "UI_ICON_COMMON_GIFT_BLUE");
    }

    // The amounts are read before the tap, so the checks hold whatever the player already owns.
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    const int prop2 = game::PlayerData::GetPropCount(PropType::Prop2);
    const float lives = game::LifeManager::GetInfinityTime(PropType::InfinityLife);
    Tap(UIId::CupFinish, c.button);
    EXPECT_TRUE(StepUntilClosed(UIId::CupFinish));
    EXPECT_FALSE(Cup().IsActive()) << "settled";
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin) - coins, c.coins);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop2) - prop2, c.prop2);
    // The tolerance of 1 leaves room for time that passes between the two readings.
    EXPECT_NEAR(game::LifeManager::GetInfinityTime(PropType::InfinityLife) - lives, c.lives, 1);
    EXPECT_EQ(IsOpen(UIId::Awards), award);
}

INSTANTIATE_TEST_SUITE_P(Places, CupFinishResultTest,
                         ::testing::Values(ResultCase{3, "bottom_rect/claim_btn", 500, 2, 1800},
                                           ResultCase{15, "bottom_rect/continue_btn", 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                             // Test names must be unique within the suite, so two cases may not
                             // share a place.
                             return "Place" + std::to_string(info.param.place);
                         });

TEST_F(CupRankWindowsTest, AFailedClockCheckOrQueryShowsTheNoticeAndLetsThePlayerLeaveWithoutSettling) {
    SeedGroup(3, 2);
    struct Case {
        const char* name;
        bool clockOff;
        bool backKey;
    };
    // Both cases run on the same race. The second can work only because the first left it
    // unsettled.
    for (const Case c : {Case{"device clock 301 s off, close button", true, false}, Case{"query fails, back key", false, true}}) {
        SCOPED_TRACE(c.name);
        // The wait below ends on the first notice, so one kept from the previous case would end it
        // too early.
        notices.clear();
        // The time is set again for each case, since the first one moves the clock.
        At(Cup().GetEndTime().AddMinutes(5));
        if (c.clockOff) clock->SetUtcNow(clock->UtcNow().AddSeconds(301));
        else local->ScriptNextReply("v3/queryGroup", {.Code = 2010});
        ASSERT_TRUE(OpenWindow(UIId::CupFinish, {}));
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return !notices.empty(); }));
        app.Step(5);
        EXPECT_EQ(NoticeKeys(), (std::vector<std::string>{"NoInternetPop"}));
        EXPECT_TRUE(Finish()->GetList()->GetList().Rows().empty());
        EXPECT_FALSE(Shown(UIId::CupFinish, "bottom_rect"));
        EXPECT_TRUE(Cup().IsActive()) << "not settled";
        // With the bottom part hidden there is neither claim nor continue, so the close button and
        // the back key are the ways out, one tried in each case.
        if (c.backKey) PressBack();
        else Tap(UIId::CupFinish, "top_rect/close_btn");
        EXPECT_TRUE(StepUntilClosed(UIId::CupFinish));
        EXPECT_TRUE(Cup().IsActive() && Cup().IsFinished()) << "still unsettled, so home offers it again";
        EXPECT_FALSE(IsOpen(UIId::Awards));
    }
}

TEST_F(CupRankWindowsTest, WhileTheResultLoadsTheBackKeyAndTheCloseButtonDoNothing) {
    SeedGroup(3, 2);
    At(Cup().GetEndTime().AddMinutes(5));
    // No code is given, so the reply is merely late. The first back key has to come within these
    // 1500 ms to meet a window that is still loading.
    local->ScriptNextReply("v3/queryGroup", {.Delay = std::chrono::milliseconds(1500)});
    ASSERT_TRUE(OpenWindow(UIId::CupFinish, {}));
    EXPECT_FALSE(Shown(UIId::CupFinish, "top_rect/close_btn"));
    PressBack();
    EXPECT_TRUE(IsOpen(UIId::CupFinish));
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !Finish()->IsLoading(); }));
    // After a successful load the back key still does nothing, unlike after a failed one, because
    // leaving that way would skip the settling.
    PressBack();
    EXPECT_TRUE(IsOpen(UIId::CupFinish)) << "claim or continue settle the race";
    EXPECT_FALSE(Shown(UIId::CupFinish, "top_rect/close_btn"));
}

}  // namespace
}  // namespace cuptest
