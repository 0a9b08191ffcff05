#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/views/level/LevelStartView.h"
#include "tests/game/levelviews/PrePropWindowFixture.h"

using engine::Args;
using game::LevelHardness;
using game::LevelMode;
using game::LevelStartView;
using game::PropType;
using game::UIId;

namespace levelviews {
namespace {

// Adds shortcuts for this window to the shared booster window fixture.
class LevelStartTest : public PrePropWindowTest {
protected:
    LevelStartView* OpenLevel(const Args& args) { return Open<LevelStartView>(UIId::Level, args); }
    float PanelHeight(LevelStartView* view) {
        return engine::RectTransform::Ensure(Node(view, "main_rect"))->Size().y;
    }
};

TEST_F(LevelStartTest, OpenArgumentsChooseTheKindAndTitle) {
    struct Case {
        Args args;
        LevelMode kind;
        std::string title;
    };
    // Opened bare, the window names the level the player plays next.
    game::LocalStore::SetInt(game::PrefKey::CurLevel, 17);
    // Round numbers count from zero, so argument 2 is titled Round 3, while month and day are
    // taken as they stand: 3 and 9 give March 9. The stored level 17 shows only in the bare
    // opening; an explicit 12 wins over it.
    const std::vector<Case> cases = {
        {{}, LevelMode::Normal, "Level 17"},
        {{LevelMode::Normal, 12}, LevelMode::Normal, "Level 12"},
        {{LevelMode::Round, 2}, LevelMode::Round, "Round 3"},
        {{LevelMode::Challenge, 2024, 3, 9}, LevelMode::Challenge, "March 9"},
    };
    for (const Case& c : cases) {
        LevelStartView* view = OpenLevel(c.args);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Kind(), c.kind);
        EXPECT_EQ(Text(view, "main_rect/normal_tittle_go/normal_tittle_tmpu"), c.title);
        CloseNow(UIId::Level);
    }
}

TEST_F(LevelStartTest, HardLookAndPanelHeightFollowTheOnlineSwitch) {
    struct Case {
        const char* misc;
        int level;
        const char* background;
        bool warning;
        float height;
    };
    // Height is built from parts: 580 for the plain panel, 184 more when the crown section is open
    // and 22 more for a hard level, so 580 + 184 + 22 = 786 in the last row. A missing
    // show_hard_level acts like false. With the switch on, level 1 stays normal, 2 is hard and 3
    // is super hard.
    const Case cases[] = {
        {R"({"crown_open_lv":100})", 2, "bg_normal_go", false, 580},
        {R"({"crown_open_lv":100,"show_hard_level":false})", 3, "bg_normal_go", false, 580},
        {R"({"crown_open_lv":0,"show_hard_level":false})", 2, "bg_normal_go", false, 764},
        {R"({"crown_open_lv":100,"show_hard_level":true})", 1, "bg_normal_go", false, 580},
        {R"({"crown_open_lv":100,"show_hard_level":true})", 2, "bg_hard_go", true, 602},
        {R"({"crown_open_lv":0,"show_hard_level":true})", 3, "bg_super_hard_go", true, 786},
    };
    for (const Case& c : cases) {
        // The switches are set before the window opens, because its look is decided on opening.
        SetMisc(c.misc);
        LevelStartView* view = OpenLevel({LevelMode::Normal, c.level});
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(std::string(c.misc) + " level " + std::to_string(c.level));
        // Looks at all three backgrounds, so a leftover one from the pass before fails the row
        // too.
        for (const char* bg : {"bg_normal_go", "bg_hard_go", "bg_super_hard_go"})
            EXPECT_EQ(Shown(view, std::string("main_rect/") + bg), std::string(bg) == c.background) << bg;
        EXPECT_EQ(Shown(view, "main_rect/hard_rect"), c.warning);
        EXPECT_FLOAT_EQ(PanelHeight(view), c.height);
        CloseNow(UIId::Level);
    }
}

TEST_F(LevelStartTest, BoosterTileShowsOneStateByTheTable) {
    // One bit for each part of the tile, so a row can name the whole set it expects: Icon, SelBg
    // and Sel together are 1 + 64 + 128 = 193. Parts whose bit is missing must be hidden.
    enum : int { Icon = 1, Lock = 2, Time = 4, Free = 8, Count = 16, Add = 32, SelBg = 64, Sel = 128 };
    struct Case {
        int curLevel;
        int owned;
        int infiniteSeconds;
        bool free;
        bool selected;
        int shown;
    };
    // Rows show which state wins when several apply. A lock hides everything else even with 2
    // owned; free beats infinite time; infinite time beats both the count and the selection mark;
    // a selected tile drops its count; and an unlocked tile with none owned offers the add sign.
    const Case cases[] = {
        {10, 2, 0, false, false, Lock},
        {20, 2, 0, false, false, Icon | Count},
        {20, 0, 0, false, false, Icon | Add},
        {20, 2, 0, false, true, Icon | SelBg | Sel},
        {20, 0, 600, false, false, Icon | Time | SelBg},
        {20, 2, 600, false, true, Icon | Time | SelBg},
        {20, 0, 0, true, false, Icon | Free},
        {20, 0, 600, true, false, Icon | Free},
    };
    const std::pair<const char*, int> parts[] = {{"prop_img", Icon},  {"lock_go", Lock},   {"time_go", Time},
                                                 {"free_go", Free},   {"count_go", Count}, {"add_go", Add},
                                                 {"select_bg_go", SelBg}, {"select_go", Sel}};
    // The window is opened once, for level 1, and stays open for the whole table. Tiles still
    // unlock at stored level 20, so the lock goes by the player's progress and not by the level on
    // show.
    LevelStartView* view = OpenLevel({LevelMode::Normal, 1});
    ASSERT_NE(view, nullptr);
    game::PrePropNode* tile = view->GetPrePropNode(PropType::PreProp1);
    ASSERT_NE(tile, nullptr);
    for (const Case& c : cases) {
        // Every row sets all five inputs before Refresh, so nothing is carried over from the row
        // above.
        SetStored(game::PrefKey::CurLevel, c.curLevel);
        SetOwned(PropType::PreProp1, c.owned);
        SetInfinite(PropType::PreProp1, static_cast<float>(c.infiniteSeconds));
        tile->SetFree(c.free);
        tile->SetSelected(c.selected);
        tile->Refresh();
        for (const auto& [path, bit] : parts)
            EXPECT_EQ(Shown(tile, path), (c.shown & bit) != 0)
                << path << " at level " << c.curLevel << " owned " << c.owned << " infinite " << c.infiniteSeconds
                << " free " << c.free << " selected " << c.selected;
        // The number is written in every state, even while the node that holds it is hidden.
        EXPECT_EQ(Text(tile, "count_go/count_tmpu"), std::to_string(c.owned));
    }
}

TEST_F(LevelStartTest, TileClicksToggleOwnedBoostersAndSellMissingOnes) {
    LevelStartView* view = OpenLevel({LevelMode::Normal, 1});
    ASSERT_NE(view, nullptr);
    // Level 12 lies between the two unlock levels: the first booster can be used, the second
    // cannot.
    SetStored(game::PrefKey::CurLevel, 12);
    SetOwned(PropType::PreProp1, 1);
    SetOwned(PropType::PreProp2, 0);
    game::PrePropNode* first = view->GetPrePropNode(PropType::PreProp1);
    game::PrePropNode* second = view->GetPrePropNode(PropType::PreProp2);
    ASSERT_TRUE(first && second);

    ClickObject(first->gameObject());
    EXPECT_TRUE(first->IsSelected());
    ClickObject(second->gameObject());  // below its unlock level 13
    // A click on a locked tile does nothing at all; in particular it does not offer the booster
    // for sale, although none is owned.
    EXPECT_EQ(RecBuyPropView::Got.count, 0);
    ClickObject(first->gameObject());
    EXPECT_FALSE(first->IsSelected());

    // Same tile and still none owned, but now unlocked, so the click opens the purchase window
    // with this booster's own arguments.
    SetStored(game::PrefKey::CurLevel, 20);
    ClickObject(second->gameObject());
    EXPECT_EQ(RecBuyPropView::Got.args, (std::vector<int>{static_cast<int>(PropType::PreProp2), 3, 2400}));
    CloseNow(UIId::BuyProp);
    // A running infinite use does not stand in for owning one.
    SetOwned(PropType::PreProp1, 0);
    SetInfinite(PropType::PreProp1, 600);
    ClickObject(first->gameObject());
    EXPECT_EQ(RecBuyPropView::Got.args, (std::vector<int>{static_cast<int>(PropType::PreProp1), 3, 1200}));
    EXPECT_FALSE(first->IsSelected());
}

TEST_F(LevelStartTest, PlayStartsThroughTheGameStateWithTheActiveBoosters) {
    // The two boosters become active in different ways: the first is owned and gets clicked, the
    // second runs on infinite time and is never clicked.
    SetOwned(PropType::PreProp1, 2);
    SetInfinite(PropType::PreProp2, 600);
    LevelStartView* view = OpenLevel({LevelMode::Normal, 5});
    ASSERT_NE(view, nullptr);
    ClickObject(view->GetPrePropNode(PropType::PreProp1)->gameObject());
    Click(view, "main_rect/play_rect/play_btn");
    // The match starts through a change of game state, which takes some frames to arrive.
    app.Step(5);
    EXPECT_EQ(host.gameStates, 1);
    EXPECT_EQ(Match().LevelNumber(), 5);
    ASSERT_TRUE(Match().PreProps().has_value());
    // The list is compared in order. The clicked booster is also paid for, going from 2 to 1.
    EXPECT_EQ(*Match().PreProps(), (std::vector<PropType>{PropType::PreProp1, PropType::PreProp2}));
    EXPECT_EQ(Owned(PropType::PreProp1), 1);
    EXPECT_EQ(Owned(PropType::Life), 4);
}

TEST_F(LevelStartTest, WithoutLivesPlayAndVideoHandOverToTheLifePurchaseWithReopenArguments) {
    struct Case {
        Args args;
        std::vector<int> expected;
    };
    const int level = static_cast<int>(UIId::Level);
    // The expected list is the window's own id followed by the arguments it was opened with, which
    // is what the purchase window needs to bring it back. A challenge therefore hands over five
    // numbers and the other kinds three.
    const std::vector<Case> cases = {
        {{LevelMode::Normal, 5}, {level, static_cast<int>(LevelMode::Normal), 5}},
        {{LevelMode::Challenge, 2024, 3, 9}, {level, static_cast<int>(LevelMode::Challenge), 2024, 3, 9}},
        {{LevelMode::Round, 4}, {level, static_cast<int>(LevelMode::Round), 4}},
    };
    SetOwned(PropType::Life, 0);
    sdk.videoReady = true;
    for (const char* button : {"main_rect/ad_rect/ad_play_btn", "main_rect/ad_rect/ad_btn"}) {
        for (const Case& c : cases) {
            // The record is static and would still hold the previous pass, so it is cleared to
            // make sure the arguments come from this click.
            RecBuyLivesView::Got = {};
            LevelStartView* view = OpenLevel(c.args);
            ASSERT_NE(view, nullptr);
            Click(view, button);
            EXPECT_FALSE(IsOpen(UIId::Level)) << button;
            EXPECT_EQ(RecBuyLivesView::Got.args, c.expected) << button;
            CloseNow(UIId::BuyLives);
        }
    }
    // Lives are checked before anything else: although a video was ready, none was requested and
    // no match began.
    EXPECT_TRUE(sdk.videos.empty());
    EXPECT_EQ(host.gameStates, 0);
}

TEST_F(LevelStartTest, VideoStartGrantsOnePreProp1AndMarksTheGrant) {
    sdk.videoReady = true;
    SetOwned(PropType::PreProp1, 1);
    LevelStartView* view = OpenLevel({LevelMode::Normal, 5});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "main_rect/ad_rect"));
    EXPECT_FALSE(Shown(view, "main_rect/play_rect"));
    // Opening with a video ready reports the button exactly once, before any click.
    ASSERT_EQ(sdk.events.size(), 1u);
    EXPECT_EQ(sdk.events[0].name, "ad_show_button");
    ASSERT_EQ(sdk.events[0].properties.size(), 1u);
    EXPECT_EQ(sdk.events[0].properties[0].first, "view_reason");
    EXPECT_EQ(game::testing::ValueAs<std::string>(sdk.events[0].properties[0].second), "level_add_preprop");

    Click(view, "main_rect/ad_rect/ad_btn");
    EXPECT_EQ(sdk.videos, (std::vector{game::AdRewardReason::level_add_preprop}));
    // The player's own booster is selected while the video is pending, so that it can be told
    // apart from the granted one at the end.
    ClickObject(view->GetPrePropNode(PropType::PreProp1)->gameObject());
    // A finished video with another reason must be ignored. The three frames give a wrong start
    // time to show itself.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {game::AdRewardReason::add_life});
    app.Step(3);
    EXPECT_FALSE(Match().AdPrePropGranted);
    EXPECT_EQ(host.gameStates, 0);

    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {game::AdRewardReason::level_add_preprop});
    app.Step(5);
    EXPECT_TRUE(Match().AdPrePropGranted);
    EXPECT_EQ(host.gameStates, 1);
    ASSERT_TRUE(Match().PreProps().has_value());
    // The same booster appears twice: once as the player's own pick and once as the video's grant.
    EXPECT_EQ(*Match().PreProps(), (std::vector<PropType>{PropType::PreProp1, PropType::PreProp1}));
}

