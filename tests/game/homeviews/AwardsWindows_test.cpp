// The windows of items just received (Awards, CommonShowBoxAwards) and the level-chest notice, on
// the shipped templates, driven by taps at screen positions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/data/PropCountStr.h"
#include "game/ui/widgets/PropQuadWidget.h"
#include "game/views/home/AwardsWindowView.h"
#include "game/views/home/CommonShowBoxAwardsWindowView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/game/homeviews/MainWindowFixture.h"

namespace homeviews {
namespace {

using game::PropConfig;
using game::PropType;
using game::UIId;
using game::ZEventType;

// Seconds that the tests count for one app.Step(). 1/64 is exact in binary, so frame * Frame adds
// no rounding error, and the timing checks give their tolerance as a multiple of it.
constexpr float Frame = 1.0f / 64;

// Degrees in (-180, 180].
float Signed(float degrees) {
    // fmod keeps the sign of its input, so wrapped lies between -360 and 360 and one correction by
    // a full turn is enough: 315 becomes -45, -190 becomes 170, and -180 becomes 180.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped > 180 ? wrapped - 360 : wrapped <= -180 ? wrapped + 360 : wrapped;
}

// Builds the arguments both award windows are opened with: the list goes first, as a shared
// pointer to a const vector. For the Awards window a test may then push the title key and after it
// the description key, so the order of the pushes matters.
engine::Args AwardsArgs(std::vector<PropConfig> awards) {
    return {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))};
}

// n coin awards of 100, 200, 300 and so on; zero gives an empty list.
std::vector<PropConfig> Coins(int n) {
    std::vector<PropConfig> awards;
    for (int i = 0; i < n; ++i) awards.push_back({PropType::Coin, 100 * (i + 1)});
    return awards;
}

// What the bus carried of the claim's events, with the seconds since the tap.
struct Dispatches {
    struct Coin {
        float At;
        engine::Vector3 From;
        int Count;
    };
    std::vector<Coin> Coins;
    std::vector<float> Shakes;
    // Moved on by the test itself, next to its app.Step() calls. The recorder only copies it, so a
    // test that leaves it alone gets 0 as the time of every event.
    float Now = 0;
};

class AwardsWindowTest : public HomePopupsTest {
protected:
    AwardsWindowTest() { RegisterShippedUiSkeletons(); }

    game::AwardsWindowView* Awards() { return Windows().GetView<game::AwardsWindowView>(UIId::Awards); }
    game::CommonShowBoxAwardsWindowView* Box() {
        return Windows().GetView<game::CommonShowBoxAwardsWindowView>(UIId::CommonShowBoxAwards);
    }
    static float Alpha(engine::GameObject* node) { return node->GetComponent<engine::RichText>()->GetColor().a; }
    static float ScaleOf(game::IAwardSlot* tile) { return tile->GetRect()->LocalScale().x; }
    // Rounds to whole frames, so the time stepped can differ from the time asked for by up to half
    // a frame: 0.1 s is 6.4 frames and runs 6, 1.35 s is 86.4 and runs 86.
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 64)); ++i) app.Step();
    }
};

