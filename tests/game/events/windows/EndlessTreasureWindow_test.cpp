// The endless treasure's card and chain windows on their shipped templates with a table of stages,
// driven by taps at screen positions: which stages they show, free and paid claims, the scroll or
// the chain's move, the locked card or wrong node, and a purchase that completes after the window
// closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/EndlessTreasure2WindowView.h"
#include "game/events/windows/EndlessTreasureSale.h"
#include "game/events/windows/EndlessTreasureWindowView.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "tests/game/events/windows/EndlessTreasureFakes.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace {

using game::EndlessTreasureStage;
using testfakes::FakeEndless;
using testfakes::Table;
using game::PayProduct;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::UIId;
using game::ZEventType;

// These tests put a fake stage manager and a recording platform under the real views, store a
// stage index, open a window, tap it and read back the views, the player's stock and the store. A
// tap on a sold stage only records a buy request; the helper that reports a payment plays the
// store's answer, so a test can act between the two. The stage table has to be installed before a
// window opens, and the input must be free again before positions are compared. What the platform
// is told lands in one record owned by the fixture.
struct Sent {
    std::vector<std::pair<int, float>> Collects;  // "endless_treasure": level, price
    std::vector<std::string> Buys;
    // Counts the calls that hide the banner, so a test can tell that each opening made exactly
    // one.
    int BannerHides = 0;
};

// The platform is handed over to the SDK interface, so it writes through a pointer into the
// fixture's record, where the test reads the results without asking for the platform again.
class StorePlatform : public homeviews::RecordingPlatform {
public:
    StorePlatform(homeviews::PlatformCalls* calls, Sent* sent) : RecordingPlatform(calls), sent_(sent) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        // Events with other names are dropped, so an empty list means that no claim was reported,
        // not that nothing was tracked.
        if (name != "endless_treasure") return;
        game::TaProperties properties;
        if (fill) fill(properties);
        // Both halves start at -1, which no expected row contains. A property that is missing or
        // sent with another type therefore shows up as a mismatch.
        std::pair<int, float> row{-1, -1};
        for (const auto& [key, value] : properties) {
            // The value has to match in type as well as in key: the level counts only as an int
            // and the price only as a float.
            if (const int* level = std::get_if<int>(&value.data); level && key == "collect_level") row.first = *level;
            if (const float* price = std::get_if<float>(&value.data); price && key == "collect_price") row.second = *price;
        }
        sent_->Collects.push_back(row);
    }
    void Buy(PayProduct product, game::AdPlacement placement) override {
        // Product and placement are joined by a space, as in "EndlessTreasure1 Endless", so one
        // string comparison checks both.
        sent_->Buys.push_back(std::string(game::EnumName(product)) + " " + std::string(game::EnumName(placement)));
    }
    void HideBanner() override { ++sent_->BannerHides; }

private:
    Sent* sent_;
};

