// The collect activity's track, info and claim windows over the home tab: the track opens from
// the home's collect entry, and every step after that is a tap at a screen position.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/CollectActivityClaimWindow.h"
#include "game/events/windows/CollectActivityWindows.h"
#include "game/events/windows/ProgressEventViews.h"
#include "tests/game/homeviews/HomePageFixture.h"

namespace homeviews {
namespace {

using game::AwardShowMode;
using game::CollectActivityAward;
using game::LocalStore;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::UIId;

constexpr int Stages = 30;

// Builds the text as a label holds it when its colour comes from a font material, so the tests
// compare the text and the material in one string.
std::string Wrapped(const std::string& text, const char* colour) {
    return game::CommonExtensions::WrapFontMaterial(text, std::string("font_en SDF - ") + colour + " - outline");
}

// Fixture for a running collect activity of 30 stages on the home tab. Tests set the stored
// progress, open windows by a tap or directly, and step frames by hand; a second is 64 frames.
class CollectWindowsTest : public HomePageTest {
protected:
    CollectWindowsTest() {
        game::RegisterProgressEventViews();
        auto* sprites = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        // Each sprite is named after its enum value, so an image's SpriteName can be compared with
        // a readable id.
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
            sprites->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
        collect->Running = true;
        // Stage awards cycle through a more-coins award, an unlimited one, an item and a kind
        // without a banner.
        for (int i = 0; i < Stages; ++i) {
            const PropConfig awards[] = {{PropType::Coin, 10000}, {PropType::InfinityLife, 900}, {PropType::Prop2, 1},
                                         {PropType::Life, 1}};
            // Stage index i needs i + 4 items: 4 for the first stage, 5 for the second and 7 for
            // the fourth. The "2/4", "1/5" and "2/7" in the tests come from here.
            collect->Tasks.push_back({i + 4, awards[i % 4], i % 4 == 0});
        }
        // The end lies a day ahead, so the activity has time left and the countdown has something
        // to show.
        LocalStore::SetDateTime(PrefKey::CollectEndTime, game::GameUtil::GetNow().AddDays(1));
    }

    // The stage is a zero-based index: 0 is the stage shown as "1". The home is refreshed after
    // both values are stored, so it reads them together.
    void SetStage(int stage, int progress) {
        LocalStore::SetInt(PrefKey::CollectStage, stage);
        LocalStore::SetInt(PrefKey::CollectPro, progress);
        RefreshHome();
    }
    bool Settle(UIId id) {
        // Waits at most 192 frames, three seconds, so a window that never settles makes the result
        // false and does not hang the test.
        for (int i = 0; i < 3 * 64 && Windows().GetCtrl(id)->IsBusy; ++i) app.Step();
        return Windows().IsUIOpen(id) && !Windows().GetCtrl(id)->IsBusy;
    }
    // The player taps the collect entry of the home tab.
    game::CollectActivityWindowView* OpenTrackFromHome() {
        Tap(home->GetCollectActivityRect());
        // Two frames let the tap open the window before Settle looks at it, since Settle stops
        // waiting as soon as the window is not busy.
        app.Step(2);
        EXPECT_TRUE(Settle(UIId::CollectActivity));
        return Track();
    }
    game::CollectActivityWindowView* Track() {
        return Windows().GetView<game::CollectActivityWindowView>(UIId::CollectActivity);
    }
    game::CollectActivityInfoWindowView* Info() {
        return Windows().GetView<game::CollectActivityInfoWindowView>(UIId::CollectActivityInfo);
    }
    game::CollectActivityClaimWindowView* ClaimView() {
        return Windows().GetView<game::CollectActivityClaimWindowView>(UIId::CollectActivityClaim);
    }
    // A null component counts as hidden, and so does an active one under an inactive parent.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Shown(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
    static engine::Vector2 At(const engine::Component* c) { return engine::RectTransform::Of(c->transform())->AnchoredPosition(); }
    // A missing graphic gives -1, which no real alpha equals, so it fails the comparison and does
    // not crash.
    static float Alpha(engine::Graphic* g) { return g ? g->GetColor().a : -1; }
    float BgAlpha() { return Alpha(Root()->ui_bg.Get()); }

