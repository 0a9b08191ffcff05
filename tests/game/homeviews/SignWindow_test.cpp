/*
 * Checks the seven day cards of the sign-in window against the stored day and the stored signed
 * flag. A test writes both with Store and then opens the window, or sends the refresh event if it
 * is open already, since writing alone does not redraw the cards. Looks sums up the week as one
 * letter per day, and Held takes the player's counts before and after a tap, so a grant shows as a
 * difference at a known position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/Image.h"
#include "game/data/DailyResetManager.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/ui/windows/SignDayNodes.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropType;
using game::UIId;

class SignWindowTest : public HomePopupsTest {
protected:
    // Day 7 uses its own template, so the last part of the path differs: day 3 is
    // main_rect/pos3_rect/ui_sign_node and day 7 is main_rect/pos7_rect/ui_sign_node_seven.
    static std::string Card(int day) { return "main_rect/pos" + std::to_string(day) + "_rect/" + CardName(day); }
    static std::string CardName(int day) { return day == 7 ? "ui_sign_node_seven" : "ui_sign_node"; }

    // What the card of each day shows: 'p' a signed day (past background and collected mark, no
    // border), 'c' today's card (today's border with its glow), 'f' a day ahead (the future
    // border, no glow).
    std::string Looks() {
        std::string looks;
        for (int day = 1; day <= 7; ++day) {
            const std::string card = Card(day);
            const bool border = Shown(UIId::Sign, card + "/border_img");
            const bool past = Shown(UIId::Sign, card + "/bg_img") && Shown(UIId::Sign, card + "/mark_go");
            const std::string sprite = Sprite(card + "/border_img");
            // The glow sits under a different node on the wide card of day 7.
            const bool glow = day == 7 ? Shown(UIId::Sign, card + "/border_img/current_go")
                                       : Shown(UIId::Sign, card + "/border_img/Image_light_go");
            // A card that fits none of the three states keeps the question mark, so a half-updated
            // mix, such as a collected mark together with a border, fails the comparison.
            char look = '?';
            if (past && !border) look = 'p';
            else if (!past && border && glow && sprite == "ui_panel_common") look = 'c';
            else if (!past && border && !glow && sprite == "ui_bar_track") look = 'f';
            looks += look;
        }
        return looks;
    }
    std::string Sprite(const std::string& path) {
        engine::GameObject* node = Node(UIId::Sign, path);
        engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image ? image->SpriteName() : "";
    }
    // Writes the store and nothing else; an open window keeps its old looks until a refresh event
    // reaches it.
    void Store(int curSign, bool signed_) {
        LocalStore::SetInt(PrefKey::CurSign, curSign);
        LocalStore::SetBool(PrefKey::HasSigned, signed_);
    }
    // The counts of the kinds the sign-in grants.
    std::vector<int> Held() {
        // The order is fixed because tests address entries by position: 0 to 3 are Prop1 to Prop4,
        // 4 is the coins and 5 is the infinite life time, cut to a whole number.
        std::vector<int> held;
        for (PropType kind : {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4, PropType::Coin})
            held.push_back(game::PlayerData::GetPropCount(kind));
        held.push_back(static_cast<int>(game::LifeManager::GetInfinityTime(PropType::InfinityLife)));
        return held;
    }
};

TEST_F(SignWindowTest, EachCardShowsItsDayAndAwardsAndTheDayStateOfTheStore) {
    UseTexts({{"SignNodeDayDesc", "Day {0}"}, {"SignDay7Desc", "Big reward"}, {"SignNodeCollect", "Collect"}});
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    // With day 3 stored and not yet signed, days 1 and 2 are past, day 3 can be claimed and days 4
    // to 7 lie ahead.
    EXPECT_EQ(Looks(), "ppcffff");

    const struct {
        int day;
        std::vector<std::string> counts;
        std::vector<std::string> icons;
    } cards[] = {{1, {"15m"}, {"UI_ICON_SIGN_INFINITY_LIFE"}}, {4, {"200"}, {"UI_ICON_SIGN_COIN2"}},
                 {6, {"400"}, {"UI_ICON_SIGN_COIN1"}},
                 // The wide card has one tile: day 7 shows the first of its two awards.
                 {7, {"2"}, {"UI_ICON_SIGN_1"}}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.day);
        // On day 7 the number belongs to the glow node, which is hidden while that day is still
        // ahead. Its text is filled in all the same and can be read here.
        const std::string day = c.day == 7 ? "/border_img/current_go/day_current_tmpu" : "/border_img/day_tmpu";
        EXPECT_EQ(Label(UIId::Sign, Card(c.day) + day), "Day " + std::to_string(c.day));
        engine::GameObject* awards = Node(UIId::Sign, Card(c.day) + "/ui_sign_awards_pos_rect");
        ASSERT_NE(awards, nullptr);
        std::vector<std::string> counts, icons;
        for (engine::Transform* tile : awards->transform()->Children()) {
            // Tiles a card does not use stay in the tree as inactive children, so they are left
            // out before counting.
            if (!tile->gameObject()->ActiveInHierarchy()) continue;
            counts.push_back(tile->Find("count_tmpu")->gameObject()->GetComponent<engine::Text>()->GetText());
            icons.push_back(tile->Find("prop_img")->gameObject()->GetComponent<engine::Image>()->SpriteName());
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(icons, c.icons);
    }
    EXPECT_EQ(Label(UIId::Sign, Card(1) + "/border_img/desc_tmpu"), "Big reward");
    EXPECT_EQ(Label(UIId::Sign, Card(7) + "/desc_tmpu"), "");
    // The collect label takes today's colour on today's card and the future colour ahead.
    EXPECT_EQ(Label(UIId::Sign, Card(3) + "/border_img/collect_tmpu"), "Collect");
    const auto colour = [this](int day) {
        return Node(UIId::Sign, Card(day) + "/border_img/collect_tmpu")->GetComponent<engine::Text>()->GetColor();
    };
    EXPECT_NE(colour(3), colour(4));
    EXPECT_EQ(colour(4), colour(7));
    // Only today's card offers to collect: past days show their mark, later days nothing yet.
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(Node(UIId::Sign, Card(day) + "/border_img/collect_tmpu")->ActiveInHierarchy(), day == 3) << day;
}

TEST_F(SignWindowTest, ACardGivenFewerAwardsHidesTheExtraTiles) {
    ASSERT_TRUE(Open(UIId::Sign));
    auto* card = Node(UIId::Sign, Card(2))->GetComponent<game::SignDay>();
    ASSERT_NE(card, nullptr);
    const auto shownTiles = [this] {
        std::vector<std::string> icons;
        for (engine::Transform* tile : Node(UIId::Sign, Card(2) + "/ui_sign_awards_pos_rect")->transform()->Children())
            if (tile->gameObject()->ActiveInHierarchy())
                icons.push_back(tile->Find("prop_img")->gameObject()->GetComponent<engine::Image>()->SpriteName());
        return icons;
    };
    // Three awards come first so that three tiles exist and show. The call with one award then has
    // to hide two of them rather than leave the earlier pictures standing.
    card->SetDay(2, {{PropType::Prop2, 1}, {PropType::Life, 1}, {PropType::Coin, 5}});
    // A coin outside days 4 and 6 has no sign-in picture.
    EXPECT_EQ(shownTiles(), (std::vector<std::string>{"UI_ICON_SIGN_2", "UI_ICON_SIGN_LIFE", ""}));
    card->SetDay(2, {{PropType::Prop3, 1}});
    EXPECT_EQ(shownTiles(), (std::vector<std::string>{"UI_ICON_SIGN_3"}));
}

TEST_F(SignWindowTest, TodaysCardGrantsItsAwardOnceAndTurnsToSigned) {
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    int* signEvents = CountEvents(game::ZEventType::OnRefreshSign);
    const std::vector<int> before = Held();

    // Taken before the tap, so the stored sign time can be neither earlier than this nor much
    // later.
    const engine::DateTime tapped = engine::DateTime::Now();
    Tap(UIId::Sign, Card(3));
    std::vector<int> expected = before;
    expected[0] += 1;  // Prop1
    EXPECT_EQ(Held(), expected);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasSigned));
    const double signedAfter = (LocalStore::GetDateTime(PrefKey::SignTime) - tapped).TotalSeconds();
    EXPECT_TRUE(signedAfter >= 0 && signedAfter < 0.1) << "the local time of the tap: " << signedAfter;
    // Claiming does not move the week on: day 3 turns to signed and day 4 still lies ahead, so no
    // card can be claimed until the daily reset.
    EXPECT_EQ(Looks(), "pppffff");
    EXPECT_EQ(*signEvents, 1);
    EXPECT_TRUE(IsOpen(UIId::Sign)) << "the window stays open";

    Tap(UIId::Sign, Card(3));
    EXPECT_EQ(Held(), expected) << "a second tap grants nothing";
    EXPECT_EQ(*signEvents, 1);
    EXPECT_EQ(feedbacks, 2) << "both taps play the click feedback";
}

TEST_F(SignWindowTest, OtherCardsOnlyPlayTheClickFeedback) {
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    int* signEvents = CountEvents(game::ZEventType::OnRefreshSign);
    const std::vector<int> before = Held();
    for (int day : {1, 2, 4, 7}) {
        SCOPED_TRACE(day);
        // Reset for each card, so the expected count is one per tap.
        feedbacks = 0;
        Tap(UIId::Sign, Card(day));
        EXPECT_EQ(feedbacks, 1);
        EXPECT_EQ(Held(), before);
        EXPECT_EQ(*signEvents, 0);
        EXPECT_EQ(Looks(), "ppcffff");
    }
}

TEST_F(SignWindowTest, TheSeventhDayGrantsBothItsAwards) {
    Store(7, false);
    ASSERT_TRUE(Open(UIId::Sign));
    EXPECT_EQ(Looks(), "ppppppc");
    std::vector<int> expected = Held();
    // The positions are those of Held. Both awards are granted although the card has room to show
    // just the first.
    expected[0] += 2;  // Prop1
    expected[3] += 2;  // Prop4
    Tap(UIId::Sign, Card(7));
    EXPECT_EQ(Held(), expected);
    EXPECT_EQ(Looks(), "ppppppp");
}

TEST_F(SignWindowTest, TheResetAtMidnightMovesTodaysCardInTheOpenWindow) {
    app.Clock().SetLocalNow(engine::DateTime(2026, 3, 10, 23, 59, 0));
    game::DailyResetManager::GetInstance().StartUpdate();
    app.StepSeconds(1.5);  // the first check after install starts the cycle at day 1
    // Stored after the first check has run, because that check sets the day to 1 and would
    // overwrite the 3.
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    Tap(UIId::Sign, Card(3));
    ASSERT_EQ(Looks(), "pppffff");

    // The clock jumps past midnight and the app runs long enough for the next check to see the new
    // date. The window is not opened again, so the move from day 3 to day 4 must reach the cards
    // that are already on screen.
    app.Clock().SetLocalNow(engine::DateTime(2026, 3, 11, 0, 0, 30));
    app.StepSeconds(1.5);
    EXPECT_EQ(Looks(), "pppcfff");
    // The reset has to clear the signed flag as well as advance the day; otherwise this tap would
    // grant nothing and day 4 would not turn to signed.
    Tap(UIId::Sign, Card(4));
    EXPECT_EQ(Looks(), "ppppfff");
}

TEST_F(SignWindowTest, AStoredDayOutsideTheWeekLeavesNoCardToClaim) {
    const struct {
        // A stored day below 1 puts the whole week ahead, and one above 7 puts it in the past. No
        // card equals the stored day, so none is today's.
        int curSign;
        const char* looks;
    } cases[] = {{0, "fffffff"}, {-2, "fffffff"}, {8, "ppppppp"}, {40, "ppppppp"}};
    ASSERT_TRUE(Open(UIId::Sign));
    const std::vector<int> before = Held();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curSign);
        Store(c.curSign, false);
        // The window was opened before the loop, so the event is what makes it read the newly
        // stored day.
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshSign, {});
        EXPECT_EQ(Looks(), c.looks);
        for (int day = 1; day <= 7; ++day) Tap(UIId::Sign, Card(day));
        EXPECT_EQ(Held(), before);
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasSigned));
    }
}

}  // namespace
}  // namespace homeviews
