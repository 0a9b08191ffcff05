/*
 * Plays the race banners through the real level start window, with taps at screen positions. Each
 * test walks a table of cases: it sets the race scripts, opens the level, waits for the slide to
 * end, then checks nodes found by their template paths. The scripts must be set before the window
 * opens, since that is when it picks and fills a banner. Each case closes the window it ends on,
 * so the next one starts from a fresh window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/data/LocalStore.h"
#include "game/ui/windows/EventWindowViews.h"
#include "tests/game/events/competitive/RaceBannerFixture.h"

namespace bannertest {
namespace {

using game::UIId;

constexpr const char* Racing = "ui_racing_banner";
constexpr const char* Sky = "ui_sky_race_banner";
constexpr const char* Space = "ui_space_mission_banner";

class RaceBannerWindowTest : public RaceBannerTest {
protected:
    // Unlike a check of the node's own flag, this also needs each parent to be active, so a button
    // in a hidden area counts as not shown. A missing node counts as not shown too.
    static bool Shown(engine::GameObject* node) { return node && node->ActiveInHierarchy(); }
    static float Height(engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->Size().y; }
    static std::string TextOf(engine::GameObject* node) {
        auto* label = node ? node->GetComponent<engine::RichText>() : nullptr;
        return label ? label->GetText() : "<none>";
    }
    // The shown row items of a banner, left to right.
    std::vector<engine::GameObject*> ShownItems(game::LevelStartView* view, const char* banner) {
        std::vector<engine::GameObject*> items;
        engine::GameObject* nodes = BannerNode(view, banner, "rank_rect/nodes_rect");
        if (!nodes) return items;
        // Items without a row remain as inactive children and are left out.
        for (engine::Transform* child : nodes->transform()->Children())
            if (child->gameObject()->ActiveSelf()) items.push_back(child->gameObject());
        // Sorts by place on the screen, so the result shows what a player sees and not the order
        // of the children.
        std::sort(items.begin(), items.end(), [](engine::GameObject* a, engine::GameObject* b) {
            return engine::RectTransform::Of(a->transform())->ScreenCenter().x <
                   engine::RectTransform::Of(b->transform())->ScreenCenter().x;
        });
        return items;
    }
    static std::string ItemName(engine::GameObject* item) {
        engine::GameObject* name = engine::FindNode(item, "player_name_txt");
        auto* label = name ? name->GetComponent<engine::Text>() : nullptr;
        return label ? label->GetText() : "<none>";
    }
    // The slide takes 0.3 seconds. Until it ends the banner is off its resting place, which would
    // upset position checks.
    void SettleSlide() { app.StepSeconds(0.4); }
};

TEST_F(RaceBannerWindowTest, TheStateFollowsTheManagerAndTheBannerLiftsThePanelByItsHeight) {
    struct Case {
        const char* name;
        bool joined;
        bool claimable;
        const char* area;  // the one area shown
        float height;
    };
    // The first case has awards waiting without a join: being joined decides first, so the start
    // area still wins.
    const std::vector<Case> cases = {
        {"not joined, rows present", false, true, "start_rect", 226.2f},
        {"joined and claimable, rows present", true, true, "claim_rect", 226.2f},
        {"joined", true, false, "rank_rect", 269.4f},
    };
    racing.visible = true;
    // Given out of order on purpose of the check below: the banner itself has to sort them by
    // place.
    racing.rows = {Row(2, "Bob", 3), Row(5, "Eve", 0), Row(1, "Me", 4, true), Row(4, "Dan", 1), Row(3, "Cy", 2)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        racing.joined = c.joined;
        racing.claimable = c.claimable;
        game::LevelStartView* view = OpenLevel();
        ASSERT_NE(view, nullptr);
        SettleSlide();
        engine::GameObject* banner = BannerNode(view, Racing);
        ASSERT_TRUE(Shown(banner));
        for (const char* area : {"start_rect", "rank_rect", "claim_rect"})
            EXPECT_EQ(Shown(BannerNode(view, Racing, area)), std::string(area) == c.area) << area;
        EXPECT_NEAR(Height(banner), c.height, 1e-3);
        EXPECT_NEAR(engine::RectTransform::Of(banner->transform())->AnchoredPosition().y, 0, 1e-3) << "at rest";
        // The panel's bottom stands the gap above the banner's top.
        auto* panel = engine::RectTransform::Of(Node(view, "main_rect")->transform());
        const float windowHeight = engine::RectTransform::Of(view->transform())->Size().y;
        // Both heights are turned into offsets from the window's centre. In a window 1280 high
        // with a panel of 800, a banner of 269.4 gives 269.4 - 640 + 400 = 29.4 plus the gap. A
        // result below 0 becomes 0, so a low banner never pulls the panel down.
        EXPECT_NEAR(panel->AnchoredPosition().y,
                    std::max(0.0f, c.height - windowHeight / 2 + game::LevelStartView::BannerGap + panel->Size().y / 2), 1e-3);
        // Only the rank area shows rows, so the other two cases have no order to check.
        if (c.joined && !c.claimable) {
            const std::vector<engine::GameObject*> items = ShownItems(view, Racing);
            std::vector<std::string> names;
            for (engine::GameObject* item : items) names.push_back(ItemName(item));
            EXPECT_EQ(names, (std::vector<std::string>{"Eve", "Dan", "Cy", "Bob", "Me"})) << "last place on the left";
        }
        CloseNow(UIId::Level);
    }
}

TEST_F(RaceBannerWindowTest, TheWindowPicksTheSkyRaceThenTheSpaceMissionThenRacing) {
    struct Case {
        bool racingVisible, skyVisible, spaceVisible;
        const char* shown;  // null: none
    };
    // Each case drops the winner of the one before, so the next in line has to take over, down to
    // no banner at all.
    const std::vector<Case> cases = {
        {true, true, true, Sky},
        {true, false, true, Space},
        {true, false, false, Racing},
        {false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "none");
        racing.visible = c.racingVisible;
        sky.visible = c.skyVisible;
        space.visible = c.spaceVisible;
        game::LevelStartView* view = OpenLevel();
        SettleSlide();
        // Banners are made when first asked for, so look for them without asking for a path.
        std::vector<std::string> shown;
        // An empty banner name gives the holder node itself. Collecting all active children also
        // catches a second banner shown by mistake.
        for (engine::Transform* child : BannerNode(view, "")->transform()->Children())
            if (child->gameObject()->ActiveSelf()) shown.push_back(child->gameObject()->Name());
        EXPECT_EQ(shown, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
        CloseNow(UIId::Level);
    }
}

TEST_F(RaceBannerWindowTest, TheStartButtonJoinsWithABusyMarkAndAFailedJoinOffersItAgain) {
    struct Case {
        bool sky;
        bool succeeds;
        bool claimable;  // awards wait once joined
        const char* after;
        int feedback;
    };
    // In the third case awards are waiting but the join fails, so joined stays false and the start
    // area must come back, not the claim area.
    const std::vector<Case> cases = {
        {false, true, false, "rank_rect", 1},
        {false, true, true, "claim_rect", 1},
        {false, false, true, "start_rect", 1},
        {true, true, false, "rank_rect", 0},  // the sky race's button gives no click sound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sky ? "sky" : "racing") + (c.succeeds ? " joins" : " fails") +
                     (c.claimable ? " with awards" : ""));
        RaceScript& script = c.sky ? sky : racing;
        const char* banner = c.sky ? Sky : Racing;
        // Clears the counters and flags of the last case. The assignment changes the scripts in
        // place, so the fakes' references to them stay valid.
        racing = sky = {};
        script.visible = true;
        // Long enough for the busy mark to be seen after the tap, which runs frames of its own.
        // The 12 frames stepped later outlast it.
        script.joinFrames = 10;
        script.joinSucceeds = c.succeeds;
        script.claimable = c.claimable;
        script.rows = {Row(1, "Me", 0, true)};
        feedback = 0;
        game::LevelStartView* view = OpenLevel();
        SettleSlide();
        Tap(BannerNode(view, banner, "start_rect/start_btn"));
        EXPECT_EQ(script.joins, 1);
        EXPECT_TRUE(Shown(BannerNode(view, banner, "start_rect/sync_rect"))) << "busy while the join runs";
        EXPECT_FALSE(Shown(BannerNode(view, banner, "start_rect/start_btn")));
        app.Step(12);
        EXPECT_EQ(script.joinsEnded, 1);
        EXPECT_TRUE(Shown(BannerNode(view, banner, c.after)));
        EXPECT_FALSE(Shown(BannerNode(view, banner, "start_rect/sync_rect")));
        // After a failed join the button is back for another try. After a successful one its whole
        // area is hidden.
        EXPECT_EQ(Shown(BannerNode(view, banner, "start_rect/start_btn")), !c.succeeds);
        EXPECT_EQ(feedback, c.feedback);
        CloseNow(UIId::Level);
    }
}

TEST_F(RaceBannerWindowTest, TappingTheClaimAreaItsButtonOrARowOpensTheRankWindowThatReturnsToTheLevelStart) {
    struct Case {
        const char* banner;
        bool claim;
        const char* tapped;
        UIId window;
        int feedback;
    };
    // Only the claim button counts as a click with feedback. The claim area around it and the rows
    // open the same window silently.
    const std::vector<Case> cases = {
        {Racing, true, "claim_rect/claim_btn", UIId::RacingRank, 1},
        {Racing, true, "claim_rect/claim_click_go", UIId::RacingRank, 0},
        {Racing, false, "rank_rect/nodes_rect/ui_racing_banner_rank_node", UIId::RacingRank, 0},
        {Sky, false, "rank_rect/nodes_rect/ui_sky_race_banner_rank_node", UIId::SkyRaceRank, 0},
        {Space, true, "claim_rect/claim_btn", UIId::SpaceMissionRank, 1},
        {Space, false, "rank_rect/nodes_rect/ui_space_mission_banner_rank_node", UIId::SpaceMissionRank, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.banner) + " " + c.tapped);
        racing = sky = space = {};
        // Compares addresses, not text, so a case must name its banner with the constants above
        // and not with a literal of its own.
        RaceScript& script = c.banner == Racing ? racing : c.banner == Sky ? sky : space;
        script.visible = script.joined = true;
        script.claimable = c.claim;
        script.myRank = 1;
        script.rows = {Row(1, "Me", 5, true), Row(2, "Bob", 3)};
        feedback = 0;
        game::LevelStartView* view = OpenLevel();
        SettleSlide();
        Tap(BannerNode(view, c.banner, c.tapped));
        // Gives the level start time to close and the rank window time to open before both are
        // checked.
        app.StepSeconds(0.6);
        EXPECT_FALSE(IsOpen(UIId::Level));
        ASSERT_TRUE(IsOpen(c.window));
        auto* rank = Mgr().GetView<game::EventRankView>(c.window);
        ASSERT_NE(rank, nullptr);
        // The rank window must carry the level start as its opener, which is how it knows where to
        // return.
        EXPECT_EQ(rank->Opener, UIId::Level);
        EXPECT_EQ(feedback, c.feedback);
        CloseNow(c.window);
    }
}

}  // namespace
}  // namespace bannertest