TEST_F(LevelStartTest, CrownSectionShowsTheShownLevelAndCountsUpToTheStoredOne) {
    SetMisc(R"({"crown_open_lv":0})");
    // Shown and stored values are equal, so there is nothing to count up. At 7 of 5 the text keeps
    // the real number, while the bar stops at 1 instead of 1.4 and the sprite stays at the fifth
    // one.
    game::PlayerData::ShownCrownLv = 7;
    SetStored(game::PrefKey::CrownLv, 7);
    LevelStartView* view = OpenLevel({LevelMode::Normal, 5});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Shown(view, "main_rect/crown_lv_rect"));
    EXPECT_EQ(view->Crown().CrownSprite(), game::EnumName(game::SpriteName::UI_ICON_COMMON_CROWN_LV_5));
    EXPECT_EQ(Text(view, "main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"), "7/5");
    auto* fill = Node(view, "main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro")->GetComponent<engine::Image>();
    EXPECT_EQ(fill->Type(), engine::ImageType::Filled) << "a plain image would draw the bar full";
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    CloseNow(UIId::Level);

    // Now the shown value is behind the stored one. The window opens at 1/5 and counts to 3/5, a
    // bar of 0.6, and it moves ShownCrownLv along so the next opening does not count again.
    game::PlayerData::ShownCrownLv = 1;
    SetStored(game::PrefKey::CrownLv, 3);
    view = OpenLevel({LevelMode::Normal, 5});
    EXPECT_EQ(Text(view, "main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"), "1/5");
    app.StepSeconds(1.5);
    EXPECT_EQ(game::PlayerData::ShownCrownLv, 3);
    EXPECT_EQ(Text(view, "main_rect/crown_lv_rect/crown_lv_pro_bg/crown_lv_pro_tmpu"), "3/5");
    // The image was looked up before the window was closed and opened again, so this check relies
    // on the window keeping its nodes.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.6f);
    EXPECT_EQ(view->Crown().CrownSprite(), game::EnumName(game::SpriteName::UI_ICON_COMMON_CROWN_LV_3));
    EXPECT_FALSE(view->Crown().HasSequence());

    Click(view, "main_rect/crown_lv_rect/crown_lv_info_btn");
    EXPECT_FALSE(IsOpen(UIId::Level));
    // Passes on the window's id and opening arguments in the same form as the life purchase does.
    EXPECT_EQ(RecCrownLvView::Got.args,
              (std::vector<int>{static_cast<int>(UIId::Level), static_cast<int>(LevelMode::Normal), 5}));
}

