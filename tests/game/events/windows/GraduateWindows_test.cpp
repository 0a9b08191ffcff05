// The graduate windows and the star chest window as the home tab opens them, then used only by
// taps and the back key; the joins and group queries go to the local backend on the test's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/GraduateViews.h"
#include "game/events/windows/StarChestWindowView.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/LevelStartView.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/events/competitive/GraduateFixture.h"

namespace graduatetest {
namespace {

using game::PropType;

// Each test sets up a cycle through stored round counts, a group on the local backend and a clock
// it moves by hand, then opens a window and reads it through node paths. Round counts reach the
// other side only when they are saved, and replies arrive only as the app is stepped, so the order
// is store, save, settle, open. The fixture puts in its own platform, which logs banner calls in
// order, and helpers find a member's row by the name on screen. A scripted reply stands for a
// refused or slow request.
class BannerPlatform : public VersionPlatform {
public:
    using VersionPlatform::VersionPlatform;
    // Calls are kept in order, so a test can tell a hide followed by a show from the reverse,
    // which a pair of counters could not.
    std::vector<std::string> Banner;
    void ShowBanner() override { Banner.emplace_back("show"); }
    void HideBanner() override { Banner.emplace_back("hide"); }
};

class GraduateWindowsTest : public GraduateTest {
protected:
    GraduateWindowsTest() {
        auto sdk = std::make_unique<BannerPlatform>(&platform);
        // Both pointers are taken before the move, which leaves the local one empty. They refer to
        // one object owned by the SDK interface, and the fixture's own pointer has to be
        // redirected too, as its earlier platform is no longer the installed one.
        banner = sdk.get();
        version = sdk.get();
        game::SDKInterface::Install(std::move(sdk));
        game::RegisterGraduateViews();
        game::RegisterStarChestView();
        game::RegisterLevelViews();
        // Label checks compare with these texts, so a match also shows that the window looked up
        // the right key.
        UseTexts({{"GraduateActivityTittle", "Graduation"}, {"GraduateDesc1", "All done"}, {"GraduateDesc2", "Win rounds"},
                  {"GraduateEnterBtn", "Enter"}, {"GraduateFinishTittle", "Results"}, {"GraduateFinishRankDesc", "Place"},
                  {"GraduateFinishAwardDesc", "Reward"}, {"ActivityFinishDesc", "Ended"}, {"GraduateFinishClaimBtn", "Claim"},
                  {"ContinueButton", "Continue"}, {"GraduateNoAwardDesc", "No reward"}, {"StarChestTittle", "Star Chest"},
                  {"StarChestDesc", "Collect stars"}, {"StarChestContinueBtn", "Continue"}});
    }

