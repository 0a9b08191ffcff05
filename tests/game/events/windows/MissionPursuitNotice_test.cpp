// The mission pursuit's notice overlay (its banners one after another, the banner's timeline, the
// dimming fade, arguments that are not notices) and the intro window's parts scaling in.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/ZEventSystem.h"
#include "tests/game/events/windows/MissionPursuitFixture.h"

namespace pursuittest {
namespace {

using game::MissionPursuitNoticeData;

// Opens the overlay once with an event in place. The tests then send notices through the event
// system and read the single banner and the dimming image frame by frame.
class MissionPursuitNoticeTest : public MissionPursuitTest {
protected:
    MissionPursuitNoticeTest() {
        // The event and its manager are installed before the overlay opens, so the view never runs
        // without them.
        UseEvent(Event());
        EXPECT_TRUE(Windows().OpenImmediately(UIId::MissionPursuitNotice, {}));
        app.Step();
    }
    game::MissionPursuitNoticeWindowView* Notice() {
        return Windows().GetView<game::MissionPursuitNoticeWindowView>(UIId::MissionPursuitNotice);
    }
    game::MissionPursuitNoticeNode* Banner() { return Notice()->GetBanner(); }
    static engine::Value Of(MissionPursuitNoticeData notice) {
        // The overlay tells notices from other arguments by their payload, so the notice is
        // wrapped as a shared pointer to its own type.
        return engine::Value::Payload(std::make_shared<const MissionPursuitNoticeData>(notice));
    }
    float BannerY() { return Banner()->GetRoot()->AnchoredPosition().y; }
    float Dimming() { return Notice()->GetTopImg()->GetColor().a; }
};

TEST_F(MissionPursuitNoticeTest, NoticesOfOneFrameShowOneAfterAnotherInOrderAndOthersAreSkipped) {
    // One dispatch carries three notices with a plain number between them. The number must be
    // skipped with a warning and must not stop the notices behind it.
    game::ZEventSystem::Dispatch(game::ZEventType::OnMissionPursuitAddNotice,
                                 {Of({K::Win, 0, 3, 2}), engine::Value(7), Of({K::WatchVideo, 0, 2, 1}),
                                  Of({K::CollectCup, 1, 10, 4})});
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "MissionPursuitNotice: skipped an argument that is not a notice"), 1);
    // What the banner shows, frame by frame, while it is out.
    std::vector<std::pair<std::string, int>> runs;  // description, frames shown
    // 512 frames of 1/64 s are 8 seconds, enough for three banners of about 2.35 s each, or 7.05 s
    // in all.
    for (int frame = 0; frame < 64 * 8; ++frame) {
        app.Step();
        if (!Banner()->gameObject()->ActiveSelf()) continue;
        const std::string desc = Banner()->GetDescTmpu()->GetText();
        // A new run starts only when the text changes, so this count relies on neighbouring
        // notices having different descriptions.
        if (runs.empty() || runs.back().first != desc) runs.emplace_back(desc, 0);
        ++runs.back().second;
    }
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].first, "Win 3 levels");
    EXPECT_EQ(runs[1].first, "Watch 2 videos");
    EXPECT_EQ(runs[2].first, "Collect 10 cups");
    // 2.35 s is the 2.1 s until the banner starts to leave plus 0.25 s of rising. The tolerance is
    // about three frames.
    for (const auto& [desc, frames] : runs) EXPECT_NEAR(frames / 64.0, 2.35, 0.05) << desc;
    EXPECT_FALSE(Notice()->IsBusy());
    EXPECT_EQ(Notice()->QueuedCount(), 0u);
}

