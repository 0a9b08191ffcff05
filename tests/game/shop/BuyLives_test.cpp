// The buy-lives window by presses: which ways to lives it offers and how tall it is, the life-pack
// card and its gate, the coin refill, the video, the team mates' lives, the next-life countdown,
// and the window it opens again on closing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GameUtil.h"
#include "game/data/LifeManager.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/BackendSession.h"
#include "game/shop/BuyLivesWindowView.h"
#include "tests/game/shop/OfferCardsFixture.h"

namespace offers {
namespace {

using game::PrefKey;
using game::PropType;
using game::UIId;

// Answers only for mails in which team mates give lives; every other mail type counts 0.
class MailSession : public game::BackendSession {
public:
    // Static, so a test can set the number without reaching into the session that was handed over
    // to Install.
    static inline int LifeMails = 0;
    int GetEmailCount(game::EmailType type) override { return type == game::EmailType::TeamGiveLife ? LifeMails : 0; }
};

// The crown-level window as a window to return to: what it was opened with.
struct RecCrownLv : game::CrownLvView {
    // Static, because the window is created through the component registry and the test holds no
    // instance. The list also outlives the window, so the constructor of the fixture has to clear
    // it.
    static inline std::vector<std::pair<UIId, std::optional<engine::Args>>> Opened;
    void SetParam(UIId opener, const std::optional<engine::Args>& rest) override { Opened.emplace_back(opener, rest); }
};

// Starts each test with 2 lives, 125 seconds to the next one and level 20, which is above the life
// pack's gate of 15. Tests that want no offer strip lower the level to 1.
class BuyLivesTest : public OfferCardsTest {
protected:
    BuyLivesTest() {
        // The statics keep their values from one test to the next, so they are reset here.
        MailSession::LifeMails = 0;
        game::BackendSession::Install(std::make_unique<MailSession>());
        engine::ComponentRegistry::Instance().Register<RecCrownLv>("CrownLvView");
        RecCrownLv::Opened.clear();
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::gift, R"({"banner_life":{"lv":15}})", true);
        game::LocalStore::SetInt(PrefKey::CurLevel, 20);
        SetLives(2);
        game::LocalStore::SetFloat(PrefKey::LifeRecoverTime, 125);
    }
    ~BuyLivesTest() override {
        // The session and the privilege check are global. Left in place, they would change the
        // mail count and the life cap for later tests.
        game::BackendSession::Install(nullptr);
        game::GameUtil::SetLifePrivilegeCheck({});
    }
    static void SetLives(int lives) { game::LocalStore::SetInt(PrefKey::Life, lives); }
    // Gives null when the window did not open, so callers assert on the result before using it.
    game::BuyLivesWindowView* OpenLives(const engine::Args& args = {}) {
        if (!OpenWith(UIId::BuyLives, args)) return nullptr;
        return View<game::BuyLivesWindowView>(UIId::BuyLives);
    }
    void TapIn(const std::string& path) { Tap(UIId::BuyLives, path); }
    void CloseNow() {
        Windows().CloseImmediately(UIId::BuyLives);
        app.Step();
    }
};

TEST_F(BuyLivesTest, TheButtonsShownFollowTheMailsAndTheVideoAndSizeTheWindow) {
    game::LocalStore::SetInt(PrefKey::CurLevel, 1);  // no life pack
    struct Case {
        int mails;
        bool ready;
        bool free, video;
        float height;
    };
    // Mails win over the video: with 2 mails and a ready video only the free button shows. Either
    // button makes the window 130 taller, 740 instead of 610.
    const Case cases[] = {
        {0, false, false, false, 610},
        {0, true, false, true, 740},
        {2, true, true, false, 740},
        {1, false, true, false, 740},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.mails) + " mails, video " + (c.ready ? "ready" : "not ready");
        MailSession::LifeMails = c.mails;
        // The ready set lasts across the loop, so the video of the previous case must be taken out
        // first.
        sdk.ready.clear();
        if (c.ready) sdk.ready.insert(game::AdRewardReason::add_life);
        sdk.shownButtons.clear();
        game::BuyLivesWindowView* view = OpenLives();
        ASSERT_NE(view, nullptr) << name;
        EXPECT_EQ(Shown(UIId::BuyLives, "main_rect/free_btn"), c.free) << name;
        EXPECT_EQ(Shown(UIId::BuyLives, "main_rect/video_btn"), c.video) << name;
        EXPECT_FLOAT_EQ(view->GetMainRect()->SizeDelta().y, c.height) << name;
        if (c.free) {
            EXPECT_EQ(Label(UIId::BuyLives, "main_rect/free_btn/count_bg/count_tmpu"), std::to_string(c.mails));
        }
        // The report follows the video being ready, not its button being visible: the third case
        // reports add_life although the free button stands in its place.
        EXPECT_EQ(sdk.shownButtons, c.ready ? std::vector<std::string>{"add_life"} : std::vector<std::string>{}) << name;
        EXPECT_FALSE(view->GetOfferStrip()->gameObject()->ActiveSelf()) << name;
        EXPECT_EQ(view->GetMainRect()->AnchoredPosition(), engine::Vector2(0, 0)) << name;
        CloseNow();
    }
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/tittle_tmpu"), "Lives");
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/coin_btn/coin_tmpu"), "Refill<sprite=\"Coin\" index=0>1000");
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/video_btn/video_tmpu"), "Free");
}