// Serves both windows: the cards and the chain use the same manager, the same stored index and the
// same sale code, so their tests share the setup and differ in the helpers that open and read
// them.
class EndlessTreasureWindowTest : public homeviews::HomePopupsTest {
protected:
    EndlessTreasureWindowTest() {
        game::RegisterEndlessTreasureViews();
        // With the variable unset the path is relative to the working directory, so the tests then
        // have to be started from the source root to find the shipped commodity table.
        const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
        std::ifstream in(std::filesystem::path(source ? source : ".") / "content/DefaultCommodityInfo.txt");
        assets->RegisterBytes("DefaultCommodityInfo",
                              std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        game::SDKInterface::Install(std::make_unique<StorePlatform>(&platform, &sent));
        UseTexts({{"EndlessTittle", "Endless"}, {"EndlessDesc", "In order"}, {"EndlessFree", "Free"}});
    }
    // A listener installed by a test captures that test's local variables by reference. Removing
    // it here keeps a later test from calling into variables that are gone.
    ~EndlessTreasureWindowTest() override { game::EndlessTreasureSale::RemoveListener(); }

    void UseStages(int count, int stored) { UseTable(Table(count), stored); }
    // The index is stored as given, without clamping, so tests can pass -1 or a value past the
    // end. Installing a new table between openings is what lets one test run many cases.
    void UseTable(std::vector<EndlessTreasureStage> table, int stored) {
        game::EndlessTreasureMgr::Install(std::make_unique<FakeEndless>(std::move(table)));
        game::LocalStore::SetInt(PrefKey::EndlessTreasureStage, stored);
    }
    game::EndlessTreasure2WindowView* Chain() {
        return Windows().GetView<game::EndlessTreasure2WindowView>(UIId::EndlessTreasure2);
    }
    // Open alone is not enough: while the window slides in it is busy or blocks the input, and a
    // tap or a position read then would not show the settled state. The result is false if this
    // lasts beyond the limit.
    bool OpenChain() {
        return Windows().Open(UIId::EndlessTreasure2, {}) &&
               StepWhile([&] { return Blocks() > 0 || Windows().GetCtrl(UIId::EndlessTreasure2)->IsBusy; }, 3);
    }
    // Follows the order in which the view keeps its nodes, so comparing with a list checks the
    // order as well as the set. Dead and hidden nodes are left out.
    std::vector<int> ChainStages() {
        std::vector<int> stages;
        for (const auto& node : Chain()->Nodes())
            if (game::EndlessTreasure2Node* shown = node.Get(); shown && shown->gameObject()->ActiveInHierarchy())
                stages.push_back(shown->Stage());
        return stages;
    }
    // The notices on screen.
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        // Notices hang under their own root rather than under the window, so they are searched
        // there.
        engine::RectTransform* root = game::UIRoot::GetInstance()->NoticeRoot.Get();
        for (engine::RichText* label : root->gameObject()->GetComponentsInChildren<engine::RichText>())
            if (label->gameObject()->ActiveInHierarchy()) texts.push_back(label->GetText());
        return texts;
    }
    game::EndlessTreasureWindowView* View() { return Windows().GetView<game::EndlessTreasureWindowView>(UIId::EndlessTreasure); }
    int Stored() { return game::LocalStore::GetInt(PrefKey::EndlessTreasureStage); }
    int Blocks() { return game::UIRoot::GetInstance()->GetBlockCount(); }
    // The stages of the cards on screen, top to bottom.
    std::vector<int> ShownStages() {
        std::vector<int> stages;
        for (const auto& slot : View()->Slots())
            if (game::EndlessTreasureStageNode* card = slot.Card.Get(); card && card->gameObject()->ActiveInHierarchy())
                stages.push_back(card->Stage());
        return stages;
    }
    // Gives null when no card holds the stage, so callers check it or ask only for stages known to
    // be shown.
    game::EndlessTreasureStageNode* Card(int stage) { return View()->CardOf(stage); }
    // The cards hide their pay button and check mark by scaling them to zero, so the active flag
    // says nothing about them. One axis is enough to tell 0 from 1.
    static float Scale(engine::Component* c) { return c->transform()->LocalScale().x; }
    void TapPay(int stage) {
        // A failed assertion in a helper leaves only the helper. The test goes on, but without a
        // tap through a null card.
        ASSERT_NE(Card(stage), nullptr) << stage;
        Tap(Card(stage)->GetPayBtn()->gameObject());
    }
    // Steps until nothing blocks the input and a second has passed for the flying awards.
    bool Settle() {
        // The answer is taken before the extra steps, so it tells only whether the window came
        // free in time.
        const bool free = StepWhile([&] { return Blocks() > 0 || Windows().GetCtrl(UIId::EndlessTreasure)->IsBusy; }, 3);
        app.Step(4);
        return free;
    }
    // The window as the player sees it once its cards have slid in.
    bool OpenWindow() { return Windows().Open(UIId::EndlessTreasure, {}) && Settle(); }
    // The purchase flow's report of a paid product.
    static void Pay(PayProduct product) {
        // The paid record is written first, the event follows and the purchase flow's own closing
        // step comes last. The test with the closed window stops after the event in order to look
        // at the record in between.
        game::PurchaseGrants::MarkPaid(product);
        game::ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {product});
        game::PurchaseGrants::AfterPaySuccess(product);
    }

    Sent sent;
};