    // Ann in a running cycle of the fixture's window, with the others already in its group.
    void RunCycleWith(const std::vector<std::pair<std::string, int>>& others, int annRounds) {
        // The others join first, so Ann's own join finds their group already there.
        for (const auto& [name, rounds] : others) JoinOther(name, rounds, AfterD(-14));
        LocalStore::SetInt(PrefKey::RoundCompCnt, annRounds);
        ASSERT_TRUE(StartCycle());
        ASSERT_TRUE(Graduate().IsActive());
        // The counter is written again once the cycle runs, so the value saved next does not
        // depend on what the start did to it.
        LocalStore::SetInt(PrefKey::RoundCompCnt, annRounds);  // as won rounds raise it
        // Saving comes before the query, so that the rows which come back hold Ann's current
        // rounds. Without settling, the window would open on whatever rows were there before.
        Helper().SaveGroupData(GraduateMgr::GroupCategory, game::PlayerData::GetGraduateSaveFields());
        Helper().QueryGroupMember(GraduateMgr::GroupCategory);
        ASSERT_TRUE(SettleBackend());
    }
    // The list's row of a member, by the name it shows; null when no cell shows it.
    engine::Transform* RowOf(UIId id, const std::string& name) {
        // The path starts at the window's root and is the same for the ranking and the final
        // window, since both are searched with it.
        engine::GameObject* content = Node(id, "rank_rect/ui_common_group_rank_widget/rank_sr/viewport/group_rank_node_rect");
        if (!content) return nullptr;
        for (int i = 0; i < content->transform()->ChildCount(); ++i) {
            engine::Transform* row = content->transform()->GetChild(i);
            // Hidden rows may still carry a name, so they must not be matched.
            if (!row->gameObject()->ActiveInHierarchy()) continue;
            // A row has two name labels, one of them for gold members. Only the one that is
            // visible counts, so a stale text in the other can't match.
            for (const char* label : {"name_txt", "gold_name_txt"}) {
                engine::Transform* text = row->Find(label);
                auto* t = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
                if (t && text->gameObject()->ActiveInHierarchy() && t->GetText() == name) return row;
            }
        }
        return nullptr;
    }
    // A null root is accepted, so the result of a row search can be passed straight in. A missing
    // node gives a marker text that differs from every expected label and shows up readably in the
    // failure message.
    static std::string TextAt(engine::Transform* root, const std::string& path) {
        engine::Transform* node = root ? root->Find(path) : nullptr;
        auto* label = node ? node->gameObject()->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<no label>";
    }
    // False means hidden or absent, without telling which. The checks for hidden parts pair it
    // with a check of something that must be visible.
    static bool ShownAt(engine::Transform* root, const std::string& path) {
        engine::Transform* node = root ? root->Find(path) : nullptr;
        return node && node->gameObject()->ActiveInHierarchy();
    }
    // Reads the sprite by name, with a marker text if the node or its image is missing.
    static std::string SpriteAt(engine::Transform* root, const std::string& path) {
        engine::Transform* node = root ? root->Find(path) : nullptr;
        auto* image = node ? node->gameObject()->GetComponent<engine::Image>() : nullptr;
        return image ? image->SpriteName() : "<no image>";
    }
    // Either button marks an arrived result: claim with an award, continue without one. Tests wait
    // on this because the window opens before the backend has answered.
    bool ResultShown() {
        return Shown(UIId::GraduateFinish, "bottom_rect/claim_btn") || Shown(UIId::GraduateFinish, "bottom_rect/continue_btn");
    }

    // Not owned; the installed SDK interface keeps the object.
    BannerPlatform* banner = nullptr;
};

// ---- Star chest ----

TEST_F(GraduateWindowsTest, TheStarChestShowsTheHomeScreensStarsAsACountAndABar) {
    for (int stars : {7, 0}) {
        // The window has to show this value, so it is set before each opening.
        game::PlayerData::StarBefore = stars;
        ASSERT_TRUE(Open(UIId::StarChest));
        EXPECT_EQ(Label(UIId::StarChest, "main_rect/star_pro_bg/star_pro_tmpu"), std::to_string(stars) + "/20");
        auto* bar = Node(UIId::StarChest, "main_rect/star_pro_bg/star_pro")->GetComponent<engine::Image>();
        // The bar is not empty at zero: it starts at 0.074 and grows by 0.0392 a star, so 7 stars
        // give 0.074 + 0.2744 = 0.3484.
        EXPECT_NEAR(bar->FillAmount(), stars == 7 ? 0.3484f : 0.074f, 1e-5) << stars;
        EXPECT_EQ(Label(UIId::StarChest, "main_rect/tittle/tittle_tmpu"), "Star Chest");
        EXPECT_GT(Node(UIId::StarChest, "main_rect/festval_rect")->transform()->ChildCount(), 0) << "the festival decoration";
        Tap(UIId::StarChest, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::StarChest));
    }
    // One feedback for each of the two taps on the close button.
    EXPECT_EQ(feedbacks, 2);
}

TEST_F(GraduateWindowsTest, ContinueHandsTheDimmedBackgroundToTheCurrentLevelsStart) {
    assets->RegisterBytes("Levels/3", R"({"Ver":"1.0.0","Id":3,"Duration":120,"Hard":0,"Fail":0,)"
                                      R"("Items":[{"Name":"family_cup_blue","Num":3}],"Targets":[{"Name":"family_apple_red","Num":6}]})");
    // The level data was registered just now, so a config cached earlier for the same level has to
    // be dropped first.
    game::LevelConfigMgr::ClearCache();
    LocalStore::SetInt(PrefKey::CurLevel, 3);
    ASSERT_TRUE(Open(UIId::StarChest));
    Tap(UIId::StarChest, "main_rect/continue_btn");
    // The flag is gathered over the whole wait. Once a step shows the background missing, hidden
    // or in another colour, it stays false.
    bool dimmedThroughout = true;
    ASSERT_TRUE(testkit::StepUntil(app, [&] {
        // The background is sampled before the end condition is evaluated, so the step on which
        // the level window appears is checked too.
        engine::RawImage* bg = game::UIRoot::GetInstance()->ui_bg.Get();
        dimmedThroughout = dimmedThroughout && bg && bg->gameObject()->ActiveInHierarchy() &&
                           bg->GetColor() == game::UIRoot::NormalColor;
        return IsOpen(UIId::Level);
    }));
    EXPECT_TRUE(dimmedThroughout);
    EXPECT_FALSE(IsOpen(UIId::StarChest));
    auto* start = ViewOf<game::LevelStartView>(UIId::Level);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Kind(), game::LevelMode::Normal);
    EXPECT_EQ(start->Level(), 3);
    // The hold that carried the background across has to be released, or it would outlast the
    // change of windows.
    EXPECT_FALSE(Windows().HoldBackground);
}