TEST_F(AwardsWindowTest, TilesPopInOneAfterAnotherThenTheDescriptionFadesInAndATapCloses) {
    UseTexts({{"TapToClaim", "Tap to claim"}, {"GiftTittle", "Your gift"}, {"GiftDesc", "Enjoy"}});
    // Five awards of different kinds, since the checks further down expect a coin amount and a
    // prop count to be shown by different labels.
    engine::Args args = AwardsArgs({{PropType::Coin, 2500}, {PropType::Prop1, 3}, {PropType::Prop2, 1},
                                    {PropType::InfinityLife, 3600}, {PropType::PreProp1, 2}});
    args.Push(engine::Value(std::string("GiftTittle")));
    args.Push(engine::Value(std::string("GiftDesc")));
    ASSERT_TRUE(Windows().Open(UIId::Awards, args));
    game::AwardsWindowView* view = Awards();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->TileCount(), 5);
    EXPECT_EQ(Label(UIId::Awards, "tittle_tmpu"), "Your gift");
    EXPECT_EQ(Label(UIId::Awards, "desc_tmpu"), "Enjoy");
    EXPECT_EQ(Label(UIId::Awards, "close_tmpu"), "Tap to claim");

    // The first frame any tile grows, each tile's and the description's first change, the
    // description's full alpha: seconds from the open.
    std::vector<float> grows(5, -1);
    float fadeStart = -1, fadeEnd = -1;
    engine::GameObject* desc = Node(UIId::Awards, "desc_tmpu");
    EXPECT_FLOAT_EQ(Alpha(desc), 0);
    // 80 frames are 1.25 s, which has to cover the wait before the first tile, the 0.9 s from
    // there to the end of the fade, and the tiles' growth to full size.
    for (int frame = 1; frame <= 80; ++frame) {
        app.Step();
        const float t = frame * Frame;
        for (int i = 0; i < 5; ++i)
            if (grows[static_cast<std::size_t>(i)] < 0 && ScaleOf(view->Tile(i)) > 0) grows[static_cast<std::size_t>(i)] = t;
        if (fadeStart < 0 && Alpha(desc) > 0) fadeStart = t;
        if (fadeEnd < 0 && Alpha(desc) >= 1) fadeEnd = t;
    }
    // Times are compared with the first tile's start, so the test does not fix how long the window
    // waits before that. Tile 3, for example, is due 0.3 s later, or 19.2 frames, and may be off
    // by one and a half frames.
    const float first = grows[0];
    ASSERT_GT(first, 0);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(grows[static_cast<std::size_t>(i)] - first, 0.1f * i, 1.5f * Frame) << i;
    // The last tile starts at 0.4 s, so the description begins 0.3 s after it and takes 0.2 s to
    // reach full alpha.
    EXPECT_NEAR(fadeStart - first, 0.7f, 1.5f * Frame);
    EXPECT_NEAR(fadeEnd - first, 0.9f, 1.5f * Frame);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(ScaleOf(view->Tile(i)), 1.3f);

    // Each tile shows its item's icon, and its count where the kind has one.
    auto* coins = dynamic_cast<game::PropQuadWidget*>(view->Tile(0));
    auto* props = dynamic_cast<game::PropQuadWidget*>(view->Tile(1));
    ASSERT_TRUE(coins && props);
    EXPECT_FALSE(coins->GetPropImg()->SpriteName().empty());
    EXPECT_EQ(coins->GetCoinTmpu()->GetText(), game::GetCountStr({PropType::Coin, 2500}));
    EXPECT_EQ(props->GetCountTmpu()->GetText(), "x3");

    TapAt({20, 20});
    EXPECT_TRUE(StepUntilClosed(UIId::Awards));
    // Reads the tile through a pointer taken before the close, so the test relies on the view and
    // its tiles outliving the closed window.
    EXPECT_FLOAT_EQ(ScaleOf(view->Tile(0)), 0) << "closing sets the tiles back";
    // Every input block taken during the show must have been given back by now, or the screens
    // below would stay deaf to taps.
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
}

