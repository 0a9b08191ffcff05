/*
 * Tests a horizontal scroller of offer cards: paging by drag, by call and by timer, the layout,
 * and cards that leave while they are being notified. Fake cards stand in for the shop's and write
 * each notification into one shared list, so the order across cards can be compared. The canvas is
 * 720 wide and a page is as wide as the canvas, so at rest card i lies at 720 times its distance
 * from the current page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/ZEventSystem.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using game::HorizonScrollWidget;

namespace {

// A card that records what it is told; told of its own product it removes itself or moves itself
// to the end, as the shop's cards do.
class FakeCard : public engine::Behaviour, public game::IOfferScrollNode {
public:
    enum class OnPurchase { Stay, Remove, MoveToEnd };
    game::PayProduct Product = game::PayProduct::None;
    OnPurchase Reaction = OnPurchase::Stay;
    // Points at the fixture's list and must be set before the widget notifies the card, because
    // the callbacks use it unchecked.
    std::vector<std::string>* Calls = nullptr;

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void OnRefreshTexts() override { Calls->push_back(gameObject()->Name() + ":texts"); }
    // The drag handlers are dropped, since the tests call the widget's own drag methods directly.
    void Init(HorizonScrollWidget* owner, DragHandler, DragHandler, DragHandler) override { owner_ = owner; }
    void OnClose() override { Calls->push_back(gameObject()->Name() + ":close"); }
    void OnPaySuccess(game::PayProduct product) override {
        // Recorded before the product is compared, so the list also shows cards that were told of
        // a purchase that is not theirs.
        Calls->push_back(gameObject()->Name() + ":pay");
        if (product != Product) return;
        // Calls back into the scroller while it is still walking its cards, which is the case the
        // purchase test is about.
        if (Reaction == OnPurchase::Remove) owner_->RemoveCard(this);
        if (Reaction == OnPurchase::MoveToEnd) owner_->MoveCardToEnd(this);
    }
    void OnAdReward(game::AdRewardReason) override {}

private:
    HorizonScrollWidget* owner_ = nullptr;
};

class HorizonScrollWidgetTest : public widgettest::WidgetTest {
protected:
    HorizonScrollWidgetTest() {
        canvas->SetSizeDelta({720, 1280});
        widget = game::WidgetFactory::Make<HorizonScrollWidget>(game::PrefabName::UI_HORIZON_SCROLL_WIDGET, canvas);
        widget->Init(canvas->gameObject()->GetComponent<engine::Canvas>());
        game::ZEventSystem::Regist(game::ZEventType::OnHorizonScrollEmpty, this,
                                   game::ZeventHandler(this, [this](const engine::Args& args) {
                                       // Keeps the sender, so a test can check which scroller
                                       // became empty as well as how often.
                                       emptied.push_back(args.GetObject<HorizonScrollWidget>(0));
                                   }));
    }
    ~HorizonScrollWidgetTest() override { game::ZEventSystem::UnRegist(game::ZEventType::OnHorizonScrollEmpty, this); }

    std::vector<game::IOfferScrollNode*> MakeCards(int n) {
        std::vector<game::IOfferScrollNode*> made;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("card" + std::to_string(i), canvas);
            // Heights grow by 10 per card, so three cards are 300, 310 and 320 tall and the
            // tallest comes last.
            engine::RectTransform::Of(go->transform())->SetSizeDelta({700, 300.0f + 10 * i});
            auto* card = go->AddComponent<FakeCard>();
            card->Calls = &calls;
            // Cards are appended and never cleared here. A test that builds a second set must
            // clear the list first, or CardX would read the old cards.
            cards.push_back(card);
            made.push_back(card);
        }
        return made;
    }
    void SetUpCards(int n, int page) {
        widget->SetCards(MakeCards(n));
        widget->ScrollTo(page);
        app.StepSeconds(1.5);  // two pages at 1200 px/s
    }
    // A drag of dx pixels lasting `seconds`.
    void Drag(float dx, double seconds) {
        engine::PointerEventData e;
        e.Position = {360, 600};
        widget->OnDragBegin(e);
        // The time passes between press and move, which sets the speed: -40 px in one frame is
        // 2400 px/s, while -100 px over a second is only 100 px/s.
        app.StepSeconds(seconds);
        e.Position.x += dx;
        widget->OnDrag(e);
        widget->OnDragEnd(e);
        app.StepSeconds(1);
    }
    float CardX(int i) { return cards[static_cast<size_t>(i)]->GetRect()->AnchoredPosition().x; }
    int LitDot() {
        // Stays at -1 when no dot is lit, so a comparison with a page number fails in that case
        // too.
        int lit = -1;
        for (int i = 0; i < widget->GetCardCount(); ++i)
            if (widget->GetDots()[static_cast<size_t>(i)]->IsSelected()) lit = lit < 0 ? i : -2;
        return lit;
    }

    HorizonScrollWidget* widget = nullptr;
    std::vector<FakeCard*> cards;
    std::vector<std::string> calls;
    std::vector<HorizonScrollWidget*> emptied;
};

TEST_F(HorizonScrollWidgetTest, DragsTurnOrSpringBackByTheirSpeedAndLength) {
    struct Case {
        const char* what;
        int page;
        float dx;
        double seconds;
        int pageAfter;
    };
    // A turn needs either speed or length. At the first and last page there is nowhere to go, so
    // even a fast flick comes back.
    const std::vector<Case> cases = {
        {"a short fast flick turns the page", 1, -40, 1.0 / 60, 2},
        {"a slow short drag springs back", 1, -100, 1, 1},
        {"a slow long drag turns the page", 1, 200, 1, 0},
        {"a flick past the last page stays", 2, -40, 1.0 / 60, 2},
        {"a flick before the first page stays", 0, 40, 1.0 / 60, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cards.clear();
        SetUpCards(3, c.page);
        Drag(c.dx, c.seconds);
        EXPECT_EQ(widget->GetCurrentPage(), c.pageAfter);
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(CardX(i), 720.0f * static_cast<float>(i - c.pageAfter));
        EXPECT_EQ(LitDot(), c.pageAfter);
        EXPECT_FALSE(widget->IsScrolling());
    }
}

TEST_F(HorizonScrollWidgetTest, TheCardsFollowTheFingerAndADragDuringAPageChangeIsIgnored) {
    SetUpCards(3, 1);
    engine::PointerEventData e;
    e.Position = {360, 600};
    widget->OnDragBegin(e);
    e.Position.x -= 50;
    // The cards move as soon as the finger does, with no step in between: card 1 goes from 0 to
    // -50 and card 2 from 720 to 670.
    widget->OnDrag(e);
    EXPECT_FLOAT_EQ(CardX(1), -50);
    EXPECT_FLOAT_EQ(CardX(2), 670);
    widget->OnDragEnd(e);

    widget->ScrollTo(2);
    app.Step();
    // The rest only means something while the page is still moving, so the test stops here if it
    // is not.
    ASSERT_TRUE(widget->IsScrolling());
    e.Position = {360, 600};
    widget->OnDragBegin(e);
    // A drag of 300 px would be long enough to turn back a page if it were accepted.
    e.Position.x += 300;
    widget->OnDrag(e);
    widget->OnDragEnd(e);
    app.StepSeconds(1);
    EXPECT_EQ(widget->GetCurrentPage(), 2) << "the drag began while the page changed";
    EXPECT_FLOAT_EQ(CardX(2), 0);
}

TEST_F(HorizonScrollWidgetTest, TheAutomaticAdvanceStepsEveryFiveSecondsAndWraps) {
    widget->SetCards(MakeCards(3));
    app.StepSeconds(4.9);
    widget->Tick();
    EXPECT_EQ(widget->GetCurrentPage(), 0);
    for (int expected : {1, 2, 0}) {
        // The first tick of each round comes just after the five seconds are up and starts the
        // advance. The following 4.8 s let the scroll finish but stay under the next interval, so
        // the second tick must not advance again.
        app.StepSeconds(0.2);
        widget->Tick();
        app.StepSeconds(4.8);
        widget->Tick();
        EXPECT_EQ(widget->GetCurrentPage(), expected);
    }
    EXPECT_FLOAT_EQ(CardX(0), 0);
    EXPECT_FLOAT_EQ(CardX(2), 1440);
}

TEST_F(HorizonScrollWidgetTest, OneCardHidesTheDotsAndAlwaysComesBack) {
    widget->SetCards(MakeCards(1));
    EXPECT_FALSE(widgettest::IsShown(widget->GetSelectRect()));
    // With a single card there is no neighbour in either direction, so both this flick and the
    // timed advance below must end on the same card.
    Drag(-40, 1.0 / 60);
    EXPECT_EQ(widget->GetCurrentPage(), 0);
    EXPECT_FLOAT_EQ(CardX(0), 0);
    app.StepSeconds(5);
    widget->Tick();
    app.StepSeconds(1);
    EXPECT_FLOAT_EQ(CardX(0), 0);
    EXPECT_EQ(LitDot(), 0);
}

TEST_F(HorizonScrollWidgetTest, TheLayoutFitsTheTallestCardAndCentresTheDots) {
    widget->SetCards(MakeCards(3));
    // The tallest card, 320, sets the height of the row. The dots start right below it and the
    // root adds 30 for them, which makes 350.
    EXPECT_FLOAT_EQ(widget->GetShowRect()->SizeDelta().y, 320);
    EXPECT_FLOAT_EQ(widget->GetSelectRect()->AnchoredPosition().y, -320);
    EXPECT_EQ(widget->GetRoot()->SizeDelta(), engine::Vector2(720, 350));
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) xs.push_back(engine::RectTransform::Of(widget->GetDots()[static_cast<size_t>(i)]->transform())->AnchoredPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{-30, 0, 30}));
    EXPECT_TRUE(widgettest::IsShown(widget->GetSelectRect()));
}

TEST_F(HorizonScrollWidgetTest, RemovingTheLastCardsKeepsThePageOnACardAndEmptiesOnce) {
    SetUpCards(3, 2);
    widget->RemoveCard(cards[2]);
    EXPECT_EQ(widget->GetCurrentPage(), 1) << "the last page went: the new last card is in view";
    EXPECT_FLOAT_EQ(CardX(1), 0);
    EXPECT_EQ(LitDot(), 1);

    // The card in view was second and becomes first, so the page number has to drop from 1 to 0
    // for the view to stay the same.
    widget->RemoveCard(cards[0]);
    EXPECT_EQ(widget->GetCurrentPage(), 0) << "the card in view stays in view";
    EXPECT_FLOAT_EQ(CardX(1), 0);
    // Null and a card that has already left are both ignored and must not announce an empty
    // scroller.
    widget->RemoveCard(nullptr);
    widget->RemoveCard(cards[0]);
    EXPECT_TRUE(emptied.empty());
    widget->RemoveCard(cards[1]);
    EXPECT_EQ(emptied, std::vector<HorizonScrollWidget*>{widget});
    widget->RemoveCard(cards[1]);
    EXPECT_EQ(emptied.size(), 1u) << "an empty scroller announces it once";
    // Stepping with no cards left must not start a scroll.
    widget->ScrollStep(true);
    EXPECT_FALSE(widget->IsScrolling());
}

TEST_F(HorizonScrollWidgetTest, CardsThatLeaveDuringAPurchaseWalkAreToldOnce) {
    SetUpCards(4, 3);
    // The card order goes from 0,1,2,3 to 1,2,3, then 2,3,1 and finally 2,1 during the walk.
    // Stepping through the changing list by index could skip a card or tell card 1 twice.
    cards[0]->Product = game::PayProduct::RemoveAds;
    cards[0]->Reaction = FakeCard::OnPurchase::Remove;
    cards[1]->Product = game::PayProduct::RemoveAds;
    cards[1]->Reaction = FakeCard::OnPurchase::MoveToEnd;
    cards[3]->Product = game::PayProduct::RemoveAds;
    cards[3]->Reaction = FakeCard::OnPurchase::Remove;
    // Drops anything recorded during set-up, so the list holds the purchase walk alone.
    calls.clear();
    widget->OnPaySuccess(game::PayProduct::RemoveAds);
    EXPECT_EQ(calls, (std::vector<std::string>{"card0:pay", "card1:pay", "card2:pay", "card3:pay"}));
    EXPECT_EQ(widget->GetCards(), (std::vector<game::IOfferScrollNode*>{cards[2], cards[1]}));
    EXPECT_EQ(widget->GetCurrentPage(), 1) << "the page in view stays on a card";
    EXPECT_EQ(LitDot(), 1);
    EXPECT_TRUE(cards[1]->gameObject() && !cards[1]->gameObject()->IsDestroyRequested()) << "a moved card keeps its object";

    calls.clear();
    // Closing follows the new order and reaches only the cards still in the scroller.
    widget->OnClose();
    EXPECT_EQ(calls, (std::vector<std::string>{"card2:close", "card1:close"}));
}

}  // namespace