TEST_F(BuyLivesTest, TheLifePackShowsFromItsLevelAndThreeHoursAfterTheLastOne) {
    // Taken once, so every purchase time is measured from the same moment. Any time that passes
    // while windows open only makes a purchase older, and the 10799 case has one second to spare.
    const engine::DateTime now = game::GameUtil::GetNow();
    struct Case {
        const char* name;
        int level;
        std::optional<double> boughtSecondsAgo;
        bool card;
    };
    // Both limits are inclusive: level 15 and an age of 3 * 3600 = 10800 seconds already show the
    // card. The cases without a purchase must stay first, since the loop never removes a stored
    // purchase time.
    const Case cases[] = {
        {"below the level", 14, std::nullopt, false},
        {"at the level, never bought", 15, std::nullopt, true},
        {"bought 10799 s ago", 30, 10799, false},
        {"bought 10800 s ago", 30, 10800, true},
    };
    for (const Case& c : cases) {
        game::LocalStore::SetInt(PrefKey::CurLevel, c.level);
        if (c.boughtSecondsAgo)
            game::LocalStore::SetDateTime(PrefKey::PayLifeTime, now.AddSeconds(-*c.boughtSecondsAgo));
        game::BuyLivesWindowView* view = OpenLives();
        ASSERT_NE(view, nullptr) << c.name;
        game::HorizonScrollWidget* strip = view->GetOfferStrip();
        EXPECT_EQ(strip->gameObject()->ActiveSelf(), c.card) << c.name;
        const float stripHeight = engine::RectTransform::Of(strip->transform())->Size().y;
        // With a card the panel shifts to make room for the strip. A strip 270 high, for example,
        // gives (270 + 30) * 0.5 - 50 = 100; without a card the panel stays at the origin.
        EXPECT_EQ(view->GetMainRect()->AnchoredPosition(),
                  c.card ? engine::Vector2(0, (stripHeight + 30) * 0.5f - 50) : engine::Vector2(0, 0))
            << c.name;
        if (c.card) {
            ASSERT_EQ(strip->GetCardCount(), 1) << c.name;
            // The strip hands out its cards by their base type, so the cast yields null if another
            // kind of card was put there.
            EXPECT_NE(dynamic_cast<game::PayLifeScrollNode*>(strip->GetCards()[0]), nullptr) << c.name;
        }
        CloseNow();
    }
}

