/*
 * Tests the windows a lost level opens, TimeUp and SlotFull: which ways of reviving they offer,
 * what each one gives and costs, what giving up shows, and which offer cards appear. Apart from
 * the last test, which drives a PopupHintSequence alone, each test loses a level with Lose(),
 * opens a window, then clicks buttons or dispatches events and steps the app until the effect
 * lands. Match counters, LocalStore values, the recorded sdk calls and the installed managers
 * outlive a single opening, so looped cases set or clear what they depend on before they lose
 * again. Doubles that hold a reference to a test's local Offers are uninstalled at the end of that
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/input/SyntheticInput.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/shop/OfferCards.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/windows/ReviveOfferCards.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"
#include "game/views/level/GameLoseNode.h"
#include "game/views/level/SlotFullWindowView.h"
#include "game/views/level/TimeUpWindowView.h"
#include "tests/game/levelviews/LossWindowFixture.h"

namespace game::testing {
namespace {

// A card with no behaviour of its own: it ignores the strip's drag handlers, purchases and ad
// rewards, and only remembers how it was made. Tests read these fields to learn what the window
// asked for.
class FakeCard : public engine::Behaviour, public IOfferScrollNode {
public:
    // Make() builds the card on a bare game object, so the rect is ensured on demand instead of
    // being expected there.
    engine::RectTransform* GetRect() override { return engine::RectTransform::Ensure(gameObject()); }
    void OnRefreshTexts() override {}
    void Init(HorizonScrollWidget*, DragHandler, DragHandler, DragHandler) override {}
    void OnClose() override {}
    void OnPaySuccess(PayProduct) override {}
    void OnAdReward(AdRewardReason) override {}
    bool pass = false;
    // Set only for a pass card; a gift card keeps false whichever window asked for it.
    bool sweep = false;
    AdPlacement placement = AdPlacement::UnKnown;
};

// The state a test shares with its doubles. The test writes season and giftsDue before a window
// opens; the card factory lowers giftsDue and appends to made. The doubles keep a reference, so
// this object has to outlive their installation.
struct Offers {
    bool season = false;
    int giftsDue = 0;
    // Cards in the order they were made, not owned here. Cleared before each case, so its size
    // counts the cards of the current opening and no pointer from a closed window is read.
    std::vector<FakeCard*> made;
};

// Stands in for the shop's card factory. Each request is answered from the shared Offers and
// logged there, so a test can count the cards and check their order and placement without any shop
// data.
class FakeOfferCards : public ReviveOfferCards {
public:
    explicit FakeOfferCards(Offers& o) : o_(o) {}
    IOfferScrollNode* MakeSeasonPassCard(engine::Transform* parent, AdPlacement placement, bool sweep) override {
        FakeCard* card = Make(parent, placement);
        card->pass = true;
        card->sweep = sweep;
        return card;
    }
    IOfferScrollNode* PopGiftCard(engine::Transform* parent, AdPlacement placement) override {
        // Null tells the caller that no gift is left. With giftsDue 2, a window that takes one
        // gift leaves 1 behind, which is how a test can have more gifts due than the strip has
        // room for.
        if (o_.giftsDue <= 0) return nullptr;
        --o_.giftsDue;
        return Make(parent, placement);
    }

private:
    FakeCard* Make(engine::Transform* parent, AdPlacement placement) {
        engine::GameObject* go = engine::GameObject::Create("card");
        go->transform()->SetParent(parent, false);
        // The component is added after the object has its parent, and the placement is stored
        // before the card is returned, so the strip never receives a half-filled card.
        FakeCard* card = go->AddComponent<FakeCard>();
        card->placement = placement;
        o_.made.push_back(card);
        return card;
    }
    Offers& o_;
};

// Takes the answer to whether a season runs from the shared Offers, so one installed object serves
// all the cases of a loop while the test flips the flag.
class FakeSeason : public SeasonPassMgr {
public:
    explicit FakeSeason(Offers& o) : o_(o) {}
    bool IsSeasonActive() override { return o_.season; }

private:
    Offers& o_;
};

// Adds to the loss window fixture the texts these windows show and shortcuts for restarting,
// closing and reading revive events.
class ReviveTest : public LossWindowTest {
protected:
    ReviveTest() {
        // Tab-separated table, column names first. The base fixture is constructed before this
        // body runs, so the app exists; registering here puts the texts in place before any test
        // body opens a window. The expected strings below, such as "You lose ...!" with {0} filled
        // in, come from these rows.
        app.App().GetSystem<engine::AssetManager>()->RegisterBytes("Language", "key\ttexts\n"
                                                                               "TimeUpBuyText\tRevive\n"
                                                                               "LavaFailHint\tYou lose {0}!\n"
                                                                               "LavaTittle\tLava\n"
                                                                               "WinStreakTittle\tStreak\n"
                                                                               "MissionPursuitTittle\tMission\n");
    }
    // A fresh start of the level (after a give-up ended it).
    void Replay() {
        // Lives are set before the start, so it does not matter how many the earlier cases of a
        // loop have used up.
        LocalStore::SetInt(PrefKey::Life, 3);
        Run(Mgr().StartNormalLevel(true, LevelNumber, std::nullopt));
        ASSERT_EQ(Mgr().State(), MatchState::Play);
    }
    // Closes without waiting for an animation, then runs one frame so that the close has been
    // processed before the next case loses and opens again.
    void CloseNow(UIId id) {
        Windows().CloseImmediately(id);
        app.Step();
    }
    std::vector<TrackedEvent> Revives() const { return EventsNamed("level_revive"); }
};

// RevivesUsed picks the buttons: at 0 only the free one shows, even with a video ready; from 1 on
// the coin button shows, and the video button joins it if a video is ready and the paid index,
// RevivesUsed - 1, is below the online count of 2. So 2 used gives index 1 and a video, 3 used
// gives index 2 and none.
TEST_F(ReviveTest, FreeFirstThenCoinsAndAVideoOnlyWhileTheOnlineCountAllows) {
    struct Case {
        const char* name;
        int revivesUsed;
        bool videoReady;
        bool free, coin, video;
    };
    const Case cases[] = {
        {"free revive left, video ready", 0, true, true, false, false},
        {"first paid, video ready", 1, true, false, true, true},
        {"first paid, no video", 1, false, false, true, false},
        {"paid index 1 is the last the count allows", 2, true, false, true, true},
        {"paid index 2 is beyond a count of 2", 3, true, false, true, false},
    };
    // With no coins at all the coin button is still expected: holding too little does not hide it.
    SetCoins(0);
    int offers = 0;
    for (const Case& c : cases) {
        Lose();
        Mgr().RevivesUsed = c.revivesUsed;
        // The set of ready videos is kept between cases, so it is emptied first and refilled only
        // where the case wants a video.
        sdk.ready.clear();
        if (c.videoReady) sdk.ready.insert(AdRewardReason::add_game_time);
        // Events pile up over the loop, so the count before opening is the base against which this
        // opening's single button event, or none, is measured.
        const size_t shownBefore = EventsNamed("ad_show_button").size();
        ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr) << c.name;
        EXPECT_EQ(Shown(UIId::TimeUp, "main_rect/free_btn"), c.free) << c.name;
        EXPECT_EQ(Shown(UIId::TimeUp, "main_rect/buy_btn"), c.coin) << c.name;
        EXPECT_EQ(Shown(UIId::TimeUp, "main_rect/ad_btn"), c.video) << c.name;
        // Every opening counts as one more offer, whichever buttons it shows.
        EXPECT_EQ(Mgr().LoseOffers, ++offers) << c.name;
        const auto shown = EventsNamed("ad_show_button");
        ASSERT_EQ(shown.size(), shownBefore + (c.video ? 1 : 0)) << c.name;
        if (c.video) {
            EXPECT_EQ(PropertyAs<std::string>(shown.back(), "view_reason"), "add_game_time") << c.name;
        }
        // The price label is filled on each opening, also when the button that holds it is hidden.
        EXPECT_EQ(Text(UIId::TimeUp, "main_rect/buy_btn/buy_tmpu"),
                  "Revive<sprite=\"Coin\" index=0>" + std::to_string(Mgr().GetRevivePrice()))
            << c.name;
        CloseNow(UIId::TimeUp);
    }
    // One page impression for each of the five openings, but a video impression only for the two
    // cases that show the video button.
    EXPECT_EQ(std::count(attribution.repeat.begin(), attribution.repeat.end(), "2_revive_page_imp"), 5);
    EXPECT_EQ(std::count(attribution.repeat.begin(), attribution.repeat.end(), "2_revive_video_button_imp"), 2);
}

// Coins buy 60 seconds plus the bonus, a video a flat 30: with a bonus of 20 the window reads +80s
// and the video still adds 30, not 50.
TEST_F(ReviveTest, TimeUpGivesSixtySecondsPlusTheBonusForCoinsAndThirtyForAVideo) {
    struct Case {
        const char* name;
        int bonus;
        bool byVideo;
        const char* text;  // the coin seconds once the open animation is over
        int seconds;
    };
    const Case cases[] = {
        {"no bonus, coins", 0, false, "+60s", 60},
        {"bonus 20, coins", 20, false, "+80s", 80},
        {"bonus 20, video", 20, true, "+80s", 30},
    };
    sdk.ready.insert(AdRewardReason::add_game_time);
    for (const Case& c : cases) {
        SetBonus(c.bonus);
        SetCoins(5000);
        Lose();
        // One revive already used takes the free button away, so the coin and video buttons are
        // the ones offered.
        Mgr().RevivesUsed = 1;
        addedTime.clear();
        auto* view = OpenWindow<TimeUpWindowView>(UIId::TimeUp);
        ASSERT_NE(view, nullptr) << c.name;
        EXPECT_EQ(view->CoinSeconds(), 60 + c.bonus) << c.name;
        EXPECT_EQ(Text(UIId::TimeUp, "main_rect/inner/time_rect/time_tmpu"), c.text) << c.name;
        EXPECT_EQ(Text(UIId::TimeUp, "main_rect/ad_btn/ad_time_tmpu"), "+30s") << c.name;
        if (c.byVideo) {
            Click(UIId::TimeUp, "main_rect/ad_btn");
            EXPECT_EQ(sdk.videos.back(), AdRewardReason::add_game_time) << c.name;
            // The event for a finished video is global and names its placement. The window has to
            // compare it with its own, or a video watched for clearing the slot would revive here
            // too.
            ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, {engine::Value(AdRewardReason::clear_slot)});
            app.Step(3);
            EXPECT_TRUE(addedTime.empty()) << c.name << ": another placement's video revives nothing";
            ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, {engine::Value(AdRewardReason::add_game_time)});
        } else {
            Click(UIId::TimeUp, "main_rect/buy_btn");
        }
        EXPECT_TRUE(addedTime.empty()) << c.name << ": the revive waits one frame";
        app.Step(2);
        EXPECT_EQ(addedTime, std::vector<int>{c.seconds}) << c.name;
        EXPECT_EQ(Mgr().State(), MatchState::Play) << c.name;
        EXPECT_TRUE(StepUntilClosed(UIId::TimeUp)) << c.name;
        // A revive costs 900 coins, so 5000 becomes 4100; a video leaves the purse alone.
        EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), c.byVideo ? 5000 : 4100) << c.name;
        EXPECT_EQ(Mgr().RevivesUsed, 2) << c.name;
        EXPECT_EQ(c.byVideo ? Mgr().VideoRevives : Mgr().CoinRevives, 1) << c.name;
        // These counters are not reset by a revive. Without this line the next case would find 2
        // where it expects 1.
        Mgr().VideoRevives = Mgr().CoinRevives = 0;
    }
}

// Here the revive clears the tray once, whatever paid for it. Extra time comes only from the bonus
// and only with coins: a bonus of 15 adds 15 seconds for coins and 0 for a video.
TEST_F(ReviveTest, SlotFullSweepsTheTrayAndOnlyCoinsAddTheBonus) {
    struct Case {
        const char* name;
        int bonus;
        bool byVideo;
        float added;
    };
    const Case cases[] = {
        {"no bonus, coins", 0, false, 0},
        {"bonus 15, coins", 15, false, 15},
        {"bonus 15, video", 15, true, 0},
    };
    sdk.ready.insert(AdRewardReason::clear_slot);
    for (const Case& c : cases) {
        SetBonus(c.bonus);
        SetCoins(5000);
        Lose();
        Mgr().RevivesUsed = 1;
        sweeps = 0;
        ASSERT_NE(OpenWindow<SlotFullWindowView>(UIId::SlotFull), nullptr) << c.name;
        // Two alternative pictures of the reward: sweep alone without a bonus, sweep with a clock
        // when there is one. The clock's label stays empty at bonus 0, so no "+0s" is ever left in
        // it.
        EXPECT_EQ(Shown(UIId::SlotFull, "main_rect/inner_rect/sweep_rect/sweep_go"), c.bonus == 0) << c.name;
        EXPECT_EQ(Shown(UIId::SlotFull, "main_rect/inner_rect/sweep_rect/sweep_and_time_go"), c.bonus > 0) << c.name;
        EXPECT_EQ(Text(UIId::SlotFull, "main_rect/inner_rect/sweep_rect/sweep_and_time_go/clock_time_tmpu"),
                  c.bonus > 0 ? "+" + std::to_string(c.bonus) + "s" : "")
            << c.name;
        // Read with the window open and before the click, so the difference afterwards is what the
        // revive added.
        const float before = Mgr().TimeLeft();
        if (c.byVideo) {
            Click(UIId::SlotFull, "main_rect/ad_btn");
            ZEventSystem::Dispatch(ZEventType::OnVideoAdOver, {engine::Value(AdRewardReason::clear_slot)});
        } else {
            Click(UIId::SlotFull, "main_rect/buy_btn");
        }
        app.Step(2);
        EXPECT_EQ(sweeps, 1) << c.name;
        EXPECT_EQ(Mgr().State(), MatchState::Play) << c.name;
        // The tolerance leaves room for the time that passes in the frames stepped after the
        // click.
        EXPECT_NEAR(Mgr().TimeLeft(), before + c.added, 0.2f) << c.name;
        // The bonus shows up in the time left but not in addedTime, the record in which the TimeUp
        // revives appear. The two windows hand out time by different routes.
        EXPECT_TRUE(addedTime.empty()) << c.name;
        EXPECT_TRUE(StepUntilClosed(UIId::SlotFull)) << c.name;
    }
}

// Makes a free revive and then a paid one, and compares the two reports. The event is built after
// the coins are taken but before RevivesUsed rises, so the second one says 100 coins held and
// revive_times 1, although the counter ends at 2.
TEST_F(ReviveTest, ACoinReviveIsReportedBeforeItsCountersRise) {
    SetCoins(0);
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    Click(UIId::TimeUp, "main_rect/free_btn");
    app.Step(2);
    EXPECT_EQ(Mgr().State(), MatchState::Play) << "the free revive needs no coins";
    ASSERT_TRUE(StepUntilClosed(UIId::TimeUp));

    // 1000 less the price of 900 leaves 100, a remainder that also shows up in the event's
    // gold_count.
    SetCoins(1000);
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    Click(UIId::TimeUp, "main_rect/buy_btn");
    app.Step(2);
    ASSERT_TRUE(StepUntilClosed(UIId::TimeUp));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), 100);

    // The property order is part of the check, so a property added, dropped or moved in the event
    // must be changed here as well.
    const std::vector<std::string> order = {
        "revive_type", "level_id", "level_file_id", "level_id_index", "level_id_first_index", "level_version",
        "level_type", "level_mode", "level_seed", "level_assist", "front_prop1", "front_prop2", "crown_grade",
        "gold_count", "game_prop1", "game_prop2", "game_prop3", "game_prop4", "user_time", "have_time", "level_time",
        "have_gold_count", "have_item_count", "revive_times", "gold_cost", "activity_day", "revive_ads", "revive_gold",
        "revive_pop", "add_time", "combo_success_use_props_count", "combo_success_revive_count", "combo_success_count",
        "fail_count"};
    const auto revives = Revives();
    ASSERT_EQ(revives.size(), 2u);
    // Per revive: revive_times counts the revives before this one (0, 1), while revive_pop and the
    // streak's revive count already include the current one (1, 2).
    struct Expected {
        int cost, times, pop, streakRevives, coinsHeld;
    };
    const Expected expected[] = {{0, 0, 1, 1, 0}, {900, 1, 2, 2, 100}};
    for (size_t i = 0; i < revives.size(); ++i) {
        const TrackedEvent& event = revives[i];
        EXPECT_EQ(Keys(event), order);
        EXPECT_EQ(PropertyAs<int>(event, "revive_type"), 2);
        EXPECT_EQ(PropertyAs<int>(event, "level_id"), LevelNumber);
        EXPECT_EQ(PropertyAs<int>(event, "gold_cost"), expected[i].cost) << i;
        EXPECT_EQ(PropertyAs<int>(event, "revive_times"), expected[i].times) << i;
        EXPECT_EQ(PropertyAs<int>(event, "revive_pop"), expected[i].pop) << i;
        EXPECT_EQ(PropertyAs<int>(event, "combo_success_revive_count"), expected[i].streakRevives) << i;
        EXPECT_EQ(PropertyAs<int>(event, "gold_count"), expected[i].coinsHeld) << i;
        // The free revive is reported as a coin revive with cost 0, which is why CoinRevives ends
        // at 2 although coins were paid only once.
        EXPECT_EQ(PropertyAs<bool>(event, "revive_gold"), true) << i;
        EXPECT_EQ(PropertyAs<bool>(event, "revive_ads"), false) << i;
        EXPECT_EQ(PropertyAs<int>(event, "add_time"), 60) << i;
        EXPECT_EQ(PropertyAs<std::string>(event, "level_version"), "") << i;
    }
    EXPECT_EQ(Mgr().CoinRevives, 2);
    EXPECT_EQ(Mgr().RevivesUsed, 2);
    EXPECT_EQ(std::count(attribution.once.begin(), attribution.once.end(), "1_revive_usecoin_buy"), 2);
    EXPECT_EQ(std::count(attribution.repeat.begin(), attribution.repeat.end(), "2_revive_usecoin_buy"), 2);
}

// A purse of 899 is one coin short of the price. The click must then open the shop, take nothing,
// report no revive and leave the loss window open over a level that is still lost.
TEST_F(ReviveTest, TooFewCoinsOpenTheShopWithTheWindowsPlacementAndTheWindowStays) {
    const std::pair<UIId, AdPlacement> cases[] = {{UIId::TimeUp, AdPlacement::RevieveTime},
                                                  {UIId::SlotFull, AdPlacement::ReviveSlot}};
    for (const auto& [window, placement] : cases) {
        SetCoins(899);
        Lose();
        Mgr().RevivesUsed = 1;
        // The list is shared by all shop openings, so it is cleared to keep the placement of the
        // first window out of the second check.
        RecShopView::Opened.clear();
        ASSERT_TRUE(Windows().Open(window, {}));
        // The window is opened through the manager here, so the test itself runs the frames in
        // which it opens before it clicks.
        app.StepSeconds(2.5);
        Click(window, "main_rect/buy_btn");
        app.Step(3);
        EXPECT_EQ(RecShopView::Opened, std::vector<AdPlacement>{placement}) << EnumName(window);
        EXPECT_TRUE(Windows().IsUIOpen(window)) << EnumName(window);
        EXPECT_EQ(Mgr().State(), MatchState::Lose);
        EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), 899);
        EXPECT_TRUE(Revives().empty());
        // The shop was opened from the loss window and goes first; both must be gone before the
        // next window is tried.
        CloseNow(UIId::Shop);
        CloseNow(window);
    }
}

// Each tap on close swaps to the next panel that is due, and the tap after the last one ends the
// level. With nothing at stake the first tap ends it; with everything at stake three taps show
// three panels and the fourth ends it.
TEST_F(ReviveTest, GivingUpWalksTheDueLossPanelsThenEndsTheLevelAsLost) {
    struct Case {
        const char* name;
        UIId window;
        bool atStake;
        std::vector<const char*> panels;  // shown after each tap before the last
        // Only a loss by time raises the stored time-up count; giving up on a full tray leaves it
        // at 0.
        int timeUpLosses;
    };
    const Case cases[] = {
        {"time up, nothing at stake", UIId::TimeUp, false, {}, 1},
        {"time up, everything at stake", UIId::TimeUp, true, {"lose_rect", "cup_multiple_rect", "act_rect"}, 1},
        {"tray full, everything at stake", UIId::SlotFull, true, {"lose_rect", "cup_multiple_rect", "act_rect"}, 0},
    };
    for (const Case& c : cases) {
        // The two windows keep their panels under differently named parents, so the path prefix
        // depends on the window.
        const std::string inner = c.window == UIId::TimeUp ? "main_rect/inner/" : "main_rect/inner_rect/";
        stakes.lava = stakes.cup = c.atStake;
        stakes.cupIndex = c.atStake ? 1 : 0;
        // One collected entity gives the loss panel something to list. It is counted while the
        // level still runs, before Lose().
        if (c.atStake) Mgr().CountCollectEntity("family_apple_red");
        // The count is stored across levels and would add up over the cases; cleared, it shows
        // what this loss alone added.
        PlayerData::ClearFailTimeUpTimes(LevelMode::Normal);
        Lose();
        ASSERT_TRUE(Windows().Open(c.window, {})) << c.name;
        app.StepSeconds(0.5);
        for (const char* panel : c.panels) {
            Click(c.window, "main_rect/close_btn");
            app.StepSeconds(0.5);
            EXPECT_TRUE(Windows().IsUIOpen(c.window)) << c.name;
            EXPECT_TRUE(Shown(c.window, inner + panel)) << c.name << " " << panel;
            EXPECT_EQ(UIRoot::GetInstance()->GetBlockCount(), 0) << c.name << ": the swap gives its input block back";
        }
        Click(c.window, "main_rect/close_btn");
        EXPECT_TRUE(StepUntilClosed(c.window)) << c.name;
        app.Step(2);
        EXPECT_EQ(Mgr().State(), MatchState::End) << c.name;
        EXPECT_FALSE(Mgr().IsWin()) << c.name;
        EXPECT_EQ(PlayerData::GetFailTimeUpTimes(LevelMode::Normal), c.timeUpLosses) << c.name;
        // Giving up has ended the level, so the next case needs a new one before it can lose
        // again.
        Replay();
    }
}

// With the TimeUp window open, a gift purchase changes nothing, while the season pass revives with
// the plain 60 seconds. That revive goes past the counted ones: RevivesUsed stays at 1 and no
// level_revive event is sent.
TEST_F(ReviveTest, OnlyASeasonPassBoughtFromTheWindowRevives) {
    SetCoins(0);
    Lose();
    Mgr().RevivesUsed = 1;
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {engine::Value(PayProduct::LevelGift1)});
    app.Step(3);
    EXPECT_TRUE(addedTime.empty());
    EXPECT_EQ(Mgr().State(), MatchState::Lose);

    ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {engine::Value(PayProduct::SeasonPass)});
    app.Step(2);
    EXPECT_EQ(addedTime, std::vector<int>{60});
    EXPECT_EQ(Mgr().State(), MatchState::Play);
    EXPECT_EQ(Mgr().RevivesUsed, 1) << "a purchase is no counted revive";
    EXPECT_TRUE(Revives().empty());
    EXPECT_TRUE(StepUntilClosed(UIId::TimeUp));
}

// One kind of lost item sits in the middle at scale 2; four form a two by two block at scale 1,
// 160 apart, so the offsets are 80 either way from the centre. The row nodes are pooled and their
// number only grows.
TEST_F(ReviveTest, LossRowsAreGroupedAroundTheCentreAndNeverShrink) {
    struct Case {
        std::vector<const char*> kinds;
        std::vector<engine::Vector2> offsets;
        float scale;
    };
    const Case cases[] = {
        {{"family_apple_red"}, {{0, 0}}, 2},
        {{"family_apple_red", "family_cup_blue", "family_donut_pink", "family_ghost_white"},
         {{-80, 80}, {80, 80}, {-80, -80}, {80, -80}},
         1},
        {{"family_apple_red"}, {{0, 0}}, 2},
    };
    size_t made = 0;
    for (const Case& c : cases) {
        Replay();
        for (const char* kind : c.kinds) Mgr().CountCollectEntity(kind);
        Lose();
        auto* view = OpenWindow<TimeUpWindowView>(UIId::TimeUp);
        ASSERT_NE(view, nullptr);
        // The largest row so far is the number of nodes expected: 1, then 4, then 4 again,
        // although the third case shows one item.
        made = std::max(made, c.offsets.size());
        const std::vector<GameLoseNode*> nodes = view->Panels().LoseNodes();
        ASSERT_EQ(nodes.size(), made) << "made on demand, kept for later openings";
        for (size_t i = 0; i < nodes.size(); ++i) {
            const bool used = i < c.offsets.size();
            // Nodes beyond the current row stay in the pool but must be inactive, or items of an
            // earlier loss would show up again.
            EXPECT_EQ(nodes[i]->gameObject()->ActiveSelf(), used) << i;
            if (!used) continue;
            EXPECT_EQ(nodes[i]->GetRoot()->AnchoredPosition(), c.offsets[i]) << i;
            EXPECT_FLOAT_EQ(nodes[i]->transform()->LocalScale().x, c.scale) << i;
        }
        CloseNow(UIId::TimeUp);
        // Closing the window does not end the lost level. Ending it here lets Replay() start the
        // next case, whose row then lists only its own items.
        Mgr().FinishLevel(false, false, false);
    }
}

// Checks the rows of the event panel, first lava and win streak together, then the mission alone.
// Stage 3 with boxes at 5, 10 and 50 aims at 5, so the bar is 3/5 = 0.6; at stage 50 with only box
// 50 left the target is the stage itself and the bar is full.
TEST_F(ReviveTest, EventRowsShowWhatAGiveUpEnds) {
    struct Case {
        const char* name;
        int stage;
        std::set<int> boxes;
        const char* streakText;
        float fill;
    };
    const Case cases[] = {
        {"next box ahead", 3, {5, 10, 50}, "3/5", 0.6f},
        {"at the last box", 50, {50}, "50/50", 1.0f},
    };
    const std::string rows = "main_rect/inner/act_rect/act_content_rect/";
    stakes.lava = true;
    stakes.streak = true;
    LocalStore::SetInt(PrefKey::LavaActivityStage, 4);
    for (const Case& c : cases) {
        stakes.unclaimedBoxes = c.boxes;
        LocalStore::SetInt(PrefKey::WinStreakStage, c.stage);
        Lose();
        ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr) << c.name;
        EXPECT_EQ(Text(UIId::TimeUp, rows + "lava_act_rect/lava_count_tmpu"), "4/7") << c.name;
        EXPECT_EQ(Text(UIId::TimeUp, rows + "win_streak_act_rect/pro_bg/win_streak_pro_tmpu"), c.streakText) << c.name;
        auto* fill = Node(UIId::TimeUp, rows + "win_streak_act_rect/pro_bg/win_streak_pro")->GetComponent<engine::Image>();
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill) << c.name;
        EXPECT_EQ(fill->Type(), engine::ImageType::Filled) << "a bar that is not filled draws whole";
        EXPECT_FALSE(Shown(UIId::TimeUp, rows + "mission_win_streak_act_rect")) << c.name;
        // The names of the events at stake are coloured, joined with " & " and put in place of {0}
        // in the hint.
        EXPECT_EQ(Text(UIId::TimeUp, "main_rect/inner/act_rect/act_desc_tmpu"),
                  "You lose <color=#e04e2d>Lava</color> & <color=#e04e2d>Streak</color>!")
            << c.name;
        CloseNow(UIId::TimeUp);
    }

    // The mission row: the first open win-streak task of the first stage not complete.
    stakes.lava = stakes.streak = false;
    stakes.mission = true;
    stakes.missionProgress = 2;
    // Stage 0 is listed as complete, so stage 1 counts. Its Win task is of another kind and the
    // win-streak task with target 4 is flagged as done, which leaves target 5 and, with progress
    // 2, the text "2/5".
    stakes.missionStages = {{{MissionTaskKind::WinStreak, 1, false}},
                            {{MissionTaskKind::Win, 3, false}, {MissionTaskKind::WinStreak, 4, true},
                             {MissionTaskKind::WinStreak, 5, false}}};
    stakes.completeStages = {0};
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    EXPECT_FALSE(Shown(UIId::TimeUp, rows + "lava_act_rect"));
    EXPECT_FALSE(Shown(UIId::TimeUp, rows + "win_streak_act_rect"));
    EXPECT_TRUE(Shown(UIId::TimeUp, rows + "mission_win_streak_act_rect"));
    EXPECT_EQ(Text(UIId::TimeUp, rows + "mission_win_streak_act_rect/pro_bg/mission_win_streak_pro_tmpu"), "2/5");
    EXPECT_EQ(Text(UIId::TimeUp, "main_rect/inner/act_rect/act_desc_tmpu"), "You lose <color=#e04e2d>Mission</color>!");
}

// Only the mission pursuit at stake, as its manager tells it.
class MissionOnlyStakes : public LevelLossStakes {
public:
    bool IsLavaOpen() override { return false; }
    bool IsWinStreakActive() override { return false; }
    bool IsCupRaceActive() override { return false; }
};

// Runs the mission row against a real MissionPursuitMgr. Progress 2 towards the first win-streak
// target of 3 gives "2/3".
TEST_F(ReviveTest, TheMissionRowShowsTheRunningEventsWinStreakTask) {
    LevelLossStakes::Install(std::make_unique<MissionOnlyStakes>());
    MissionPursuitMgr::Install(std::make_unique<MissionPursuitMgr>());
    // The clock has to be set before TryStart(), since the date decides which event starts and
    // with it the targets.
    app.Clock().SetUtcNow(engine::DateTime(2026, 1, 16, 9, 0, 0, engine::DateTimeKind::Utc));  // win streak 3, 5, 15, 25
    MissionPursuitMgr::GetInstance().TryStart();
    MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::WinStreak, 2, false);
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    const std::string rows = "main_rect/inner/act_rect/act_content_rect/";
    EXPECT_TRUE(Shown(UIId::TimeUp, rows + "mission_win_streak_act_rect"));
    EXPECT_EQ(Text(UIId::TimeUp, rows + "mission_win_streak_act_rect/pro_bg/mission_win_streak_pro_tmpu"), "2/3");
    // Takes the manager out again, so the one made for this test does not stay installed.
    MissionPursuitMgr::Install(nullptr);
}

// Only the win streak at stake, with its boxes from the manager.
class StreakOnlyStakes : public MissionOnlyStakes {
public:
    bool IsMissionPursuitActive() override { return false; }
    bool IsWinStreakActive() override { return true; }
};

// The target is the lowest box above the stage that has not been received: at stage 6 that is 8,
// and once 8 is marked as claimed it is 11, with the stage unchanged.
TEST_F(ReviveTest, TheStreakRowAimsAtTheNextBoxStillWaiting) {
    LevelLossStakes::Install(std::make_unique<StreakOnlyStakes>());
    app.Clock().SetUtcNow(engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc));
    WinStreakManager::GetInstance().StartIfDue();
    ASSERT_TRUE(WinStreakManager::GetInstance().IsActive());
    LocalStore::SetInt(PrefKey::WinStreakStage, 6);
    const std::string streak = "main_rect/inner/act_rect/act_content_rect/win_streak_act_rect/pro_bg/win_streak_pro_tmpu";
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    EXPECT_EQ(Text(UIId::TimeUp, streak), "6/8");
    CloseNow(UIId::TimeUp);

    PlayerData::SetWinStreakStageClaimed(8);
    Lose();
    ASSERT_NE(OpenWindow<TimeUpWindowView>(UIId::TimeUp), nullptr);
    EXPECT_EQ(Text(UIId::TimeUp, streak), "6/11") << "a received box is passed over";
}

// The index is limited to the cells there are: 9 with four cells selects index 3, the last one,
// whose label reads x5.
TEST_F(ReviveTest, TheCupRowHighlightsTheCurrentMultiplier) {
    stakes.cup = true;
    stakes.cupIndex = 9;  // beyond the list: the last cell
    Lose();
    auto* view = OpenWindow<TimeUpWindowView>(UIId::TimeUp);
    ASSERT_NE(view, nullptr);
    CommonCupRaceMultiperWidget* cup = view->Panels().CupWidget();
    ASSERT_NE(cup, nullptr);
    EXPECT_FLOAT_EQ(cup->transform()->LocalScale().x, 0.78f);
    ASSERT_EQ(cup->GetCellCount(), 4);
    EXPECT_EQ(cup->GetCurrentIndex(), 3);
    EXPECT_FLOAT_EQ(cup->GetRoot()->SizeDelta().x, 420);
    // A width of 420 over four cells gives 105 each, so the centres fall at -157.5, -52.5 and
    // 52.5. The last cell sits at 156.5, one unit left of the even spacing, and the test pins
    // that.
    const float xs[] = {-157.5f, -52.5f, 52.5f, 156.5f};
    const char* sprites[] = {"ui_cup_multiper_left", "ui_cup_multiper_mid", "ui_cup_multiper_mid", "ui_cup_multiper_right_on"};
    for (int i = 0; i < 4; ++i) {
        CommonCupRaceMultiperNode* cell = cup->GetCell(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->GetRoot()->AnchoredPosition().x, xs[i]) << i;
        EXPECT_EQ(cell->GetBgImg()->SpriteName(), sprites[i]) << i;
        // Each cell has two labels and exactly one is active: the selected one at the current
        // index, the normal one elsewhere.
        EXPECT_EQ(cell->GetSelectMultiperTmpu()->gameObject()->ActiveSelf(), i == 3) << i;
        EXPECT_EQ(cell->GetNormalMultiperTmpu()->gameObject()->ActiveSelf(), i != 3) << i;
    }
    EXPECT_EQ(cup->GetCell(3)->GetSelectMultiperTmpu()->GetText(), "x5");
}

// The strip has two places. A running season whose pass is not bought takes the first and gifts
// fill the rest, so two gifts due give pass plus one gift, and with the pass bought three due give
// two gifts. Below the configured level there is no strip, however much is due.
TEST_F(ReviveTest, TheOfferStripCarriesThePassAndTheDueGiftsFromTheGiftLevelOn) {
    Offers offers;
    ReviveOfferCards::Install(std::make_unique<FakeOfferCards>(offers));
    SeasonPassMgr::Install(std::make_unique<FakeSeason>(offers));
    struct Case {
        const char* name;
        UIId window;
        int giftLevel;
        bool season, passBought;
        int giftsDue;
        int cards;  // 0: no strip
        bool passCard;
    };
    const Case cases[] = {
        {"below the gift level", UIId::TimeUp, LevelNumber + 1, true, false, 2, 0, false},
        {"pass and one gift slot", UIId::TimeUp, LevelNumber, true, false, 2, 2, true},
        {"pass and one gift slot, tray full", UIId::SlotFull, LevelNumber, true, false, 2, 2, true},
        {"pass bought: two gift slots", UIId::TimeUp, 0, true, true, 3, 2, false},
        {"nothing due", UIId::TimeUp, 0, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The number is spliced into the JSON text: a gift level of 0 gives
        // {"banner_remove_ads":{"lv":0}}. The section is replaced for each case, so the level of
        // the previous one does not linger.
        RemoteConfigMgr::GetInstance().SetSection(
            RemoteConfigKey::gift, R"({"banner_remove_ads":{"lv":)" + std::to_string(c.giftLevel) + "}}", true);
        offers.season = c.season;
        LocalStore::SetBool(PrefKey::SeasonPassState, c.passBought);
        offers.giftsDue = c.giftsDue;
        offers.made.clear();
        sdk.bannerHides = 0;
        Lose();
        ASSERT_TRUE(Windows().Open(c.window, {})) << c.name;
        app.StepSeconds(2.5);
        auto* view = Windows().GetView<LevelEndView>(c.window);
        // OfferStrip() is reached through the concrete window class, so the view is fetched by its
        // common base and cast according to the case.
        HorizonScrollWidget* strip = c.window == UIId::TimeUp ? dynamic_cast<TimeUpWindowView*>(view)->OfferStrip()
                                                              : dynamic_cast<SlotFullWindowView*>(view)->OfferStrip();
        ASSERT_NE(strip, nullptr) << c.name;
        EXPECT_EQ(strip->gameObject()->ActiveSelf(), c.cards > 0) << c.name;
        EXPECT_EQ(static_cast<int>(offers.made.size()), c.cards) << c.name;
        // The ad banner is hidden once when a strip is shown and left alone when there is none.
        EXPECT_EQ(sdk.bannerHides, c.cards > 0 ? 1 : 0) << c.name;
        if (c.cards > 0) {
            EXPECT_EQ(strip->GetCardCount(), c.cards) << c.name;
            EXPECT_EQ(offers.made.front()->pass, c.passCard) << c.name;
            // The first card is a gift only in a TimeUp case, where false is expected anyway, so
            // the flag can be checked for each strip without asking which kind leads.
            EXPECT_EQ(offers.made.front()->sweep, c.window == UIId::SlotFull) << c.name;
            const AdPlacement placement =
                c.window == UIId::TimeUp ? AdPlacement::BottomBannerTimeUp : AdPlacement::BottomBannerSlotFull;
            for (FakeCard* card : offers.made) EXPECT_EQ(card->placement, placement) << c.name;
            // The strip's last card going leaves the window without a strip.
            ZEventSystem::Dispatch(ZEventType::OnHorizonScrollEmpty, {engine::Value(strip)});
            EXPECT_FALSE(strip->gameObject()->ActiveSelf()) << c.name;
        }
        CloseNow(c.window);
    }
    // Both doubles refer to the local offers, so they must be uninstalled before it goes out of
    // scope.
    ReviveOfferCards::Install(nullptr);
    SeasonPassMgr::Install(nullptr);
}

// Uses the real shop factory. With no pass card in the strip both places hold gifts, in the order
// the gift manager hands them out. A gift on show is held by the window and has to be given back
// on closing.
TEST_F(ReviveTest, TheShopsCardsAreTheDueBannerGiftsReleasedWhenTheWindowCloses) {
    ReviveOfferCards::Install(std::make_unique<ShopReviveOfferCards>());
    BannerGiftMgr::GetInstance().Init();
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, R"({"banner_remove_ads":{"lv":1}})", true);
    Lose();
    ASSERT_TRUE(Windows().Open(UIId::SlotFull, {}));
    app.StepSeconds(2.5);
    HorizonScrollWidget* strip = dynamic_cast<SlotFullWindowView*>(Windows().GetView<LevelEndView>(UIId::SlotFull))->OfferStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetCardCount(), 2);
    const PayProduct expected[] = {PayProduct::NewbieGift, PayProduct::GiftPackage2};
    for (int i = 0; i < 2; ++i) {
        auto* card = dynamic_cast<GiftPackageScrollNode*>(strip->GetCards()[static_cast<size_t>(i)]);
        ASSERT_NE(card, nullptr) << i;
        EXPECT_EQ(card->GetGift()->Product, expected[i]) << i;
        EXPECT_EQ(card->Placement, AdPlacement::BottomBannerSlotFull) << i;
        EXPECT_TRUE(card->GetRect()->gameObject()->ActiveInHierarchy()) << i;
    }
    CloseNow(UIId::SlotFull);
    // Asking the manager directly shows whether the offers were returned: the first gift comes out
    // again, where one still held would have been passed over.
    std::optional<BannerGiftOffer> again = BannerGiftMgr::GetInstance().PopNextGift();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Product, PayProduct::NewbieGift) << "the closed window gave its offers back";
    ReviveOfferCards::Install(nullptr);
}

// Follows the real pass card through its life in both windows: made first in the strip, opening
// the buy-pass window when clicked, and removed by the event for the pass purchase.
TEST_F(ReviveTest, TheSeasonCardLeadsTheStripOpensTheBuyPassWindowAndLeavesWithThePassPurchase) {
    Offers offers;
    offers.season = true;
    ReviveOfferCards::Install(std::make_unique<ShopReviveOfferCards>());
    SeasonPassMgr::Install(std::make_unique<FakeSeason>(offers));
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, R"({"banner_remove_ads":{"lv":1}})", true);
    // Clicks go through screen positions, and each input step runs a frame of the app, so the
    // button must really be reachable where it is drawn.
    engine::SyntheticInput input([this] { app.Step(); });
    struct Case {
        UIId window;
        bool sweep;
        AdPlacement placement;
    };
    for (const Case& c : {Case{UIId::SlotFull, true, AdPlacement::BottomBannerSlotFull},
                          Case{UIId::TimeUp, false, AdPlacement::BottomBannerTimeUp}}) {
        SCOPED_TRACE(EnumName(c.window));
        // The previous round marks the pass as bought further down; without this reset the second
        // window would get no pass card.
        LocalStore::SetBool(PrefKey::SeasonPassState, false);
        Lose();
        ASSERT_TRUE(Windows().Open(c.window, {}));
        app.StepSeconds(2.5);
        auto* view = Windows().GetView<LevelEndView>(c.window);
        HorizonScrollWidget* strip = c.window == UIId::TimeUp ? dynamic_cast<TimeUpWindowView*>(view)->OfferStrip()
                                                              : dynamic_cast<SlotFullWindowView*>(view)->OfferStrip();
        ASSERT_NE(strip, nullptr);
        ASSERT_GE(strip->GetCardCount(), 1);
        auto* card = dynamic_cast<BuyPassScrollNode*>(strip->GetCards().front());
        ASSERT_NE(card, nullptr) << "the season card leads the strip";
        EXPECT_EQ(card->Placement(), c.placement);
        // The card pictures what the purchase does in its window: the sweep for a full tray, the
        // time for a time-up. Exactly one of the two is active.
        EXPECT_EQ(card->GetSweepAwardImg()->ActiveSelf(), c.sweep);
        EXPECT_EQ(card->GetTimeAwardImg()->ActiveSelf(), !c.sweep);
        EXPECT_TRUE(card->GetRect()->gameObject()->ActiveInHierarchy());

        // Its button opens the buy-pass window with the strip's placement.
        input.ClickAt(engine::RectTransform::Of(card->GetActivateBtn()->transform())->ScreenCenter());
        app.Step(2);
        ASSERT_TRUE(Windows().IsUIOpen(UIId::BuyPass));
        EXPECT_EQ(Windows().GetView<BuyPassView>(UIId::BuyPass)->Source, c.placement);
        // Closed here so that the later check, that the button opens nothing, starts with no such
        // window open.
        ASSERT_TRUE(Windows().CloseImmediately(UIId::BuyPass));
        app.Step(2);

        // Another product's success leaves it; the pass's own takes it off the strip.
        const int count = strip->GetCardCount();
        ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {engine::Value(PayProduct::GiftPackage1)});
        EXPECT_EQ(strip->GetCardCount(), count);
        // The stored flag alone does not remove the card. It stays clickable until the purchase
        // event arrives, and in between its button must do nothing.
        LocalStore::SetBool(PrefKey::SeasonPassState, true);
        input.ClickAt(engine::RectTransform::Of(card->GetActivateBtn()->transform())->ScreenCenter());
        app.Step(2);
        EXPECT_FALSE(Windows().IsUIOpen(UIId::BuyPass)) << "with the pass bought the button opens nothing";
        ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {engine::Value(PayProduct::SeasonPass)});
        app.Step(2);
        EXPECT_EQ(strip->GetCardCount(), count - 1);
        // The count alone could drop because a gift left, so the remaining cards are also checked
        // not to be the pass.
        for (IOfferScrollNode* left : strip->GetCards()) EXPECT_EQ(dynamic_cast<BuyPassScrollNode*>(left), nullptr);
        // How many gifts share the strip is left open by this test; only when the pass was the
        // sole card does the strip have to be hidden.
        if (count == 1) {
            EXPECT_FALSE(strip->gameObject()->ActiveSelf()) << "the last card going empties the strip";
        }
        CloseNow(c.window);
    }
    ReviveOfferCards::Install(nullptr);
    SeasonPassMgr::Install(nullptr);
}

// Next() walks forward over panels that are not due, swaps from the current panel to the one found
// and returns true; past the last entry it returns false. Here the index goes 0, 3, 4 and then
// rests at 5.
TEST_F(ReviveTest, HintSequenceShowsOnlyDuePanelsAndStopsAtTheEnd) {
    // Declared before the sequence because its swap callback writes here by reference.
    std::vector<std::pair<engine::RectTransform*, engine::RectTransform*>> swaps;
    PopupHintSequence hints([&swaps](engine::RectTransform* from, engine::RectTransform* to) -> engine::Coroutine {
        swaps.emplace_back(from, to);
        // Finishes at once, so a swap takes no time; the co_return is also what makes the lambda a
        // coroutine.
        co_return;
    });
    std::vector<engine::RectTransform*> panels;
    for (int i = 0; i < 5; ++i)
        panels.push_back(engine::RectTransform::Ensure(engine::GameObject::Create("panel" + std::to_string(i))));
    hints.Add(panels[0], [] { return false; });  // the first shows whatever its condition
    hints.Add(panels[1], {});                     // no condition: never due
    hints.Add(panels[2], [] { return false; });
    hints.Add(panels[3], [] { return true; });
    hints.Add(nullptr, [] { return true; });      // a missing panel is still stepped to
    panels[0]->SetLocalScale(engine::Vector3(0.6f, 0.6f, 0.6f));
    hints.Reset();
    // The fifth panel is never added, since a null entry takes its place, so only the first four
    // are checked.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panels[i]->gameObject()->ActiveSelf(), i == 0) << i;
    // Reset() brings the scale back from 0.6 to 1, so a panel shrunk by an earlier swap starts at
    // full size.
    EXPECT_FLOAT_EQ(panels[0]->LocalScale().x, 1);

    // Skips entry 1, which has no condition, and entry 2, whose condition is false, and stops at
    // 3.
    EXPECT_TRUE(hints.Next());
    EXPECT_EQ(hints.CurrentIndex(), 3);
    EXPECT_TRUE(hints.Next());
    EXPECT_EQ(hints.CurrentIndex(), 4);
    EXPECT_FALSE(hints.Next());
    EXPECT_EQ(hints.CurrentIndex(), 5);
    // A further call past the end changes nothing: the answer stays false and no swap is started.
    EXPECT_FALSE(hints.Next());
    // Lets the swap coroutines run before their record is compared.
    app.Step(2);
    // Two swaps for four calls: the skipped panels appear in neither, the missing panel is passed
    // on as null, and the calls that returned false add none.
    const std::vector<std::pair<engine::RectTransform*, engine::RectTransform*>> expected = {{panels[0], panels[3]},
                                                                                             {panels[3], nullptr}};
    EXPECT_EQ(swaps, expected);
}

}  // namespace
}  // namespace game::testing
