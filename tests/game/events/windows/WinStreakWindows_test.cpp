// The win-streak window and its rules page on the home popups' world (720 x 1440, 1/64 s frames)
// with the real manager and its box table: the ladder's layout, the climb, the fall and the first
// show as the window plays them on opening, the boxes, the closing rules; the rules page's reveal;
// and the loss strip on its own. Taps and drags go through the synthetic input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/EffectComponents.h"
#include "game/core/ParticleObject.h"
#include "game/core/SoundMgr.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/competitive/WinStreakLadder.h"
#include "game/events/competitive/WinStreakLose.h"
#include "game/events/windows/WinStreakWindows.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"
#include "game/ui/windows/HomeWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "tests/game/events/windows/RecordingViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::PropType;
using game::UIId;
using game::WinStreakLadder;

// Catches what the window tells the platform: the way an event ended, and the hiding and showing
// of the banner.
class StreakPlatform : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    // The properties exist only once the filler has run, so it is called on an empty set here,
    // unless it is empty itself. Of an "end_win_streak" event the text value under "end_type" is
    // kept; other events are dropped and none is passed on to the base class.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        if (name != "end_win_streak") return;
        game::TaProperties p;
        if (fill) fill(p);
        for (const auto& [key, value] : p)
            if (const auto* text = std::get_if<std::string>(&value.data); text && key == "end_type") Ends.push_back(*text);
    }
    void HideBanner() override { ++Hides; }
    void ShowBanner() override { ++Shows; }
    // Static, as the platform object is moved into SDKInterface and the tests read the results by
    // class name. The fixture resets all three before each test.
    static inline std::vector<std::string> Ends;
    static inline int Hides = 0;
    static inline int Shows = 0;
};

// Reports the gold-portrait privilege as running, for the test that looks at the portrait's
// border.
class GoldServices : public game::WidgetServices {
public:
    bool IsGoldPortraitActive() override { return true; }
};

// Sets up a running event and the parts a fall needs. A test picks the motion with Stages, opens
// the window with Open and lets the ladder finish with Play; the stored last stage then tells what
// was shown.
class WinStreakWindowsTest : public HomePopupsTest {
protected:
    WinStreakWindowsTest() {
        StreakPlatform::Ends.clear();
        StreakPlatform::Hides = StreakPlatform::Shows = 0;
        game::SDKInterface::Install(std::make_unique<StreakPlatform>(&platform));
        game::RegisterWinStreakViews();
        auto& components = engine::ComponentRegistry::Instance();
        components.Register<RecBubble>("ShowBubbleView");
        components.Register<RecAwards>("AwardsView");
        RecBubble::Shown.clear();
        RecAwards::Shown.clear();
        UseTexts({{"WinStreakTittle", "Win Streak"}, {"WinStreakTittle2", "Climb"}, {"WinStreakDesc", "Win in a row"},
                  {"HowToPlay", "How to play"}, {"TapToContinue", "Tap"}});
        // Prefabs are looked up by their enum value, so the list must be long enough for every
        // name before single slots are filled.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        // A fall bursts three balloons with these effects. Simple objects with a particle system
        // and an effect renderer stand in for the real prefabs.
        for (game::PrefabName name : {game::PrefabName::VFX_CANDY_YELLOW, game::PrefabName::VFX_CANDY_RED,
                                      game::PrefabName::VFX_CANDY_PURPLE}) {
            engine::GameObject* effect = engine::GameObject::Create(game::EnumName(name));
            // The template stays inactive, so it doesn't take part in the scene itself; copies of
            // it are what should appear.
            effect->SetActive(false);
            effect->AddComponent<game::ParticleSystem>();
            effect->AddComponent<game::EffectRenderer>();
            registry->AllPrefabs[static_cast<std::size_t>(name)] = {{game::EnumName(name)}, effect};
        }
        // State 1 with an end two days ahead makes the event active, which the test of the top box
        // relies on when it sees the event end.
        LocalStore::SetInt(PrefKey::WinStreakActivityState, 1);
        LocalStore::SetDateTime(PrefKey::WinStreakActivityEndTime, engine::DateTime::UtcNow().AddDays(2));
    }

