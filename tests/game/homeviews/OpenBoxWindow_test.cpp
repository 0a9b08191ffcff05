// The reward box window on its shipped template, driven by taps at screen positions: the seeded
// roll is granted at the open tap, the items fan out, and the claim and retry buttons follow.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/PropType.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/services/AdRewardReason.h"
#include "game/views/home/OpenBoxWindowView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::AdRewardReason;
using game::OpenBoxKind;
using game::OpenBoxWindowView;
using game::PropConfig;
using game::PropType;
using game::UIId;

// This is a power of two, so multiples of it are exact in a float: frame 16 is 0.25 s with no
// rounding.
constexpr float Frame = 1.0f / 64;

// A platform whose rewarded video is ready or not, writing down the videos asked for and the
// "ad_show_button" events with their reason.
class VideoPlatform : public RecordingPlatform {
public:
    // The three pointers are borrowed, not owned, so what they point at has to stay alive while
    // the platform is in use. `calls` also goes to the base class, which keeps both writing to one
    // log.
    VideoPlatform(PlatformCalls* calls, bool* ready, std::vector<std::string>* shown)
        : RecordingPlatform(calls), calls_(calls), ready_(ready), shown_(shown) {}
    // The flag is read at each query, so a test can switch the video on after the platform was
    // installed.
    bool IsVideoReady(AdRewardReason /*reason*/) override { return *ready_; }
    // Only the request is logged and no reward follows. A test plays the end of the video itself
    // by dispatching OnVideoAdOver.
    void PlayVideo(AdRewardReason reason) override {
        calls_->Calls.push_back("video " + std::string(game::EnumName(reason)));
    }
    // Events with another name return before `fill` runs. For the one that counts, the properties
    // are built in a local container and a "view_reason" is kept only when it holds a string.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        if (name != "ad_show_button") return;
        game::TaProperties properties;
        // An empty filler would throw when called, hence the test before the call.
        if (fill) fill(properties);
        for (const auto& [key, value] : properties)
            if (const auto* text = std::get_if<std::string>(&value.data); text && key == "view_reason") shown_->push_back(*text);
    }

private:
    PlatformCalls* calls_;
    bool* ready_;
    std::vector<std::string>* shown_;
};

// A seed whose roll from the box's groups gives `count` items, and that roll.
std::pair<unsigned, std::vector<PropConfig>> SeedRolling(OpenBoxKind kind, std::size_t count) {
    // Seeds 1 to 999 are tried in order and the lowest match wins, so the same groups give the
    // same seed on each run.
    for (unsigned seed = 1; seed < 1000; ++seed) {
        // Reseeding before each roll makes the result depend on the seed alone. A test can then
        // seed the same value right before the open tap and know what the window will roll.
        game::GameRandom::Seed(seed);
        std::vector<PropConfig> roll = game::GameUtil::RandomPropsFromGroups(OpenBoxWindowView::GroupsOf(kind));
        if (roll.size() == count) return {seed, roll};
    }
    // A gtest ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and the caller goes on with seed 0 and an empty roll.
    ADD_FAILURE() << "no seed rolls " << count << " items";
    return {};
}

class OpenBoxWindowTest : public HomePopupsTest {
protected:
    // The member initialisers have run before this body, so the platform can be given the
    // addresses of `videoReady` and `adButtons`.
    OpenBoxWindowTest() {
        RegisterShippedUiSkeletons();
        game::SDKInterface::Install(std::make_unique<VideoPlatform>(&platform, &videoReady, &adButtons));
        UseTexts({{"OpenBoxOpen", "Open"}, {"OpenBoxClaim", "Claim"}, {"OpenBoxAd", "Again"}});
    }

    OpenBoxWindowView* View() { return Windows().GetView<OpenBoxWindowView>(UIId::OpenBox); }
    static engine::RectTransform* Rect(engine::GameObject* node) { return engine::RectTransform::Of(node->transform()); }
    // The window shows and hides its buttons by scale, so 1 reads as shown and 0 as hidden. Only x
    // is looked at.
    float ScaleOf(const std::string& path) { return Rect(Node(UIId::OpenBox, path))->LocalScale().x; }
    engine::Vector2 PosOf(const std::string& path) { return Rect(Node(UIId::OpenBox, path))->AnchoredPosition(); }
    // While this is above zero an animation holds the input. Zero means that nothing blocks it.
    int Blocks() { return game::UIRoot::GetInstance()->GetBlockCount(); }
    // Steps until the input is free again (the running animation ended).
    bool Settle() { return StepWhile([&] { return Blocks() > 0 || Windows().GetCtrl(UIId::OpenBox)->IsBusy; }, 3); }
    // The && matters: a window that failed to open is not waited for, since Settle reads its
    // controller.
    bool OpenWindow(OpenBoxKind kind) { return Windows().Open(UIId::OpenBox, {kind}) && Settle(); }
    // The centre is worked out at the time of the call, so the button should have reached its
    // place and scale, which OpenWindow and Settle see to.
    void TapButton(const std::string& name) { Input().ClickAt(CentreOf(Node(UIId::OpenBox, "content_rect/" + name))); }