    // The claim window opened as the home tab opens it.
    void OpenClaim(AwardShowMode mode, const PropConfig& award, engine::Vector3 from,
                   const std::vector<std::pair<PropConfig, bool>>& list = {}) {
        // The window reads its arguments by position: the mode, the award, a flag, and the world
        // position where the flight starts. The award list is a fifth argument and goes along only
        // for MultiAward.
        engine::Args args{static_cast<int>(mode), engine::Value::Payload<PropConfig>(std::make_shared<PropConfig>(award)),
                          false, engine::Value::Payload<engine::Vector3>(std::make_shared<engine::Vector3>(from))};
        if (mode == AwardShowMode::MultiAward)
            args.Push(engine::Value::Payload<std::vector<std::pair<PropConfig, bool>>>(
                std::make_shared<std::vector<std::pair<PropConfig, bool>>>(list)));
        ASSERT_TRUE(Windows().Open(UIId::CollectActivityClaim, args));
        app.Step();
    }
    // Counts the kinds that the claim tests hand out. Comparing it before and after a claim shows
    // whether the window itself granted anything.
    std::vector<int> Held() {
        std::vector<int> held;
        for (PropType kind : {PropType::Coin, PropType::Prop2, PropType::Prop3})
            held.push_back(game::PlayerData::GetPropCount(kind));
        return held;
    }
    // Records the flag of every OnActivityCollectShowAward.
    std::vector<bool>* ShowAwardFlags() {
        // The fixture owns the list, and its address is both the handler's owner and its target.
        // Call this once in a test: the destructor unregisters only the latest list.
        flags_ = std::make_shared<std::vector<bool>>();
        auto* flags = flags_.get();
        game::ZEventSystem::Regist(game::ZEventType::OnActivityCollectShowAward, flags,
                                   game::ZeventHandler(flags, [flags](const engine::Args& a) { flags->push_back(a.GetBool(0)); }));
        return flags;
    }
    // The handlers go before the members they write to, as members are destroyed after this body.
    // A test that never asked for a record has nothing to unregister.
    ~CollectWindowsTest() override {
        if (flags_) game::ZEventSystem::UnRegist(game::ZEventType::OnActivityCollectShowAward, flags_.get());
        if (shakes_) game::ZEventSystem::UnRegist(game::ZEventType::OnLevelBtnShake, shakes_.get());
    }
    // Works like ShowAwardFlags, with a counter owned by the fixture, and also expects one call in
    // a test.
    int* CountShakes() {
        shakes_ = std::make_shared<int>(0);
        int* count = shakes_.get();
        game::ZEventSystem::Regist(game::ZEventType::OnLevelBtnShake, count,
                                   game::ZeventHandler(count, [count](const engine::Args&) { ++*count; }));
        return count;
    }

    std::shared_ptr<std::vector<bool>> flags_;
    std::shared_ptr<int> shakes_;
};

TEST_F(CollectWindowsTest, TheTrackShowsEveryStageFromTheBottomWithTheFirstOneCurrent) {
    SetStage(0, 2);
    game::CollectActivityWindowView* track = OpenTrackFromHome();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->MissingBindings().empty());

    ASSERT_EQ(track->Nodes().size(), 30u);
    ASSERT_EQ(track->BigDots().size(), 30u);
    // Two small dots for each of the 30 stages.
    ASSERT_EQ(track->SmallDots().size(), 60u);
    const float pitch = track->RowPitch();
    // Rows are placed downwards from the top of the content, so the first stage has the lowest y,
    // 29 pitches below the last one.
    EXPECT_FLOAT_EQ(At(track->Nodes()[0].Get()).y, -(pitch * 29 + 2.5f)) << "stage 1 at the bottom";
    EXPECT_FLOAT_EQ(At(track->Nodes()[29].Get()).y, -2.5f);
    int shownDots = 0;
    // No stage is complete yet, so each visible dot must be dark. Two of the 60 are hidden, and
    // index 0 is one of them.
    for (std::size_t k = 0; k < 60; ++k) {
        game::CollectActivitySmallDot* dot = track->SmallDots()[k].Get();
        if (!Shown(dot)) continue;
        ++shownDots;
        EXPECT_EQ(dot->GetImage()->SpriteName(), dot->DarkSprite) << "dot " << k << " is lit";
    }
    EXPECT_EQ(shownDots, 58) << "the path has no dot below the first stage nor above the last";
    EXPECT_FALSE(Shown(track->SmallDots()[0].Get()));