    // The pair decides what the window plays on opening: a last stage below the current one is a
    // climb, one above it a fall, and equal ones leave the ladder still unless it is the first
    // show.
    static void Stages(int last, int stage) {
        LocalStore::SetInt(PrefKey::LastWinStreakStage, last);
        LocalStore::SetInt(PrefKey::WinStreakStage, stage);
    }
    // The first show is requested by a single true argument. One frame has run when the view comes
    // back, which the time checks allow for in their tolerance.
    game::WinStreakWindowView* Open(bool firstShow = false) {
        const engine::Args args = firstShow ? engine::Args{true} : engine::Args{};
        if (!Windows().Open(UIId::WinStreak, args)) return nullptr;
        app.Step();
        return Windows().GetView<game::WinStreakWindowView>(UIId::WinStreak);
    }
    static bool Blocked() { return game::UIRoot::GetInstance()->GetBlockCount() > 0; }
    // Frames until the ladder stops moving, calling `each` after every frame.
    int Play(WinStreakLadder& ladder, const std::function<void()>& each = {}) {
        // The limit of 384 frames is 6 seconds, well over the longest motion in these tests, so a
        // ladder that doesn't stop ends the loop and fails the time check instead of hanging.
        int frames = 0;
        while (ladder.IsMoving() && frames < 64 * 6) {
            app.Step();
            ++frames;
            // Called after the last frame too, when the motion is already over, so a callback that
            // checks something valid during the motion must ask IsMoving() itself.
            if (each) each();
        }
        return frames;
    }
    static float ContentY(game::WinStreakWindowView& view) { return view.GetWinStreakContentRect()->AnchoredPosition().y; }
    // Collects the completed stages in rising order, ready to be compared with UpTo. A gap or an
    // extra node shows up as a different list.
    static std::vector<int> Completed(WinStreakLadder& ladder) {
        std::vector<int> done;
        for (int i = 0; i < WinStreakLadder::Stages; ++i)
            if (ladder.Node(i)->Completed()) done.push_back(i);
        return done;
    }
    // Includes the stage itself: 3 gives 0, 1, 2, 3.
    static std::vector<int> UpTo(int stage) {
        std::vector<int> v;
        for (int i = 0; i <= stage; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(WinStreakWindowsTest, TheLadderLaysNineStagesATurnAndSizesItselfToStageFiftyOne) {
    Stages(0, 0);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    engine::RectTransform* nodes = ladder.GetNodesRect();
    // The chosen stages cover the first turn, both sides of the step to the second, and the last
    // node. Stage 13 lies in slot 4 of the second turn, 900 units above stage 4; stage 50 lies in
    // slot 5, five turns and so 4500 units higher.
    for (int stage : {1, 4, 9, 13, 26, 50}) {
        const engine::Vector2 slot = ladder.GetStagePosition(stage % 9, nodes);
        const engine::Vector2 at = ladder.GetStagePosition(stage, nodes);
        EXPECT_FLOAT_EQ(at.x, slot.x) << stage;
        EXPECT_NEAR(at.y, slot.y + 900.0f * static_cast<float>(stage / 9), 0.01f) << stage;
        // Each node stands where its stage lies.
        const engine::Vector2 node = ladder.Node(stage)->GetRoot()->AnchoredPosition();
        EXPECT_NEAR(node.x, at.x, 0.01f);
        EXPECT_NEAR(node.y, at.y, 0.01f);
    }
    EXPECT_EQ(ladder.GetStagePosition(9, nodes).x, ladder.GetStagePosition(0, nodes).x) << "stage 9 starts the second turn";
    // Stage 51 is one past the last node. No node stands there, but its position gives the height
    // from which the ladder's sizes are derived.
    const float h = ladder.GetStagePosition(51, nodes).y;
    EXPECT_FLOAT_EQ(ladder.GetLanderRect()->SizeDelta().y, h + 150);
    EXPECT_FLOAT_EQ(ladder.GetLanderRect()->AnchoredPosition().y, 390);
    EXPECT_FLOAT_EQ(ladder.GetRoot()->SizeDelta().y, h + 1090);
    // The scroll range depends on the content's height, so the content must follow the ladder;
    // otherwise the upper stages could not be reached.
    EXPECT_FLOAT_EQ(view->GetWinStreakContentRect()->Size().y, h + 1090) << "the content takes the ladder's height";
    EXPECT_EQ(view->transform()->Find("bottom_rect/win_streak_sr/viewport/win_streak_content_rect")->ChildCount(), 1);
    EXPECT_EQ(ladder.GetNodesRect()->transform()->ChildCount(), 1 + WinStreakLadder::Stages) << "the bar and 51 nodes";

    // Opened at stage 0 the content rests at its bottom end (the portrait's stage as near the
    // middle as the content allows), clamped to the scroll range.
    const float most = ladder.ContentHeight() - ladder.ViewportHeight();
    EXPECT_GT(most, 0);
    // The content's y runs from 0, where the top of the ladder shows, up to this value, where the
    // bottom shows. Stage 0 lies too low to be centred, so the position is held at the end of the
    // range.
    EXPECT_FLOAT_EQ(ContentY(*view), most);
    EXPECT_EQ(Label(UIId::WinStreak, "top_rect/top_bg/tittle_tmpu"), "Win Streak");
    EXPECT_EQ(Label(UIId::WinStreak, "top_rect/top_bg/desc_tmpu"), "Win in a row");
}

TEST_F(WinStreakWindowsTest, AnUnchangedStageShowsItStillWithInputFree) {
    Stages(6, 6);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    EXPECT_FALSE(ladder.IsMoving());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Completed(ladder), UpTo(6));
    // The bar ends at the current stage, so stage 6 gives 6 times 100.
    EXPECT_FLOAT_EQ(ladder.GetProgressImg()->SizeDelta().y, 600) << "100 units a stage";
    EXPECT_EQ(ladder.GetCurStageTmpu()->GetText(), "6");
    // The view centres the portrait in its viewport.
    const engine::Rect viewport = view->GetWinStreakSr()->Viewport()->ScreenRect();
    // Stage 6 is high enough to be centred without reaching the end of the scroll range, unlike
    // stage 0 in the test before.
    EXPECT_NEAR(ladder.Portrait()->GetRoot()->ScreenCenter().y, viewport.y + viewport.height / 2, 1);
    EXPECT_EQ(StreakPlatform::Hides, 1) << "the banner goes while the window shows";
}

TEST_F(WinStreakWindowsTest, AClimbFollowsEachStopAndHandsOutTheBoxOfTheStageReachedOnly) {
    // The expected time is the distance divided by 500 units a second, held between 1 and 2
    // seconds. From 0 to 1 that would be 0.2 s and becomes 1; from 3 to 20 it is 1700 units or 3.4
    // s and becomes 2.
    struct Case {
        int from, to;
        float seconds;
    };
    // 0 -> 1 is 100 units, under 1 s at 500 a second: it still lasts 1 s; 3 -> 20 is capped at 2 s.
    for (const Case c : {Case{0, 1, 1.0f}, Case{3, 20, 2.0f}}) {
        SCOPED_TRACE(c.from);
        Stages(c.from, c.to);
        // Both cases share the static list, so it is emptied to let the second one count its own
        // awards window.
        RecAwards::Shown.clear();
        // Read before the window opens, because the box is granted while the window plays.
        const int coins = game::PlayerData::GetPropCount(PropType::Coin);
        game::WinStreakWindowView* view = Open();
        ASSERT_NE(view, nullptr);
        WinStreakLadder& ladder = *view->Ladder();
        ASSERT_TRUE(ladder.IsMoving());
        EXPECT_TRUE(Blocked());
        std::vector<std::string> labels;
        float lastY = ladder.Portrait()->GetRoot()->AnchoredPosition().y;
        bool rising = true, lastUntouched = true, followed = true;
        const int frames = Play(ladder, [&] {
            const std::string shown = ladder.GetCurStageTmpu()->GetText();
            // The label is read once a frame and noted when it changes. Seventeen steps in 2
            // seconds leave about seven frames each on average, so a stop the label shows can be
            // seen.
            if (labels.empty() || labels.back() != shown) labels.push_back(shown);
            const float y = ladder.Portrait()->GetRoot()->AnchoredPosition().y;
            // The small allowance absorbs rounding; a real step down at any frame clears the flag
            // for good.
            rising = rising && y >= lastY - 0.01f;
            lastY = y;
            // The frame that ends the motion also stores the new stage, so these two checks hold
            // just for the frames before it.
            if (ladder.IsMoving()) {
                lastUntouched = lastUntouched && LocalStore::GetInt(PrefKey::LastWinStreakStage) == c.from;
                const engine::Rect viewport = view->GetWinStreakSr()->Viewport()->ScreenRect();
                const float at = ladder.Portrait()->GetRoot()->ScreenCenter().y;
                // The portrait's centre has to lie inside the viewport in each of these frames,
                // not just at the end.
                followed = followed && at > viewport.y && at < viewport.y + viewport.height;
            }
        });
        // Two frames of tolerance cover the one that Open has already run and the rounding of the
        // end to a whole frame.
        EXPECT_NEAR(frames / 64.0f, c.seconds, 2.0f / 64);
        EXPECT_TRUE(rising);
        EXPECT_TRUE(lastUntouched) << "the shown stage is stored only at the end";
        EXPECT_TRUE(followed) << "the view follows the portrait";
        std::vector<std::string> expected;
        for (int k = c.from; k <= c.to; ++k) expected.push_back(std::to_string(k));
        EXPECT_EQ(labels, expected) << "the stage label steps through every stop";
        EXPECT_FALSE(Blocked());
        EXPECT_EQ(LocalStore::GetInt(PrefKey::LastWinStreakStage), c.to);
        EXPECT_EQ(Completed(ladder), UpTo(c.to));
        EXPECT_FLOAT_EQ(ladder.GetProgressImg()->SizeDelta().y, 100.0f * static_cast<float>(c.to));
        // The last position is set exactly and not left where the last frame's interpolation
        // happened to end.
        EXPECT_FLOAT_EQ(ladder.Portrait()->GetRoot()->AnchoredPosition().y, ladder.GetPortraitPosition(c.to).y);
        // Stage 20's box is handed out at the end; boxes 5, 8, 11, 14 and 17 were only passed.
        if (c.to == 20) {
            ASSERT_TRUE(IsOpen(UIId::Awards));
            ASSERT_EQ(RecAwards::Shown.size(), 1u);
            // Exactly one awards window with the list of stage 20 shows that the boxes passed on
            // the way were not added to it.
            EXPECT_EQ(RecAwards::Shown[0], *game::WinStreakManager::GetStageAwardList(20));
            EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin), coins + 200);
            EXPECT_TRUE(game::PlayerData::IsWinStreakStageClaimed(20));
            // Passing a box doesn't claim it, so these stay open for a later claim.
            for (int passed : {5, 8, 11, 14, 17}) EXPECT_FALSE(game::PlayerData::IsWinStreakStageClaimed(passed)) << passed;
            game::WinStreakBox* box = ladder.Node(20)->Box();
            EXPECT_TRUE(box->GetBoxCompleteGo()->ActiveSelf());
            EXPECT_FALSE(box->GetBoxImg()->gameObject()->ActiveSelf());
            // A box that was only passed keeps its closed picture, while the one handed out shows
            // its completed state.
            EXPECT_TRUE(ladder.Node(17)->Box()->GetBoxImg()->gameObject()->ActiveSelf());
            Windows().CloseImmediately(UIId::Awards);
        } else {
            EXPECT_FALSE(IsOpen(UIId::Awards)) << "stage 1 has no box";
        }
        // The two frames after this let the closing settle before the next case stores new stages
        // and opens the window again.
        Windows().CloseImmediately(UIId::WinStreak);
        app.Step(2);
    }
}