    // Only the types in `awards` are read. A type that occurs twice is assigned twice and not
    // summed, so the map holds what the player owns.
    std::map<PropType, int> Counts(const std::vector<PropConfig>& awards) {
        std::map<PropType, int> counts;
        for (const PropConfig& award : awards) counts[award.Type] = game::PlayerData::GetPropCount(award.Type);
        return counts;
    }
    // Here repeated types do add up: with 5 owned, awards of 1 and 2 of the same type give 8. The
    // map is taken by value, so the caller's `before` is left as it was.
    static std::map<PropType, int> Plus(std::map<PropType, int> counts, const std::vector<PropConfig>& awards) {
        for (const PropConfig& award : awards) counts[award.Type] += award.Count;
        return counts;
    }
    // A tile counts only when it and all its parents are active, so tiles that are kept but hidden
    // are left out.
    int ShownTiles() {
        int shown = 0;
        for (int i = 0; i < View()->TileCount(); ++i)
            if (View()->Tile(i)->GetRect()->gameObject()->ActiveInHierarchy()) ++shown;
        return shown;
    }

    bool videoReady = false;
    // Gets one entry for each "ad_show_button" event with a text reason, so its size tells how
    // often the retry was offered.
    std::vector<std::string> adButtons;
};

TEST_F(OpenBoxWindowTest, TheRollIsGrantedAtTheOpenTapAndTheItemsFanOutAboveTheBox) {
    struct Case {
        std::size_t Count;
        // Angles are measured from straight up, with positive ones to the right.
        std::vector<float> Degrees;
    };
    for (const Case& c : {Case{1, {0}}, Case{3, {-40, 0, 40}}}) {
        SCOPED_TRACE(c.Count);
        const auto [seed, roll] = SeedRolling(OpenBoxKind::Star, c.Count);
        ASSERT_TRUE(OpenWindow(OpenBoxKind::Star));
        EXPECT_EQ(Label(UIId::OpenBox, "content_rect/open_btn/open_tmpu"), "Open");
        EXPECT_FLOAT_EQ(ScaleOf("content_rect/open_btn"), 1);
        EXPECT_FLOAT_EQ(ScaleOf("content_rect/claim_btn"), 0);

        // Read afresh in each pass, because the second pass starts with the items granted by the
        // first.
        const std::map<PropType, int> before = Counts(roll);
        // SeedRolling has already drawn its roll from the generator, so it is set back right
        // before the tap. Seeding earlier would let a draw during opening shift the result.
        game::GameRandom::Seed(seed);
        TapButton("open_btn");
        // Granted before anything moved: the tiles still stand at the origin, unscaled.
        EXPECT_EQ(Counts(roll), Plus(before, roll));
        EXPECT_EQ(View()->Rolled(), roll);
        ASSERT_EQ(View()->TileCount(), static_cast<int>(c.Count));
        // The fan's centre lies 35 above the anchored position of the awards node.
        const engine::Vector2 origin = PosOf("content_rect/awards_rect") + engine::Vector2{0, 35};
        for (int i = 0; i < static_cast<int>(c.Count); ++i) EXPECT_FLOAT_EQ(View()->Tile(i)->GetRect()->LocalScale().x, 0);

        // Tile i starts growing 0.25 + 0.05 i after the tap; a second tap meanwhile grants nothing.
        std::vector<float> grows(c.Count, -1);
        // The click is counted as two frames, so the first step here is the third. Forty frames
        // are 0.625 s, well past the 0.35 s at which the last of three tiles starts.
        for (int frame = 3; frame <= 40; ++frame) {
            app.Step();
            for (std::size_t i = 0; i < c.Count; ++i)
                if (grows[i] < 0 && View()->Tile(static_cast<int>(i))->GetRect()->LocalScale().x > 0) grows[i] = frame * Frame;
            // Frame 10 is about 0.16 s in, before the first tile starts at 0.25 s, so the second
            // tap lands while the opening is still running.
            if (frame == 10) TapButton("open_btn");
        }
        EXPECT_EQ(Counts(roll), Plus(before, roll));
        // The tolerance is about 0.039 s, less than the 0.05 s between two tiles, so a tile
        // starting in its neighbour's slot fails. One that never grew still holds -1 and fails
        // too.
        for (std::size_t i = 0; i < c.Count; ++i) EXPECT_NEAR(grows[i], 0.25f + 0.05f * i, 2.5f * Frame) << i;
        ASSERT_TRUE(Settle());
        for (std::size_t i = 0; i < c.Count; ++i) {
            // As the angle starts at the vertical, sine gives x and cosine gives y. At 40 degrees
            // and radius 350 the tile stands about 225 right of the origin and 268 above it, and
            // at 0 degrees straight above by 350.
            const float a = c.Degrees[i] * 3.14159265f / 180;
            const engine::Vector2 at = View()->Tile(static_cast<int>(i))->GetRect()->AnchoredPosition();
            EXPECT_NEAR(at.x, origin.x + 350 * std::sin(a), 0.5f) << i;
            EXPECT_NEAR(at.y, origin.y + 350 * std::cos(a), 0.5f) << i;
            EXPECT_FLOAT_EQ(View()->Tile(static_cast<int>(i))->GetRect()->LocalScale().x, 1.5f);
        }
        // No video ready: the claim button alone, centred.
        EXPECT_FLOAT_EQ(ScaleOf("content_rect/claim_btn"), 1);
        EXPECT_FLOAT_EQ(ScaleOf("content_rect/retry_btn"), 0);
        EXPECT_FLOAT_EQ(PosOf("content_rect/claim_btn").x, 0);
        EXPECT_FLOAT_EQ(PosOf("content_rect/claim_btn").y, -395);
        EXPECT_EQ(Label(UIId::OpenBox, "content_rect/claim_btn/claim_tmpu"), "Claim");
        EXPECT_TRUE(adButtons.empty());

        TapButton("claim_btn");
        EXPECT_TRUE(StepUntilClosed(UIId::OpenBox));
        // A block left behind would also swallow the taps of the next pass.
        EXPECT_EQ(Blocks(), 0);
        EXPECT_EQ(Counts(roll), Plus(before, roll)) << "claiming adds nothing more";
    }
}

