/*
 * Drives the banner holder straight under a bare canvas, with no level start window around it. A
 * test writes the scripted managers first, then asks the holder for a kind and reads positions,
 * sprites, texts and states off the banner it gets back. The fakes hold references to the scripts,
 * so a change reaches them at once, but a banner takes it up only on a refresh. Asking for the
 * kind already shown does not refresh it, which is why tests call HideAll before showing the same
 * kind with new data. Banners and their items are kept between shows, so pointers taken early stay
 * usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/LimitTimeActivityBanner.h"
#include "game/events/competitive/RaceBanners.h"
#include "tests/game/events/competitive/RaceBannerFixture.h"

namespace bannertest {
namespace {

using Kind = game::LimitTimeActivityType;

// A holder under a bare canvas, driven as the level start drives it.
class RaceBannerHolderTest : public RaceBannerTest {
protected:
    RaceBannerHolderTest() {
        engine::GameObject* canvasGo = engine::GameObject::CreateWith<engine::RectTransform>("holder_canvas");
        canvasGo->AddComponent<engine::Canvas>();
        holder.Init(canvasGo->transform());
    }

    // Goes through GetBanner after showing, so the result is the holder's kept banner, not a new
    // one. The cast gives null when the holder has no banner of that type, which the callers that
    // may meet it check first.
    template <class Banner>
    Banner* Show(Kind kind) {
        holder.ShowActivity(kind);
        return dynamic_cast<Banner*>(holder.GetBanner(kind));
    }
    static float X(engine::Component* c) { return engine::RectTransform::Of(c->transform())->AnchoredPosition().x; }
    static float Y(engine::Component* c) { return engine::RectTransform::Of(c->transform())->AnchoredPosition().y; }
    // Reads the object's own flag and not its parents', so a part of a hidden banner can still
    // count as shown. The join test needs this to look at the start button inside the hidden
    // racing banner.
    static bool Shown(engine::Component* c) { return c && c->gameObject()->ActiveSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->ActiveSelf(); }
    template <class Banner>
    static std::vector<float> ItemXs(Banner* banner) {
        // Items without a row stay in place but inactive, so they are skipped. The result keeps
        // item order, which the tests expect to run from left to right.
        std::vector<float> xs;
        for (int i = 0; i < 5; ++i)
            if (auto* item = banner->GetItem(i); item && Shown(item)) xs.push_back(X(item));
        return xs;
    }
    static std::vector<game::RaceRow> Rows(int n) {
        std::vector<game::RaceRow> rows;
        // Counts fall as the place rises: place 1 gets 5 and place 5 gets 1. With the five rows a
        // strip can hold, the count stays above zero.
        for (int place = 1; place <= n; ++place) rows.push_back(Row(place, "P" + std::to_string(place), 6 - place));
        return rows;
    }

    game::LimitTimeActivityBanner holder;
};

TEST_F(RaceBannerHolderTest, EveryBannerAndRowItemFindsEachPathItBinds) {
    racing.joined = sky.joined = space.joined = true;
    racing.rows = sky.rows = space.rows = Rows(1);
    // A generic lambda, because the three banners share no typed item getter here. A failed ASSERT
    // leaves only the lambda, so the other banners are still checked.
    const auto check = [](auto* banner) {
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->MissingBindings().empty()) << ::testing::PrintToString(banner->MissingBindings());
        // There is just one row, yet five items must exist: the items do not depend on the row
        // count. Index 5 is past the end and must give null.
        for (int i = 0; i < 5; ++i) {
            auto* item = banner->GetItem(i);
            ASSERT_NE(item, nullptr) << "five items, made once";
            EXPECT_TRUE(item->MissingBindings().empty()) << ::testing::PrintToString(item->MissingBindings());
        }
        EXPECT_EQ(banner->GetItem(5), nullptr);
    };
    check(Show<game::RacingBanner>(Kind::Racing));
    check(Show<game::SkyRaceBanner>(Kind::SkyRace));
    check(Show<game::SpaceMissionBanner>(Kind::SpaceMission));
}

TEST_F(RaceBannerHolderTest, RowsSpreadEvenlyOrPackRightInTheSkyRaceUpToItsEndLine) {
    racing.joined = sky.joined = space.joined = true;
    holder.SetWidth(1000);  // before any banner exists: each gets it when made
    for (int n : {3, 5}) {
        SCOPED_TRACE(std::to_string(n) + " rows");
        racing.rows = sky.rows = space.rows = Rows(n);
        // Hiding first makes the next show a refresh, so the second pass lays out five rows
        // instead of keeping the three of the first.
        holder.HideAll();
        auto* racingBanner = Show<game::RacingBanner>(Kind::Racing);
        holder.HideAll();
        auto* spaceBanner = Show<game::SpaceMissionBanner>(Kind::SpaceMission);
        for (game::IEventBanner* shown : {static_cast<game::IEventBanner*>(racingBanner), static_cast<game::IEventBanner*>(spaceBanner)}) {
            std::vector<float> xs = shown == racingBanner ? ItemXs(racingBanner) : ItemXs(spaceBanner);
            ASSERT_EQ(xs.size(), static_cast<std::size_t>(n));
            const float w = engine::RectTransform::Of((shown == racingBanner ? static_cast<engine::Component*>(racingBanner->GetItem(0))
                                                                             : spaceBanner->GetItem(0))->transform())->Size().x;
            // Equal gaps between the strip's edges and the items, and between the items.
            const float firstGap = xs.front() - w / 2 + 500;
            // The strip is 1000 wide around x = 0, so its edges are at -500 and 500. With three
            // items 200 wide the gap would be (1000 - 600) / 4 = 100 and the centres -300, 0 and
            // 300, which leaves 500 - (300 + 100) = 100 on the right as well.
            EXPECT_NEAR(500 - (xs.back() + w / 2), firstGap, 1e-2);
            for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1] - w, firstGap, 1e-2);
            // Only with three items is index 1 the middle one, which equal gaps put at the strip's
            // centre.
            if (n == 3) {
                EXPECT_NEAR(xs[1], 0, 1e-3);
            }
        }
    }

    holder.HideAll();
    // Five rows fill every slot and give the reference positions. The three-row layout is then
    // compared with slots 2, 3 and 4, so a short sky race leaves its gap on the left.
    sky.rows = Rows(5);
    auto* skyBanner = Show<game::SkyRaceBanner>(Kind::SkyRace);
    const std::vector<float> five = ItemXs(skyBanner);
    sky.rows = Rows(3);
    holder.HideAll();
    Show<game::SkyRaceBanner>(Kind::SkyRace);
    const std::vector<float> three = ItemXs(skyBanner);
    ASSERT_EQ(five.size(), 5u);
    ASSERT_EQ(three.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(three[i], five[i + 2], 1e-2) << "the three right-most slots";
    // The strip runs from the banner's left edge to 4 units past the start of the end line.
    engine::RectTransform* nodes = skyBanner->GetNodesRect();
    engine::RectTransform* line = skyBanner->GetEndLineRect();
    EXPECT_NEAR(skyBanner->GetRankRect()->Size().x, 1000, 1e-3);
    EXPECT_NEAR(nodes->AnchoredPosition().x - nodes->Size().x / 2, -500, 1e-2);
    const float lineStart = 500 + line->AnchoredPosition().x - line->Size().x / 2;
    EXPECT_NEAR(nodes->AnchoredPosition().x + nodes->Size().x / 2, lineStart + 4, 1e-2);
    // With five rows the packed slots are the even spread over the strip.
    const float w = engine::RectTransform::Of(skyBanner->GetItem(0)->transform())->Size().x;
    // Five items leave six gaps. In a strip 900 wide with items of 150 the gap is (900 - 750) / 6
    // = 25, the first centre is -450 + 25 + 75 = -350 and each next one is 175 further right.
    const float gap = (nodes->Size().x - 5 * w) / 6;
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(five[i], -nodes->Size().x / 2 + gap + w / 2 + static_cast<float>(i) * (gap + w), 1e-2);
}

TEST_F(RaceBannerHolderTest, HeightsFollowTheStateExceptTheSpaceMissionsAndTheHolderReportsTheShownOne) {
    struct Case {
        bool joined;
        bool claimable;
        float racingAndSky;
    };
    // Only the joined state without awards shows rows and needs the taller banner. Waiting awards
    // bring back the lower height.
    const std::vector<Case> cases = {{false, false, 226.2f}, {true, false, 269.4f}, {true, true, 226.2f}};
    // Negative until the first case stores the space mission's height. Later cases compare with
    // that, so the test does not depend on the template's number.
    float spaceHeight = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.joined) + std::to_string(c.claimable));
        for (RaceScript* s : {&racing, &sky, &space}) {
            s->joined = c.joined;
            s->claimable = c.claimable;
            s->rows = Rows(2);
        }
        for (Kind kind : {Kind::Racing, Kind::SkyRace, Kind::SpaceMission}) {
            // No HideAll is needed here: each call asks for another kind than the one before, also
            // from the space mission of one case to racing of the next, so each show refreshes.
            holder.ShowActivity(kind);
            game::IEventBanner* banner = holder.GetBanner(kind);
            ASSERT_NE(banner, nullptr);
            EXPECT_FLOAT_EQ(holder.GetCurrentHeight(), banner->GetHeight());
            if (kind == Kind::SpaceMission) {
                if (spaceHeight < 0) spaceHeight = banner->GetHeight();
                EXPECT_FLOAT_EQ(banner->GetHeight(), spaceHeight) << "the template's height in every state";
            } else {
                EXPECT_NEAR(banner->GetHeight(), c.racingAndSky, 1e-3);
            }
        }
    }
    holder.HideAll();
    EXPECT_EQ(holder.GetCurrentHeight(), 0.0f);
    // After HideAll the holder still returns the banners, only inactive.
    for (Kind kind : {Kind::Racing, Kind::SkyRace, Kind::SpaceMission})
        EXPECT_FALSE(holder.GetBanner(kind)->GetRect()->gameObject()->ActiveSelf());
}

TEST_F(RaceBannerHolderTest, RowItemsShowPlaceNameAndProgressInTheirBannersStyle) {
    struct Case {
        Kind kind;
        game::RaceRow row;
        // Only the racing and space mission fakes pass this on. The sky race fake has no stage
        // target, so its cases must carry 15, the number that banner shows by itself.
        int target;
        std::string rankImg;
        std::string rankText;
        int nameRgb;
        // True when the progress text takes the name's colour.
        bool progressTinted;
    };
    // Racing uses the material of rank 4 for place 7 too, while the space mission's place 6 names
    // its own. Racing and sky race medals leave the text empty; the space mission writes the
    // number over the medal as well.
    const std::string rank4 = "<font=\"font_en SDF\" material=\"font_en SDF - rank - 4\">";
    const std::vector<Case> cases = {
        {Kind::Racing, Row(7, "Ann", 3), 5, "ui_badge_common", rank4 + "7</font>", 0x7D401D, false},
        {Kind::Racing, Row(2, "Bob", 17, true), 15, "UI_RANK_MEDAL_2", "", 0x5F5818, false},  // uncapped count
        {Kind::Racing, Row(3, "Cy", 1), 5, "UI_RANK_MEDAL_3", "", 0x7D401D, false},
        {Kind::SkyRace, Row(4, "Dee", 2), 15, "ui_badge_common", "4", 0x845642, false},
        {Kind::SkyRace, Row(1, "Eve", 9, true), 15, "UI_RANK_MEDAL_1", "", 0x49711D, false},
        {Kind::SpaceMission, Row(1, "Fay", 2), 5,
         "UI_RANK_MEDAL_1", "<font=\"font_en SDF\" material=\"font_en SDF - rank - 1\">1</font>", 0x7D401D, true},
        {Kind::SpaceMission, Row(6, "Gus", 4, true), 10,
         "ui_badge_common", "<font=\"font_en SDF\" material=\"font_en SDF - rank - 6\">6</font>", 0x5F5818, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.Member.Data.Name);
        RaceScript& s = c.kind == Kind::Racing ? racing : c.kind == Kind::SkyRace ? sky : space;
        s.joined = true;
        s.target = c.target;
        s.rows = {c.row};
        // Cases of one kind follow each other, so without this the second racing case would still
        // show Ann's row.
        holder.HideAll();
        holder.ShowActivity(c.kind);
        game::IEventBanner* banner = holder.GetBanner(c.kind);
        // With a single row, its data sits in the first child of the strip, whatever the banner's
        // type.
        engine::GameObject* item = engine::FindNode(banner->GetRect()->gameObject(), "rank_rect/nodes_rect")->transform()->Children()[0]->gameObject();
        const auto part = [item](const char* path) { return engine::FindNode(item, path); };
        EXPECT_EQ(part("rank_img")->GetComponent<engine::Image>()->SpriteName(), c.rankImg);
        EXPECT_EQ(part("rank_img/rank_tmpu")->GetComponent<engine::RichText>()->GetText(), c.rankText);
        const bool self = c.row.Member.IsMe;
        EXPECT_EQ(part("bg_img")->GetComponent<engine::Image>()->SpriteName(), self ? "ui_race_row_self" : "ui_race_row_normal");
        EXPECT_EQ(part("pro_img")->GetComponent<engine::Image>()->SpriteName(), self ? "ui_race_pro_self" : "ui_race_pro_normal");
        auto* name = part("player_name_txt")->GetComponent<engine::Text>();
        EXPECT_EQ(name->GetText(), c.row.Member.Data.Name);
        EXPECT_EQ(name->GetColor(), game::GameUtil::ColorFromRgb(c.nameRgb));
        auto* progress = part("pro_img/pro_tmpu")->GetComponent<engine::RichText>();
        // Row() writes the same count into all three count fields, so the racing one serves for
        // each kind. Bob's 17 of 15 must read "17/15".
        EXPECT_EQ(progress->GetText(), std::to_string(c.row.Member.Data.RacingCnt) + "/" + std::to_string(c.target));
        // Compares two truth values, so an untinted progress text must also differ from the name's
        // colour.
        EXPECT_EQ(progress->GetColor() == name->GetColor(), c.progressTinted);
    }
}

TEST_F(RaceBannerHolderTest, AGoldPortraitShowsTheOutlinedNameOnlyAndARowWithoutDataKeepsItsItem) {
    racing.joined = true;
    racing.rows = {Row(1, "Gold", 4, false, true), Row(2, "Plain", 2)};
    auto* banner = Show<game::RacingBanner>(Kind::Racing);
    game::RacingPlayerItem* gold = banner->GetItem(1);  // place 1 on the right
    game::RacingPlayerItem* plain = banner->GetItem(0);
    EXPECT_TRUE(Shown(gold->GetPlayerGoldNameTxt()));
    EXPECT_FALSE(Shown(gold->GetPlayerNameTxt()));
    EXPECT_EQ(gold->GetPlayerGoldNameTxt()->GetText(), "Gold");
    EXPECT_TRUE(gold->GetPortrait()->GetGoldBorderGo()->ActiveSelf());
    EXPECT_FALSE(Shown(plain->GetPlayerGoldNameTxt()));
    EXPECT_TRUE(Shown(plain->GetPlayerNameTxt()));

    // The member whose record did not read keeps what its item showed, and still opens the ranking.
    racing.rows = {Row(1, "Gold", 4, false, true), Row(2, "Unread", 0, false, false, false)};
    // The unread member is last again and falls on the same item, so the name left on it can be
    // checked.
    holder.HideAll();
    holder.ShowActivity(Kind::Racing);
    EXPECT_TRUE(Shown(plain));
    EXPECT_EQ(plain->GetPlayerNameTxt()->GetText(), "Plain");
    // Lets the slide end before the tap, which aims at the item's centre on the screen.
    app.StepSeconds(0.4);
    Tap(plain->gameObject());
    app.StepSeconds(0.5);
    EXPECT_TRUE(IsOpen(game::UIId::RacingRank));
}

TEST_F(RaceBannerHolderTest, TheClaimAreaShowsTheStagesBoxThePodiumBoxOrTheMissionsBox) {
    // Registers the picture with a size of its own, which the box image must then take over.
    engine::UISystem::Instance()->Sprites().Register("UI_ICON_RACING_BOX_2", {{150, 140}, {}});
    racing.joined = racing.claimable = sky.joined = sky.claimable = space.joined = space.claimable = true;
    // The stages come from the local store and not from the race scripts, so they must be written
    // before the banners are shown. Stage 1 leads to racing box 2.
    game::LocalStore::SetInt(game::PrefKey::RacingStage, 1);
    game::LocalStore::SetInt(game::PrefKey::SpaceMissionStage, 2);
    auto* racingBanner = Show<game::RacingBanner>(Kind::Racing);
    ASSERT_NE(racingBanner->GetBox(), nullptr);
    engine::Image* racingBox = racingBanner->GetBox()->GetBoxImg();
    EXPECT_EQ(racingBox->SpriteName(), "UI_ICON_RACING_BOX_2");
    EXPECT_EQ(engine::RectTransform::Of(racingBox->transform())->Size(), engine::Vector2(150, 140)) << "at its own size";
    // The picture takes no pointer hits, so a tap on it goes to the claim area behind.
    EXPECT_FALSE(racingBox->RaycastTarget());

    auto* spaceBanner = Show<game::SpaceMissionBanner>(Kind::SpaceMission);
    ASSERT_NE(spaceBanner->GetBox(), nullptr);
    EXPECT_EQ(spaceBanner->GetBox()->GetBoxImg()->SpriteName(), "UI_ICON_COMMON_BOX_6") << "stage 2, closed";
    EXPECT_FALSE(spaceBanner->GetBox()->GetBoxImg()->RaycastTarget());

    struct Case {
        int myRank;
        std::string sprite;
    };
    // Place 5 has no podium box: the picture stays as it was.
    const std::vector<Case> cases = {{2, "UI_ICON_COMMON_BOX_4"}, {5, "UI_ICON_COMMON_BOX_4"}, {1, "UI_ICON_COMMON_BOX_6"}};
    // The order of the cases matters: place 5 comes right after place 2 and keeps its box 4, and
    // place 1 then shows that the picture still changes.
    for (const Case& c : cases) {
        sky.myRank = c.myRank;
        holder.HideAll();
        auto* skyBanner = Show<game::SkyRaceBanner>(Kind::SkyRace);
        EXPECT_EQ(skyBanner->GetBoxImg()->SpriteName(), c.sprite) << c.myRank;
    }
}

TEST_F(RaceBannerHolderTest, OneBannerAtATimeSlidesInOnceAndAJoinEndsOnAHiddenBanner) {
    // Racing shown twice: the second call neither refreshes nor slides it again.
    auto* racingBanner = Show<game::RacingBanner>(Kind::Racing);
    app.StepSeconds(0.4);
    EXPECT_EQ(racingBanner->State(), game::BannerState::Start);
    // Changed behind the shown banner's back: a refresh would now move it to Rank, and a second
    // slide would start it below 0.
    racing.joined = true;
    holder.ShowActivity(Kind::Racing);
    EXPECT_EQ(racingBanner->State(), game::BannerState::Start);
    EXPECT_FLOAT_EQ(Y(racingBanner), 0);
    // Taken back so that only the join below can make racing joined.
    racing.joined = false;

    // A join starts on racing, then the sky race is asked for: racing hides and its busy mark goes.
    racing.joinFrames = 30;
    Tap(racingBanner->GetStartBtn());
    EXPECT_TRUE(Shown(racingBanner->GetSyncRect()));
    sky.joined = true;
    sky.rows = Rows(4);
    auto* skyBanner = Show<game::SkyRaceBanner>(Kind::SkyRace);
    ASSERT_NE(skyBanner, nullptr);
    EXPECT_FALSE(Shown(racingBanner));
    EXPECT_FALSE(Shown(racingBanner->GetSyncRect()));
    // The button is ready again although the join still runs, so hiding resets the start area
    // without waiting for the result.
    EXPECT_TRUE(Shown(racingBanner->GetStartBtn()));
    EXPECT_EQ(holder.Current(), skyBanner);
    EXPECT_EQ(skyBanner->State(), game::BannerState::Rank) << "refreshed when shown";
    EXPECT_EQ(skyBanner->GetTittleTmpu()->GetText(), "Sky Race") << "and its texts set";

    // The slide: from one height below, 5 % above at 0.15 s, 5 % below at 0.25 s, at rest at 0.3 s.
    const float h = skyBanner->GetHeight();
    EXPECT_FLOAT_EQ(Y(skyBanner), -h);
    struct Mark {
        double at;
        float y;
    };
    // The marks are times from the start of the slide, while StepSeconds takes a span. The steps
    // are therefore 0.15, 0.1 and 0.05 seconds.
    double now = 0;
    for (const Mark& mark : {Mark{0.15, 0.05f * h}, Mark{0.25, -0.05f * h}, Mark{0.3, 0}}) {
        app.StepSeconds(mark.at - now);
        now = mark.at;
        // Frames need not land exactly on a mark, so 2 % of the height is allowed, less than the 5
        // % swing being checked.
        EXPECT_NEAR(Y(skyBanner), mark.y, 0.02f * h) << mark.at;
    }

    // The join racing started ends while it is hidden and brings it up to date.
    app.Step(40);
    EXPECT_EQ(racing.joinsEnded, 1);
    // The join took 30 frames and 40 more have passed, so it is over. Its end must refresh the
    // hidden banner without showing it.
    EXPECT_EQ(racingBanner->State(), game::BannerState::Rank);
    EXPECT_FALSE(Shown(racingBanner));
}

}  // namespace
}  // namespace bannertest
