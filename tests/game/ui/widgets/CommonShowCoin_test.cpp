/*
 * Tests the coin burst that flies to the top bar: how a count is split over the coins, when each
 * one lands, and what happens once the burst is over. The fixture opens a bar showing 100 coins,
 * ties the burst to it and records the OnAddProp events. Tests then step time and compare the
 * flying coins, the bar's counter and the root's input block count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/ui/widgets/CommonShowCoin.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using game::CommonShowCoin;
using game::PropType;

namespace {

class CommonShowCoinWidgetTest : public widgettest::WidgetTest {
protected:
    CommonShowCoinWidgetTest() {
        // Stored before the bar opens, so that its counter starts at 100.
        game::LocalStore::SetInt(game::PrefKey::Coin, 100);
        bar = game::WidgetFactory::Make<game::TopWidget>(game::PrefabName::UI_TOP_WIDGET, canvas);
        bar->Init(false);
        bar->OnOpen();
        burst = game::WidgetFactory::Make<CommonShowCoin>(game::PrefabName::UI_COMMON_SHOW_COIN, canvas);
        burst->Init(bar, canvas->gameObject()->GetComponent<engine::Canvas>(), 100);
        game::ZEventSystem::Regist(game::ZEventType::OnAddProp, this,
                                   game::ZeventHandler(this, [this](const engine::Args& a) { addProps.push_back(a); }));
    }
    ~CommonShowCoinWidgetTest() override { game::ZEventSystem::UnRegist(game::ZEventType::OnAddProp, this); }

    // Grants the coins, as callers do, then bursts them.
    void Burst(int count, bool block) {
        // The stored total is raised first because the event at the end of the burst carries that
        // total: 200 after a burst of 100, not the 100 granted.
        game::LocalStore::SetInt(game::PrefKey::Coin, 100 + count);
        burst->ShowCoins({360, 300, 0}, count, block);
    }
    int FlyingCoins() const {
        int n = 0;
        // Landed coins stay as inactive children for reuse, so only active nodes count as flying.
        for (auto* node : burst->gameObject()->GetComponentsInChildren<game::ShowCoinNode>()) n += node->gameObject()->ActiveSelf();
        return n;
    }
    int CoinLabel() const { return std::stoi(bar->GetCoinTmpu()->GetText()); }

    game::TopWidget* bar = nullptr;
    CommonShowCoin* burst = nullptr;
    std::vector<engine::Args> addProps;
};

TEST_F(CommonShowCoinWidgetTest, SharesSplitTheCountOverAtMostTwelveCoins) {
    struct Case {
        int count;
        std::vector<int> shares;
    };
    // The remainder goes to the first coins, one each: 100 over 12 is 8 with 4 left, giving four
    // nines and eight eights. Zero and negative counts give no coins.
    const std::vector<Case> cases = {
        {5, {1, 1, 1, 1, 1}},
        {12, std::vector<int>(12, 1)},
        {13, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {100, {9, 9, 9, 9, 8, 8, 8, 8, 8, 8, 8, 8}},
        {0, {}},
        {-3, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommonShowCoin::CoinShares(c.count), c.shares) << c.count << " coins";
}

TEST_F(CommonShowCoinWidgetTest, TwelveCoinsLandOneByOneAndTheBurstEndsWithTheStoredTotal) {
    ASSERT_NE(root, nullptr);
    Burst(100, true);
    EXPECT_EQ(root->GetBlockCount(), 1);
    EXPECT_TRUE(burst->IsPlaying());
    // Landings run from 0.9 s to 2.0 s. Starting at 0.85 s and stepping by 0.1 s samples midway
    // between them, at 0.95, 1.05 and so on, so each step sees exactly one landing.
    app.StepSeconds(0.85);
    EXPECT_EQ(FlyingCoins(), 12);
    EXPECT_EQ(CoinLabel(), 100) << "nothing lands before 0.9 s";
    int lastLabel = CoinLabel();
    for (int landed = 1; landed <= 12; ++landed) {
        app.StepSeconds(0.1);
        SCOPED_TRACE(landed);
        EXPECT_EQ(FlyingCoins(), 12 - landed) << "coin i lands at 0.1 i + 0.9 s";
        EXPECT_GT(CoinLabel(), lastLabel) << "each landing adds to the counter";
        lastLabel = CoinLabel();
        if (landed < 12) {
            EXPECT_TRUE(addProps.empty()) << "the final count waits for the burst's 2 s";
            EXPECT_EQ(root->GetBlockCount(), 1);
        }
    }
    ASSERT_EQ(addProps.size(), 1u);
    EXPECT_EQ(addProps[0].GetEnum<PropType>(0), PropType::Coin);
    EXPECT_EQ(addProps[0].GetInt(1), 200);
    EXPECT_EQ(root->GetBlockCount(), 0) << "the block is released exactly once";
    EXPECT_FALSE(burst->IsPlaying());
    app.StepSeconds(0.7);
    EXPECT_EQ(CoinLabel(), 200);
}

TEST_F(CommonShowCoinWidgetTest, SmallBurstsAddOneCoinPerLandingAndNodesAreReused) {
    Burst(5, false);
    EXPECT_EQ(root->GetBlockCount(), 0);
    // The fifth coin lands at 0.4 + 0.9 = 1.3 s and the burst ends at 2 s. At 1.55 s the label
    // therefore shows the landings alone.
    app.StepSeconds(1.55);
    EXPECT_EQ(CoinLabel(), 105) << "five coins of one each, before the final count";
    EXPECT_TRUE(addProps.empty());
    app.StepSeconds(0.6);
    // Passing true includes inactive nodes, without which the landed coins would be missed.
    const auto made = burst->gameObject()->GetComponentsInChildren<game::ShowCoinNode>(true).size();
    EXPECT_EQ(made, 5u);
    Burst(3, false);
    EXPECT_EQ(burst->gameObject()->GetComponentsInChildren<game::ShowCoinNode>(true).size(), made) << "pooled";
    burst->ShowCoins({0, 0, 0}, 0, true);
    EXPECT_EQ(root->GetBlockCount(), 0) << "no coins, no block";
}

TEST_F(CommonShowCoinWidgetTest, StopAllEndsEveryBurstAtOnce) {
    Burst(30, true);
    // Overlaps the first burst and takes a block of its own. StopAll must release both blocks and
    // still send one OnAddProp for each burst.
    burst->ShowCoins({100, 100, 0}, 7, true);
    app.StepSeconds(0.5);
    EXPECT_EQ(root->GetBlockCount(), 2);
    burst->StopAll();
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(root->GetBlockCount(), 0);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(addProps.size(), 2u);
}

}  // namespace