TEST_F(GraduateWindowsTest, ContinueOnlyClosesPastTheLastLevel) {
    ASSERT_TRUE(Open(UIId::StarChest));  // the fixture's player stands past level 5
    Tap(UIId::StarChest, "main_rect/continue_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::StarChest));
    // The extra half second gives a level window that opens late the time to show up before its
    // absence is checked.
    app.StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(UIId::Level));
}

// ---- Graduate ----

TEST_F(GraduateWindowsTest, EnterJoinsWithInputHeldAndClosesOnlyOnceACycleRuns) {
    // The version is far ahead, but the flag for the cycle is off, so no update window may come
    // between the tap and the join.
    game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::version, R"({"version":99,"graduate_check_update":false})", true);
    ASSERT_TRUE(Open(UIId::Graduate));
    EXPECT_EQ(Label(UIId::Graduate, "enter_btn/enter_tmpu"), "Enter");

    // A refused join leaves the window open and the input free.
    local->ScriptNextReply("v3/joinGroup", {.Code = 2010});
    Tap(UIId::Graduate, "enter_btn");
    ASSERT_TRUE(SettleBackend());
    app.Step(3);
    EXPECT_TRUE(IsOpen(UIId::Graduate));
    EXPECT_FALSE(IsOpen(UIId::Update)) << "no version check while it does not gate the cycle";
    // The count has to be back at zero after a refusal too; a leftover block would leave the
    // window open but dead to taps.
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    EXPECT_FALSE(Graduate().IsActive());

    // While the join waits for the backend, the input is held.
    local->ScriptNextReply("v3/joinGroup", {.Delay = std::chrono::milliseconds(800)});
    Tap(UIId::Graduate, "enter_btn");
    // Checked right after the tap, with no step in between: the block has to be set by the tap
    // itself, before the delayed reply can arrive.
    EXPECT_GT(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return !IsOpen(UIId::Graduate); }));
    EXPECT_TRUE(Graduate().IsActive());
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
    // The refused join did not use up a cycle, so the successful one is the first.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 1);
    logs.Clear();  // the refused join is logged
}

TEST_F(GraduateWindowsTest, WhileAnUpdateGatesTheCycleEnterOpensTheUpdateWindow) {
    game::RemoteConfigMgr::GetInstance().SetSection(
        game::RemoteConfigKey::version, R"({"version":9,"force_version":8,"graduate_check_update":true})", true);
    ASSERT_TRUE(Open(UIId::Graduate));
    Tap(UIId::Graduate, "enter_btn");
    app.StepSeconds(0.5);
    EXPECT_TRUE(IsOpen(UIId::Update));
    EXPECT_TRUE(IsOpen(UIId::Graduate));
    EXPECT_FALSE(Graduate().IsActive());
    // The empty group id shows that the tap was stopped before any join, not that a join was
    // undone.
    EXPECT_EQ(Helper().GroupId(GraduateMgr::GroupCategory), "");
}