// The cards form a run of three that starts at the stored stage but no later than the count less
// three. With 10 stages and 8 stored, the start is min(8, 7) = 7, so the claimed stage 7 stays in
// view.
TEST_F(EndlessTreasureWindowTest, TheCardsShowTheStoredStageAndTheNextTwoAndNothingForABadStage) {
    struct Case {
        int Count, Stored;
        std::vector<int> Shown;
    };
    // An index equal to the count means that everything is claimed and shows no cards, just like
    // -1 or 11. Tables shorter than three show all they have.
    const Case cases[] = {
        {10, 0, {0, 1, 2}}, {10, 8, {7, 8, 9}}, {10, 9, {7, 8, 9}}, {10, 10, {}},
        {10, -1, {}},       {10, 11, {}},       {2, 0, {0, 1}},     {1, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Count) + " stages, stored " + std::to_string(c.Stored));
        UseStages(c.Count, c.Stored);
        // The window has to open even for an index that gives no cards; only its list stays empty.
        ASSERT_TRUE(OpenWindow());
        EXPECT_EQ(ShownStages(), c.Shown);
        for (int stage : c.Shown) {
            game::EndlessTreasureStageNode* card = Card(stage);
            // Claimed stages show their check mark, the others their pay button; later ones are locked.
            EXPECT_FLOAT_EQ(Scale(card->GetPayBtn()), stage >= c.Stored ? 1 : 0) << stage;
            // With 8 stored, card 7 shows only the check mark, card 8 the button, and card 9 the
            // button under a lock.
            EXPECT_FLOAT_EQ(Scale(card->GetCheckRect()), stage >= c.Stored ? 0 : 1) << stage;
            EXPECT_EQ(card->GetLockGo()->ActiveSelf(), stage > c.Stored) << stage;
            // The table makes even stages free, so the parity of the index decides between the
            // free label and a price.
            EXPECT_EQ(card->GetFreeTmpu()->gameObject()->ActiveSelf(), stage % 2 == 0) << stage;
            if (stage % 2 == 1) {
                // Searching backwards from position 0 is a prefix test. The amount after the
                // currency sign is left open on purpose of the check, since it comes from the
                // price data.
                EXPECT_EQ(card->GetPriceTmpu()->GetText().rfind("$ ", 0), 0u) << stage;
            }
        }
        EXPECT_EQ(Label(UIId::EndlessTreasure, "pic/tittle_tmpu"), "Endless");
        // The same window id is opened again in the next round, so it has to be fully closed
        // before another table is installed.
        ASSERT_TRUE(Windows().Close(UIId::EndlessTreasure));
        ASSERT_TRUE(StepUntilClosed(UIId::EndlessTreasure));
    }
    // The openings without cards count too: eight cases, eight calls.
    EXPECT_EQ(sent.BannerHides, static_cast<int>(std::size(cases)));
}

// Stage 3 grants coins and min(3, 3) = 3 props, four awards in all. With stage 2 stored its card
// is on screen as the second of three.
TEST_F(EndlessTreasureWindowTest, FourAwardsLieInOneRowCentredOnTheCard) {
    UseStages(10, 2);
    ASSERT_TRUE(OpenWindow());
    game::EndlessTreasureStageNode* card = Card(3);
    ASSERT_NE(card, nullptr);
    std::vector<float> xs;
    // A card may hold more cells than it uses, so inactive ones are skipped before the spacing is
    // measured.
    for (int i = 0; i < card->CellCount(); ++i)
        if (card->Cell(i)->gameObject()->ActiveSelf())
            xs.push_back(engine::RectTransform::Of(card->Cell(i)->transform())->AnchoredPosition().x);
    ASSERT_EQ(xs.size(), 4u);
    const float w = engine::RectTransform::Of(card->Cell(0)->transform())->SizeDelta().x;
    // Evenly spaced cells around the centre lie at -1.5, -0.5, 0.5 and 1.5 steps, so the outer two
    // add up to zero. A step is a cell's width plus a gap of 25.
    EXPECT_NEAR(xs[0] + xs[3], 0, 1e-3);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(xs[i] - xs[i - 1], w + 25, 1e-3);
    EXPECT_EQ(card->Cell(1)->GetCountTmpu()->GetText(), "x1");
}