TEST_F(AwardsWindowTest, WithoutKeysTheTextsAreEmptyAndAShorterListHidesTheSpareTiles) {
    UseTexts({{"TapToClaim", "Tap to claim"}, {"GiftTittle", "Your gift"}});
    // This first open leaves behind what the cases must get rid of: five tiles and a title.
    // Without it, an empty title or a hidden tile would prove nothing about reuse.
    engine::Args args = AwardsArgs(Coins(5));
    args.Push(engine::Value(std::string("GiftTittle")));
    ASSERT_TRUE(Windows().Open(UIId::Awards, args));
    StepSeconds(1);
    Windows().CloseImmediately(UIId::Awards);

    struct Case {
        const char* what;
        engine::Args args;
        int shown;
    };
    // The second case passes no arguments whatever, so the window must cope with a missing list as
    // well as with missing keys.
    const std::vector<Case> cases = {{"two awards", AwardsArgs(Coins(2)), 2}, {"no list at all", {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Windows().Open(UIId::Awards, c.args));
        // Six frames in, the show is still running, so the tap that follows must have no effect.
        // This holds for the case with no tiles too.
        StepSeconds(0.1f);
        TapAt({360, 720});
        EXPECT_TRUE(IsOpen(UIId::Awards)) << "input waits for the show to end";
        StepSeconds(1);
        EXPECT_EQ(Label(UIId::Awards, "tittle_tmpu"), "");
        EXPECT_EQ(Label(UIId::Awards, "desc_tmpu"), "");
        EXPECT_FLOAT_EQ(Alpha(Node(UIId::Awards, "desc_tmpu")), 1) << "the description still fades in";
        game::AwardsWindowView* view = Awards();
        ASSERT_EQ(view->TileCount(), 5) << "tiles are kept for the next open";
        // With two awards, tiles 0 and 1 are active and 2 to 4 are not; with no list all five are
        // inactive, though TileCount() stays 5.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(view->Tile(i)->GetRect()->gameObject()->ActiveInHierarchy(), i < c.shown) << i;
        TapAt({360, 720});
        EXPECT_TRUE(StepUntilClosed(UIId::Awards));
    }
}

TEST_F(AwardsWindowTest, BoxAwardsSpreadInRingsOfUpToFourAboveTheBox) {
    // Half the angle a row covers, found from how far its end items stand from the middle. Items
    // are 170 apart, so three reach 170 to either side and four reach 255; on radii of 250 and 420
    // that gives about 42.8 and 37.4 degrees.
    const float h3 = std::asin(170.0f / 250), h5 = std::asin(255.0f / 420), pi = 3.14159265f;
    const float deg = 180 / pi;
    struct Spot {
        float x, y, rotation;
    };
    // The angle is in radians, measured from straight up and positive to the right, and the item
    // turns by half of it the other way. on(250, h3) is x 170, y about 183.3, rotation about
    // -21.4.
    auto on = [&](float radius, float angle) { return Spot{radius * std::sin(angle), radius * std::cos(angle), -angle * deg / 2}; };
    struct Case {
        int n;
        std::vector<Spot> spots;
    };
    // Awards fill the outer ring first, four to a ring, and what is left over goes to the
    // innermost ring at 250. Five awards therefore put items 0 to 3 at 420 and item 4 alone at the
    // top of the inner ring. The case of four comes after that of five so that an item kept from
    // the larger list would have to be hidden.
    const std::vector<Case> cases = {
        {1, {{0, 250, 0}}},
        {3, {on(250, -h3), {0, 250, 0}, on(250, h3)}},
        {5, {on(420, -h5), on(420, -h5 / 3), on(420, h5 / 3), on(420, h5), {0, 250, 0}}},
        // A full row on the innermost ring spans it from side to side.
        {4, {{-250, 0, 45}, on(250, -pi / 6), on(250, pi / 6), {250, 0, -45}}},
        {8, {on(420, -h5), on(420, -h5 / 3), on(420, h5 / 3), on(420, h5), {-250, 0, 45}, on(250, -pi / 6),
             on(250, pi / 6), {250, 0, -45}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        ASSERT_TRUE(Windows().Open(UIId::CommonShowBoxAwards, AwardsArgs(Coins(c.n))));
        game::CommonShowBoxAwardsWindowView* view = Box();
        ASSERT_NE(view, nullptr);
        // Waits for the items to finish spreading before reading them. The time grows by 0.05 s
        // per award, so one award waits 1.35 s and eight wait 1.7 s.
        StepSeconds(1.0f + 0.05f * c.n + 0.3f);
        for (int i = 0; i < c.n; ++i) {
            auto* rect = engine::RectTransform::Of(view->Item(i)->transform());
            EXPECT_TRUE(rect->gameObject()->ActiveInHierarchy()) << i;
            EXPECT_NEAR(rect->AnchoredPosition().x, c.spots[static_cast<std::size_t>(i)].x, 0.01f) << i;
            EXPECT_NEAR(rect->AnchoredPosition().y, c.spots[static_cast<std::size_t>(i)].y, 0.01f) << i;
            // Signed is needed because the angle read back may be given as a full-turn equivalent
            // of the small negative one in the table.
            EXPECT_NEAR(Signed(rect->LocalEulerAngles().z), c.spots[static_cast<std::size_t>(i)].rotation, 0.01f) << i;
            EXPECT_FLOAT_EQ(rect->LocalScale().x, 1.5f) << i;
        }
        for (int i = c.n; i < view->ItemCount(); ++i) EXPECT_FALSE(view->Item(i)->gameObject()->ActiveInHierarchy()) << i;
        EXPECT_FLOAT_EQ(Node(UIId::CommonShowBoxAwards, "claim_tmpu")->transform()->LocalScale().x, 1);
        EXPECT_NEAR(Node(UIId::CommonShowBoxAwards, "bg_img")->GetComponent<engine::Image>()->GetColor().a, 210.0f / 255, 1e-4);
        Windows().CloseImmediately(UIId::CommonShowBoxAwards);
    }
    // Twelve: rings at 590, 420 and 250.
    ASSERT_TRUE(Windows().Open(UIId::CommonShowBoxAwards, AwardsArgs(Coins(12))));
    StepSeconds(1.0f + 0.05f * 12 + 0.3f);
    for (int i : {0, 4, 8}) {
        const engine::Vector2 p = engine::RectTransform::Of(Box()->Item(i)->transform())->AnchoredPosition();
        // i / 4 is integer division and gives the ring, counted from the outside: item 0 is
        // expected at 590, item 4 at 420 and item 8 at 250.
        EXPECT_NEAR(p.Magnitude(), 590.0f - 170.0f * (i / 4), 0.01f) << i;
    }
    // The last four fill the innermost ring, so its first item stands at the far left, as in the
    // case of four.
    EXPECT_NEAR(engine::RectTransform::Of(Box()->Item(8)->transform())->AnchoredPosition().x, -250, 0.01f);
}

// Writes down the claim's events while the test runs.
class ClaimRecorder {
public:
    // The handlers keep the pointer, so the Dispatches must outlive the recorder. The tests
    // declare it first, which makes it the later of the two to be destroyed.
    explicit ClaimRecorder(Dispatches* out) {
        game::ZEventSystem::Regist(ZEventType::OnMainShopCoin, this, game::ZeventHandler(this, [out](const engine::Args& a) {
            const auto* from = a.GetPayload<engine::Vector3>(0);
            // A coin event without a position is recorded at (-1, -1, -1), which shows up as a
            // wrong position instead of a null dereference.
            out->Coins.push_back({out->Now, from ? *from : engine::Vector3{-1, -1, -1}, a.GetInt(1)});
        }));
        game::ZEventSystem::Regist(ZEventType::OnLevelBtnShake, this,
                                   game::ZeventHandler(this, [out](const engine::Args&) { out->Shakes.push_back(out->Now); }));
    }
    // Unregisters under the same key, this, that the constructor used. Handlers left on the bus
    // would write through a dangling pointer in a later test.
    ~ClaimRecorder() {
        game::ZEventSystem::UnRegist(ZEventType::OnMainShopCoin, this);
        game::ZEventSystem::UnRegist(ZEventType::OnLevelBtnShake, this);
    }
};

TEST_F(AwardsWindowTest, ClaimingSendsTheCoinsToTheCounterAndFliesTheRestToTheMiddleWithoutAHomeScreen) {
    UseTexts({{"TapToClaim", "Tap to claim"}});
    ASSERT_TRUE(Windows().Open(UIId::CommonShowBoxAwards,
                               AwardsArgs({{PropType::Coin, 300}, {PropType::Prop1, 2}, {PropType::Prop3, 1}})));
    game::CommonShowBoxAwardsWindowView* view = Box();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Label(UIId::CommonShowBoxAwards, "claim_tmpu"), "Tap to claim");
    Dispatches seen;
    ClaimRecorder recorder(&seen);
    StepSeconds(0.5f);
    TapAt({360, 720});  // input waits until the items have spread
    EXPECT_TRUE(seen.Coins.empty());
    StepSeconds(1.0f);
    // With no home screen open there is no play button to aim at, so the target is the middle.
    EXPECT_EQ(view->FlyTarget(), engine::Vector2(0, 0));

    // Must be read before the claim, while the coin item still stands where the event should say
    // the coins came from.
    const engine::Vector3 coinAt = game::GameUtil::WorldToScreenPos(view->GetCanvas(), view->Item(0)->transform());
    Tap(UIId::CommonShowBoxAwards, "click_go");
    // Counts three frames as gone by the time Tap returns. The loop moves the clock on after each
    // step, so an event in its first step is stamped with 3 / 64 s.
    seen.Now = 3 * Frame;
    for (int i = 0; i < 64 && IsOpen(UIId::CommonShowBoxAwards); ++i) {
        app.Step();
        seen.Now += Frame;
    }
    EXPECT_FALSE(IsOpen(UIId::CommonShowBoxAwards));
    ASSERT_EQ(seen.Coins.size(), 1u);
    EXPECT_NEAR(seen.Coins[0].At, 0.2f, 2.5f * Frame);
    EXPECT_NEAR(seen.Coins[0].From.x, coinAt.x, 0.5f) << "from where the coins stood";
    EXPECT_NEAR(seen.Coins[0].From.y, coinAt.y, 0.5f);
    EXPECT_EQ(seen.Coins[0].Count, 300);
    // One shake for each of the two items that are not coins, 0.1 s apart; the coins cause none.
    ASSERT_EQ(seen.Shakes.size(), 2u);
    EXPECT_NEAR(seen.Shakes[0], 0.6f, 2.5f * Frame);
    EXPECT_NEAR(seen.Shakes[1], 0.7f, 2.5f * Frame);
    for (int i : {1, 2}) {
        EXPECT_EQ(engine::RectTransform::Of(view->Item(i)->transform())->AnchoredPosition(), engine::Vector2(0, 0)) << i;
        EXPECT_FALSE(view->Item(i)->gameObject()->ActiveSelf()) << i;
    }
    EXPECT_EQ(game::UIRoot::GetInstance()->GetBlockCount(), 0);
}

TEST_F(AwardsWindowTest, TheLevelChestNoticeNamesTheNextChestAndEveryWayOutCloses) {
    UseTexts({{"LevelChestTittle", "Level chest"}, {"LevelChestDesc", "Reach level {0}"}, {"LevelChestContinueBtn", "OK"}});
    struct Case {
        const char* place;
        int feedback;
    };
    // The two buttons give one feedback when tapped, while the background closes the window
    // without any.
    for (const Case& c : {Case{"main_rect/close_btn", 1}, Case{"main_rect/continue_btn", 1}, Case{"bg_close_go", 0}}) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(Windows().Open(UIId::LevelChest, {}));
        engine::Transform* panel = Node(UIId::LevelChest, "main_rect")->transform();
        // Looks for a frame in which the panel is larger than its final size, so the opening must
        // overshoot and not just grow to 1.
        bool popped = false;
        for (int i = 0; i < 40; ++i) {
            app.Step();
            popped = popped || panel->LocalScale().x > 1.0f;
        }
        EXPECT_TRUE(popped);
        // The window is opened three times in this test, so a child added on each open without
        // removing the last would fail here from the second round.
        EXPECT_EQ(Node(UIId::LevelChest, "main_rect/festval_rect")->transform()->ChildCount(), 1);
        EXPECT_EQ(Label(UIId::LevelChest, "main_rect/desc_tmpu"),
                  "Reach level " + std::to_string(game::PlayerData::GetNextLevelChestLevel()));
        EXPECT_EQ(Label(UIId::LevelChest, "main_rect/continue_btn/continue_tmpu"), "OK");
        // Reset just before the tap, so feedback from opening or from the round before is not
        // counted.
        feedbacks = 0;
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address. The background is tapped near a corner of the screen, not through
        // Tap.
        if (std::string(c.place) == "bg_close_go") TapAt({20, 20});
        else Tap(UIId::LevelChest, c.place);
        EXPECT_TRUE(StepUntilClosed(UIId::LevelChest));
        EXPECT_EQ(feedbacks, c.feedback);
    }
}

// With the home screen behind it, the items other than coins fly into its play button.
class BoxAwardsOverHomeTest : public MainWindowTest {};

TEST_F(BoxAwardsOverHomeTest, TheItemsFlyIntoTheHomeTabsPlayButton) {
    // Called here because this fixture does not derive from AwardsWindowTest, whose constructor
    // does it for the other tests.
    RegisterShippedUiSkeletons();
    // Set before the main window opens and before any position is measured, so that the positions
    // compared below belong to one screen size.
    engine::Screen::SetSize(720, 1440);
    ASSERT_NE(OpenMain(), nullptr);
    auto* home = dynamic_cast<game::MainHomePage*>(Main()->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    // The button and the items sit under different canvases, so both are turned into screen
    // positions, each with its own canvas, before they are compared.
    const engine::Vector3 play = game::GameUtil::WorldToScreenPos(Main()->GetCanvas(), home->GetPlayBtn()->transform());

    // The coins come second here and first in the claim test, so picking them out by their place
    // in the list would fail one of the two.
    ASSERT_TRUE(Windows().Open(UIId::CommonShowBoxAwards, AwardsArgs({{PropType::Prop2, 1}, {PropType::Coin, 50}})));
    auto* view = Windows().GetView<game::CommonShowBoxAwardsWindowView>(UIId::CommonShowBoxAwards);
    ASSERT_NE(view, nullptr);
    // 96 frames are 1.5 s, past the spread of two items, after which the window takes input.
    for (int i = 0; i < 96; ++i) app.Step();
    Dispatches seen;
    ClaimRecorder recorder(&seen);
    engine::GameObject* click = engine::FindNode(view->gameObject(), "click_go");
    ASSERT_NE(click, nullptr);
    Input().ClickAt(CentreOf(engine::RectTransform::Of(click->transform())));
    for (int i = 0; i < 64 && Windows().IsUIOpen(UIId::CommonShowBoxAwards); ++i) app.Step();
    EXPECT_FALSE(Windows().IsUIOpen(UIId::CommonShowBoxAwards));
    // Read after the window has closed, so it relies on the item keeping the place it flew to.
    const engine::Vector3 landed = game::GameUtil::WorldToScreenPos(view->GetCanvas(), view->Item(0)->transform());
    EXPECT_NEAR(landed.x, play.x, 1.0f);
    EXPECT_NEAR(landed.y, play.y, 1.0f);
    // seen.Now is not moved on in this test, so the number of events and the amount are checked,
    // not their times.
    EXPECT_EQ(seen.Shakes.size(), 1u);
    ASSERT_EQ(seen.Coins.size(), 1u);
    EXPECT_EQ(seen.Coins[0].Count, 50);
    EXPECT_TRUE(Main()->GetCoinWidget(game::MainView::HomeTab)->IsPlaying()) << "the home tab flies the coins";
}

}  // namespace
}  // namespace homeviews