TEST_F(WinStreakWindowsTest, AFallPopsTheBalloonsDropsFreelyAndBouncesOnLanding) {
    Stages(7, 0);
    const auto boom = static_cast<std::size_t>(game::AudioName::SOUND_BALLOON_BOOM);
    // The sound list is indexed by enum value like the prefabs, so it is grown just far enough to
    // hold this slot.
    registry->AllAudios.resize(boom + 1);
    // A clip one second long is still playing when the test looks for it one frame after the
    // start.
    registry->AllAudios[boom] = {{"SOUND_BALLOON_BOOM"}, std::make_shared<engine::AudioClip>("boom", 1.0)};
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    game::WinStreakPortraitNode* portrait = ladder.Portrait();
    ASSERT_TRUE(ladder.IsMoving());
    EXPECT_FALSE(portrait->GetBalloonGo()->ActiveSelf()) << "the balloons burst";
    // One effect at each balloon, yellow, red, purple, under the portrait's layer.
    ASSERT_EQ(ladder.BurstEffects().size(), 3u);
    const game::PrefabName names[] = {game::PrefabName::VFX_CANDY_YELLOW, game::PrefabName::VFX_CANDY_RED,
                                      game::PrefabName::VFX_CANDY_PURPLE};
    engine::RectTransform* balloons[] = {portrait->GetYellowBalloonRect(), portrait->GetRedBalloonRect(),
                                         portrait->GetPurpleBalloonRect()};
    for (int i = 0; i < 3; ++i) {
        const auto& effect = ladder.BurstEffects()[static_cast<std::size_t>(i)];
        EXPECT_EQ(effect->GetResName(), names[i]);
        engine::Transform* root = effect->GetTransform();
        EXPECT_EQ(root->Parent(), ladder.GetPortraitRect()->transform());
        // World positions are compared, as the effect and the balloon have different parents and
        // their local positions would not match.
        const engine::Vector3 at = root->Position();
        const engine::Vector3 balloon = balloons[i]->Position();
        EXPECT_NEAR(at.x, balloon.x, 1);
        EXPECT_NEAR(at.y, balloon.y, 1);
    }
    EXPECT_NE(game::SoundMgr::GetInstance().FindPlaying(game::AudioName::SOUND_BALLOON_BOOM), nullptr);

    const float top = ladder.GetPortraitPosition(7).y;
    const float ground = ladder.GetPortraitPosition(0).y;
    // Free fall from rest: the time is the square root of twice the height over 980 units per
    // second squared, with a limit of 2 seconds. A drop of 490 units would take 1 second.
    const float fall = std::min(std::sqrt(2 * (top - ground) / 980.0f), 2.0f);
    float lowest = top, highestAfterLanding = ground;
    bool landed = false;
    std::vector<std::string> labels;
    const int frames = Play(ladder, [&] {
        const float y = portrait->GetRoot()->AnchoredPosition().y;
        lowest = std::min(lowest, y);
        // The landing is noticed before the height is recorded, and the flag stays set. So the
        // highest point after it comes from the bounce and not from the fall.
        if (lowest <= ground + 0.01f) landed = true;
        if (landed) highestAfterLanding = std::max(highestAfterLanding, y);
        const std::string shown = ladder.GetCurStageTmpu()->GetText();
        if (labels.empty() || labels.back() != shown) labels.push_back(shown);
    });
    // After the fall the portrait goes up and down once more, and the ladder counts as moving
    // until that is over.
    EXPECT_NEAR(frames / 64.0f, fall + 0.15f, 2.0f / 64) << "the fall, then the 0.15 s bounce";
    // The bounce lasts under ten frames, so its top of 30 units can fall between two of them; the
    // tolerance allows for that.
    EXPECT_NEAR(highestAfterLanding, ground + 30, 1.5f) << "the bounce";
    // The label counts down through each stage, starting with the 7 that it showed before the
    // fall.
    EXPECT_EQ(labels, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_FLOAT_EQ(portrait->GetRoot()->AnchoredPosition().y, ground);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LastWinStreakStage), 0);
    // Of the nodes completed before, just the one of stage 0 keeps its state after the fall.
    EXPECT_EQ(Completed(ladder), UpTo(0));
    EXPECT_FALSE(Blocked());
    // The balloons come back, scaling in.
    EXPECT_TRUE(portrait->GetBalloonGo()->ActiveSelf());
    // The scale is checked right after the landing, while the balloons are still small, and again
    // 40 frames or 0.625 s later, when they must have their full size.
    EXPECT_LT(portrait->GetBalloonGo()->transform()->LocalScale().x, 0.5f);
    app.Step(40);
    EXPECT_FLOAT_EQ(portrait->GetBalloonGo()->transform()->LocalScale().x, 1);
}

