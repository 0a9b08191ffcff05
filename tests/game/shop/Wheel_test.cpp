/*
 * Drives the prize wheel's window frame by frame with a scripted random source and checks what is
 * paid, granted and shown. A tap or a finished video starts a spin whose prize is settled from the
 * draw at once, so the turning that follows is display, and its resting angle is compared with the
 * slot already known. Payments and grants are read from the fixture's record of changes, and
 * openings of the award and shop windows from static recorders. The frame counts assume 64 steps a
 * second, and a fixed draw has to be installed before the spin it should decide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "game/core/GameRandom.h"
#include "game/data/GameConst.h"
#include "game/shop/WheelWindowView.h"
#include "tests/game/shop/OfferWindowsFixture.h"

namespace offers {
namespace {

using game::AdRewardReason;
using game::PropType;
using game::UIId;
using game::WheelWindowView;

// Every integer draw is r, every float draw the top speed.
class FixedDraws : public game::RandomSource {
public:
    FixedDraws(int r, float peak) : r_(r), peak_(peak) {}
    // The fixed draw is pulled into the asked bounds, the upper one being exclusive: 0 in a range
    // from 1 to 1001 gives 1, and 5000 gives 1000. The range must not be empty, since clamp needs
    // a low bound no higher than its high one.
    int Range(int minInclusive, int maxExclusive) override { return std::clamp(r_, minInclusive, maxExclusive - 1); }
    float Range(float, float) override { return peak_; }

private:
    int r_;
    float peak_;
};

class WheelTest : public OfferWindowsTest {
protected:
    // fmod keeps the sign of its first operand, so a wheel turned clockwise to -405 gives -45 and
    // then 315.
    float Angle() {
        float a = std::fmod(engine::RectTransform::Of(Node(UIId::Wheel, "main_rect/wheel_rect")->transform())->RotationZ(), 360.0f);
        return a < 0 ? a + 360 : a;
    }
    WheelWindowView* Window() { return View<WheelWindowView>(UIId::Wheel); }
    bool LampOn(int i) { return Shown(UIId::Wheel, "main_rect/lamps_rect/lamp_" + std::to_string(i + 1) + "_img"); }
    // Seconds left on the cooldown button ("00:14:59").
    int CooldownLeft() {
        // Minutes and seconds are cut from the end of the text and the hours are ignored:
        // "00:14:59" gives 14 * 60 + 59 = 899.
        const std::string text = Label(UIId::Wheel, "main_rect/video_rect/cd_btn/cd_tmpu");
        return std::stoi(text.substr(text.size() - 5, 2)) * 60 + std::stoi(text.substr(text.size() - 2));
    }
};

TEST_F(WheelTest, TheDrawPicksTheSlotByWeightKeepingTheShiftedBounds) {
    struct Case {
        int r, slot;
    };
    // The draws sit on both sides of the borders: slot 0 takes 0 and 1, slot 1 the 300 draws from
    // 2 to 301, slot 2 the 100 draws from 302 to 401.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{301, 1}, Case{302, 2}, Case{401, 2}, Case{402, 3},
                          Case{951, 6}, Case{952, 7}, Case{1000, 7}})
        EXPECT_EQ(WheelWindowView::SlotForDraw(c.r), c.slot) << c.r;
}

TEST_F(WheelTest, ACoinSpinGrantsTheDrawnPrizeAtOnceTurnsClockwiseAndStopsOnItsSlot) {
    struct Case {
        int r, slot;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{650, 4}, Case{1000, 7}}) {
        SCOPED_TRACE(c.slot);
        game::ScopedRandomSource draws(std::make_shared<FixedDraws>(c.r, 700.0f));
        const game::PropConfig prize = game::GameConst::WheelAwards()[static_cast<size_t>(c.slot)];
        SetCoins(600);
        // The rounds share one fixture, so both records are emptied here; otherwise front() below
        // would read the payment of an earlier round.
        sdk.changes.clear();
        RecAwardsView::Opened.clear();
        ASSERT_TRUE(Open(UIId::Wheel));
        EXPECT_EQ(Label(UIId::Wheel, "main_rect/spin_btn/price_tmpu"), "500");
        Tap(UIId::Wheel, "main_rect/spin_btn");
        ASSERT_FALSE(sdk.changes.empty());
        EXPECT_EQ(sdk.changes.front(), "Coin -500 Wheel") << "paid before the wheel turns";
        EXPECT_TRUE(Window()->Spinning());
        EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/spin_btn"));
        EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/close_btn"));
        // 600 coins less the price of 500 leave 100, to which a coin prize is added. Another prize
        // adds a second entry to the changes, except infinite life, which leaves the payment as
        // the single one.
        if (prize.Type == PropType::Coin) EXPECT_EQ(Coins(), 100 + prize.Count) << "granted before the spin";
        else EXPECT_EQ(sdk.changes.size(), prize.Type == PropType::InfinityLife ? 1u : 2u);

        float last = Angle();
        float lastTurn = 0;
        float peakTurn = 0;
        // From the first frame at 150 degrees a second or less after the top speed: the wheel's
        // angle then, and how far it turned afterwards.
        float easeFrom = -1;
        float eased = 0;
        int frames = 0;
        // The limit is 20 seconds; a wheel still turning then fails the checks for rest after the
        // loop.
        for (; frames < 64 * 20; ++frames) {
            app.Step();
            // Clockwise lowers the angle, and adding 360 carries the difference over zero: from 5
            // to 355 is 5 - 355 + 360 = 10. A step of 10 the other way would read 350 and fail the
            // bound of 180.
            const float turn = std::fmod(last - Angle() + 360.0f, 360.0f);
            if (turn == 0) break;  // at rest
            ASSERT_LT(turn, 180.0f) << "clockwise, every frame, frame " << frames;
            peakTurn = std::max(peakTurn, turn);
            // The frame that sets easeFrom is not added to eased, because its turn is already part
            // of that angle. The peak must have passed 600 first, or the slow frames of the start
            // would be taken for the slowing down.
            if (easeFrom >= 0) eased += turn;
            else if (peakTurn * 64 > 600 && turn * 64 <= 150) easeFrom = Angle();
            lastTurn = turn;
            last = Angle();
        }
        ASSERT_GE(easeFrom, 0);
        // The remaining angle down to the slot, a full turn more when that is above 360 degrees.
        const float remaining = easeFrom + 45.0f * static_cast<float>(c.slot);
        EXPECT_NEAR(eased, remaining, lastTurn + 0.05f) << "from " << easeFrom;
        if (c.slot == 7) {
            EXPECT_GT(remaining, 360) << "this case takes the extra turn";
        }
        EXPECT_GT(frames, 64 * 2) << "a spin lasts seconds";
        app.Step(2);
        EXPECT_EQ(Angle(), last) << "it stays at rest";
        ASSERT_FALSE(Window()->Spinning());
        const float target = std::fmod(-45.0f * static_cast<float>(c.slot) + 360.0f, 360.0f);
        // This is how far the wheel went beyond its slot. Slot 7 has its target at 45, so resting
        // at 44.5 gives 0.5, while stopping short at 45.5 would give 359.5 and fail.
        const float past = std::fmod(target - Angle() + 360.0f, 360.0f);
        EXPECT_LE(past, lastTurn + 0.01f) << "at rest within one frame's turn past its slot";
        EXPECT_EQ(RecAwardsView::Opened, std::vector<std::vector<game::PropConfig>>{{prize}});
        EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/spin_btn"));
        EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/close_btn"));
        ASSERT_TRUE(Windows().CloseImmediately(UIId::Awards));
        Tap(UIId::Wheel, "main_rect/close_btn");
        ASSERT_TRUE(StepUntilClosed(UIId::Wheel));
    }
}

// The back key leaves the window although the close button is hidden during a spin. The prize was
// granted at the tap, so 500 - 500 + 5000 coins remain and no award window follows.
TEST_F(WheelTest, APrizeStaysWithThePlayerWhenTheWheelIsLeftMidSpin) {
    game::ScopedRandomSource draws(std::make_shared<FixedDraws>(0, 700.0f));
    SetCoins(500);
    ASSERT_TRUE(Open(UIId::Wheel));
    Tap(UIId::Wheel, "main_rect/spin_btn");
    app.StepSeconds(1);
    ASSERT_TRUE(Window()->Spinning());
    PressBack();
    ASSERT_TRUE(StepUntilClosed(UIId::Wheel));
    EXPECT_EQ(Coins(), 5000) << "the 5000 coins of slot 0";
    EXPECT_TRUE(RecAwardsView::Opened.empty());
    app.Step(10);

    ASSERT_TRUE(Open(UIId::Wheel));
    EXPECT_FALSE(Window()->Spinning());
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/spin_btn"));
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/close_btn"));
    const float still = Angle();
    app.Step(10);
    EXPECT_EQ(Angle(), still) << "the wheel stopped with the window";
}

TEST_F(WheelTest, WithoutFiveHundredCoinsTheSpinOpensTheShopAndSpendsNothing) {
    SetCoins(499);
    ASSERT_TRUE(Open(UIId::Wheel));
    const float before = Angle();
    Tap(UIId::Wheel, "main_rect/spin_btn");
    app.Step(30);
    EXPECT_EQ(Coins(), 499);
    EXPECT_TRUE(sdk.changes.empty());
    EXPECT_EQ(RecShopView::Opened, std::vector<game::AdPlacement>{game::AdPlacement::UnKnown}) << "opened with no argument";
    EXPECT_FALSE(Window()->Spinning());
    EXPECT_EQ(Angle(), before);
    EXPECT_TRUE(IsOpen(UIId::Wheel));
}

TEST_F(WheelTest, AVideoSpinCoolsDownForFifteenMinutesAlsoAcrossARestart) {
    sdk.ready = {AdRewardReason::lucky_wheel};
    ASSERT_TRUE(Open(UIId::Wheel));
    EXPECT_EQ(sdk.shownButtons, std::vector<std::string>{"lucky_wheel"});
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/video_rect/video_btn"));
    EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/video_rect/cd_btn"));
    Tap(UIId::Wheel, "main_rect/video_rect/video_btn");
    EXPECT_EQ(sdk.videos, std::vector<AdRewardReason>{AdRewardReason::lucky_wheel});
    // The coins are taken away before the video ends, so the spin that follows cannot have been
    // paid for.
    SetCoins(0);
    FinishVideo(AdRewardReason::lucky_wheel);
    EXPECT_TRUE(Window()->Spinning()) << "free: no coins needed";
    // The stored time is the end of the cooldown, not its start, so the difference from now is the
    // time left.
    const double left = (game::LocalStore::GetDateTime(game::PrefKey::WheelAdTime) - game::GameUtil::GetNow()).TotalSeconds();
    EXPECT_NEAR(left, 900, 2);
    ASSERT_TRUE(StepWhile([&] { return Window()->Spinning(); }, 20));
    EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/video_rect/video_btn"));
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/video_rect/cd_btn"));
    // Some of the 900 seconds pass while the wheel turns; the range accepted here is 878 to 902.
    EXPECT_NEAR(CooldownLeft(), 900 - 10, 12);

    // The game ends and starts again: the windows go, the store is read back from its file.
    Windows().CloseAllImmediatelyAndDestroy();
    game::LocalStore::Close();
    game::LocalStore::Init(engine::DataFolder(app.DataDir()));
    ASSERT_TRUE(Open(UIId::Wheel));
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/video_rect/cd_btn"));
    EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/video_rect/video_btn"));
    EXPECT_NEAR(CooldownLeft(), 900 - 10, 12);

    // Once the time has passed the video button is back within a second.
    game::LocalStore::SetDateTime(game::PrefKey::WheelAdTime, game::GameUtil::GetNow().AddSeconds(-1));
    app.StepSeconds(1.1);
    EXPECT_TRUE(Shown(UIId::Wheel, "main_rect/video_rect/video_btn"));
    EXPECT_FALSE(Shown(UIId::Wheel, "main_rect/video_rect/cd_btn"));

    FinishVideo(AdRewardReason::buy_prop);
    EXPECT_FALSE(Window()->Spinning()) << "another video spins nothing";
}

TEST_F(WheelTest, TheLampsBlinkEveryPointSevenSecondsAtRestAndEveryTenthAtTopSpeed) {
    game::ScopedRandomSource draws(std::make_shared<FixedDraws>(100, 800.0f));
    ASSERT_TRUE(Open(UIId::Wheel));
    // Steps the app and returns the times between changes of the first lamp; n changes give n - 1
    // gaps.
    auto toggles = [&](double seconds) {
        std::vector<double> at;
        bool lit = LampOn(0);
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            app.Step();
            EXPECT_NE(LampOn(0), LampOn(1)) << "alternate lamps light";
            if (LampOn(0) != lit) at.push_back(i / 64.0);
            lit = LampOn(0);
        }
        std::vector<double> gaps;
        for (size_t i = 1; i < at.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
        return gaps;
    };
    // A change is seen only at a frame's end, so a gap may be off by one frame of 1/64 second.
    for (double gap : toggles(3)) EXPECT_NEAR(gap, 0.7, 1.0 / 64 + 1e-6);

    SetCoins(500);
    Tap(UIId::Wheel, "main_rect/spin_btn");
    // 800 degrees a second is reached after 0.67 s; the hold lasts 1 s.
    app.StepSeconds(0.8);
    EXPECT_FLOAT_EQ(Window()->LampInterval(), 0.1f);
    // Measuring from 0.8 to 1.6 seconds stays inside the hold, which lasts until about 1.67; a
    // longer measurement would take in the slower blinking afterwards.
    const std::vector<double> gaps = toggles(0.8);
    ASSERT_GE(gaps.size(), 5u);
    for (double gap : gaps) EXPECT_NEAR(gap, 0.1, 1.0 / 64 + 1e-6);
}

}  // namespace
}  // namespace offers