    // Stage 1 current: its award, no lock, the lit number; stage 2 locked.
    game::CollectActivityNode* first = track->Nodes()[0].Get();
    EXPECT_FALSE(Shown(first->GetLockGo()));
    EXPECT_TRUE(Shown(first->GetAward()));
    EXPECT_FALSE(Shown(first->GetCompleteGo()));
    EXPECT_TRUE(Shown(track->Nodes()[1].Get()->GetLockGo()));
    EXPECT_TRUE(Shown(track->BigDots()[0].Get()->GetLightGo()));
    EXPECT_EQ(track->BigDots()[0].Get()->GetImage()->SpriteName(), track->BigDots()[0].Get()->UnlockSp);
    EXPECT_EQ(track->BigDots()[1].Get()->GetImage()->SpriteName(), track->BigDots()[1].Get()->LockSp);
    // A locked stage has its number in the green material, the current one in blue.
    EXPECT_EQ(track->BigDots()[1].Get()->GetStageTmpu()->GetText(), Wrapped("2", "green"));
    EXPECT_EQ(track->BigDots()[0].Get()->GetStageTmpu()->GetText(), Wrapped("1", "blue"));

    // Each award shows its banner and its count in its material.
    const struct {
        // Zero-based, so row 0 is the stage shown as "1". Coins show the bare amount, 900 seconds
        // of unlimited life show as "15m", and items as "x1". The kind without a banner keeps its
        // count without a material.
        std::size_t stage;
        std::string icon;
        std::string count;
    } awards[] = {{0, "UI_ICON_COMMON_PROP_COIN_MORE_BANNER", Wrapped("10000", "red")},
                  {1, "UI_ICON_COMMON_PROP_INFINITY_LIFE_BANNER", Wrapped("15m", "green")},
                  {2, "UI_ICON_COMMON_PROP_2_BANNER", Wrapped("x1", "blue")},
                  {3, "", "x1"}};
    for (const auto& a : awards) {
        SCOPED_TRACE(a.stage);
        CollectActivityAward* award = track->Nodes()[a.stage].Get()->GetAward();
        EXPECT_EQ(award->GetAwardImg()->SpriteName(), a.icon);
        EXPECT_EQ(award->GetAwardCountTmpu()->GetText(), a.count);
    }

    // The header: the bar of stage 1 (2 of 4) and its award; the scroll shows the bottom end.
    EXPECT_EQ(track->GetCollectActivityProTmpu()->GetText(), "2/4");
    // The first stage needs 4 items, so 2 fill half the bar.
    EXPECT_FLOAT_EQ(track->GetCollectActivityPro()->FillAmount(), 0.5f);
    EXPECT_EQ(track->GetHeaderAward()->GetAward(), (PropConfig{PropType::Coin, 10000}));
    engine::RectTransform* content = track->GetActivityContentRect();
    EXPECT_FLOAT_EQ(content->Size().y, pitch * 30);
    // The offset is the content height less the viewport height, which is the far end of the
    // scroll, where the first stage lies.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, content->Size().y - track->GetViewport()->Size().y);
    EXPECT_NE(track->GetTimeLeftTmpu()->GetText(), "") << "the countdown runs";
}

TEST_F(CollectWindowsTest, AFinishedTrackMarksEveryStageAndLeavesTheHeaderAndScrollAsTheyWere) {
    // A valid stage first, to give the header and the scroll a known state: index 3 needs 7 items
    // and awards a life.
    SetStage(3, 2);
    game::CollectActivityWindowView* track = OpenTrackFromHome();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->GetCollectActivityProTmpu()->GetText(), "2/7");
    // This pointer is used again after the window has been closed and reopened, so the test relies
    // on the view being kept and not rebuilt.
    engine::RectTransform* content = track->GetActivityContentRect();
    const float scrolled = content->AnchoredPosition().y;
    Tap(track->GetCloseBtn());
    app.StepSeconds(1);
    ASSERT_FALSE(Open(UIId::CollectActivity));

    // No stage has index 30, 31 or -1, so there is no task to fill the header from, and the
    // progress of 5 must not appear in it.
    for (int stage : {30, 31, -1}) {
        SCOPED_TRACE(stage);
        SetStage(stage, 5);
        track = OpenTrackFromHome();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(track->GetCollectActivityProTmpu()->GetText(), "2/7");
        EXPECT_EQ(track->GetHeaderAward()->GetAward(), (PropConfig{PropType::Life, 1}));
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, scrolled) << "not scrolled";
        // Only index 30 has its marks checked; for the other two the test looks at the header and
        // the scroll alone.
        if (stage == 30) {
            for (std::size_t i = 0; i < 30; ++i) {
                game::CollectActivityNode* node = track->Nodes()[i].Get();
                EXPECT_TRUE(Shown(node->GetCompleteGo()));
                EXPECT_FALSE(Shown(node->GetAward()));
                EXPECT_FALSE(Shown(node->GetLockGo()));
                game::CollectActivityBigDot* dot = track->BigDots()[i].Get();
                EXPECT_EQ(dot->GetImage()->SpriteName(), dot->UnlockSp);
                // No stage is current any more, so no number is lit.
                EXPECT_FALSE(Shown(dot->GetLightGo()));
            }
            for (const auto& dot : track->SmallDots()) {
                if (Shown(dot.Get())) {
                    EXPECT_EQ(dot.Get()->GetImage()->SpriteName(), dot.Get()->LightSprite);
                }
            }
        }
        Tap(track->GetCloseBtn());
        app.StepSeconds(1);
    }
}