TEST_F(EndlessTreasureWindowTest, AFreeClaimGrantsStoresTheNextStageAndScrollsOnByOneCard) {
    UseStages(10, 0);
    ASSERT_TRUE(OpenWindow());
    int* refreshes = CountEvents(ZEventType::OnRefreshEndlessTreasure);
    int* mains = CountEvents(ZEventType::OnRefreshMain);
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    // The position is kept from before the claim. Once the cards scroll, asking for card 0 again
    // could give another place or no card, and the second tap has to land on the same spot.
    const engine::Vector2 firstPay = CentreOf(Card(0)->GetPayBtn()->gameObject());
    TapAt(firstPay);
    EXPECT_EQ(Stored(), 1);
    // Stage 0 grants 100 * (0 + 1) coins and no props.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 100);
    // The reported level counts from one, so stage 0 is sent as 1, and a free claim is sent with a
    // price of zero.
    EXPECT_EQ(sent.Collects, (std::vector<std::pair<int, float>>{{1, 0.0f}}));
    EXPECT_EQ(*refreshes, 1);
    EXPECT_EQ(Blocks(), 1) << "the scroll holds the input once";
    // A second tap during the scroll claims nothing.
    TapAt(firstPay);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(ShownStages(), (std::vector<int>{1, 2, 3}));
    // After the scroll, card 1 + j has to rest exactly in slot j at full size; leftovers of the
    // animation would show here.
    for (int j = 0; j < 3; ++j) {
        auto* rect = engine::RectTransform::Of(Card(1 + j)->transform());
        EXPECT_NEAR(rect->AnchoredPosition().y, View()->CardY(j), 1e-3) << j;
        EXPECT_FLOAT_EQ(rect->LocalScale().x, 1) << j;
    }
    // The lock has to follow the stored index: stage 1 became current and opened, while stage 3,
    // which has just come in, is locked.
    EXPECT_FALSE(Card(1)->GetLockGo()->ActiveSelf());
    EXPECT_TRUE(Card(3)->GetLockGo()->ActiveSelf());
    // The home screen is refreshed by the claim of the last stage, not by this one.
    EXPECT_EQ(*mains, 0);
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(EndlessTreasureWindowTest, APaidStageIsClaimedOnceAndOnlyByItsOwnProduct) {
    UseStages(10, 1);
    ASSERT_TRUE(OpenWindow());
    TapPay(1);
    // Stage 1 takes product (1 / 2) % 5 = 0 of the table, the first one.
    EXPECT_EQ(sent.Buys, std::vector<std::string>{"EndlessTreasure1 Endless"});
    EXPECT_EQ(Stored(), 1) << "nothing is claimed before the store answers";
    // The counts are taken before the foreign product is reported, so the exact sums checked
    // further down also rule out that it granted anything.
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    const int props = game::PlayerData::GetPropCount(PropType::Prop1);

    // Another stage's product (a restore, say) claims nothing.
    Pay(PayProduct::EndlessTreasure2);
    app.Step(2);
    EXPECT_EQ(Stored(), 1);
    EXPECT_TRUE(sent.Collects.empty());

    Pay(PayProduct::EndlessTreasure1);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1), props + 1);
    // The expected price is read from the commodity data instead of being written here, and it
    // must be above zero so that it can't be mistaken for a free claim.
    const float price = game::CommodityInfoMgr::GetInstance().GetPrice(PayProduct::EndlessTreasure1);
    ASSERT_GT(price, 0);
    // The level is 2 for stage 1, as levels count from one.
    EXPECT_EQ(sent.Collects, (std::vector<std::pair<int, float>>{{2, price}}));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(ShownStages(), (std::vector<int>{2, 3, 4}));
    // The same report again grants nothing more.
    Pay(PayProduct::EndlessTreasure1);
    app.Step(2);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);
}

// With 10 stages the run of cards can't start later than 7, so from stage 8 on a claim changes the
// cards in place: check mark in, button out, lock off the next one.
TEST_F(EndlessTreasureWindowTest, TheLastStagesClaimWithoutAScrollAndTheLastClaimRefreshesTheHomeScreen) {
    UseStages(10, 8);
    ASSERT_TRUE(OpenWindow());
    int* mains = CountEvents(ZEventType::OnRefreshMain);
    TapPay(8);
    EXPECT_EQ(Stored(), 9);
    EXPECT_EQ(Blocks(), 0) << "no scroll";
    app.Step(2);
    EXPECT_EQ(ShownStages(), (std::vector<int>{7, 8, 9}));
    EXPECT_FLOAT_EQ(Scale(Card(8)->GetCheckRect()), 1);
    EXPECT_FLOAT_EQ(Scale(Card(8)->GetPayBtn()), 0);
    EXPECT_FLOAT_EQ(Scale(Card(9)->GetPayBtn()), 1);
    EXPECT_FALSE(Card(9)->GetLockGo()->ActiveSelf());
    EXPECT_EQ(*mains, 0);

    // Stage 9 is sold as product (9 / 2) % 5 = 4, the fifth. Its claim stores 10, which equals the
    // count and means that nothing is left.
    TapPay(9);
    Pay(PayProduct::EndlessTreasure5);
    app.Step(2);
    EXPECT_EQ(Stored(), 10);
    EXPECT_EQ(*mains, 1);
    EXPECT_FLOAT_EQ(Scale(Card(9)->GetCheckRect()), 1);
}