TEST_F(WinStreakWindowsTest, TheFirstShowScrollsOnceOverTheWholeLadderWithNodesAsTheyWere) {
    Stages(0, 0);
    // Taken before Open, which already runs a frame. The clock is used here because Play counts
    // just the frames that are left after the waiting, the tap and the back key.
    const double start = engine::Time::TimeSinceStart();
    game::WinStreakWindowView* view = Open(true);
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    EXPECT_TRUE(Blocked());
    EXPECT_FLOAT_EQ(ContentY(*view), 0) << "it starts at the top";
    EXPECT_FLOAT_EQ(ladder.Portrait()->GetRoot()->AnchoredPosition().y, ladder.GetPortraitPosition(0).y);
    // With the frame in Open this makes 31 frames or 0.484 s, just short of the half second.
    app.Step(30);  // within the half-second wait
    EXPECT_FLOAT_EQ(ContentY(*view), 0);
    // Neither a tap on the close button nor the back key closes the window while it moves.
    Tap(UIId::WinStreak, "top_rect/top_bg/close_btn");
    PressBack();
    EXPECT_TRUE(IsOpen(UIId::WinStreak));
    // The check of the closing comes before this, while the ladder still holds input; what remains
    // is the rest of the wait and the scroll.
    Play(ladder);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 2.5, 2.0 / 64) << "0.5 s, then 2 s of scrolling";
    EXPECT_FLOAT_EQ(ContentY(*view), ladder.ContentHeight() - ladder.ViewportHeight()) << "down to the bottom";
    EXPECT_FALSE(Blocked());
    // Not even stage 0 is marked, unlike after a fall to stage 0.
    EXPECT_TRUE(Completed(ladder).empty()) << "the first show leaves the node states alone";
    // Dragging must work again after the scroll, which had the list to itself while it ran.
    EXPECT_TRUE(view->GetWinStreakSr()->Vertical());
    // The same key that did nothing during the motion closes the window now, which shows that the
    // block has been lifted.
    PressBack();
    EXPECT_FALSE(IsOpen(UIId::WinStreak));
}