TEST_F(GraduateWindowsTest, TheBackgroundAndCurtainsCoverTheScreenByTheLargerRatio) {
    struct Case {
        int width, height;
    };
    // One size is tall and one is square, so the scale can't be taken from a single fixed axis.
    for (const Case c : {Case{720, 1440}, Case{1440, 1440}}) {
        engine::Screen::SetSize(c.width, c.height);
        app.Step(2);
        // The window is opened in the first round only. The second round resizes it while it is
        // open, so the scale has to be worked out again on a change of size.
        if (!IsOpen(UIId::Graduate)) {
            ASSERT_TRUE(Open(UIId::Graduate));
        }
        app.Step(2);
        auto* view = ViewOf<game::GraduateWindowView>(UIId::Graduate);
        const engine::Vector2 size = engine::RectTransform::Of(view->transform())->Size();
        // The larger ratio covers the screen and the smaller would leave a gap. A view of 720 by
        // 1440 gives max(1, 1.125) = 1.125 against the design size of 720 by 1280.
        const float s = std::max(size.x / 720, size.y / 1280);
        EXPECT_GT(s, 1) << c.width;
        EXPECT_FLOAT_EQ(view->GetBgRect()->LocalScale().x, s) << c.width;
        EXPECT_FLOAT_EQ(view->GetBgRect()->LocalScale().y, s) << c.width;
        EXPECT_FLOAT_EQ(view->GetCurtainLeftRect()->LocalScale().x, s) << c.width;
        // The right curtain is the left one mirrored, so its horizontal scale is negative while
        // the vertical one stays positive.
        EXPECT_FLOAT_EQ(view->GetCurtainRightRect()->LocalScale().x, -s) << c.width;
        EXPECT_FLOAT_EQ(view->GetCurtainRightRect()->LocalScale().y, s) << c.width;
    }
}

// ---- GraduateRank ----

TEST_F(GraduateWindowsTest, TheRankingCountsDownOnceASecondAndTheBackKeyClosesIt) {
    // Sorted by rounds this gives Bob 9, Ann 5 and Cid 2, so Ann's row has to show place 2.
    RunCycleWith({{"Bob", 9}, {"Cid", 2}}, 5);
    struct BannerHost : game::GameFlowHost {
        bool ShouldShowBanner() override { return true; }
    };
    for (bool bannerState : {false, true}) {
        SCOPED_TRACE(bannerState);
        if (bannerState) {  // a state whose banner shows
            game::GameFlowHost::Install(std::make_unique<BannerHost>());
            // The state change loads a scene of this name, so an empty one is registered, and the
            // switch has to finish before the window opens.
            app.App().Scenes().RegisterScene("Main", [](engine::Scene&) {});
            game::GameFlow::ChangeState(game::GameState::Main, {});
            ASSERT_TRUE(StepWhile([] { return game::GameFlow::IsSwitching(); }, 5));
            ASSERT_TRUE(game::GameFlow::BannerShown());
        }
        // Drops the calls made by the state change, so the log starts with the window.
        banner->Banner.clear();
        ASSERT_TRUE(Open(UIId::GraduateRank));
        // Opening hides the banner in both rounds, even where none was showing.
        EXPECT_EQ(banner->Banner, (std::vector<std::string>{"hide"}));
        EXPECT_EQ(Label(UIId::GraduateRank, "top_rect/tittle/tittle_tmpu"), "Graduation");
        ASSERT_NE(RowOf(UIId::GraduateRank, "Bob"), nullptr);
        EXPECT_EQ(TextAt(RowOf(UIId::GraduateRank, "Ann"), "round_rect_img/round_tmpu"), "5");
        EXPECT_EQ(TextAt(RowOf(UIId::GraduateRank, "Ann"), "rank_normal_img/rank_tmpu"), "2");

        const std::string path = "top_rect/time_left/time_left_tmpu";
        At(D - TimeSpan::FromSeconds(200));  // seconds show near the end
        // Right after an update the next one comes a second of game time later, whatever the clock does.
        const auto nextUpdate = [&] {
            const std::string before = Label(UIId::GraduateRank, path);
            double waited = 0;
            // The limit of three seconds ends the loop if the label never changes, and the time
            // returned then fails the upper bound.
            while (Label(UIId::GraduateRank, path) == before && waited < 3) {
                app.Step();
                waited += 1.0 / 64;
            }
            return waited;
        };
        // 200 - 30 leaves 170 seconds. This first update may come at any point of the running
        // second, so only its upper bound is checked.
        clock->SetUtcNow(clock->UtcNow() + TimeSpan::FromSeconds(30));
        EXPECT_LE(nextUpdate(), 1.0 + 1.0 / 64);
        EXPECT_EQ(Label(UIId::GraduateRank, path), game::GameUtil::CountdownText(170));
        clock->SetUtcNow(clock->UtcNow() + TimeSpan::FromSeconds(30));
        // This wait starts right after an update, so it has to last a full second, give or take
        // one step of 1/64. A countdown that redrew on the clock's jump would return far too
        // early.
        const double waited = nextUpdate();
        EXPECT_GE(waited, 1.0 - 1.0 / 64);
        EXPECT_LE(waited, 1.0 + 1.0 / 64);
        EXPECT_EQ(Label(UIId::GraduateRank, path), game::GameUtil::CountdownText(140));

        PressBack();
        ASSERT_TRUE(StepUntilClosed(UIId::GraduateRank));
        // Closing brings the banner back only where the state shows one; otherwise the hide stays
        // the only call.
        EXPECT_EQ(banner->Banner, bannerState ? (std::vector<std::string>{"hide", "show"}) : (std::vector<std::string>{"hide"}));
    }
}

