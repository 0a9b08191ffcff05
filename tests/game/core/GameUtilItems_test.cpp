/*
 * Covers the item lookups, the curve maths, the window animations, click feedback and item
 * descriptions. The lookups and curves are checked by value, mostly from tables. The animations
 * advance only when a TestApp steps, so a moment in time is a number of 0.03 s frames. The
 * feedback tests build on the core services fixture, which supplies the app, the log capture and
 * the sound clips.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameUtil.h"
#include "game/core/SoundMgr.h"
#include "tests/game/core/CoreServicesFixture.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

using engine::Vector2;

TEST(GameUtilItemsTest, PropSpritesFollowTheirBaseKindAndSize) {
    struct Case {
        PropType kind;
        bool big;
        std::optional<SpriteName> sprite;
    };
    // Timed kinds share the picture of their base kind, so a big InfinityProp1 gives the big Prop1
    // sprite. Coin has the same sprite in both sizes, and None has no sprite at all.
    const Case cases[] = {
        {PropType::Coin, false, SpriteName::UI_ICON_COMMON_PROP_COIN},
        {PropType::Coin, true, SpriteName::UI_ICON_COMMON_PROP_COIN},
        {PropType::InfinityLife, true, SpriteName::UI_ICON_COMMON_PROP_INFINITY_LIFE},
        {PropType::InfinityProp1, true, SpriteName::UI_ICON_COMMON_PROP_1_BIG},
        {PropType::InfinityPreProp2, false, SpriteName::UI_ICON_COMMON_PRE_PROP_2},
        {PropType::Prop4, true, SpriteName::UI_ICON_COMMON_PROP_4_BIG},
        {PropType::BuildTicket, true, SpriteName::UI_ICON_COMMON_BUILD_TICKET_BIG},
        {PropType::None, false, std::nullopt},
        {PropType::None, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.kind) + (c.big ? " big" : " small"));
        EXPECT_EQ(GameUtil::GetPropSpriteName(c.kind, c.big), c.sprite);
    }
    // The string form turns a missing sprite into an empty name.
    EXPECT_EQ(GameUtil::GetPropSprite(PropType::None, true), "");
}

TEST(GameUtilItemsTest, SignRewardSpritesGiveCoinsOnlyOnDaysFourAndSix) {
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(4, PropType::Coin), SpriteName::UI_ICON_SIGN_COIN2);
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(6, PropType::Coin), SpriteName::UI_ICON_SIGN_COIN1);
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(5, PropType::Coin), std::nullopt);
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(5, PropType::Prop4), SpriteName::UI_ICON_SIGN_4_TIME);
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(1, PropType::Prop2), SpriteName::UI_ICON_SIGN_2);
    // Timed kinds are not folded into their base kind here, unlike in the prop sprites above.
    EXPECT_EQ(GameUtil::GetSignRewardSpriteName(1, PropType::InfinityProp1), std::nullopt);
}

TEST(GameUtilItemsTest, KeysAndPricesCoverTheSixItemKindsOnly) {
    EXPECT_EQ(GameUtil::GetPropNameKey(PropType::PreProp2), "PreProp2Name");
    EXPECT_EQ(GameUtil::GetPropNameKey(PropType::Prop3), "Prop3Name");
    EXPECT_EQ(GameUtil::GetPropNameKey(PropType::Coin), "");
    EXPECT_EQ(GameUtil::GetPropDesc(PropType::Coin), "");
    // A kind that is not for sale costs 0 instead of failing. The timed Prop1 is among them,
    // although plain Prop1 costs 2900.
    const std::pair<PropType, int> prices[] = {{PropType::PreProp1, 1200}, {PropType::PreProp2, 2400},
                                               {PropType::Prop1, 2900},    {PropType::Prop2, 1200},
                                               {PropType::Prop3, 1900},    {PropType::Prop4, 2400},
                                               {PropType::InfinityProp1, 0}, {PropType::Coin, 0}};
    for (auto [kind, price] : prices) EXPECT_EQ(GameUtil::GetPropBuyPrice(kind), price) << EnumName(kind);
    // The count is 3 even for coins, which have no price, so it does not tell whether a kind can
    // be bought.
    EXPECT_EQ(GameUtil::GetPropBuyCount(PropType::Coin), 3);
}

TEST(GameUtilItemsTest, GroupedIconOffsets) {
    struct Case {
        int index, count;
        Vector2 offset;
        float scale;
    };
    // A single icon sits in the middle at double scale. An index past the end takes the last slot
    // and does not wrap: index 4 of 2 gives (80, 0), the same as index 1. Counts without a layout,
    // here 0 and 5, give no offset and scale 1.
    const Case cases[] = {
        {0, 1, {0, 0}, 2},    {3, 1, {0, 0}, 2},     {0, 2, {-80, 0}, 1},   {1, 2, {80, 0}, 1},
        {4, 2, {80, 0}, 1},   {0, 3, {0, 80}, 1},    {1, 3, {-80, -80}, 1}, {3, 3, {80, -80}, 1},
        {1, 4, {80, 80}, 1},  {2, 4, {-80, -80}, 1}, {5, 4, {80, -80}, 1},  {0, 5, {0, 0}, 1},
        {1, 0, {0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.count);
        // Starts at a value that no case expects, so the call has to write the scale even for a
        // count without a layout.
        float scale = -1;
        EXPECT_EQ(GameUtil::GetGroupedIconOffset(c.index, c.count, scale), c.offset);
        EXPECT_FLOAT_EQ(scale, c.scale);
    }
}

TEST(GameUtilItemsTest, CurvePointsAndTheControlPointSide) {
    const Vector2 p0{0, 0}, p1{10, 20}, p2{20, 0};
    EXPECT_EQ(GameUtil::QuadraticBezier(0, p0, p1, p2), p0);
    EXPECT_EQ(GameUtil::QuadraticBezier(1, p0, p1, p2), p2);
    // The weights at one half are 1/4, 1/2 and 1/4: x is 10/2 + 20/4 = 10 and y is 20/2 = 10.
    EXPECT_EQ(GameUtil::QuadraticBezier(0.5f, p0, p1, p2), (Vector2{10, 10}));
    // The weights at one half are 1/8, 3/8, 3/8 and 1/8: x is 3 + 1 = 4 and y is 3 + 3 = 6.
    EXPECT_EQ(GameUtil::CubicBezier(0.5f, {0, 0}, {0, 8}, {8, 8}, {8, 0}), (Vector2{4, 6}));
    // Seen from (0,0) toward (10,0), the right side is -y.
    EXPECT_EQ(GameUtil::BezierControlPoint({0, 0}, {10, 0}, 3), (Vector2{5, -3}));
    // A negative offset bends to the other side of the midpoint (5, 0).
    EXPECT_EQ(GameUtil::BezierControlPoint({0, 0}, {10, 0}, -3), (Vector2{5, 3}));
    EXPECT_EQ(GameUtil::BezierControlPoint({4, 4}, {4, 4}, 3), (Vector2{4, 4})) << "no direction, no bend";
}

TEST(GameUtilItemsTest, TheWindowPopScalesUpDownAndSettlesInItsSteps) {
    testkit::TestApp app(0.03f);
    engine::Transform* rect = engine::GameObject::Create("window")->transform();
    // Any scale other than 1 will do; it shows that building the sequence resets the window before
    // a frame has run.
    rect->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::SequencePtr pop = GameUtil::CreatePopSequence(rect);
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1) << "starts from 1";
    EXPECT_NEAR(pop->Duration(), 0.27f, 1e-5);
    // The checks fall on the ends of the three steps, at 0.12 s, 0.21 s and 0.27 s, where the
    // scale has just reached its target. Together the 9 frames make up the whole duration.
    const std::pair<int, float> steps[] = {{4, 1.02f}, {3, 0.99f}, {2, 1.0f}};  // frames of 0.03 s
    for (auto [frames, scale] : steps) {
        app.Step(frames);
        EXPECT_NEAR(rect->LocalScale().x, scale, 1e-4);
        EXPECT_NEAR(rect->LocalScale().y, scale, 1e-4);
    }
    EXPECT_TRUE(pop->IsComplete());

    engine::SequencePtr close = GameUtil::CreateCloseSequence(rect);
    EXPECT_FLOAT_EQ(close->Duration(), 0);
    // Even a sequence without length needs one frame before it counts as complete.
    app.Step();
    EXPECT_TRUE(close->IsComplete());
}

TEST(GameUtilItemsTest, TheOpenAnimationWaitsAFrameThenPlaysThePopToItsEnd) {
    testkit::TestApp app(0.03f);
    engine::Transform* rect = engine::GameObject::Create("window")->transform();
    rect->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::CoroutineHandle open = app.App().Coroutines().Start(nullptr, GameUtil::PlayWindowOpenAnim(rect));
    // Start has already run the routine up to its first wait, and the window still has the scale
    // it was given.
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 0.5f) << "nothing before the first frame";
    app.Step();
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 1) << "the pop started";
    app.Step(8);  // 0.24 s of the 0.27 s pop at most
    EXPECT_TRUE(open.IsRunning());
    // Twelve frames or 0.36 s since the pop started, well past its 0.27 s, so the result does not
    // hang on which frame counts as its first.
    app.Step(4);
    EXPECT_FALSE(open.IsRunning());
    EXPECT_NEAR(rect->LocalScale().x, 1, 1e-4);

    engine::CoroutineHandle close = app.App().Coroutines().Start(nullptr, GameUtil::PlayWindowCloseAnim(rect));
    app.Step(2);
    EXPECT_FALSE(close.IsRunning()) << "the close animation is empty";
    EXPECT_NEAR(rect->LocalScale().x, 1, 1e-4);

    // A window destroyed during the first frame ends its animation without touching it.
    engine::GameObject* gone = engine::GameObject::Create("gone");
    engine::CoroutineHandle orphan = app.App().Coroutines().Start(nullptr, GameUtil::PlayWindowOpenAnim(gone->transform()));
    // The routine is already waiting when its transform goes away, so it has to look for a live
    // target after the wait and not just at the start.
    engine::Object::DestroyImmediate(gone);
    app.Step(2);
    EXPECT_FALSE(orphan.IsRunning());
}

class GameUtilFeedbackTest : public CoreServicesTest {
protected:
    // The handler is static and the test's lambda refers to a local counter, so it must not stay
    // registered.
    void TearDown() override { GameUtil::SetShakeHandler({}); }
};

TEST_F(GameUtilFeedbackTest, ClickFeedbackPlaysTheButtonSoundOnceAFrameAndAsksForEveryShake) {
    auto click = AddClip(AudioName::SOUND_COMMON_BTN, 5.0);
    int shakes = 0;
    GameUtil::SetShakeHandler([&] { ++shakes; });
    app.Step();
    GameUtil::PlayClickFeedback();
    GameUtil::PlayClickFeedback();
    const auto& objects = SoundMgr::GetInstance().Objects();
    ASSERT_EQ(objects.size(), 1u) << "the repeat guard holds back the second sound";
    EXPECT_EQ(objects[0]->GetClip(), click);
    EXPECT_TRUE(objects[0]->InUse());
    // The guard applies to the sound alone: two clicks in one frame make one sound object and two
    // shakes.
    EXPECT_EQ(shakes, 2);

    // An exception from the handler ends up in the log and does not reach whoever reported the
    // click.
    GameUtil::SetShakeHandler([] { throw std::runtime_error("no motor"); });
    GameUtil::PlayClickFeedback();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no motor"), 1);
}

// A plain label with the calls the localization manager makes.
struct DescLabel {
    // Text and font start with recognizable values, so a label that was left alone can be told
    // from one that was filled.
    std::string text = "untouched";
    std::string font = "Default";
    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    const std::string& FontName() const { return font; }
    void SetFont(std::string f) { font = std::move(f); }
    float FontSize() const { return 30; }
    bool AutoSize() const { return false; }
    void SetAutoSize(bool) {}
    void SetAutoSizeRange(float, float) {}
    // Answers null for any component type, so the label looks like one with nothing attached to
    // it.
    template <class T>
    T* GetComponent() const {
        return nullptr;
    }
};

TEST_F(GameUtilFeedbackTest, DescriptionLabelsGetTheirFilledTextInTheDescriptionFont) {
    testkit::TempDir root;
    // The language table is supplied from memory, as the folder is empty. It has tab-separated
    // columns, a header row that names the language, and {0} where a number goes in.
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())->RegisterBytes(
        "Language",
        "key\tEnglish\nPreProp1Desc\tClears a row\nPreProp2Desc\tAdds {0} s\nProp4Desc\tFreezes for {0} s\n");
    // Differs from the label's "Default", so the font check below shows a real change.
    Registry().DescFonts = {"DescFont"};
    // The numbers 30 and 10 are filled in by the call itself. The first row has no placeholder and
    // comes through as it stands.
    const std::pair<PropType, std::string> cases[] = {
        {PropType::PreProp1, "Clears a row"},
        {PropType::PreProp2, "Adds 30 s"},
        {PropType::Prop4, "Freezes for 10 s"},
    };
    for (const auto& [kind, text] : cases) {
        DescLabel label;
        GameUtil::SetPropDescText(&label, kind);
        EXPECT_EQ(label.text, text) << EnumName(kind);
        EXPECT_EQ(label.font, "DescFont") << EnumName(kind);
    }
    DescLabel other;
    // Coins have no description, so neither the text nor the font may change.
    GameUtil::SetPropDescText(&other, PropType::Coin);
    EXPECT_EQ(other.text, "untouched");
    EXPECT_EQ(other.font, "Default");
    // The cast names the label type, which a bare nullptr could not supply to the template. A null
    // label has to be accepted quietly.
    GameUtil::SetPropDescText(static_cast<DescLabel*>(nullptr), PropType::Prop4);
}

}  // namespace
}  // namespace game