TEST_F(WinStreakWindowsTest, ClosingAfterTheTopBoxEndsTheEvent) {
    Stages(49, 50);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    Play(*view->Ladder());
    // Asserted, because the end of the event depends on the top box having been claimed by the
    // climb from 49 to 50.
    ASSERT_TRUE(game::PlayerData::IsWinStreakStageClaimed(50));
    Windows().CloseImmediately(UIId::Awards);
    // Claiming the top box doesn't end the event by itself. It goes on until the player closes the
    // window, so that the finished ladder can still be looked at.
    EXPECT_TRUE(game::WinStreakManager::GetInstance().IsActive());
    Tap(UIId::WinStreak, "top_rect/top_bg/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::WinStreak));
    EXPECT_FALSE(game::WinStreakManager::GetInstance().IsActive());
    // Exactly one end is reported, even though the window closes over several frames.
    EXPECT_EQ(StreakPlatform::Ends, (std::vector<std::string>{"end"}));
    EXPECT_EQ(StreakPlatform::Shows, 0) << "the banner comes back only where the game state showed it";
}

TEST_F(WinStreakWindowsTest, BoxesSitOnTheirStageBaseAndOpenTheirBubbleTowardsTheScreensMiddle) {
    Stages(0, 0);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    game::WinStreakNode* node = ladder.Node(2);
    // The stages are the edges of the ranges: up to 11 there is no separate sprite and the name is
    // empty, from 12 to 30 the second base is used, and from 31 the third. Any node can answer for
    // any stage, as the stage is an argument.
    for (auto [stage, base] : {std::pair{11, std::string()}, std::pair{12, node->mSpBoxBase_2},
                               std::pair{30, node->mSpBoxBase_2}, std::pair{31, node->mSpBoxBase_3}})
        EXPECT_EQ(node->GetBoxBaseSprite(stage), base) << stage;
    EXPECT_FALSE(node->mSpBoxBase_2.empty());
    EXPECT_TRUE(ladder.Node(2)->GetBoxGo()->ActiveSelf());
    EXPECT_FALSE(ladder.Node(3)->GetBoxGo()->ActiveSelf());
    EXPECT_TRUE(ladder.Node(0)->GetBgImg()->gameObject()->ActiveSelf()) << "stage 0 has its label";
    EXPECT_FALSE(ladder.Node(1)->GetBgImg()->gameObject()->ActiveSelf());

    // At the bottom of the ladder stage 2's box lies in the lower half of the screen.
    game::WinStreakBox* low = ladder.Node(2)->Box();
    // Screen y grows upwards, so a centre below half the height is in the lower half.
    ASSERT_LT(low->GetRoot()->ScreenCenter().y, ScreenHeight / 2.0f);
    Tap(low->GetBoxImg()->gameObject());
    ASSERT_EQ(RecBubble::Shown.size(), 1u);
    EXPECT_EQ(RecBubble::Shown[0].Dir, game::BubbleDir::Up);
    // A bubble above the box is moved by the box's height so that it doesn't cover it. Below the
    // box no such offset is needed, as the second bubble shows.
    EXPECT_FLOAT_EQ(RecBubble::Shown[0].Offset.y, low->GetRoot()->Size().y);
    EXPECT_EQ(RecBubble::Shown[0].Awards, *game::WinStreakManager::GetStageAwardList(2));
    Windows().CloseImmediately(UIId::ShowBubble);

    // A drag that starts on a box scrolls the ladder; then stage 11's box is in the upper half.
    const float before = ContentY(*view);
    const engine::Vector2 from = low->GetRoot()->ScreenCenter();
    // The drag starts on a box on purpose. The box must leave the movement to the scroll view
    // around it and must not take the release as a tap.
    Input().Drag(from, {from.x, from.y - 700}, 20);
    app.Step(10);
    EXPECT_LT(ContentY(*view), before - 300) << "dragging down shows the ladder higher up";
    // Which box ends up in the upper half depends on how far the drag carried, so it is searched
    // for: the lowest stage with a box whose centre is at least 60 units above the middle and 60
    // below the viewport's top. Stages without a box get a height of 0 and drop out.
    game::WinStreakBox* high = nullptr;
    for (int stage = 2; stage <= 50 && !high; ++stage) {
        game::WinStreakBox* box = ladder.Node(stage)->AwardList() ? ladder.Node(stage)->Box() : nullptr;
        const float y = box ? box->GetRoot()->ScreenCenter().y : 0;
        if (y > ScreenHeight / 2.0f + 60 && y < view->GetWinStreakSr()->Viewport()->ScreenRect().YMax() - 60) high = box;
    }
    ASSERT_NE(high, nullptr) << "a box in the upper half of the screen";
    Tap(high->GetBoxImg()->gameObject());
    // Two bubbles in all: one for each tap and none for the drag that began on the first box.
    ASSERT_EQ(RecBubble::Shown.size(), 2u);
    EXPECT_EQ(RecBubble::Shown[1].Dir, game::BubbleDir::Down);
    EXPECT_FLOAT_EQ(RecBubble::Shown[1].Offset.y, 0);
}

TEST_F(WinStreakWindowsTest, StoredStagesOutsideTheLadderAreClampedBeforeTheMotion) {
    // Below the first stage and above the last, so both ends are tested by one opening: -4 becomes
    // 0 and 73 becomes 50.
    Stages(-4, 73);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    WinStreakLadder& ladder = *view->Ladder();
    ASSERT_FALSE(ladder.Path().empty());
    // Each entry of the path starts with its stage number. Clamping has to come before the path is
    // built, since no node exists for a stage outside 0 to 50.
    EXPECT_EQ(ladder.Path().front().first, 0);
    EXPECT_EQ(ladder.Path().back().first, 50);
    Play(ladder);
    // The clamped stage is what gets stored, so the next opening starts from a valid one.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LastWinStreakStage), 50);
}

TEST_F(WinStreakWindowsTest, TheBackgroundScrollsSlowerAndRestsAtItsStartOnAShortLadder) {
    Stages(0, 0);
    game::WinStreakWindowView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* own = engine::RectTransform::Of(view->transform());
    const float w = own->Size().y;
    const float b = view->GetBgRect()->Size().y;
    const float c = view->GetWinStreakContentRect()->Size().y;
    // The share t is how far the content has moved through its range c - w, and the background
    // covers its own smaller range b - w in the same share. With w at 1440 and b at 1800 it would
    // stand at -360, -180 and 0 for the three values.
    for (float t : {0.0f, 0.5f, 1.0f}) {
        view->GetWinStreakContentRect()->SetAnchoredPosition({0, t * (c - w)});
        // Called directly and without running a frame, so that the scroll view can't move the
        // content between setting it and checking the background.
        view->UpdateBackgroundParallax();
        EXPECT_NEAR(view->GetBgRect()->AnchoredPosition().y, -(1 - t) * (b - w), 0.01f) << t;
    }
    // No taller than the window: nothing to divide by; the background rests at its start.
    view->GetWinStreakContentRect()->SetSizeDelta({720, w - 100});
    // The content is now 100 units shorter than the window, which would make the range negative.
    // The background takes the place it has for t = 0.
    view->GetWinStreakContentRect()->SetAnchoredPosition({0, 0});
    view->UpdateBackgroundParallax();
    EXPECT_FLOAT_EQ(view->GetBgRect()->AnchoredPosition().y, -(b - w));
}

TEST_F(WinStreakWindowsTest, TheInfoButtonOpensTheRulesWhichRevealInTurnAndCloseOnATapAfterwards) {
    // Installed before the rules page opens, so that its example portrait finds the privilege when
    // it is set up.
    game::WidgetServices::Install(std::make_unique<GoldServices>());
    LocalStore::SetInt(PrefKey::PortraitId, 3);
    // Equal stages keep the ladder still, so input is free and the info button can be tapped at
    // once.
    Stages(2, 2);
    ASSERT_NE(Open(), nullptr);
    Input().ClickAt(CentreOf(Node(UIId::WinStreak, "top_rect/top_bg/info_btn")));
    ASSERT_TRUE(IsOpen(UIId::WinStreak_Intro));
    auto* intro = Windows().GetView<game::WinStreakIntroWindowView>(UIId::WinStreak_Intro);
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(Label(UIId::WinStreak_Intro, "tittle_tmpu"), "How to play");
    EXPECT_TRUE(intro->Example()->Portrait()->GetGoldBorderGo()->ActiveSelf()) << "the gold-portrait privilege runs";
    const auto scaleOf = [&](const char* path) { return Node(UIId::WinStreak_Intro, path)->transform()->LocalScale().x; };
    // At 0.5 s the title has overshot and is settling, the first panel is on its way, the close
    // text has not started; a tap on the background does nothing.
    app.Step(31);
    EXPECT_GT(scaleOf("tittle_tmpu"), 1.0f);
    EXPECT_GT(scaleOf("intro1_rect"), 0.0f);
    EXPECT_FLOAT_EQ(scaleOf("close_tmpu"), 0.0f);
    Input().ClickAt({ScreenWidth / 2.0f, 60});
    EXPECT_TRUE(IsOpen(UIId::WinStreak_Intro));
    // The page is busy until its last part has appeared; the same tap that was ignored before must
    // close it after that.
    ASSERT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::WinStreak_Intro)->IsBusy; }, 3));
    for (const char* path : {"tittle_tmpu", "intro1_rect", "arrow2_rect", "intro4_tmpu", "close_tmpu"})
        EXPECT_FLOAT_EQ(scaleOf(path), 1.0f) << path;
    TapAt({ScreenWidth / 2.0f, 60});
    EXPECT_TRUE(StepUntilClosed(UIId::WinStreak_Intro));
    // The rules page was opened over the ladder's window, which has to be still there when it
    // closes.
    EXPECT_TRUE(IsOpen(UIId::WinStreak));
}