TEST_F(EndlessTreasureWindowTest, ALockedCardOnlyShowsItsHint) {
    UseStages(10, 0);
    ASSERT_TRUE(OpenWindow());
    std::vector<std::string> pops;
    int owner = 0;
    // The handler is registered under the address of a local variable and captures a local list,
    // so it is taken off again before the test ends.
    game::ZEventSystem::Regist(ZEventType::OnMainPop, &owner, game::ZeventHandler(&owner, [&](const engine::Args& a) {
                                   pops.push_back(game::ReadRecord<game::PopParam>(a, 0).Content);
                               }));
    // Counting the claim request itself shows that a locked card stops the tap before any claim is
    // asked for, not merely that the claim is refused later.
    int* frees = CountEvents(ZEventType::OnBuyFreeEndlessTreasure);
    // One locked stage is free and the other is sold, so both kinds of button are covered.
    TapPay(2);
    TapPay(1);
    game::ZEventSystem::UnRegist(ZEventType::OnMainPop, &owner);
    // The pop event carries the text key, so the key is compared and no text has to be set up for
    // it.
    EXPECT_EQ(pops, (std::vector<std::string>{"EndlessLockDesc", "EndlessLockDesc"}));
    EXPECT_EQ(*frees, 0);
    EXPECT_TRUE(sent.Buys.empty());
    EXPECT_EQ(Stored(), 0);
    // A free claim for a stage that is not the current one does nothing either.
    game::ZEventSystem::Dispatch(ZEventType::OnBuyFreeEndlessTreasure, {2});
    // Stage 2 has a card on screen and stage 6 has none. Both requests have to be ignored, because
    // only the stored stage can be claimed.
    game::ZEventSystem::Dispatch(ZEventType::OnBuyFreeEndlessTreasure, {6});
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(sent.Collects.empty());
}

TEST_F(EndlessTreasureWindowTest, APurchaseCompletedAfterTheWindowClosedClaimsItsStageOnce) {
    std::vector<std::vector<PropConfig>> shown;
    // With no window to fly the awards, this listener receives them, and the test keeps each list
    // to see what was handed over and how often.
    game::EndlessTreasureSale::InstallListener([&](const std::vector<PropConfig>& awards) { shown.push_back(awards); });
    UseStages(10, 1);
    ASSERT_TRUE(OpenWindow());
    TapPay(1);
    // The purchase starts in the open window and is answered only after the view is gone, so the
    // claim can't depend on the view.
    ASSERT_TRUE(Windows().Close(UIId::EndlessTreasure));
    ASSERT_TRUE(StepUntilClosed(UIId::EndlessTreasure));
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    int* refreshes = CountEvents(ZEventType::OnRefreshEndlessTreasure);

    Pay(PayProduct::EndlessTreasure1);
    EXPECT_EQ(Stored(), 2);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);
    // For stage 1 the list holds 200 coins and one Prop1, handed over exactly once.
    EXPECT_EQ(shown, std::vector<std::vector<PropConfig>>{Table(10)[1].Awards});
    EXPECT_EQ(*refreshes, 1);
    Pay(PayProduct::EndlessTreasure1);
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);

    // The stage moved on meanwhile (claimed elsewhere): the record no longer claims a stage.
    game::LocalStore::SetInt(PrefKey::EndlessTreasureStage, 3);
    // Stage 3 is sold as the second product. The purchase is started for it, then the index moves
    // to 4 before the report arrives.
    game::EndlessTreasureSale::Buy(3);
    game::LocalStore::SetInt(PrefKey::EndlessTreasureStage, 4);
    // The last step of the purchase flow is left out here, so that the record can be read as the
    // sale code left it.
    game::PurchaseGrants::MarkPaid(PayProduct::EndlessTreasure2);
    game::ZEventSystem::Dispatch(ZEventType::OnPaySuccess, {PayProduct::EndlessTreasure2});
    EXPECT_EQ(Stored(), 4);
    EXPECT_TRUE(game::PurchaseGrants::Read(PayProduct::EndlessTreasure2).has_value())
        << "the paid record stays for the purchase flow to grant";
}