// ---- GraduateFinish and the rows ----

TEST_F(GraduateWindowsTest, TheFinalWindowShowsThePlacesAwardAndEndsTheCycleWithIt) {
    struct Case {
        int place;
        const char* panel;  // the award cell's shown panel; none: no award
        const char* count;
        int coins;
        int items;
    };
    // One case for each kind of award panel and one for no award. Coins and items are what the
    // balance has to gain exactly.
    const Case cases[] = {
        {1, "prize_rect", "3000", 3000, 0},
        {2, "coin_rect", "2000", 2000, 0},
        {4, "prop_rect", "x1", 0, 1},
        {6, nullptr, nullptr, 0, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Each case its own cycle, in a window of its own.
        const DateTime end = AfterD(100.0 * round++);
        // Doubled braces stand for single ones in the format, so only the year, month and day are
        // filled in.
        Schedule(game::FormatComposite(R"({{"7":{{"end_time":"{0}-{1}-{2}","max_cycle":9}}}})", end.Year(), end.Month(), end.Day()));
        // The cycle counter is reset, so each case starts its window afresh and does not come
        // closer to the maximum.
        LocalStore::SetInt(PrefKey::GraduateActivityCycle, 0);
        At(end - TimeSpan::FromDays(20));
        std::vector<std::pair<std::string, int>> others;
        // For place 4 this makes rivals with 49, 48 and 47 rounds. Ann's 10 come next and Low's 1
        // last, so her place is the number of rivals plus one.
        for (int i = 1; i < c.place; ++i) others.emplace_back("Top" + std::to_string(i), 50 - i);
        others.emplace_back("Low", 1);
        for (const auto& [name, rounds] : others) JoinOther(name, rounds, end - TimeSpan::FromDays(14));
        LocalStore::SetInt(PrefKey::RoundCompCnt, 0);
        ASSERT_TRUE(StartCycle());
        // The rounds are raised after the start and then saved, because the final place is worked
        // out from what the backend holds.
        LocalStore::SetInt(PrefKey::RoundCompCnt, 10);
        Helper().SaveGroupData(GraduateMgr::GroupCategory, game::PlayerData::GetGraduateSaveFields());
        ASSERT_TRUE(SettleBackend());
        At(end + TimeSpan::FromHours(1));
        ASSERT_TRUE(Graduate().IsFinished());

        // The balances are taken before the window opens, so an award granted too early, at
        // opening, would still be counted in the difference.
        const int coins = game::PlayerData::GetPropCount(PropType::Coin);
        const int items = game::PlayerData::GetPropCount(PropType::Prop1);
        ASSERT_TRUE(Open(UIId::GraduateFinish));
        ASSERT_TRUE(StepWhile([&] { return !ResultShown(); }, 3));
        EXPECT_EQ(Label(UIId::GraduateFinish, "top_rect/rank/rank_tmpu"), "#" + std::to_string(c.place));
        engine::Transform* own = RowOf(UIId::GraduateFinish, "Ann");
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(TextAt(own, "round_rect_img/round_tmpu"), "10");
        EXPECT_EQ(SpriteAt(own, "bg_img"), "RANK_ROW_BG_SELF");
        const std::string panelPath = "top_rect/award/award_pos_rect/ui_graduate_rank_award/";
        engine::Transform* window = Windows().GetCtrl(UIId::GraduateFinish)->GetView()->transform();
        if (c.panel) {
            // Each panel keeps its amount under another label name, and the same path is used
            // below for the player's own row.
            const std::string label = std::string(c.panel) + (std::string(c.panel) == "prize_rect" ? "/prize_tmpu"
                                                              : std::string(c.panel) == "coin_rect" ? "/coin_tmpu"
                                                                                                    : "/award_cnt_tmpu");
            EXPECT_TRUE(ShownAt(window, panelPath + c.panel));
            EXPECT_EQ(TextAt(window, panelPath + label), c.count);
            EXPECT_FALSE(Shown(UIId::GraduateFinish, "top_rect/award/no_award_desc_tmpu"));
            EXPECT_TRUE(Shown(UIId::GraduateFinish, "bottom_rect/claim_btn"));
            EXPECT_FALSE(Shown(UIId::GraduateFinish, "bottom_rect/continue_btn"));
            // The own row shows the same award in the same panel.
            EXPECT_TRUE(ShownAt(own, "award_pos_rect/ui_graduate_rank_award/" + std::string(c.panel)));
            EXPECT_EQ(TextAt(own, "award_pos_rect/ui_graduate_rank_award/" + label), c.count);
            if (c.place == 4) {
                EXPECT_EQ(SpriteAt(own, "award_pos_rect/ui_graduate_rank_award/prop_rect/award_img"),
                          game::GameUtil::GetPropSprite(PropType::Prop1, false));
            }
            // The first three places are shown by a picture, the later ones by a number.
            if (c.place <= 3) EXPECT_TRUE(ShownAt(own, "rank_img"));
            else EXPECT_EQ(TextAt(own, "rank_normal_img/rank_tmpu"), std::to_string(c.place));
        } else {
            EXPECT_FALSE(Shown(UIId::GraduateFinish, "top_rect/award/award_pos_rect"));
            EXPECT_EQ(Label(UIId::GraduateFinish, "top_rect/award/no_award_desc_tmpu"), "No reward");
            EXPECT_TRUE(Shown(UIId::GraduateFinish, "bottom_rect/continue_btn"));
            EXPECT_FALSE(Shown(UIId::GraduateFinish, "bottom_rect/claim_btn"));
            EXPECT_FALSE(ShownAt(own, "award_pos_rect/ui_graduate_rank_award"));
        }

        PressBack();
        EXPECT_TRUE(IsOpen(UIId::GraduateFinish)) << "the back key does nothing";
        Tap(UIId::GraduateFinish, c.panel ? "bottom_rect/claim_btn" : "bottom_rect/continue_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::GraduateFinish));
        // Continue has to end the cycle just as claim does, even though it grants nothing.
        EXPECT_FALSE(Graduate().IsActive());
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin) - coins, c.coins);
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1) - items, c.items);
    }
}