TEST_F(CollectWindowsTest, TheInfoButtonSwitchesWindowsUnderOneBackgroundAndTheInfoReturnsToTheTrack) {
    SetStage(1, 1);
    game::CollectActivityWindowView* track = OpenTrackFromHome();
    ASSERT_NE(track, nullptr);
    const float dimmed = BgAlpha();
    // The frame checks below compare with this value and would prove nothing if the background
    // were clear from the start.
    ASSERT_GT(dimmed, 0);
    Tap(track->GetInfoBtn());
    // Checked on every frame for a second, because a dip of a single frame between the two windows
    // would be seen as a flash and be missed by a check at the end.
    for (int i = 0; i < 64; ++i) {
        app.Step();
        ASSERT_GE(BgAlpha(), dimmed) << "the background stayed while switching, frame " << i;
    }
    EXPECT_FALSE(Open(UIId::CollectActivity));
    ASSERT_TRUE(Open(UIId::CollectActivityInfo));
    game::CollectActivityInfoWindowView* info = Info();
    EXPECT_TRUE(info->MissingBindings().empty());
    // Stage index 1 needs 5 items and awards 900 seconds of unlimited life.
    EXPECT_EQ(info->GetCollectActivityProTmpu()->GetText(), "1/5");
    EXPECT_EQ(info->GetStageAward()->GetAward(), (PropConfig{PropType::InfinityLife, 900}));
    EXPECT_EQ(info->GetCollectActivityEntityImg()->SpriteName(), "UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK");

    Tap(info->GetCloseBtn());
    for (int i = 0; i < 64; ++i) {
        app.Step();
        ASSERT_GE(BgAlpha(), dimmed) << "frame " << i;
    }
    EXPECT_FALSE(Open(UIId::CollectActivityInfo));
    EXPECT_TRUE(Open(UIId::CollectActivity)) << "back to the track";
}

TEST_F(CollectWindowsTest, TheInfoOpenedByTheHomeJustClosesAndItsPlayButtonStartsTheNextLevel) {
    SetStage(0, 0);
    // Opened without arguments, as opposed to through the track's info button. That is what
    // decides whether closing leads back to the track.
    ASSERT_TRUE(Windows().Open(UIId::CollectActivityInfo, {}));
    ASSERT_TRUE(Settle(UIId::CollectActivityInfo));
    Tap(Info()->GetCloseBtn());
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::CollectActivityInfo));
    EXPECT_FALSE(Open(UIId::CollectActivity));

    // Opened a second time because the first half closed it; the play button is a separate way
    // out.
    ASSERT_TRUE(Windows().Open(UIId::CollectActivityInfo, {}));
    ASSERT_TRUE(Settle(UIId::CollectActivityInfo));
    Tap(Info()->GetPlayBtn());
    app.StepSeconds(1);
    EXPECT_FALSE(Open(UIId::CollectActivityInfo));
    EXPECT_TRUE(Open(UIId::Level)) << "the level start of level 7";
}

