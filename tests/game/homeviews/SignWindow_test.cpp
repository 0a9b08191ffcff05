#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/Image.h"
#include "game/data/DailyResetManager.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropType;
using game::UIId;

class SignWindowTest : public HomePopupsTest {
protected:
    static std::string Card(int day) { return "main_rect/pos" + std::to_string(day) + "_rect/" + CardName(day); }
    static std::string CardName(int day) { return day == 7 ? "ui_sign_node_seven" : "ui_sign_node"; }

    // What the card of each day shows: 'p' a signed day (dimmed, claimed mark), 'c' today's card
    // (gold frame), 'f' a day ahead (neither).
    std::string Looks() {
        std::string looks;
        for (int day = 1; day <= 7; ++day) {
            const bool past = Shown(UIId::Sign, Card(day) + "/past_go") && Shown(UIId::Sign, Card(day) + "/mark_go");
            const bool cur = Shown(UIId::Sign, Card(day) + "/cur_go");
            looks += past && !cur ? 'p' : cur && !past ? 'c' : !past && !cur ? 'f' : '?';
        }
        return looks;
    }
    void Store(int curSign, bool signed_) {
        LocalStore::SetInt(PrefKey::CurSign, curSign);
        LocalStore::SetBool(PrefKey::HasSigned, signed_);
    }
    // The counts of the kinds the sign-in grants.
    std::vector<int> Held() {
        std::vector<int> held;
        for (PropType kind : {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4, PropType::Coin})
            held.push_back(game::PlayerData::GetPropCount(kind));
        held.push_back(static_cast<int>(game::LifeManager::GetInfinityTime(PropType::InfinityLife)));
        return held;
    }
};

TEST_F(SignWindowTest, EachCardShowsItsDayAndAwardsAndTheDayStateOfTheStore) {
    UseTexts({{"SignNodeDayDesc", "Day {0}"}, {"SignDay7Desc", "Big reward"}});
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    EXPECT_EQ(Looks(), "ppcffff");

    const struct {
        int day;
        std::vector<std::string> counts;
        std::vector<std::string> icons;
    } cards[] = {{1, {"15m"}, {"UI_ICON_SIGN_INFINITY_LIFE"}}, {4, {"200"}, {"UI_ICON_SIGN_COIN2"}},
                 {6, {"400"}, {"UI_ICON_SIGN_COIN1"}},         {7, {"2", "2"}, {"UI_ICON_SIGN_1", "UI_ICON_SIGN_4_TIME"}}};
    for (const auto& c : cards) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(Label(UIId::Sign, Card(c.day) + "/day_tmpu"), "Day " + std::to_string(c.day));
        engine::GameObject* awards = Node(UIId::Sign, Card(c.day) + "/ui_sign_awards_pos_rect");
        ASSERT_NE(awards, nullptr);
        std::vector<std::string> counts, icons;
        for (engine::Transform* tile : awards->transform()->Children()) {
            if (!tile->gameObject()->ActiveInHierarchy()) continue;
            counts.push_back(tile->Find("count_tmpu")->gameObject()->GetComponent<engine::Text>()->GetText());
            icons.push_back(tile->Find("prop_img")->gameObject()->GetComponent<engine::Image>()->SpriteName());
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(icons, c.icons);
    }
    EXPECT_TRUE(Shown(UIId::Sign, Card(7) + "/desc_tmpu"));
    EXPECT_EQ(Label(UIId::Sign, Card(7) + "/desc_tmpu"), "Big reward");
    EXPECT_FALSE(Shown(UIId::Sign, Card(1) + "/desc_tmpu"));
}

TEST_F(SignWindowTest, TodaysCardGrantsItsAwardOnceAndTurnsToSigned) {
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    int* signEvents = CountEvents(game::ZEventType::OnRefreshSign);
    const std::vector<int> before = Held();

    const engine::DateTime tapped = engine::DateTime::Now();
    Tap(UIId::Sign, Card(3));
    std::vector<int> expected = before;
    expected[0] += 1;  // Prop1
    EXPECT_EQ(Held(), expected);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::HasSigned));
    const double signedAfter = (LocalStore::GetDateTime(PrefKey::SignTime) - tapped).TotalSeconds();
    EXPECT_TRUE(signedAfter >= 0 && signedAfter < 0.1) << "the local time of the tap: " << signedAfter;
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
    Store(3, false);
    ASSERT_TRUE(Open(UIId::Sign));
    Tap(UIId::Sign, Card(3));
    ASSERT_EQ(Looks(), "pppffff");

    app.Clock().SetLocalNow(engine::DateTime(2026, 3, 11, 0, 0, 30));
    app.StepSeconds(1.5);
    EXPECT_EQ(Looks(), "pppcfff");
    Tap(UIId::Sign, Card(4));
    EXPECT_EQ(Looks(), "ppppfff");
}

TEST_F(SignWindowTest, AStoredDayOutsideTheWeekLeavesNoCardToClaim) {
    const struct {
        int curSign;
        const char* looks;
    } cases[] = {{0, "fffffff"}, {-2, "fffffff"}, {8, "ppppppp"}, {40, "ppppppp"}};
    ASSERT_TRUE(Open(UIId::Sign));
    const std::vector<int> before = Held();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curSign);
        Store(c.curSign, false);
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshSign, {});
        EXPECT_EQ(Looks(), c.looks);
        for (int day = 1; day <= 7; ++day) Tap(UIId::Sign, Card(day));
        EXPECT_EQ(Held(), before);
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::HasSigned));
    }
}

}  // namespace
}  // namespace homeviews
