/*
 * Opens the claimed-prop window over the in-level screen and checks when the props in its list
 * become free grants in the match manager. Simulated time moves between the checks, so the
 * expectations read as a timeline of landings. A kind without a button takes no turn in that
 * timeline, and a list with nothing to show closes the window without a grant.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/views/level/GameClaimPropWindowView.h"
#include "game/views/level/GamePropNode.h"
#include "tests/game/levelviews/GameScreenFixture.h"

namespace levelviews {
namespace {

using game::PropType;

class ClaimPropTest : public GameScreenTest {
protected:
    void OpenClaim(std::vector<PropType> props) {
        engine::ValueList items;
        for (PropType p : props) items.emplace_back(static_cast<int>(p));
        // The window gets one argument, a list holding the prop numbers, not one argument per
        // prop.
        Windows().Open(game::UIId::GameClaimProp, engine::Args{engine::Value(items)});
    }
    bool ClaimOpen() { return Windows().IsUIOpen(game::UIId::GameClaimProp); }
};

TEST_F(ClaimPropTest, EachPropFliesOneAndAHalfSecondsAndBecomesFreeOnLanding) {
    game::LocalStore::SetInt(game::PrefKey::CurLevel, 20);
    game::GameScreenView* screen = OpenScreen();
    OpenClaim({PropType::Prop1, PropType::PreProp1, PropType::Prop4});
    app.StepSeconds(1.3);
    EXPECT_FALSE(Match().IsPropFree(PropType::Prop1));
    app.StepSeconds(0.3);
    EXPECT_TRUE(Match().IsPropFree(PropType::Prop1));
    EXPECT_TRUE(Shown(screen->GetPropButton(PropType::Prop1)->GetFreeGo())) << "the button shows its free mark";
    EXPECT_FALSE(Match().IsPropFree(PropType::Prop4)) << "the next prop lands 1.5 s later";
    EXPECT_TRUE(ClaimOpen());
    // This is 3.1 s after the open. Prop4 is second in flight, not third, so it lands near 3.0 s;
    // a turn for PreProp1 would have put it at 4.5 s.
    app.StepSeconds(1.5);
    EXPECT_TRUE(Match().IsPropFree(PropType::Prop4));
    EXPECT_FALSE(Match().IsPropFree(PropType::PreProp1)) << "a kind without a button is skipped";
    app.StepSeconds(0.5);
    EXPECT_FALSE(ClaimOpen());

    // The window is reused: a second open handles its own list with the pooled nodes.
    OpenClaim({PropType::Prop3});
    app.StepSeconds(1.7);
    EXPECT_TRUE(Match().IsPropFree(PropType::Prop3));
}

TEST_F(ClaimPropTest, ClosesAtOnceGrantingNothingWhenNoPropHasAButton) {
    const struct {
        bool screen;
        // The last case names props that do have buttons, but no screen is open to hold them.
        std::vector<PropType> props;
    } cases[] = {{true, {}}, {true, {PropType::PreProp1, PropType::Coin}}, {false, {PropType::Prop1, PropType::Prop2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen << ", " << c.props.size() << " props");
        if (c.screen) OpenScreen();
        OpenClaim(c.props);
        app.StepSeconds(0.5);
        EXPECT_FALSE(ClaimOpen());
        for (PropType p : {PropType::Prop1, PropType::Prop2, PropType::PreProp1}) EXPECT_FALSE(Match().IsPropFree(p));
        // Also removes the screen, so that the last case really starts without one.
        Windows().CloseAllImmediatelyAndDestroy();
        app.Step();
    }
}

}  // namespace
}  // namespace levelviews