// The loss strip is a widget without a window, so it needs the registered views but neither the
// event's state nor the effects of the other fixture.
class WinStreakLoseTest : public HomePopupsTest {
protected:
    WinStreakLoseTest() { game::RegisterWinStreakViews(); }
};

TEST_F(WinStreakLoseTest, TheStripShowsFiveStagesAroundThePlayersOwn) {
    auto* strip = game::WidgetFactory::Make<game::WinStreakLose>(game::PrefabName::UI_WIN_STREAK_LOSE_WIDGET,
                                                                game::UIRoot::GetInstance()->transform());
    ASSERT_NE(strip, nullptr);
    // Comes before the first Refresh, as the strip has to be set up before it can be given stages.
    strip->Init();
    // The strip is a window of five stages that places the player's own in the middle where it
    // can. At stage 10 it runs from 8 to 12. At 1 it would start below the ladder and is pushed up
    // to 1 to 5, and at 49 or 50 it is pushed down to 46 to 50.
    struct Case {
        int stage;
        std::vector<int> shown;  // -1: the portrait
        std::vector<int> claimed;
    };
    const Case cases[] = {
        {1, {-1, 2, 3, 4, 5}, {}},
        {10, {8, 9, -1, 11, 12}, {}},
        {49, {46, 47, 48, -1, 50}, {}},
        {50, {46, 47, 48, 49, -1}, {}},
        {6, {4, 5, -1, 7, 8}, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        for (int stage : c.claimed) game::PlayerData::SetWinStreakStageClaimed(stage);
        LocalStore::SetInt(PrefKey::WinStreakStage, c.stage);
        // One strip is refreshed through all cases, so steps and portrait also have to move
        // correctly from the places of the case before.
        strip->Refresh();
        ASSERT_EQ(strip->ShownStages(), c.shown);
        for (int place = 0; place < 5; ++place) {
            const int stage = c.shown[static_cast<std::size_t>(place)];
            if (stage < 0) {
                // The player's place holds the portrait instead of a step, so the checks for steps
                // don't apply to it.
                EXPECT_EQ(strip->Portrait()->GetRoot()->transform()->Parent(), strip->Slot(place)->transform());
                continue;
            }
            game::WinStreakStep* step = strip->StepInPlace(place);
            ASSERT_NE(step, nullptr);
            // A step shows a box while its stage has an award list that hasn't been claimed.
            // Without a list, or once claimed, it shows the number. The last case claims stage 8
            // to get the second of these.
            const bool waitingBox = game::WinStreakManager::GetStageAwardList(stage) && !game::PlayerData::IsWinStreakStageClaimed(stage);
            EXPECT_EQ(step->ShowsBox(), waitingBox) << stage;
            EXPECT_EQ(step->GetBoxGo()->ActiveSelf(), waitingBox);
            // With a box in place the number and its sprite are not on show, so there is nothing
            // more to check.
            if (waitingBox) continue;
            const bool reached = stage <= c.stage;
            EXPECT_EQ(step->GetNodeImg()->SpriteName(), reached ? step->CompleteSp : step->NormalSp) << stage;
            const std::string text = step->GetStageCountTmpu()->GetText();
            // The number is looked for together with the brackets of the markup around it, so that
            // 8 isn't found in 18 or 48.
            EXPECT_NE(text.find(">" + std::to_string(stage) + "<"), std::string::npos) << text;
            EXPECT_NE(text.find(reached ? "blue" : "light - brown"), std::string::npos) << text;
        }
    }
    // Relies on the case for stage 6 being the last one, with the claimed stage 8 in the fifth
    // place.
    EXPECT_EQ(strip->ShownStages()[4], 8) << "a received box shows its number";

    // Stage 0 would need a fifth step: refused, the strip as it was.
    const std::vector<int> before = strip->ShownStages();
    // The strip holds the portrait and four steps. At stage 0 the player's own stage lies outside
    // 1 to 5, so all five places would need a step.
    LocalStore::SetInt(PrefKey::WinStreakStage, 0);
    strip->Refresh();
    EXPECT_EQ(strip->ShownStages(), before);
    bool logged = false;
    // The refusal must also leave a line in the log, which is searched for a part of its text and
    // not compared as a whole.
    for (const auto& line : logs.Lines()) logged = logged || line.text.find("below 1") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace homeviews