TEST_F(MissionPursuitNoticeTest, ABannerDropsFillsCountsShowsItsStarAndRisesAgain) {
    const float height = Banner()->GetRoot()->SizeDelta().y;
    // Heights are negative downwards from the top edge, so the banner rests below the safe area by
    // the margin.
    const float shown = -(Notice()->GetTopSafeOffset() + game::MissionPursuitNoticeWindowView::Margin);
    game::ZEventSystem::Dispatch(game::ZEventType::OnMissionPursuitAddNotice, {Of({K::Win, 1, 5, 2})});
    app.Step();  // the frame that takes the notice starts the banner
    // Taken after the frame that starts the banner, so the sample times count from the banner's
    // own beginning.
    const double start = engine::Time::UnscaledTime();
    EXPECT_FLOAT_EQ(BannerY(), height) << "just above the top edge";
    EXPECT_EQ(Banner()->GetProTmpu()->GetText(), "2/5");
    EXPECT_FLOAT_EQ(Banner()->GetTaskPro()->FillAmount(), 0.4f);
    struct Sample {
        double at;  // seconds after the start, at least a frame away from every step
        float y;
        float fill;
        const char* count;  // null: not checked
        float group;        // the progress group's scale
        bool star;
        float mark;  // the reached mark's scale
        float dimming;
    };
    // The bar starts at 2/5 = 0.4 and has not moved at 0.42 s. At 0.7 s it is halfway to full, 0.4
    // + 0.6 / 2 = 0.7, and the count is between values and left unchecked. Once full, the progress
    // group shrinks away, then the star shows and the reached mark grows in.
    const Sample samples[] = {
        {0.2, shown, 0.4f, "2/5", 1, false, 0, 1},    {0.42, shown, 0.4f, "2/5", 1, false, 0, 1},
        {0.7, shown, 0.7f, nullptr, 1, false, 0, 1},  {0.98, shown, 1, "5/5", 0.7f, false, 0, 1},
        {1.08, shown, 1, "5/5", 0, true, 0, 1},       {1.25, shown, 1, "5/5", 0, true, 1, 1},
        {2.07, shown, 1, "5/5", 0, true, 1, 1},
    };
    for (const Sample& s : samples) {
        while (engine::Time::UnscaledTime() - start < s.at) app.Step();
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(BannerY(), s.y, 0.5f);
        EXPECT_NEAR(Banner()->GetTaskPro()->FillAmount(), s.fill, 0.025f);
        if (s.count) {
            EXPECT_EQ(Banner()->GetProTmpu()->GetText(), s.count);
        }
        // The wide tolerance is for the sample at 0.98 s, where the group is shrinking quickly. At
        // rest, at 0 or 1, the scale is checked exactly just below.
        EXPECT_NEAR(ScaleOf(Banner()->GetProRect()), s.group, 0.3f);
        if (s.group == 0 || s.group == 1) {
            EXPECT_FLOAT_EQ(ScaleOf(Banner()->GetProRect()), s.group);
        }
        EXPECT_EQ(Banner()->EffectShown(), s.star);
        EXPECT_FLOAT_EQ(ScaleOf(Banner()->GetClaimedRect()), s.mark);
        EXPECT_FLOAT_EQ(Dimming(), s.dimming);
    }
    // At 2.1 s the dimming fades out in 0.25 s and the banner rises back in 0.25 s.
    while (engine::Time::UnscaledTime() - start < 2.225) app.Step();
    // 2.225 s is half of the 0.25 s fade. One frame changes the value by about 0.06, which the
    // tolerance covers.
    EXPECT_NEAR(Dimming(), 0.5f, 0.07f);
    EXPECT_TRUE(Banner()->gameObject()->ActiveSelf());
    while (engine::Time::UnscaledTime() - start < 2.39) app.Step();
    EXPECT_FLOAT_EQ(Dimming(), 0.0f);
    EXPECT_FALSE(Banner()->gameObject()->ActiveSelf());
    // The hidden banner is back at its starting height, ready to drop again for the next notice.
    EXPECT_FLOAT_EQ(BannerY(), height);
    EXPECT_FALSE(Notice()->IsBusy());
}

TEST_F(MissionPursuitNoticeTest, TheDimmingFadesInWithinATenthOfASecond) {
    game::ZEventSystem::Dispatch(game::ZEventType::OnMissionPursuitAddNotice, {Of({K::Win, 0, 3, 0})});
    app.Step();
    const double start = engine::Time::UnscaledTime();
    while (engine::Time::UnscaledTime() - start < 0.05) app.Step();
    // At half of the tenth the value is about 0.5, but a single frame moves it by about 0.16,
    // hence the wide tolerance.
    EXPECT_NEAR(Dimming(), 0.5f, 0.17f);
    EXPECT_LT(Dimming(), 1.0f);
    while (engine::Time::UnscaledTime() - start < 0.1 + 1.0 / 64) app.Step();
    EXPECT_FLOAT_EQ(Dimming(), 1.0f);
}

// ---- the intro ----

TEST_F(MissionPursuitTest, TheIntrosPartsScaleInAtTheirStartsAndTheBackgroundClosesIt) {
    // Taken before the window opens, so the starts below include everything from the call to Open
    // onwards.
    const double start = engine::Time::UnscaledTime();
    ASSERT_TRUE(Windows().Open(UIId::MissionPursuitIntro, {}));
    // Each part with its start: scale 0 until then, 1 once its 0.5 s have passed.
    const std::pair<const char*, double> parts[] = {
        {"intro1_rect", 0.35}, {"intro1_tmpu", 0.45}, {"arrow1_rect", 0.55}, {"intro2_rect", 0.65}, {"intro2_tmpu", 0.75},
        {"arrow2_rect", 0.85}, {"intro3_rect", 0.95}, {"intro3_tmpu", 1.05}, {"close_tmpu", 1.25}};
    auto scale = [&](const char* part) { return Node(UIId::MissionPursuitIntro, part)->transform()->LocalScale().x; };
    auto stepTo = [&](double at) {
        while (engine::Time::UnscaledTime() - start < at) app.Step();
    };
    // The parts are listed by rising start, because stepTo can only move forward. Each is checked
    // about two frames before it begins.
    for (const auto& [part, at] : parts) {
        stepTo(at - 0.03);
        EXPECT_FLOAT_EQ(scale(part), 0.0f) << part;
        if (std::string(part) == "intro1_rect") {
            EXPECT_GT(scale("tittle_tmpu"), 1.0f) << "the title overshoots first";
        }
    }
    // The last part starts at 1.25 s and takes 0.5 s, so by 1.75 s all of them must be at full
    // size.
    stepTo(1.78);
    for (const auto& [part, at] : parts) EXPECT_FLOAT_EQ(scale(part), 1.0f) << part;
    EXPECT_FLOAT_EQ(scale("tittle_tmpu"), 1.0f);
    EXPECT_FALSE(Windows().GetCtrl(UIId::MissionPursuitIntro)->IsBusy) << "the open animation has ended";
    EXPECT_EQ(Label(UIId::MissionPursuitIntro, "intro2_tmpu"), "Fill the boxes");
    EXPECT_EQ(Label(UIId::MissionPursuitIntro, "close_tmpu"), "Tap to continue");
    // The tap lands in the middle of the width and 40 units from the edge, where it reaches the
    // background.
    TapAt({360, 40});
    EXPECT_TRUE(StepUntilClosed(UIId::MissionPursuitIntro));
}

}  // namespace
}  // namespace pursuittest