TEST_F(GraduateWindowsTest, AGoldOwnRowShowsTheGoldNameAndBorder) {
    // The privilege is stored before the cycle starts, so it is already in force when Ann's data
    // is saved and her row is drawn.
    LocalStore::SetDateTime(PrefKey::GoldProtraitPrivilegeEndTime, DateTime::Now() + TimeSpan::FromDays(3));
    RunCycleWith({{"Bob", 9}}, 5);
    ASSERT_TRUE(Open(UIId::GraduateRank));
    engine::Transform* own = RowOf(UIId::GraduateRank, "Ann");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(ShownAt(own, "gold_name_txt"));
    EXPECT_FALSE(ShownAt(own, "name_txt"));
    // Gold changes the name label and the border, but the row keeps the background that marks the
    // player's own.
    EXPECT_EQ(SpriteAt(own, "bg_img"), "RANK_ROW_BG_SELF");
    engine::Transform* bob = RowOf(UIId::GraduateRank, "Bob");
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(ShownAt(bob, "name_txt"));
    EXPECT_EQ(SpriteAt(bob, "bg_img"), "RANK_ROW_BG_NORMAL");
    // The portrait is built as the first child of its holder, so it is reached by position rather
    // than by name.
    auto* portrait = own->Find("portrait_rect")->GetChild(0)->gameObject()->GetComponent<game::PortraitNode>();
    ASSERT_NE(portrait, nullptr);
    EXPECT_TRUE(portrait->GetGoldBorderGo()->ActiveInHierarchy());
}