TEST_F(LevelStartTest, BoosterTutorialOpensAtTheUnlockLevelsByTheLevelField) {
    struct Case {
        std::vector<Args> opens;
        PropType guide;
    };
    // Each row lists openings made one after the other. In the last row a round opening follows
    // normal level 11 and the tutorial still comes up for the first booster: a round does not
    // replace the level number the choice is made from.
    const std::vector<Case> cases = {
        {{{LevelMode::Normal, 11}}, PropType::PreProp1},
        {{{LevelMode::Normal, 13}}, PropType::PreProp2},
        {{{LevelMode::Normal, 12}}, PropType::None},
        {{{LevelMode::Normal, 11}, {LevelMode::Round, 0}}, PropType::PreProp1},
    };
    for (const Case& c : cases) {
        for (const Args& args : c.opens) {
            // Both windows are closed before each opening, so a tutorial found at the end of a row
            // belongs to its last opening.
            CloseNow(UIId::GuidePreProp);
            CloseNow(UIId::Level);
            OpenLevel(args);
            // The tutorial appears some time after the level window, so it is given half a second
            // before the row is judged.
            app.StepSeconds(0.5);
        }
        auto* guide = Mgr().GetView<game::GuidePrePropView>(UIId::GuidePreProp);
        const bool open = IsOpen(UIId::GuidePreProp);
        EXPECT_EQ(open, c.guide != PropType::None);
        // The recorder is read only when the window is open; for a row expecting none there may be
        // no view, or one still holding an earlier booster.
        if (open) {
            EXPECT_EQ(guide->Prop, c.guide);
        }
        CloseNow(UIId::GuidePreProp);
        CloseNow(UIId::Level);
    }
}