// Six nodes start at the stored stage but no later than the count less six. With 12 stages and 7
// stored, the start is min(7, 6) = 6. Unlike the cards, the chain still shows its last six when
// the index equals the count.
TEST_F(EndlessTreasureWindowTest, TheChainShowsSixStagesFromTheStoredOneOrItsLastSix) {
    struct Case {
        int Count, Stored;
        std::vector<int> Shown;
    };
    for (const Case& c : {Case{12, 3, {3, 4, 5, 6, 7, 8}}, Case{12, 7, {6, 7, 8, 9, 10, 11}},
                          Case{12, 12, {6, 7, 8, 9, 10, 11}}, Case{4, 1, {0, 1, 2, 3}}, Case{12, -1, {}},
                          Case{12, 13, {}}}) {
        SCOPED_TRACE(std::to_string(c.Count) + " stages, stored " + std::to_string(c.Stored));
        UseStages(c.Count, c.Stored);
        ASSERT_TRUE(OpenChain());
        EXPECT_EQ(ChainStages(), c.Shown);
        for (std::size_t i = 0; i < c.Shown.size(); ++i) {
            game::EndlessTreasure2Node* node = Chain()->NodeOf(c.Shown[i]);
            const engine::Vector2 at = engine::RectTransform::Of(node->transform())->AnchoredPosition();
            // Places are counted from one for resting nodes: the first node shown stands at place
            // 1, not 0.
            EXPECT_EQ(at.x, Chain()->PositionOf(static_cast<int>(i) + 1).x) << i;
            EXPECT_EQ(at.y, Chain()->PositionOf(static_cast<int>(i) + 1).y) << i;
            const int k = c.Shown[i];
            // The chain's nodes switch objects on and off instead of scaling them, so the active
            // flag is what counts here.
            EXPECT_EQ(node->GetCompleteGo()->gameObject()->ActiveSelf(), k < c.Stored) << k;
            EXPECT_EQ(node->GetPayBtn()->gameObject()->ActiveSelf(), k >= c.Stored) << k;
            EXPECT_EQ(node->GetLockGo()->gameObject()->ActiveSelf(), k > c.Stored) << k;
        }
        ASSERT_TRUE(Windows().Close(UIId::EndlessTreasure2));
        ASSERT_TRUE(StepUntilClosed(UIId::EndlessTreasure2));
    }
}

TEST_F(EndlessTreasureWindowTest, AChainNodeLaysItsAwardsOutInCentredRows) {
    struct Case {
        int Awards;
        std::vector<int> Rows;
        float Scale;
    };
    const Case cases[] = {{4, {2, 2}, 0.6f}, {5, {3, 2}, 0.6f}, {6, {3, 3}, 0.8f}, {2, {2}, 0.8f}};
    std::vector<EndlessTreasureStage> table;
    // Every stage is free and repeats one coin award, so only the number of awards decides the
    // layout. The four cases fit into one chain, one node each.
    for (const Case& c : cases) table.push_back({PayProduct::None, std::vector<PropConfig>(c.Awards, {PropType::Coin, 5})});
    UseTable(table, 0);
    ASSERT_TRUE(OpenChain());
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        SCOPED_TRACE(cases[k].Awards);
        game::EndlessTreasure2Node* node = Chain()->NodeOf(k);
        ASSERT_NE(node, nullptr);
        // Grouping by exact height works only if all cells of a row get the very same value. A
        // cell slightly off would open a row of its own and break the counts.
        std::map<float, std::vector<float>> rows;  // y -> xs, top row last
        for (int i = 0; i < cases[k].Awards; ++i) {
            auto* rect = engine::RectTransform::Of(node->Cell(i)->transform());
            rows[rect->AnchoredPosition().y].push_back(rect->AnchoredPosition().x);
            EXPECT_FLOAT_EQ(rect->LocalScale().x, cases[k].Scale);
        }
        std::vector<int> counts;
        // The map sorts heights upwards, so it is walked backwards to get the rows from the top.
        // Five awards have to give 3 and then 2.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            counts.push_back(static_cast<int>(it->second.size()));
            EXPECT_NEAR(it->second.front() + it->second.back(), 0, 1e-3) << "each row is centred";
        }
        EXPECT_EQ(counts, cases[k].Rows);
        // For a single row the first and last entries are the same, so this demands a height of
        // zero.
        EXPECT_NEAR(rows.begin()->first + rows.rbegin()->first, 0, 1e-3) << "the rows are centred";
    }
}