// The place comes from the group as the backend holds it now. Without an answer the cycle is not
// settled on the rows kept from earlier: the window offers a close that leaves it running, and
// the home tab asks again once a back-off has passed.
TEST_F(GraduateWindowsTest, TheFinalPlaceIsAskedOfTheBackendAndAFailedAskSettlesNothing) {
    RunCycleWith({{"Bob", 1}}, 5);
    // From the rows known so far Ann leads Bob by 5 to 1. This place has to be outdated by the
    // time the cycle ends.
    ASSERT_EQ(Graduate().GetMyRank(), 1);
    // Cid joins with more rounds after Ann last looked.
    JoinOther("Cid", 30, AfterD(-14));
    At(AfterD(1));
    ASSERT_TRUE(Graduate().IsResultDue());

    // Offline: no place, no claim or continue, a close that settles nothing.
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    local->ScriptNextReply("v3/queryGroup", {.Code = 2010});
    ASSERT_TRUE(Open(UIId::GraduateFinish));
    // The close button appears only once the query has failed, so it serves as the sign that the
    // answer is in.
    ASSERT_TRUE(StepWhile([&] { return !Shown(UIId::GraduateFinish, "top_rect/tittle/close_btn"); }, 3));
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(Label(UIId::GraduateFinish, "top_rect/rank/rank_tmpu"), "");
    Tap(UIId::GraduateFinish, "top_rect/tittle/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::GraduateFinish));
    EXPECT_TRUE(Graduate().IsActive()) << "the cycle is not settled";
    // The round count is still there, so a later attempt can settle the cycle with the same
    // result.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RoundCompCnt), 5);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins);
    logs.Clear();  // the refused query is logged

    // The next ask waits: two minutes after the first failure, four after the second.
    EXPECT_FALSE(Graduate().IsResultDue());
    // One moment for the clock, two minutes on: the first back-off is over exactly at its limit.
    At(AfterD(1) + TimeSpan::FromMinutes(2));
    ASSERT_TRUE(Graduate().IsResultDue());
    local->ScriptNextReply("v3/queryGroup", {.Code = 2010});
    ASSERT_TRUE(Open(UIId::GraduateFinish));
    ASSERT_TRUE(StepWhile([&] { return !Shown(UIId::GraduateFinish, "top_rect/tittle/close_btn"); }, 3));
    Tap(UIId::GraduateFinish, "top_rect/tittle/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::GraduateFinish));
    logs.Clear();
    // The second failure came at minute 2 and its wait is four minutes. Minute 5 is therefore too
    // early and minute 6 is due.
    At(AfterD(1) + TimeSpan::FromMinutes(5));
    EXPECT_FALSE(Graduate().IsResultDue());
    At(AfterD(1) + TimeSpan::FromMinutes(6));
    ASSERT_TRUE(Graduate().IsResultDue());

    // Online again: the backend's rows decide, and the cycle ends with the place's award.
    ASSERT_TRUE(Open(UIId::GraduateFinish));
    ASSERT_TRUE(StepWhile([&] { return !ResultShown(); }, 3));
    EXPECT_FALSE(Shown(UIId::GraduateFinish, "top_rect/tittle/close_btn"));
    // The fresh rows read Cid 30, Ann 5 and Bob 1, so the place is 2 and not the 1 kept from
    // before.
    EXPECT_EQ(Label(UIId::GraduateFinish, "top_rect/rank/rank_tmpu"), "#2");
    PressBack();
    app.Step();
    EXPECT_TRUE(IsOpen(UIId::GraduateFinish)) << "with a result the back key does nothing";
    Tap(UIId::GraduateFinish, "bottom_rect/claim_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::GraduateFinish));
    EXPECT_FALSE(Graduate().IsActive());
    // The award fits the second place as well. The first would have brought 3000.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin) - coins, 2000);
}

}  // namespace
}  // namespace graduatetest
