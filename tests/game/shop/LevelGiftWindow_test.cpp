/*
 * Runs the level gift window on a fake gift table, presses its buttons and checks what is drawn,
 * granted and remembered. A test fills the table and sets the current level while the window is
 * closed, then opens it and reads the rows through the fixture's helpers. A purchase takes two
 * steps: the tap writes a purchase record, and the store's answer, given separately, turns it into
 * a grant and a claim on a row. Claims live in PlayerData, so they outlast the window and carry
 * over between openings within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "tests/game/shop/GiftOffersFixture.h"

namespace giftoffers {
namespace {

using game::LevelGiftNode;
using game::LevelGiftWindowView;
using game::LocalStore;
using game::PlayerData;
using game::PrefKey;

// One coin entry, two counted props and one timed item of 1800 seconds. The order matters, because
// grants and purchase records are compared with this list element by element.
std::vector<PropConfig> Items(int coins) {
    return {{PropType::Coin, coins}, {PropType::Prop1, 2}, {PropType::InfinityLife, 1800}, {PropType::Prop3, 1}};
}
// The 40 is the discount, shown on the row as "40%". Rows built with the defaults all sell
// LevelGift1, so a test that must tell two purchases apart has to pass a product of its own for
// each row.
LevelGiftData Row(int level, int color = 1, PayProduct pay = PayProduct::LevelGift1, int coins = 500) {
    return {level, 40, color, pay, Items(coins)};
}

class LevelGiftTest : public GiftOffersTest {
protected:
    LevelGiftWindowView* Gift() { return View<LevelGiftWindowView>(UIId::LevelGift); }
    // The rows drawn, top down, as "<title>" with " locked" when the lock mark shows.
    std::vector<std::string> ShownRows() {
        // The y is negated so that an ascending sort runs from the top down: rows at y -10 and
        // -220 become 10 and 220.
        std::vector<std::pair<float, std::string>> rows;
        // Nodes may hold hidden rows as well, so only the drawn ones count.
        for (LevelGiftNode* node : Gift()->Nodes())
            if (Drawn(node))
                rows.emplace_back(-engine::RectTransform::Of(node->transform())->AnchoredPosition().y,
                                  Text(node->GetTittleTmpu()) + (Drawn(node->GetLockGo()) ? " locked" : ""));
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> titles;
        for (const auto& row : rows) titles.push_back(row.second);
        return titles;
    }
    // Finds a row by its level among the drawn rows, locked one included, and returns null when
    // that level is not on show. A test should assert the result once before it goes on to use it
    // directly.
    LevelGiftNode* NodeOfLevel(int level) {
        for (LevelGiftNode* node : Gift()->Nodes())
            if (Drawn(node) && node->GetLevel() == level) return node;
        return nullptr;
    }
    float ContentHeight() { return Gift()->GetContentRect()->SizeDelta().y; }
    float ContentY() { return Gift()->GetContentRect()->AnchoredPosition().y; }
    // Taps the row's pay button and lets the store answer.
    void BuyRow(int level) {
        LevelGiftNode* node = NodeOfLevel(level);
        // A failed ASSERT leaves only this helper, not the calling test; the test then goes on and
        // fails at its own checks.
        ASSERT_NE(node, nullptr) << level;
        Tap(node->GetPayBtn());
        StoreAnswers();
    }
};

TEST_F(LevelGiftTest, TheTrackShowsTheReachedUnboughtRowsThenTheSeparatorAndTheNextLockedRow) {
    struct Case {
        const char* name;
        std::vector<LevelGiftData> rows;
        int level;
        std::vector<int> bought;
        std::vector<std::string> shown;
    };
    // Each case on levels of its own: the bought list only grows.
    const std::vector<Case> cases = {
        {"empty table", {}, 30, {}, {}},
        {"below every row", {Row(110), Row(120), Row(130)}, 105, {}, {"Level 110 locked"}},
        {"all bought", {Row(210), Row(220)}, 230, {210, 220}, {}},
        {"nothing locked", {Row(310), Row(320), Row(330)}, 340, {320}, {"Level 310", "Level 330"}},
        {"reached, then one locked", {Row(410), Row(420), Row(430), Row(440)}, 425, {410},
         {"Level 420", "Level 430 locked"}},
    };
    // For example, with rows 410 to 440, level 425 and 410 bought, 420 is reached and unbought,
    // 430 is the next locked row, and 440 stays hidden because a single locked row is shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLevelGifts::Rows_ = c.rows;
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        // Claims are made before the window opens, so the first drawing of the track already
        // leaves those rows out.
        for (int level : c.bought) PlayerData::SetLevelGiftClaimed(level);
        ASSERT_TRUE(OpenWindow(UIId::LevelGift));
        EXPECT_EQ(ShownRows(), c.shown);
        EXPECT_EQ(Label(UIId::LevelGift, "main_rect/tittle/tittle_tmpu"), "Level Gifts");

        // Top margin 10, then every row and the separator with a gap of 10 below each.
        const bool locked = !c.shown.empty() && c.shown.back().ends_with("locked");
        game::LevelGiftSeperate* line = Gift()->GetSeperate();
        // The separator depends on the locked row alone: in the case below every row it is drawn
        // although no reached row stands above it, and with nothing locked it is hidden.
        EXPECT_EQ(Drawn(line), locked);
        float height = 10;
        // Sums the real template heights instead of fixed numbers, so a resized row does not break
        // the test. Two rows and the separator give 10 + (row + 10) + (row + 10) + (separator +
        // 10).
        for (LevelGiftNode* node : Gift()->Nodes())
            if (Drawn(node)) height += engine::RectTransform::Of(node->transform())->SizeDelta().y + 10;
        if (locked) {
            height += engine::RectTransform::Of(line->transform())->SizeDelta().y + 10;
            EXPECT_EQ(Text(line->GetDescTmpu()), "Next gift");
            // The separator sits just above the locked row.
            LevelGiftNode* lockedRow = nullptr;
            // ShownRows has already matched the expected list, so at most one drawn row carries
            // the lock and the loop cannot pick between two.
            for (LevelGiftNode* node : Gift()->Nodes())
                if (Drawn(node) && Drawn(node->GetLockGo())) lockedRow = node;
            ASSERT_NE(lockedRow, nullptr);
            const float lineY = engine::RectTransform::Of(line->transform())->AnchoredPosition().y;
            const float lockedY = engine::RectTransform::Of(lockedRow->transform())->AnchoredPosition().y;
            // Positions are taken at the top edges and y falls going down, so the distance is the
            // separator's own height plus the gap: a separator 60 high would put the locked row 70
            // below it.
            EXPECT_FLOAT_EQ(lineY - lockedY, engine::RectTransform::Of(line->transform())->SizeDelta().y + 10);
        }
        EXPECT_FLOAT_EQ(ContentHeight(), height);
        Tap(UIId::LevelGift, "main_rect/close_btn");
        // The window must be fully closed before the next case changes the table and opens it
        // again.
        ASSERT_TRUE(StepUntilClosed(UIId::LevelGift));
    }
}

TEST_F(LevelGiftTest, ARowShowsItsCoinsItemsTimedItemsOffFlagPriceAndStyle) {
    FakeLevelGifts::Rows_ = {Row(10, 1), {20, 0, 2, PayProduct::LevelGift2, {{PropType::Prop2, 3}}},
                             {30, 15, 7, PayProduct::LevelGift1, Items(900)}};
    // A level equal to the row's counts as reached: at 20 the rows 10 and 20 can be bought and 30
    // is the locked one.
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));

    LevelGiftNode* first = NodeOfLevel(10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Text(first->GetCoinTmpu()), "500");
    EXPECT_TRUE(Drawn(first->GetOffGo()));
    EXPECT_EQ(Text(first->GetOffTmpu()), "40%\nOFF");
    EXPECT_EQ(Text(first->GetPriceTmpu()), PriceOf(PayProduct::LevelGift1));
    // Lists the drawn cells under one container as "<type> <count text>". Hidden cells are skipped
    // because a container can hold cells left from another use.
    auto cells = [](engine::RectTransform* row) {
        std::vector<std::string> shown;
        for (auto* cell : row->gameObject()->GetComponentsInChildren<game::LevelGiftAward>())
            if (Drawn(cell)) shown.push_back(std::string(EnumName(cell->Award.Type)) + " " + Text(cell->GetCountTmpu()));
        return shown;
    };
    // The row's items split three ways: coins go to the coin label, timed items to the infinity
    // row, and the rest keep their table order here. The 1800 seconds read as "30m", without the
    // "x" of a count.
    EXPECT_EQ(cells(first->GetAwardsRect()), (std::vector<std::string>{"Prop1 x2", "Prop3 x1"}));
    EXPECT_EQ(cells(first->GetInfinityRect()), (std::vector<std::string>{"InfinityLife 30m"})) << "a time is no count";
    for (auto* cell : first->GetAwardsRect()->gameObject()->GetComponentsInChildren<game::LevelGiftAward>())
        if (Drawn(cell)) {
            EXPECT_FALSE(cell->GetBgImg()->SpriteName().empty());
        }

    LevelGiftNode* second = NodeOfLevel(20);
    ASSERT_NE(second, nullptr);
    // This row has no coin entry, and its label shows "0" instead of staying blank.
    EXPECT_EQ(Text(second->GetCoinTmpu()), "0");
    EXPECT_FALSE(Drawn(second->GetOffGo())) << "a discount of 0 hides the flag";
    EXPECT_EQ(cells(second->GetAwardsRect()), (std::vector<std::string>{"Prop2 x3"}));
    EXPECT_TRUE(cells(second->GetInfinityRect()).empty()) << "the cells made for the first row are hidden";

    // Styles 1, 2 and any other: background and title outline. The third outline's seven digits
    // give a red above 1.
    struct Style {
        int level;
        float r, g, b;
    };
    // Style 7 stands for the values other than 1 and 2. Its red is 0xC99 / 255 = 3225 / 255, about
    // 12.65, and the test expects that value unclamped.
    for (const Style& s : {Style{10, 0x1C / 255.0f, 0x44 / 255.0f, 0xA3 / 255.0f},
                           Style{20, 0x89 / 255.0f, 0x19 / 255.0f, 0xAB / 255.0f},
                           Style{30, 0xC99 / 255.0f, 0x43 / 255.0f, 0x12 / 255.0f}}) {
        SCOPED_TRACE(s.level);
        LevelGiftNode* node = NodeOfLevel(s.level);
        ASSERT_NE(node, nullptr);
        ASSERT_NE(node->GetOutline(), nullptr);
        // The title must draw with this very material; otherwise the colour read below would say
        // nothing about what the player sees.
        EXPECT_EQ(node->GetTittleTmpu()->GetMaterial().get(), node->GetOutline());
        const engine::Color outline = node->GetOutline()->GetColor("_OutlineColor");
        EXPECT_NEAR(outline.r, s.r, 1e-4);
        EXPECT_NEAR(outline.g, s.g, 1e-4);
        EXPECT_NEAR(outline.b, s.b, 1e-4);
        const std::string& bg = s.level == 10 ? node->Bg1 : s.level == 20 ? node->Bg2 : node->Bg3;
        EXPECT_EQ(node->GetBgImg()->SpriteName(), bg);
    }

    // The price label beside the lock mark, and alone.
    struct Price {
        int level;
        engine::Vector2 pos;
        float width;
    };
    // Beside the lock mark the label moves 25 to the left and narrows from 230 to 180; on a row
    // that can be bought it is centred at full width. The rows were asserted in the loop above, so
    // they are used here without a null check.
    for (const Price& p : {Price{30, {-25, 3.7f}, 180}, Price{20, {0, 3.7f}, 230}}) {
        SCOPED_TRACE(p.level);
        auto* rect = engine::RectTransform::Of(NodeOfLevel(p.level)->GetPriceTmpu()->transform());
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, p.pos.x);
        EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, p.pos.y);
        EXPECT_FLOAT_EQ(rect->SizeDelta().x, p.width);
        EXPECT_EQ(Drawn(NodeOfLevel(p.level)->GetLockGo()), p.level == 30);
    }
}

TEST_F(LevelGiftTest, BuyingGrantsTheRowOnceRefreshesInPlaceAndTheLastOneClosesTheWindow) {
    // Each row has a product of its own, so a payment report points to exactly one of them.
    FakeLevelGifts::Rows_ = {Row(10, 1, PayProduct::LevelGift1, 500), Row(20, 2, PayProduct::LevelGift2, 900)};
    LocalStore::SetInt(PrefKey::CurLevel, 25);
    // The pointer refers to a running count, so the same variable reads 0 after the first purchase
    // and 1 after the last.
    int* refreshMain = CountEvents(game::ZEventType::OnRefreshMain);
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    const int coins = Count(PropType::Coin);
    const int hints = Count(PropType::Prop1);

    BuyRow(10);
    EXPECT_EQ(Granted(), Items(500));
    EXPECT_TRUE(IsOpen(UIId::Awards));
    EXPECT_EQ(Count(PropType::Coin), coins + 500);
    EXPECT_EQ(Count(PropType::Prop1), hints + 2);
    EXPECT_TRUE(PlayerData::IsLevelGiftClaimed(10));
    ASSERT_TRUE(IsOpen(UIId::LevelGift)) << "a row is left: the track refreshes in place";
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Level 20"}));
    EXPECT_EQ(*refreshMain, 0);
    CloseAwards();

    // A second report of the bought product, and a foreign product, grant nothing.
    store->PaySuccess(PayProduct::LevelGift1, "order-again");
    // LevelGift1 is sold only by row 10, which is already claimed, and GiftPackage1 is in no row,
    // so neither report finds a row to grant.
    store->PaySuccess(PayProduct::GiftPackage1, "order-foreign");
    app.Step(3);
    EXPECT_EQ(RecordingAwards::Shown.size(), 1u);
    EXPECT_EQ(Count(PropType::Coin), coins + 500);

    BuyRow(20);
    EXPECT_EQ(Granted(), Items(900));
    // 500 from the first row and 900 from the second, counted from the balance taken before either
    // purchase.
    EXPECT_EQ(Count(PropType::Coin), coins + 1400);
    EXPECT_TRUE(StepUntilClosed(UIId::LevelGift)) << "the last buyable row closes the window";
    EXPECT_EQ(*refreshMain, 1);
    EXPECT_FALSE(PlayerData::HasClaimableLevelGift());
}

TEST_F(LevelGiftTest, TwoRowsOfOneProductGrantTheFirstUnboughtAndAPricelessRowStillSells) {
    FakeLevelGifts::Rows_ = {Row(10, 1, PayProduct::LevelGift1, 100), Row(20, 1, PayProduct::LevelGift1, 200),
                             Row(30, 1, PayProduct::LevelGift3, 300)};
    LocalStore::SetInt(PrefKey::CurLevel, 40);
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    EXPECT_EQ(Text(NodeOfLevel(30)->GetPriceTmpu()), "") << "the catalogue has no price for LevelGift3";

    // The press is on row 20 but row 10 is granted: the row is found by product, and the first
    // unclaimed row selling LevelGift1 wins. That gives 100 coins, not 200, and leaves row 20 on
    // sale.
    BuyRow(20);
    EXPECT_EQ(Granted(), Items(100));
    EXPECT_TRUE(PlayerData::IsLevelGiftClaimed(10));
    EXPECT_FALSE(PlayerData::IsLevelGiftClaimed(20));
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Level 20", "Level 30"}));
    CloseAwards();

    // The priceless row's button still asks the store: its record waits for the answer.
    Tap(NodeOfLevel(30)->GetPayBtn());
    // StoreAnswers is not called here, so this reads the record as the press left it, with the
    // items and the seller already fixed before any payment.
    const auto record = game::PurchaseGrants::Read(PayProduct::LevelGift3);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->Awards, Items(300));
    EXPECT_EQ(record->Seller, "LevelGift");
}

TEST_F(LevelGiftTest, APurchaseThatLandsAfterTheWindowClosedStillMarksItsRow) {
    FakeLevelGifts::Rows_ = {Row(10), Row(20, 1, PayProduct::LevelGift2)};
    LocalStore::SetInt(PrefKey::CurLevel, 25);
    std::vector<std::vector<PropConfig>> leftovers;
    // Takes the items of purchases that are granted when no window is there to show them.
    game::PurchaseGrants::InstallListener([&](const std::vector<PropConfig>& items) { leftovers.push_back(items); });
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    Tap(NodeOfLevel(10)->GetPayBtn());
    Tap(UIId::LevelGift, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::LevelGift));
    // The answer comes only after the window has closed, so both the grant and the claim on row 10
    // must work without it.
    StoreAnswers();
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(leftovers[0], Items(500));
    EXPECT_TRUE(PlayerData::IsLevelGiftClaimed(10));

    // Paid before a stop: the next start grants it and marks the row.
    game::PurchaseGrants::Write({PayProduct::LevelGift2, "LevelGift", game::RewardReason::LevelGift, Items(700), true});
    // The returned 1 is the number of records granted. The record's 700 coins differ from the
    // row's 500, yet row 20 is still claimed: the claim does not depend on the items matching.
    EXPECT_EQ(game::PurchaseGrants::GrantPaidAtStart(), 1);
    EXPECT_TRUE(PlayerData::IsLevelGiftClaimed(20));
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    // Both rows are claimed by now; the window still opens and shows an empty track.
    EXPECT_TRUE(ShownRows().empty());
}

TEST_F(LevelGiftTest, OpenedFromThePopupTheTrackScrollsToTheCurrentLevelsRow) {
    for (int level = 10; level <= 100; level += 10) FakeLevelGifts::Rows_.push_back(Row(level));
    enum class Expect { Formula, End, Top, Unmoved };
    struct Case {
        int level;
        Expect expect;
    };
    // Level 50 can be centred, 100 lies too near the end and 10 too near the top, so those two
    // stop at the limits of the scroll. Level 55 has no row, so nothing moves.
    for (const Case& c : {Case{50, Expect::Formula}, Case{100, Expect::End}, Case{10, Expect::Top}, Case{55, Expect::Unmoved}}) {
        SCOPED_TRACE(c.level);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        constexpr float Left = 123;  // where the player left the track last time
        // On the first pass the view does not exist yet. Later it outlives its closing, so the
        // offset set here is still in place when the window opens again, and the last case can
        // find it untouched.
        if (Gift()) Gift()->GetContentRect()->SetAnchoredPosition({0, Left});
        ASSERT_TRUE(OpenWindow(UIId::LevelGift, {true}));
        const float v = Gift()->GetGiftSr()->Viewport()->GetRect().height;
        const float content = ContentHeight();
        switch (c.expect) {
            case Expect::Formula: {
                ASSERT_GT(content, v) << "the rows overflow the viewport";
                auto* rect = engine::RectTransform::Of(NodeOfLevel(c.level)->transform());
                // The offset that puts the row's centre in the middle of the viewport. A row 200
                // high at y -610 has its centre 710 below the content's top; in a viewport 900
                // high that gives 100 + 610 - 450 = 260.
                const float t = rect->SizeDelta().y / 2 - rect->AnchoredPosition().y - v / 2;
                // Strictly inside the limits, so the case checks the formula itself and not a
                // clamped result.
                ASSERT_GT(t, 0);
                ASSERT_LT(t, content - v);
                EXPECT_FLOAT_EQ(ContentY(), t);
                break;
            }
            case Expect::End: EXPECT_FLOAT_EQ(ContentY(), content - v); break;
            case Expect::Top: EXPECT_FLOAT_EQ(ContentY(), 0); break;
            case Expect::Unmoved: EXPECT_FLOAT_EQ(ContentY(), Left) << "no row of the current level"; break;
        }
        TapAt({8, 8});  // the dimmed area beside the panel
        ASSERT_TRUE(StepUntilClosed(UIId::LevelGift));
    }
    // Opened from the entry (no argument) it stays where it is.
    LocalStore::SetInt(PrefKey::CurLevel, 80);
    // Level 80 has a row far down the track, so any scroll to it would move the content away from
    // 0.
    Gift()->GetContentRect()->SetAnchoredPosition({0, 0});
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

TEST_F(LevelGiftTest, ALockedRowTellsWhyAndTheInfoButtonExplainsTheTrack) {
    for (int level = 10; level <= 30; level += 10) FakeLevelGifts::Rows_.push_back(Row(level));
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    std::vector<game::PopParam> pops;
    game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this, game::ZeventHandler(this, [&](const engine::Args& a) {
                                   pops.push_back(game::ReadRecord<game::PopParam>(a, 0));
                               }));
    ASSERT_TRUE(OpenWindow(UIId::LevelGift));
    Tap(NodeOfLevel(30)->GetPayBtn());
    // The handler writes to a local vector, so it is removed as soon as the tap has been recorded,
    // before the bubble part of the test.
    game::ZEventSystem::UnRegist(game::ZEventType::OnMainPop, this);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].Content, "LevelGiftLockNotice");
    EXPECT_TRUE(pops[0].Translate);
    EXPECT_FALSE(pops[0].UseWorldPos);
    EXPECT_EQ(pops[0].PosTrans.Get(), NodeOfLevel(30)->GetPayBtn()->transform());
    // Row 30 sells LevelGift1 by default, so a press that reached the store would have left a
    // record under this product.
    EXPECT_FALSE(game::PurchaseGrants::Read(PayProduct::LevelGift1)) << "a locked row sells nothing";

    // The top row's info opens the bubble below it, the lowest row's above it.
    for (int level : {10, 30}) {
        SCOPED_TRACE(level);
        engine::RectTransform* info = NodeOfLevel(level)->GetInfoBtn();
        // Screen y grows upwards, so the upper half is where y is at least half the screen height.
        // The bubble opens towards the other half, where there is more room.
        const bool upper = info->ScreenCenter().y >= ScreenHeight / 2.0f;
        ASSERT_EQ(upper, level == 10) << "the template puts the first row high and the last one low";
        Tap(info);
        ASSERT_FALSE(RecordingBubble::Shown.empty());
        const game::ShowBubbleParam& bubble = RecordingBubble::Shown.back();
        EXPECT_FALSE(bubble.ShowAwardOrText);
        EXPECT_EQ(bubble.Key, "LevelGiftDesc");
        EXPECT_EQ(bubble.PosRect.Get(), info);
        EXPECT_EQ(bubble.Dir, upper ? game::BubbleDir::Down : game::BubbleDir::Up);
        // The offset is 0.35 of the button's height and has the same sign for both directions;
        // only Dir tells them apart.
        EXPECT_FLOAT_EQ(bubble.Offset.y, 0.35f * info->SizeDelta().y);
        EXPECT_TRUE(IsOpen(UIId::ShowBubble));
        Tap(UIId::LevelGift, "main_rect/tittle/tittle_tmpu");  // any press closes the bubble
        ASSERT_TRUE(StepUntilClosed(UIId::ShowBubble));
        ASSERT_TRUE(IsOpen(UIId::LevelGift));
    }
}

}  // namespace
}  // namespace giftoffers