TEST_F(LevelStartTest, EventBannerIsChosenForNormalAndRoundAndLiftsThePanel) {
    // Both events are on offer, so the last banner shown tells which of them the window prefers
    // for a normal level.
    banner.visible = {game::LimitTimeActivityType::Racing, game::LimitTimeActivityType::SpaceMission};
    banner.height = 900;
    LevelStartView* view = OpenLevel({LevelMode::Normal, 5});
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(banner.shown.empty());
    EXPECT_EQ(banner.shown.back(), game::LimitTimeActivityType::SpaceMission);
    const float windowHeight = engine::RectTransform::Of(view->transform())->Size().y;
    // The panel's lower edge goes 15 above the banner's top, measured from the window's centre.
    // With a window 1920 high and a panel of 580, that is 900 - 960 + 15 + 290 = 245. In a window
    // 2600 high the sum is -95, and the panel stays at 0 instead of sinking.
    const float expected = std::max(0.0f, 900 - windowHeight / 2 + 15 + PanelHeight(view) / 2);
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(Node(view, "main_rect"))->AnchoredPosition().y, expected);
    EXPECT_EQ(sdk.bannerHides, 1);
    CloseNow(UIId::Level);

    // The record is emptied but the hide counter is not, so the counter staying at 1 shows that a
    // challenge hides nothing. The panel must also be back at 0 after the lift of the first
    // opening.
    banner.shown.clear();
    banner.height = 0;
    view = OpenLevel({LevelMode::Challenge, 2024, 3, 9});
    EXPECT_TRUE(banner.shown.empty());
    EXPECT_FLOAT_EQ(engine::RectTransform::Ensure(Node(view, "main_rect"))->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(sdk.bannerHides, 1);
}

}  // namespace
}  // namespace levelviews