TEST_F(CollectWindowsTest, ASingleCoinClaimClosesAtTheTapWithoutAFlightAndGrantsNothing) {
    std::vector<bool>* flags = ShowAwardFlags();
    int* shakes = CountShakes();
    const std::vector<int> before = Held();
    // The start point is the entry's award in world space, as the home passes it.
    OpenClaim(AwardShowMode::SingleClaim, {PropType::Coin, 500}, home->CollectAwardIcon()->transform()->Position());
    game::CollectActivityClaimWindowView* claim = ClaimView();
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->MissingBindings().empty());
    EXPECT_EQ(*flags, std::vector<bool>{false}) << "the home hides its entry's award";
    // Input is blocked while the award flies in and free again once it rests, so an early tap
    // cannot reach the claim.
    EXPECT_GT(Blocks(), 0) << "no tap while the award flies in";
    app.StepSeconds(1.5);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(Shown(claim->GetClaimTmpu()));
    EXPECT_FLOAT_EQ(Alpha(claim->GetClaimTmpu()), 1);
    EXPECT_FLOAT_EQ(At(claim->GetBigAward()).x, 0);

    Tap(claim->GetClaimTmpu());
    // The award is hidden straight after the tap and does not travel, unlike an item claim, which
    // flies to the play button.
    EXPECT_FALSE(Shown(claim->GetBigAward())) << "no flight";
    app.StepSeconds(0.5);
    EXPECT_FALSE(Open(UIId::CollectActivityClaim));
    EXPECT_EQ(Held(), before) << "the stage paid its coins before the window opened";
    // The shake belongs to the landing on the play button, so a claim without a flight has none.
    EXPECT_EQ(*shakes, 0);
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(CollectWindowsTest, AnItemClaimFliesToThePlayButtonAndThenShakesIt) {
    int* shakes = CountShakes();
    const std::vector<int> before = Held();
    const engine::Vector3 entry = home->CollectAwardIcon()->transform()->Position();
    OpenClaim(AwardShowMode::SingleClaim, {PropType::Prop2, 1}, entry);
    game::CollectActivityClaimWindowView* claim = ClaimView();
    ASSERT_NE(claim, nullptr);
    // The award starts at the home entry's award and the flight's end is the play button, both
    // where the player sees them.
    const engine::Vector2 entryScreen = engine::RectTransform::Of(home->CollectAwardIcon()->transform())->ScreenCenter();
    // StartPoint is in the local space of the window's main rect and the entry belongs to the home
    // tab, so both are compared as screen points.
    const engine::Vector2 startScreen = claim->GetMainRect()->LocalToScreenPoint(claim->StartPoint());
    EXPECT_NEAR(startScreen.x, entryScreen.x, 1);
    EXPECT_NEAR(startScreen.y, entryScreen.y, 1);
    app.StepSeconds(1.5);

    const engine::Vector2 target = claim->TargetPoint();
    const engine::Vector2 playScreen = CentreOf(home->GetPlayBtn()->rectTransform());
    const engine::Vector2 targetScreen = claim->GetMainRect()->LocalToScreenPoint(target);
    EXPECT_NEAR(targetScreen.x, playScreen.x, 1);
    EXPECT_NEAR(targetScreen.y, playScreen.y, 1);
    // Award and target are both measured in the window's own space, so no conversion to the screen
    // is needed.
    const auto distance = [&] {
        const engine::Vector2 at = At(claim->GetBigAward());
        return std::hypot(at.x - target.x, at.y - target.y);
    };
    // Taken before the tap, as the measure for the first part of the flight.
    const float resting = distance();
    Tap(claim->GetClaimTmpu());
    app.StepSeconds(0.3);
    EXPECT_GT(distance(), resting) << "the award first backs away from the play button";
    EXPECT_EQ(*shakes, 0);
    // 1.1 seconds after the tap in total, by which time the award has landed. The shake must have
    // come once, and not at 0.3 seconds, when the award was still backing away.
    app.StepSeconds(0.8);
    EXPECT_EQ(*shakes, 1);
    EXPECT_FALSE(Shown(claim->GetBigAward()));
    // The hidden award keeps its last position, so the landing point can still be measured.
    EXPECT_NEAR(distance(), 0, 0.5) << "it landed on the play button";
    app.StepSeconds(0.5);
    EXPECT_FALSE(Open(UIId::CollectActivityClaim));
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(CollectWindowsTest, ThreeAwardsPopInATenthOfASecondApartAndCloseOnOneTap) {
    const std::vector<int> before = Held();
    // In this mode the tiles come from the list; the single award and the start position are only
    // placeholders.
    OpenClaim(AwardShowMode::MultiAward, {}, {0, 0, 0},
              {{{PropType::Coin, 100}, false}, {{PropType::Prop2, 1}, false}, {{PropType::Prop3, 2}, false}});
    game::CollectActivityClaimWindowView* claim = ClaimView();
    ASSERT_NE(claim, nullptr);
    // Holds the first frame in which each tile has a scale above 0; -1 means it never appeared.
    std::vector<int> popped(3, -1);
    for (int frame = 0; frame < 64; ++frame) {
        // The tiles may not exist in the first frames, so the loop is bounded by their current
        // number. The scale is read before the step, so a tile visible at once gets frame 0.
        for (std::size_t i = 0; i < claim->Tiles().size() && i < 3; ++i)
            if (popped[i] < 0 && claim->Tiles()[i].Get()->transform()->LocalScale().x > 0) popped[i] = frame;
        app.Step();
    }
    ASSERT_EQ(claim->Tiles().size(), 3u);
    EXPECT_EQ(claim->Tiles()[2].Get()->GetAward(), (PropConfig{PropType::Prop3, 2}));
    EXPECT_FALSE(Shown(claim->GetBigAward()));
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(popped[i], 0);
        // A tenth of a second is 6.4 frames, which no whole number of frames matches. The
        // tolerance of 1.5 frames accepts gaps of 5, 6 or 7.
        EXPECT_NEAR((popped[i] - popped[i - 1]) / 64.0, 0.1, 1.5 / 64);
    }
    // The tiles settle at 0.7, not at full scale.
    EXPECT_NEAR(claim->Tiles()[0].Get()->transform()->LocalScale().x, 0.7f, 1e-3);
    ASSERT_TRUE(Shown(claim->GetClaimTmpu()));
    EXPECT_EQ(Blocks(), 0);

    Tap(claim->GetClaimTmpu());
    app.StepSeconds(0.5);
    EXPECT_FALSE(Open(UIId::CollectActivityClaim));
    EXPECT_EQ(Held(), before);
    // The tiles outlive the closed window, so they must be hidden or a later opening could show
    // them again.
    for (const auto& tile : claim->Tiles()) EXPECT_FALSE(Shown(tile.Get()));
}