TEST_F(OpenBoxWindowTest, AReadyVideoOffersOneRetryPerOpeningAndTheSecondBoxGrantsAnew) {
    // Set before the box is opened, since the offer is decided when the buttons come in.
    videoReady = true;
    const auto [seed, roll] = SeedRolling(OpenBoxKind::Star, 3);
    ASSERT_TRUE(OpenWindow(OpenBoxKind::Star));
    game::GameRandom::Seed(seed);
    TapButton("open_btn");
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/claim_btn"), 1);
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/retry_btn"), 1);
    EXPECT_FLOAT_EQ(PosOf("content_rect/claim_btn").x, -160);
    EXPECT_FLOAT_EQ(PosOf("content_rect/retry_btn").x, 160);
    EXPECT_FLOAT_EQ(PosOf("content_rect/retry_btn").y, -395);
    EXPECT_EQ(Label(UIId::OpenBox, "content_rect/retry_btn/retry_tmpu"), "Again");
    // The event is logged when the button is offered, before anyone taps it.
    EXPECT_EQ(adButtons, std::vector<std::string>{"open_box_retry"});

    TapButton("retry_btn");
    app.Step(2);
    EXPECT_EQ(platform.Calls, std::vector<std::string>{"video open_box_retry"});
    // Another reason's reward leaves the opened box as it is.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {AdRewardReason::add_life});
    // Ten steps leave time for a wrong reaction to show, as a fade would be under way by then.
    app.Step(10);
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/claim_btn"), 1);
    EXPECT_EQ(ShownTiles(), 3);

    // The watched video: the content fades, a new box drops in, its open button waits.
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {AdRewardReason::open_box_retry});
    // Four steps in, the fade has begun but not ended, so the input is blocked and the alpha is
    // below 1.
    app.Step(4);
    EXPECT_GT(Blocks(), 0);
    EXPECT_LT(Node(UIId::OpenBox, "content_rect")->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(View()->Retried());
    EXPECT_EQ(ShownTiles(), 0);
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/open_btn"), 1);
    EXPECT_FLOAT_EQ(Node(UIId::OpenBox, "content_rect")->GetComponent<engine::CanvasGroup>()->Alpha(), 1);

    // Counted again after the first box's grant, so the check below sees only what the second box
    // adds.
    const std::map<PropType, int> before = Counts(roll);
    // The same seed gives the same three items again, which makes the second grant predictable.
    game::GameRandom::Seed(seed);
    TapButton("open_btn");
    EXPECT_EQ(Counts(roll), Plus(before, roll));
    ASSERT_TRUE(Settle());
    // The retry is not offered again in this opening, though a video is ready.
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/retry_btn"), 0);
    EXPECT_FLOAT_EQ(PosOf("content_rect/claim_btn").x, 0);
    EXPECT_EQ(adButtons.size(), 1u);
    game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {AdRewardReason::open_box_retry});
    app.Step(20);
    EXPECT_EQ(ShownTiles(), 3) << "a second reward in one opening starts no third box";

    TapButton("claim_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::OpenBox));
    // A new opening offers it again.
    ASSERT_TRUE(OpenWindow(OpenBoxKind::Star));
    // No seed is set here, because the check concerns the retry button and not the number of
    // items.
    TapButton("open_btn");
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/retry_btn"), 1);
    EXPECT_EQ(adButtons.size(), 2u);
}

