/*
 * Runs the four offer windows from the home page, first as popups that come up by themselves, then
 * through their entries. The fixture puts all the offers on sale and the player at level 20 before
 * the main window opens, because the popup queue starts from that state. The test empties the
 * queue by closing what it shows, opens each window from its entry, and finally buys the deal to
 * see its entry go.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/views/home/MainHomePage.h"
#include "tests/game/shop/GiftOffersFixture.h"

namespace giftoffers {
namespace {

using game::LocalStore;
using game::PrefKey;

class GiftOffersHomeTest : public GiftOffersTest {
protected:
    GiftOffersHomeTest() {
        SetNothingDue();
        // Level 20 matches the middle row, with one row before and one after it, so scrolling to
        // the current row has a real target.
        FakeLevelGifts::Rows_ = {{10, 60, 1, PayProduct::LevelGift1, {{PropType::Coin, 100}}},
                                 {20, 60, 2, PayProduct::LevelGift2, {{PropType::Coin, 200}}},
                                 {30, 60, 3, PayProduct::LevelGift1, {{PropType::Coin, 300}}}};
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        // The base constructor switched both offers off, so they are switched on here, after it
        // has run.
        FakePickOne::OnSale = true;
        FakeFestivalGift::OnSale = true;
        // Nothing of the festival was shown yet (the fixture counts it seen).
        LocalStore::SetBool(PrefKey::HasPopChristmasGift, false);
        LocalStore::SetDateTime(PrefKey::ChristmasGiftPopTime, engine::DateTime());
    }
    // Null until the main window is open, which the test checks before using it.
    game::MainHomePage* Home() {
        return Main() ? dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab)) : nullptr;
    }
    static constexpr const char* CloseOf(UIId id) {
        // The festival gift has its close button in the top bar, the other three in the main
        // panel.
        return id == UIId::FestvalGift ? "top_rect/close_btn" : "main_rect/close_btn";
    }
    static constexpr UIId Ours[] = {UIId::ChristmasGift, UIId::FestvalGift, UIId::LevelGift, UIId::FestvalDeal};
};

TEST_F(GiftOffersHomeTest, TheHomeTabPopsEachWindowAndItsEntryOpensItAgain) {
    // Needed by hand, because OpenImmediately goes past OpenWindow, which otherwise loads the
    // texts.
    LoadTexts();
    ASSERT_TRUE(Windows().OpenImmediately(UIId::Main, {}));
    app.Step(3);
    ASSERT_NE(Home(), nullptr);
    // The queue shows the offers one after another; the player closes each.
    std::set<UIId> popped;
    bool scrolledFlag = false;
    for (int i = 0; i < 30 * 64 && Home()->IsPopupQueueRunning(); ++i) {
        app.Step();
        for (UIId id : Ours) {
            // A window still in its opening animation is left for a later frame, so the tap comes
            // when it is ready.
            if (!IsOpen(id) || Windows().GetCtrl(id)->IsBusy) continue;
            popped.insert(id);
            // Read before the window is closed, as it tells a popup from an opening by entry,
            // where the flag must be false.
            if (id == UIId::LevelGift) scrolledFlag = View<game::LevelGiftView>(id)->ScrollToCurrent;
            app.Step(4);
            Tap(id, CloseOf(id));
            ASSERT_TRUE(StepUntilClosed(id)) << EnumName(id);
        }
    }
    // The loop also ends after 1920 frames, so this makes sure that the queue really finished.
    ASSERT_FALSE(Home()->IsPopupQueueRunning());
    EXPECT_EQ(popped, (std::set<UIId>{UIId::ChristmasGift, UIId::FestvalGift, UIId::LevelGift, UIId::FestvalDeal}));
    EXPECT_TRUE(scrolledFlag) << "the popup opens the track at the current level's row";
    EXPECT_TRUE(game::PlayerData::IsLevelGiftPopped(20));

    struct Entry {
        engine::RectTransform* rect;
        UIId window;
    };
    // The deal comes last because the loop leaves its window open for the purchase that follows.
    for (const Entry& e : {Entry{Home()->GetLevelGiftRect(), UIId::LevelGift}, Entry{Home()->GetChristmasGiftRect(), UIId::ChristmasGift},
                           Entry{Home()->GetFestvalGiftRect(), UIId::FestvalGift}, Entry{Home()->GetFestvalDealRect(), UIId::FestvalDeal}}) {
        SCOPED_TRACE(EnumName(e.window));
        ASSERT_TRUE(Drawn(e.rect));
        Tap(e.rect);
        for (int i = 0; i < 64 && Windows().GetCtrl(e.window)->IsBusy; ++i) app.Step();
        app.Step(4);
        ASSERT_TRUE(IsOpen(e.window));
        if (e.window == UIId::LevelGift) {
            EXPECT_FALSE(View<game::LevelGiftView>(e.window)->ScrollToCurrent);
        }
        if (e.window == UIId::FestvalDeal) break;  // bought below
        Tap(e.window, CloseOf(e.window));
        ASSERT_TRUE(StepUntilClosed(e.window));
    }

    // Bought from its window, the deal's entry stays hidden for the rest of the run.
    Tap(UIId::FestvalDeal, "main_rect/pay_btn");
    StoreAnswers();
    ASSERT_TRUE(StepUntilClosed(UIId::FestvalDeal));
    CloseAwards();
    // Gives the home page a few frames to take up the change before its entries are checked.
    app.Step(3);
    EXPECT_FALSE(Drawn(Home()->GetFestvalDealRect()));
    // The level gift's entry is still drawn, so the deal's entry is hidden by itself and not along
    // with the page.
    EXPECT_TRUE(Drawn(Home()->GetLevelGiftRect()));
}

}  // namespace
}  // namespace giftoffers
