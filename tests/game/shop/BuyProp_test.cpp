/*
 * Drives the item pack window by taps and checks what it sells, how it is laid out and how it
 * holds the level still. A test opens the window with an item kind, a count and a price, taps a
 * button, then compares the coins, the held items and the changes recorded by the sdk double. The
 * shop is replaced by a recording view, so a test can see for which placement it was opened.
 * Coins, items and records carry over within a test, so the loops reset them or compare with a
 * value read beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameUtil.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchMgr.h"
#include "game/shop/BuyPropWindowView.h"
#include "tests/game/shop/OfferWindowsFixture.h"

namespace offers {
namespace {

using game::AdPlacement;
using game::AdRewardReason;
using game::PropType;
using game::UIId;

class BuyPropTest : public OfferWindowsTest {
protected:
    // Opened as the level start and the level screen open it.
    bool OpenPack(PropType kind) {
        // The window takes kind, count and price in this order. Count and price come from
        // GameUtil, so the fixed numbers in Packs check those as well.
        return OpenWith(UIId::BuyProp, {kind, game::GameUtil::GetPropBuyCount(kind), game::GameUtil::GetPropBuyPrice(kind)});
    }
    engine::RectTransform* Rect(const char* path) { return engine::RectTransform::Of(Node(UIId::BuyProp, path)->transform()); }
    float PanelHeight() { return Rect("main_rect")->Size().y; }
};

// What a pack is expected to do: its price, the reason written with both recorded changes, and the
// placement the shop is opened for when coins are short.
struct Pack {
    PropType kind;
    int price;
    const char* reason;
    AdPlacement shop;
};
// The two PreProp kinds share one reason and one placement, the four Prop kinds another. The
// prices are written out rather than asked from GameUtil, so a changed price fails the test.
const std::vector<Pack> Packs = {
    {PropType::PreProp1, 1200, "BuyPreProp", AdPlacement::PreProp}, {PropType::PreProp2, 2400, "BuyPreProp", AdPlacement::PreProp},
    {PropType::Prop1, 2900, "BuyProp", AdPlacement::GameProp},      {PropType::Prop2, 1200, "BuyProp", AdPlacement::GameProp},
    {PropType::Prop3, 1900, "BuyProp", AdPlacement::GameProp},      {PropType::Prop4, 2400, "BuyProp", AdPlacement::GameProp},
};

std::string Name(PropType kind) { return std::string(game::EnumName(kind)); }

TEST_F(BuyPropTest, EachPackSellsForItsPriceAndShortOfCoinsOpensTheShopAboveTheWindow) {
    for (const Pack& pack : Packs) {
        SCOPED_TRACE(Name(pack.kind));
        sdk.changes.clear();
        RecShopView::Opened.clear();
        // Read for each pack, so the check below does not depend on what the player already holds.
        const int held = game::PlayerData::GetPropCount(pack.kind);

        // One coin short is the closest case that must still be refused.
        SetCoins(pack.price - 1);
        ASSERT_TRUE(OpenPack(pack.kind));
        Tap(UIId::BuyProp, "main_rect/buy_btn");
        EXPECT_EQ(Coins(), pack.price - 1);
        EXPECT_TRUE(sdk.changes.empty()) << "nothing spent";
        EXPECT_EQ(RecShopView::Opened, std::vector<AdPlacement>{pack.shop});
        EXPECT_TRUE(IsOpen(UIId::BuyProp)) << "it stays beneath the shop";
        // The shop lies on top, so it has to go before the next tap can reach the buy button.
        ASSERT_TRUE(Windows().CloseImmediately(UIId::Shop));

        // The window is not opened again: the same one has to notice the new amount on the second
        // tap. The exact price is enough and leaves 0.
        SetCoins(pack.price);
        Tap(UIId::BuyProp, "main_rect/buy_btn");
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(game::PlayerData::GetPropCount(pack.kind), held + 3);
        // The coins are recorded before the item. For PreProp1 the list is "Coin -1200
        // BuyPreProp", then "PreProp1 +3 BuyPreProp".
        EXPECT_EQ(sdk.changes, (std::vector<std::string>{"Coin -" + std::to_string(pack.price) + " " + pack.reason,
                                                         Name(pack.kind) + " +3 " + pack.reason}));
        EXPECT_TRUE(StepUntilClosed(UIId::BuyProp));
    }
}

TEST_F(BuyPropTest, ARewardedVideoAddsOneItemOnlyAndOtherVideosNothing) {
    // Must be set before opening, since it decides whether the video button is there and how tall
    // the panel is.
    sdk.ready = {AdRewardReason::buy_prop};
    ASSERT_TRUE(OpenPack(PropType::PreProp2));
    EXPECT_TRUE(Shown(UIId::BuyProp, "main_rect/video_btn"));
    EXPECT_EQ(PanelHeight(), 871);
    // The two counts differ on purpose: the video gives one item, the pack for coins three.
    EXPECT_EQ(Label(UIId::BuyProp, "main_rect/video_btn/video_prop_count_tmpu"), "x1");
    EXPECT_EQ(Label(UIId::BuyProp, "main_rect/prop_img/prop_count_tmpu"), "x3");
    Tap(UIId::BuyProp, "main_rect/video_btn");
    EXPECT_EQ(sdk.videos, std::vector<AdRewardReason>{AdRewardReason::buy_prop});

    // The reward of another video reaches the window too, and has to leave it open and the item
    // count at 0.
    FinishVideo(AdRewardReason::video_coin);
    EXPECT_TRUE(IsOpen(UIId::BuyProp));
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp2), 0);
    FinishVideo(AdRewardReason::buy_prop);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::PreProp2), 1);
    EXPECT_EQ(sdk.changes, std::vector<std::string>{"PreProp2 +1 BuyPreProp"});
    EXPECT_TRUE(StepUntilClosed(UIId::BuyProp));

    sdk.ready.clear();
    ASSERT_TRUE(OpenPack(PropType::Prop1));
    EXPECT_FALSE(Shown(UIId::BuyProp, "main_rect/video_btn"));
    // Without the video button the panel is 871 - 150 = 721 high.
    EXPECT_EQ(PanelHeight(), 721);
    EXPECT_TRUE(Shown(UIId::BuyProp, "main_rect/buy_btn"));
    // Compared on the screen, because the two rectangles have different parents and their local
    // positions do not share an origin.
    const engine::Rect panel = Rect("main_rect")->ScreenRect();
    const engine::Rect buy = Rect("main_rect/buy_btn")->ScreenRect();
    EXPECT_TRUE(buy.y >= panel.y && buy.YMax() <= panel.YMax()) << "the buy button stays on the shorter panel";
}

TEST_F(BuyPropTest, TheLevelStandsExactlyAsLongAsTheWindowIsOpen) {
    game::MatchMgr& match = game::MatchMgr::GetInstance();
    // The match manager is shared by the whole process, so the count is compared with its value
    // before the opening, not with 0.
    const int before = match.PauseCount();
    ASSERT_TRUE(OpenPack(PropType::Prop3));
    EXPECT_EQ(match.PauseCount(), before + 1);
    EXPECT_TRUE(game::EntityPicker::GetInstance().Paused);
    // A point near the screen corner, outside the panel. Closing this way has to release the pause
    // just as the close button does.
    TapAt({20, 20});  // the backdrop
    ASSERT_TRUE(StepUntilClosed(UIId::BuyProp));
    EXPECT_EQ(match.PauseCount(), before);
    EXPECT_FALSE(game::EntityPicker::GetInstance().Paused);

    ASSERT_TRUE(OpenPack(PropType::Prop3));
    Tap(UIId::BuyProp, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::BuyProp));
    EXPECT_EQ(match.PauseCount(), before) << "one release per opening, whichever way it closes";
    // One in total over both openings, so the tap on the backdrop gave no feedback.
    EXPECT_EQ(feedbacks, 1) << "the close button's click feedback";
}

TEST_F(BuyPropTest, TheCoinIconAndThePriceStayCentredOnTheButtonWithAGapOfTen) {
    // From one digit to seven, so the width of the text varies widely. The prices are passed
    // directly, since the packs themselves cost only four-digit sums.
    for (int price : {5, 900, 2900, 1234567}) {
        SCOPED_TRACE(price);
        ASSERT_TRUE(OpenWith(UIId::BuyProp, {PropType::Prop1, 3, price}));
        EXPECT_EQ(Label(UIId::BuyProp, "main_rect/buy_btn/price_tmpu"), std::to_string(price));
        const engine::Rect coin = Rect("main_rect/buy_btn/coin_rect")->ScreenRect();
        const engine::Rect text = Rect("main_rect/buy_btn/price_tmpu")->ScreenRect();
        const engine::Rect button = Rect("main_rect/buy_btn")->ScreenRect();
        EXPECT_NEAR(text.x - coin.XMax(), 10, 0.01);
        // Icon, gap and text are centred as one group. With an icon 40 wide and a text 60 wide the
        // group is 40 + 10 + 60 = 110, so it reaches 55 to each side of the button's centre.
        EXPECT_NEAR((coin.x + text.XMax()) / 2, button.Center().x, 0.01);
        EXPECT_NEAR(coin.Center().y, button.Center().y, 0.01);
        EXPECT_NEAR(text.Center().y, button.Center().y, 0.01);
        ASSERT_TRUE(Windows().CloseImmediately(UIId::BuyProp));
    }
}

TEST_F(BuyPropTest, AnOpenerWithoutAPackOrWithAnotherKindSellsNothingAndOpensNothing) {
    // No arguments at all, two kinds that are not sold as packs, and a negative price, which any
    // number of coins would cover and which would add 500 coins if it were subtracted.
    const std::vector<engine::Args> bad = {{}, {PropType::Coin, 3, 100}, {PropType::None, 3, 100},
                                           {PropType::Prop1, 3, -500}};
    // Both amounts are needed: 5000 would pay for a pack at 100, while 0 would lead to the shop.
    // Neither may happen here, and the window just stays open.
    for (int coins : {0, 5000}) {
        for (const engine::Args& args : bad) {
            SCOPED_TRACE(coins);
            SetCoins(coins);
            ASSERT_TRUE(OpenWith(UIId::BuyProp, args));
            Tap(UIId::BuyProp, "main_rect/buy_btn");
            EXPECT_EQ(Coins(), coins);
            EXPECT_TRUE(sdk.changes.empty());
            EXPECT_TRUE(RecShopView::Opened.empty());
            EXPECT_TRUE(IsOpen(UIId::BuyProp));
            ASSERT_TRUE(Windows().CloseImmediately(UIId::BuyProp));
        }
    }
}

}  // namespace
}  // namespace offers