TEST_F(CollectWindowsTest, TheNextStagesAwardIsShownAndFlownToTheEntryWhichThenShowsItsAwardAgain) {
    SetStage(0, 0);
    std::vector<bool>* flags = ShowAwardFlags();
    const engine::Vector3 entry = home->CollectAwardIcon()->transform()->Position();
    // The home's order after a stage: the claim (which hides the entry's award), then the show.
    OpenClaim(AwardShowMode::SingleClaim, {PropType::Coin, 10}, entry);
    app.StepSeconds(1.5);
    Tap(ClaimView()->GetClaimTmpu());
    app.StepSeconds(0.5);
    ASSERT_FALSE(Open(UIId::CollectActivityClaim));
    // Closing the claim does not bring the entry's award back; that is left to the landing of the
    // show flight that follows.
    ASSERT_FALSE(Shown(home->CollectAwardIcon()));

    OpenClaim(AwardShowMode::SingleShow, {PropType::Prop3, 1}, entry);
    game::CollectActivityClaimWindowView* claim = ClaimView();
    // A show needs no tap and closes by itself, so there is no claim text.
    EXPECT_FALSE(Shown(claim->GetClaimTmpu()));
    app.StepSeconds(1.2);
    EXPECT_TRUE(Open(UIId::CollectActivityClaim)) << "still flying";
    EXPECT_GT(Blocks(), 0);
    // Waits for the second flag, which marks the landing, and gives up after 128 frames. Stopping
    // on that frame lets the position be checked before the window closes.
    for (int i = 0; i < 2 * 64 && flags->size() < 2; ++i) app.Step();
    EXPECT_EQ(*flags, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Shown(home->CollectAwardIcon())) << "the entry shows its award again";
    const engine::Vector2 at = At(claim->GetBigAward());
    // A show ends at StartPoint, where a claim begins: the same path's end is now the home entry.
    EXPECT_NEAR(at.x, claim->StartPoint().x, 0.5);
    EXPECT_NEAR(at.y, claim->StartPoint().y, 0.5);
    app.StepSeconds(0.5);
    EXPECT_FALSE(Open(UIId::CollectActivityClaim));
    EXPECT_EQ(Blocks(), 0);

    // Opened without arguments: an empty award's show flight, which closes by itself.
    ASSERT_TRUE(Windows().Open(UIId::CollectActivityClaim, {}));
    // Long enough for the whole show flight and the closing, with no tap sent.
    app.StepSeconds(2.5);
    EXPECT_FALSE(Open(UIId::CollectActivityClaim));
    // The view is the one from the earlier opening, so the empty award also shows that the item
    // shown before is not kept.
    EXPECT_EQ(claim->GetBigAward()->GetAward(), PropConfig{});
    // The entry is told to show its award again here too, so it does not stay hidden after an
    // opening without arguments.
    EXPECT_EQ(flags->back(), true);
    EXPECT_EQ(Blocks(), 0);
}

}  // namespace
}  // namespace homeviews