TEST_F(EndlessTreasureWindowTest, AChainClaimMovesTheChainOnAndTheLastSixOnlyFlyTheirAwards) {
    // Stage 4 lies before the last start, 12 - 6 = 6, so claiming it has to move the chain on by
    // one node.
    UseStages(12, 4);
    ASSERT_TRUE(OpenChain());
    int* refreshes = CountEvents(ZEventType::OnRefreshEndlessTreasure);
    int* mains = CountEvents(ZEventType::OnRefreshMain);
    const int coins = game::PlayerData::GetPropCount(PropType::Coin);
    Tap(Chain()->NodeOf(4)->GetPayBtn()->gameObject());
    EXPECT_EQ(Stored(), 5);
    // Stage 4 grants 100 * (4 + 1) coins.
    EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 500);
    EXPECT_EQ(Blocks(), 1) << "the move holds the input once";
    ASSERT_TRUE(StepWhile([&] { return Blocks() > 0; }, 3));
    EXPECT_EQ(ChainStages(), (std::vector<int>{5, 6, 7, 8, 9, 10}));

    // Stage 7 of 12 is one of the last six: bought, it flies its awards and nothing moves.
    game::LocalStore::SetInt(PrefKey::EndlessTreasureStage, 7);
    ASSERT_TRUE(Windows().Close(UIId::EndlessTreasure2));
    ASSERT_TRUE(StepUntilClosed(UIId::EndlessTreasure2));
    ASSERT_TRUE(OpenChain());
    // Node 8 is the neighbour of the one bought, so any move of the chain would show in its
    // height.
    const engine::Vector2 before = engine::RectTransform::Of(Chain()->NodeOf(8)->transform())->AnchoredPosition();
    Tap(Chain()->NodeOf(7)->GetPayBtn()->gameObject());
    // Stage 7 takes product (7 / 2) % 5 = 3 of the table, the fourth.
    EXPECT_EQ(sent.Buys, std::vector<std::string>{"EndlessTreasure4 Endless"});
    Pay(PayProduct::EndlessTreasure1);  // not this stage's product
    EXPECT_EQ(Stored(), 7);
    Pay(PayProduct::EndlessTreasure4);
    EXPECT_EQ(Stored(), 8);
    // The height is compared after each step, not just at the end, so a move that returns to its
    // start would be noticed as well.
    for (int i = 0; i < 20; ++i) {
        app.Step();
        const engine::Vector2 at = engine::RectTransform::Of(Chain()->NodeOf(8)->transform())->AnchoredPosition();
        EXPECT_EQ(at.y, before.y);
    }
    ASSERT_TRUE(StepWhile([&] { return Blocks() > 0; }, 3));
    EXPECT_EQ(ChainStages(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(Chain()->NodeOf(7)->GetCompleteGo()->gameObject()->ActiveSelf());
    EXPECT_TRUE(sent.Collects.empty()) << "the chain sends no analytics";
    // Unlike the cards' claims, the chain's claims do not raise this event; neither the one that
    // moved nor the one that stayed.
    EXPECT_EQ(*refreshes, 0);
    EXPECT_EQ(*mains, 0);
}

TEST_F(EndlessTreasureWindowTest, TappingAChainNodeOtherThanTheCurrentOneShowsANotice) {
    UseTexts({{"EnergyGiftWrongStage", "Claim the current pack first"}});
    UseStages(12, 3);
    ASSERT_TRUE(OpenChain());
    // Node 5 is on screen but lies ahead of the current stage 3. The tap must neither claim nor
    // start a purchase, although stage 5 is a sold one.
    Tap(Chain()->NodeOf(5)->GetPayBtn()->gameObject());
    // The text is read from the label on screen, so the key must already be replaced by the text
    // set above.
    EXPECT_EQ(Notices(), std::vector<std::string>{"Claim the current pack first"});
    EXPECT_EQ(Stored(), 3);
    EXPECT_TRUE(sent.Buys.empty());
}

}  // namespace