TEST_F(BuyLivesTest, TheLifePackKeepsItsProductGrantsAndLeavesTheWindowWithoutAStrip) {
    game::BuyLivesWindowView* view = OpenLives();
    ASSERT_NE(view, nullptr);
    // The fixture's level 20 and the absence of an earlier purchase give a card here; at(0) throws
    // if the strip is empty.
    auto* card = dynamic_cast<game::PayLifeScrollNode*>(view->GetOfferStrip()->GetCards().at(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetProduct(), game::PayProduct::PayLife);
    EXPECT_EQ(card->GetCoinTmpu()->GetText(), "+1000");
    EXPECT_EQ(card->GetInfinityTmpu()->GetText(), "3h");
    game::LocalStore::SetFloat(PrefKey::TotalPay, 3.0f);  // paid elsewhere meanwhile: the card keeps its product
    // Read before the press, so the check below measures only what the purchase adds.
    const int coins = Coins();
    Tap(engine::FindNode(card->gameObject(), "buy_btn"));
    // The press only asks the store, with the product and the place it was offered. The grants are
    // checked after Answer has delivered the store's reply.
    ASSERT_EQ(store->Asked.back(), std::make_pair(game::PayProduct::PayLife, game::AdPlacement::AddLife));
    Answer();
    EXPECT_EQ(Coins(), coins + 1000);
    // The unlimited time is kept in seconds under its own timed key: the 3h on the card are 10800.
    EXPECT_FLOAT_EQ(game::LocalStore::GetFloat(game::LifeManager::GetTimedKey(PropType::InfinityLife)), 10800);
    EXPECT_NE(std::find(sdk.changes.begin(), sdk.changes.end(), "Coin +1000 BottomBannerLife"), sdk.changes.end());
    ASSERT_EQ(RecAwardsView::Opened.size(), 1u);
    // The awards window lists the unlimited lives before the coins, and the comparison depends on
    // that order.
    EXPECT_EQ(RecAwardsView::Opened[0],
              (std::vector<game::PropConfig>{{PropType::InfinityLife, 10800}, {PropType::Coin, 1000}}));
    EXPECT_FALSE(view->GetOfferStrip()->gameObject()->ActiveSelf()) << "the empty strip is hidden";
    EXPECT_EQ(view->GetMainRect()->AnchoredPosition(), engine::Vector2(0, 0));

    // A card built after a purchase sells the second pack.
    CloseNow();
    // The purchase is dated back by exactly three hours, so the gate lets a card through again.
    // The window must also be opened anew, because a card fixes its product when it is built.
    game::LocalStore::SetDateTime(PrefKey::PayLifeTime, game::GameUtil::GetNow().AddSeconds(-10800));
    view = OpenLives();
    card = dynamic_cast<game::PayLifeScrollNode*>(view->GetOfferStrip()->GetCards().at(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetProduct(), game::PayProduct::PayLife2);
    EXPECT_EQ(card->GetCoinTmpu()->GetText(), "+1500");
}

TEST_F(BuyLivesTest, TheCoinRefillFillsToTheCapOrLeadsToTheShop) {
    game::LocalStore::SetInt(PrefKey::CurLevel, 1);
    // Full lives: the time gives way to "full" and the refill does nothing.
    SetLives(5);
    // Goes with the full count of 5, the cap without the privilege: no next life is being waited
    // for.
    game::LocalStore::SetFloat(PrefKey::LifeRecoverTime, -1);
    SetCoins(5000);
    ASSERT_NE(OpenLives({UIId::CrownLv}), nullptr);
    EXPECT_TRUE(Shown(UIId::BuyLives, "main_rect/life_rect/full_tmpu"));
    EXPECT_FALSE(Shown(UIId::BuyLives, "main_rect/life_rect/time_tmpu"));
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/life_rect/full_tmpu"), "Full");
    TapIn("main_rect/coin_btn");
    // 5000 coins would pay for the refill, so the unchanged amount shows that full lives stop it,
    // not a lack of money.
    EXPECT_EQ(Coins(), 5000);
    EXPECT_TRUE(IsOpen(UIId::BuyLives));
    CloseNow();

    // 2 of 8 with the life privilege: one refill, six lives, then back to the opener.
    game::GameUtil::SetLifePrivilegeCheck([] { return true; });
    SetLives(2);
    // The first argument names the window to return to and the rest belongs to that window.
    // CrownLv is therefore opened again with Level as its own opener and 7 as the remaining
    // argument.
    ASSERT_NE(OpenLives({UIId::CrownLv, UIId::Level, 7}), nullptr);
    TapIn("main_rect/coin_btn");
    // The price is for the whole refill, not per life: 5000 - 1000 = 4000 for the six lives from 2
    // to 8.
    EXPECT_EQ(Coins(), 4000);
    EXPECT_EQ(Count(PropType::Life), 8);
    EXPECT_NE(std::find(sdk.changes.begin(), sdk.changes.end(), "Coin -1000 AddLife"), sdk.changes.end());
    EXPECT_TRUE(StepUntilClosed(UIId::BuyLives));
    ASSERT_EQ(RecCrownLv::Opened.size(), 1u);
    EXPECT_EQ(RecCrownLv::Opened[0].first, UIId::Level);
    // Asserted, because the next line reads through the optional.
    ASSERT_TRUE(RecCrownLv::Opened[0].second);
    EXPECT_EQ(RecCrownLv::Opened[0].second->GetInt(0), 7);
    // The returned window is closed so that the next part starts without it.
    Windows().CloseImmediately(UIId::CrownLv);

    // Too few coins: the shop opens above, for lives.
    SetLives(1);
    // One coin below the price of 1000.
    SetCoins(999);
    ASSERT_NE(OpenLives(), nullptr);
    TapIn("main_rect/coin_btn");
    EXPECT_EQ(RecShopView::Opened, (std::vector<game::AdPlacement>{game::AdPlacement::AddLife}));
    EXPECT_TRUE(IsOpen(UIId::BuyLives));
    EXPECT_EQ(Count(PropType::Life), 1);
    EXPECT_EQ(Coins(), 999);
}

TEST_F(BuyLivesTest, AVideoGivesOneLifeAndTheCloseReturnsOnlyWithAnOpener) {
    game::LocalStore::SetInt(PrefKey::CurLevel, 1);
    // Set before the window opens, because the video button is offered only when a video is ready.
    sdk.ready.insert(game::AdRewardReason::add_life);
    ASSERT_NE(OpenLives({UIId::CrownLv}), nullptr);
    TapIn("main_rect/video_btn");
    EXPECT_EQ(sdk.videos, (std::vector<game::AdRewardReason>{game::AdRewardReason::add_life}));
    // A reward for another reason must neither give a life nor close the window, which goes on
    // waiting for its own.
    FinishVideo(game::AdRewardReason::clear_slot);
    EXPECT_TRUE(IsOpen(UIId::BuyLives)) << "another video's reward";
    FinishVideo(game::AdRewardReason::add_life);
    // The fixture's 2 lives plus one. The window then closes by itself, without a press on the
    // close button.
    EXPECT_EQ(Count(PropType::Life), 3);
    EXPECT_TRUE(StepUntilClosed(UIId::BuyLives));
    ASSERT_EQ(RecCrownLv::Opened.size(), 1u);
    EXPECT_EQ(RecCrownLv::Opened[0].first, UIId::None) << "the opener had no arguments of its own";
    Windows().CloseImmediately(UIId::CrownLv);

    // Opened with nothing: the close button closes it and opens nothing.
    ASSERT_NE(OpenLives(), nullptr);
    TapIn("main_rect/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::BuyLives));
    // Asks for all open windows rather than for CrownLv alone, so a return to any window would be
    // noticed.
    std::vector<UIId> open;
    Windows().GetOpenUIs(&open);
    EXPECT_TRUE(open.empty());
}

TEST_F(BuyLivesTest, TeamMatesLivesOpenAfterTheCloseOverTheKeptBackground) {
    game::LocalStore::SetInt(PrefKey::CurLevel, 1);
    MailSession::LifeMails = 2;
    ASSERT_NE(OpenLives({UIId::CrownLv}), nullptr);
    TapIn("main_rect/free_btn");
    // Steps until the team mates' window is open, with a bound of 3 so that a window that never
    // comes fails the test instead of hanging it.
    EXPECT_TRUE(StepWhile([&] { return !IsOpen(UIId::FreeLives); }, 3));
    EXPECT_FALSE(IsOpen(UIId::BuyLives));
    EXPECT_TRUE(IsOpen(UIId::CrownLv)) << "the opener came back first";
    // The background is held only during the change of windows; the hold has to be over once the
    // last one is open.
    EXPECT_FALSE(Windows().HoldBackground);
}

TEST_F(BuyLivesTest, TheNextLifeCountdownRefreshesEveryTenthOfASecond) {
    game::LocalStore::SetInt(PrefKey::CurLevel, 1);
    ASSERT_NE(OpenLives(), nullptr);
    // 125 seconds are 2 * 60 + 5.
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/life_rect/time_tmpu"), "02:05");
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/life_rect/life_tmpu"), "2");
    // Changed behind the open window, so only its own refresh can bring the new values to the
    // labels.
    game::LocalStore::SetFloat(PrefKey::LifeRecoverTime, 64);
    SetLives(3);
    // Longer than one refresh period of 0.1 seconds, so at least one refresh falls into it.
    app.StepSeconds(0.15);
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/life_rect/time_tmpu"), "01:04");
    EXPECT_EQ(Label(UIId::BuyLives, "main_rect/life_rect/life_tmpu"), "3");
    // 3 lives are below the cap of 5, so the countdown stays and the full label remains hidden.
    EXPECT_FALSE(Shown(UIId::BuyLives, "main_rect/life_rect/full_tmpu"));
}

}  // namespace
}  // namespace offers
