/*
 * Checks the top bar: its animated counters, portrait, lives display, free-life hint and life-full
 * hint. MakeBar stores a coin count, then makes, initialises and opens a bar. From there a test
 * changes the store or the services, tells the bar through a ZEventSystem event or a direct call,
 * and steps the app's time to see the labels follow. An open bar listens to the global event bus
 * until OnClose, so tests that care about handlers pair the two calls with care.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/ui/widgets/TopWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/ui/widgets/WidgetTestFixture.h"

using game::PropType;
using game::TopWidget;

namespace {

class TopWidgetTest : public widgettest::WidgetTest {
protected:
    // The coins are stored before the bar is made, so it opens on that count and the first
    // animation has a known start.
    TopWidget* MakeBar(bool withPortrait, int coins = 100) {
        game::LocalStore::SetInt(game::PrefKey::Coin, coins);
        TopWidget* bar = game::WidgetFactory::Make<TopWidget>(game::PrefabName::UI_TOP_WIDGET, canvas);
        bar->Init(withPortrait);
        bar->OnOpen();
        return bar;
    }
    // Works only while the label holds a plain number; std::stoi throws on any other text, which
    // fails the test.
    static int Shown(engine::RichText* label) { return std::stoi(label->GetText()); }

    // Steps frame by frame for `seconds`, recording each new value the label shows.
    std::vector<int> Watch(engine::RichText* label, double seconds) {
        // The starting value is not recorded, only changes from it: a label going from 100 to 103
        // gives 101, 102, 103. A value that stays for several frames is listed once.
        std::vector<int> seen;
        int last = Shown(label);
        const double end = engine::Time::UnscaledTime() + seconds;
        // The small tolerance keeps a rounding error in the summed frame times from adding one
        // more step.
        while (engine::Time::UnscaledTime() < end - 1e-9) {
            app.Step();
            const int value = Shown(label);
            if (value != last) seen.push_back(value);
            last = value;
        }
        return seen;
    }
};

TEST_F(TopWidgetTest, CountersCountThroughEveryValueWithinTheirCappedTime) {
    struct Case {
        int from, to;
        std::vector<int> seen;  // every value shown, in order
        double seconds;         // the animation's length
    };
    // A step of one takes 0.1 seconds, so three steps take 0.3. Counting down must not show 97 too
    // early or skip 99.
    const std::vector<Case> cases = {
        {100, 103, {101, 102, 103}, 0.3},
        {100, 97, {99, 98, 97}, 0.3},  // counting down stays at or above the exact value
        {100, 101, {101}, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        TopWidget* bar = MakeBar(false, c.from);
        game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, {PropType::Coin, c.to});
        // Two extra frames leave room for the last value to appear. As the lists must match
        // exactly, an overshoot or a repeat in that time would show as well.
        EXPECT_EQ(Watch(bar->GetCoinTmpu(), c.seconds + 2 * app.FrameSeconds()), c.seen);
        EXPECT_EQ(bar->GetShownCount(PropType::Coin), c.to);
        // Closes the bar so that it no longer reacts when the next case dispatches its own coin
        // count.
        bar->OnClose();
    }
}

TEST_F(TopWidgetTest, ALargeChangeTakesTheCapAndASecondChangeStartsFromTheShownCount) {
    TopWidget* bar = MakeBar(false, 100);
    // At 0.1 seconds per coin this change would take 10 seconds, so the cap decides its length.
    bar->AnimateCountTo(PropType::Coin, 200);
    app.StepSeconds(0.45);
    const int midway = Shown(bar->GetCoinTmpu());
    EXPECT_GT(midway, 150) << "the ease front-loads the count";
    EXPECT_LT(midway, 200) << "a change of 100 is capped at 0.6 s, not over at 0.45 s";
    app.StepSeconds(0.2);
    EXPECT_EQ(Shown(bar->GetCoinTmpu()), 200);

    // Ten coins would take 1 second and are capped at 0.6 too, so 0.3 seconds is halfway in time.
    bar->AnimateCountTo(PropType::Coin, 210);
    app.StepSeconds(0.3);
    const int reached = bar->GetShownCount(PropType::Coin);
    EXPECT_GT(reached, 200);
    EXPECT_LT(reached, 210);
    // Arrives while the count is still rising. The count must already be above 205 for the check
    // below to hold: from 208, say, the label goes to 207 first and ends at 205.
    game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, {PropType::Coin, 205});
    const std::vector<int> seen = Watch(bar->GetCoinTmpu(), 0.6);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), reached - 1) << "the second animation counts down from where the first was";
    EXPECT_EQ(seen.back(), 205);
}

TEST_F(TopWidgetTest, DeltasApplyToCoinsAndTicketsOnly) {
    game::LocalStore::SetInt(game::PrefKey::Life, 3);
    game::LocalStore::SetInt(game::PrefKey::BuildTicket, 7);
    TopWidget* bar = MakeBar(false, 50);
    bar->AnimateCountBy(PropType::Life, 1);
    // The bar is asked to animate a kind that none of the checked counters shows; both calls must
    // pass without disturbing them.
    bar->AnimateCountBy(PropType::Prop1, 1);
    bar->AnimateCountTo(PropType::Prop1, 9);
    bar->AnimateCountBy(PropType::Coin, 4);
    bar->AnimateCountBy(PropType::BuildTicket, -2);
    // Longer than the 0.6 second cap, so the counters have settled: 50 + 4 = 54 and 7 - 2 = 5.
    app.StepSeconds(0.7);
    EXPECT_EQ(bar->GetLifeTmpu()->GetText(), "3") << "lives cannot be animated by a delta";
    EXPECT_EQ(bar->GetShownCount(PropType::Life), 3);
    EXPECT_EQ(bar->GetCoinTmpu()->GetText(), "54");
    EXPECT_EQ(bar->GetBuildTicketTmpu()->GetText(), "5");
    // An absolute target does work for lives, unlike the delta above. From 3 to 5 is two steps,
    // done within 0.3 seconds.
    bar->AnimateCountTo(PropType::Life, 5);
    app.StepSeconds(0.3);
    EXPECT_EQ(bar->GetLifeTmpu()->GetText(), "5");
}

TEST_F(TopWidgetTest, ReopeningRegistersEveryHandlerOnceAndClosingStopsThem) {
    // The handler calls are counted by their log lines, so logging must be on; with it off, the
    // count of 0 below would prove nothing.
    game::GameLog::SetEnabled(true);
    engine::LogCapture logs;
    TopWidget* bar = MakeBar(true);
    bar->OnClose();
    game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, {PropType::Coin, 150});
    app.StepSeconds(0.7);
    EXPECT_EQ(bar->GetCoinTmpu()->GetText(), "100") << "a closed bar does not follow the bus";
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnAddProp"), 0);

    bar->OnOpen();
    game::ZEventSystem::Dispatch(game::ZEventType::OnAddProp, {PropType::Coin, 101});
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnAddProp"), 1) << "one handler after close and reopen";

    // The events carry no data, so the new portrait id and the gold state must be in place before
    // they are dispatched.
    game::LocalStore::SetInt(game::PrefKey::PortraitId, 4);
    services->Gold = true;
    game::ZEventSystem::Dispatch(game::ZEventType::OnPortraitChange, {});
    game::ZEventSystem::Dispatch(game::ZEventType::OnGoldPortraitChange, {});
    game::PortraitNode* portrait = bar->GetPortraitNode();
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetPortraitImg()->SpriteName(), "head_4");
    EXPECT_TRUE(widgettest::IsShown(portrait->GetGoldBorderGo()));
    EXPECT_FALSE(widgettest::IsShown(portrait->GetBorderGo()));
    EXPECT_TRUE(widgettest::IsShown(bar->GetPortraitRootGo()));

    services->Mails = 3;
    game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshFreeLife, {});
    EXPECT_TRUE(widgettest::IsShown(bar->GetFreeLifeHintGo()));
    EXPECT_EQ(bar->GetFreeLifeHintTmpu()->GetText(), "3");
}

// The game's own services: the border asks the gold-portrait privilege itself.
TEST_F(TopWidgetTest, TheGoldBorderFollowsTheGoldPortraitPrivilegeFromItsGrantToTheTickThatEndsIt) {
    game::WidgetServices::Install(nullptr);
    TopWidget* bar = MakeBar(true);
    game::PortraitNode* portrait = bar->GetPortraitNode();
    ASSERT_NE(portrait, nullptr);
    EXPECT_FALSE(widgettest::IsShown(portrait->GetGoldBorderGo()));
    game::GoldPortraitPrivilege& gold = game::GoldPortraitPrivilege::GetInstance();
    // Grants 30 seconds. The test dispatches no event itself: the grant alone has to switch the
    // border.
    gold.AddDuration(0, 0, 0, 30);
    EXPECT_TRUE(widgettest::IsShown(portrait->GetGoldBorderGo()));
    EXPECT_FALSE(widgettest::IsShown(portrait->GetBorderGo()));
    // Moving the clock to the very end of the grant is enough, but the border is checked only
    // after Tick, which notices the end.
    app.Clock().Advance(engine::TimeSpan::FromSeconds(30));
    gold.Tick();
    EXPECT_FALSE(widgettest::IsShown(portrait->GetGoldBorderGo()));
    EXPECT_TRUE(widgettest::IsShown(portrait->GetBorderGo()));
}

TEST_F(TopWidgetTest, ABarWithoutPortraitIgnoresPortraitEvents) {
    TopWidget* bar = MakeBar(false);
    EXPECT_EQ(bar->GetPortraitNode(), nullptr);
    EXPECT_FALSE(widgettest::IsShown(bar->GetPortraitRootGo()));
    game::ZEventSystem::Dispatch(game::ZEventType::OnPortraitChange, {});
    game::ZEventSystem::Dispatch(game::ZEventType::OnGoldPortraitChange, {});
    // No child under the portrait's rect means the events did not create a portrait late.
    EXPECT_EQ(bar->GetPortraitRect()->transform()->ChildCount(), 0);
}

TEST_F(TopWidgetTest, TheLivesStateFollowsInfiniteLivesThenTheFullText) {
    game::LocalStore::SetInt(game::PrefKey::Life, 5);
    game::LocalStore::SetFloat(game::PrefKey::InfinityLife, 100);
    TopWidget* bar = MakeBar(false);
    // Lets the 0.1 second limit between ticks run out, so that the call below is not skipped.
    app.StepSeconds(0.1);
    bar->TickLifeState();
    EXPECT_FALSE(widgettest::IsShown(bar->GetLifeGo()));
    EXPECT_TRUE(widgettest::IsShown(bar->GetInfinityLifeGo()));
    EXPECT_EQ(bar->GetLifeTimeTmpu()->GetText(), game::GameUtil::CountdownText(100));
    EXPECT_TRUE(widgettest::IsShown(bar->GetLifeTimeTmpu()));
    EXPECT_FALSE(widgettest::IsShown(bar->GetLifeTimeFullTmpu()));

    // The store changes at once but the bar does not: this tick falls inside the limit and leaves
    // the old state standing until the next one.
    game::LocalStore::SetFloat(game::PrefKey::InfinityLife, 0);
    bar->TickLifeState();
    EXPECT_TRUE(widgettest::IsShown(bar->GetInfinityLifeGo())) << "ticks come at most every 0.1 s";
    app.StepSeconds(0.1);
    bar->TickLifeState();
    EXPECT_TRUE(widgettest::IsShown(bar->GetLifeGo()));
    EXPECT_FALSE(widgettest::IsShown(bar->GetInfinityLifeGo()));
    EXPECT_TRUE(widgettest::IsShown(bar->GetLifeTimeFullTmpu()));
    EXPECT_FALSE(widgettest::IsShown(bar->GetLifeTimeTmpu()));
}

TEST_F(TopWidgetTest, AHiddenLivesCounterIsNeverWritten) {
    game::LocalStore::SetFloat(game::PrefKey::InfinityLife, 100);
    TopWidget* bar = MakeBar(false);
    bar->GetLifeRect()->gameObject()->SetActive(false);
    bar->GetLifeTimeTmpu()->SetText("untouched");
    // Well past the tick limit, so only the hidden rect can be the reason that the text stays as
    // it was.
    app.StepSeconds(0.2);
    bar->TickLifeState();
    EXPECT_EQ(bar->GetLifeTimeTmpu()->GetText(), "untouched");
    EXPECT_TRUE(widgettest::IsShown(bar->GetLifeGo()));
}

TEST_F(TopWidgetTest, TheLifeFullHintFadesAfterItsPauseAndClosingClearsIt) {
    TopWidget* bar = MakeBar(false);
    bar->ShowLifeFullHint();
    // The times add up from ShowLifeFullHint: full at 1.5 seconds, part faded at 2.1, gone at 2.7.
    app.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(bar->GetLifeFullCg()->Alpha(), 1);
    app.StepSeconds(0.6);
    const float fading = bar->GetLifeFullCg()->Alpha();
    EXPECT_GT(fading, 0);
    EXPECT_LT(fading, 1);
    app.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->GetLifeFullCg()->Alpha(), 0);

    bar->ShowLifeFullHint();
    app.StepSeconds(0.5);
    // Closes during the pause, while the hint is still fully visible, so the zero alpha must come
    // from OnClose and not from the fade.
    bar->OnClose();
    EXPECT_FLOAT_EQ(bar->GetLifeFullCg()->Alpha(), 0);
    bar->OnOpen();
    app.StepSeconds(2);
    EXPECT_FLOAT_EQ(bar->GetLifeFullCg()->Alpha(), 0) << "a stopped hint does not come back";
}

}  // namespace