TEST_F(OpenBoxWindowTest, ALevelBoxRollsTheLevelGroupsInItsOwnTemplate) {
    // A seed whose level roll differs from its star roll.
    unsigned seed = 1;
    std::vector<PropConfig> level;
    // Both rolls start from the same seed, so the generator is set again between them. On the
    // break `level` and `seed` belong together, and a window rolling the star groups would give
    // something else.
    for (; seed < 1000; ++seed) {
        game::GameRandom::Seed(seed);
        level = game::GameUtil::RandomPropsFromGroups(game::GameConst::OpenBoxAwards1());
        game::GameRandom::Seed(seed);
        if (game::GameUtil::RandomPropsFromGroups(game::GameConst::OpenBoxAwards0()) != level) break;
    }
    ASSERT_TRUE(OpenWindow(OpenBoxKind::Level));
    // Stops the test here when there is no box, as the lines below dereference it.
    ASSERT_NE(View()->Box(), nullptr);
    EXPECT_EQ(View()->Box()->Name(), "ui_level_box_sg");
    EXPECT_EQ(View()->Box()->GetComponent<engine::SkeletonAnimation>()->Current(0)->AnimationName(), "idle");
    const std::map<PropType, int> before = Counts(level);
    game::GameRandom::Seed(seed);
    TapButton("open_btn");
    EXPECT_EQ(View()->Rolled(), level);
    EXPECT_EQ(Counts(level), Plus(before, level));
    // The animation has changed by the time the tap returns, with no extra step.
    EXPECT_EQ(View()->Box()->GetComponent<engine::SkeletonAnimation>()->Current(0)->AnimationName(), "open");
}

TEST_F(OpenBoxWindowTest, ClosingDuringTheFanOutKeepsTheGrantAndFreesTheInput) {
    const auto [seed, roll] = SeedRolling(OpenBoxKind::Star, 3);
    ASSERT_TRUE(OpenWindow(OpenBoxKind::Star));
    const std::map<PropType, int> before = Counts(roll);
    game::GameRandom::Seed(seed);
    TapButton("open_btn");
    // Sixteen frames are 0.25 s, about when the first tile starts to grow, so the close comes in
    // the middle of the animation. The block check below confirms that it is still running.
    app.Step(16);
    ASSERT_GT(Blocks(), 0);
    ASSERT_TRUE(Windows().Close(UIId::OpenBox));
    ASSERT_TRUE(StepUntilClosed(UIId::OpenBox));
    app.Step(2);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Counts(roll), Plus(before, roll));

    // The next opening starts from a fresh box with no tile left over.
    ASSERT_TRUE(OpenWindow(OpenBoxKind::Star));
    EXPECT_EQ(ShownTiles(), 0);
    EXPECT_FLOAT_EQ(ScaleOf("content_rect/open_btn"), 1);
    // Opening the window grants nothing by itself; that takes the open tap.
    EXPECT_EQ(Counts(roll), Plus(before, roll));
}

}  // namespace
}  // namespace homeviews
