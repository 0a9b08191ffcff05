/*
 * Drives a vertical ScrollRect with simulated pointer and wheel input and reads the result from
 * the content's anchored y, which is 0 at the top and 800 (1200 of content less 400 of view) at
 * the end. The fixture builds the list and counts the item's clicks and the change events through
 * listeners. The simulator steps the app as it goes, so velocity and spring-back develop over
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 400x400 vertical list at (100, 100) whose 1200-high content hangs from the viewport's top.
class ScrollRectTest : public uitest::UiTest {
protected:
    ScrollRectTest() {
        Image* view = ImageNode("view", Root(), {100, 100}, {400, 400});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Node("content", view->transform(), {}, {});
        // Both anchors sit on the view's top edge and the pivot on the content's own, so the
        // anchored y reads directly as the distance scrolled, and a size delta of 0 in x means as
        // wide as the view.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // At 1100 in 1200-high content the item is the topmost row, on screen from y 400 to 500,
        // so a press at (300, 450) hits it while the list is unscrolled.
        item = ImageNode("item", content, {0, 1100}, {400, 100})->gameObject()->AddComponent<Button>();
        item->OnClick().AddListener([this] { ++clicks; });
        scroll->OnValueChanged().AddListener([this](Vector2) { ++changes; });
        app.Step();
    }
    float Y() const { return content->AnchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    int clicks = 0;
    int changes = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndSuppressesTheChildsClick) {
    sim.ClickAt({300, 450});
    EXPECT_EQ(clicks, 1);
    // Starts on the item: the drag goes up to the scroll rect, and the content stays under the pointer.
    sim.PressAt({300, 450});
    for (int i = 1; i <= 10; ++i) sim.MoveTo({300, 450 + 20.0f * i});
    EXPECT_NEAR(Y(), 200, 1e-3f);
    EXPECT_TRUE(scroll->IsDragging());
    sim.ReleaseAt({300, 650});
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(changes, 0);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndDies) {
    sim.Drag({300, 200}, {300, 400}, 5);  // 40 px a frame
    float atRelease = Y();
    EXPECT_GT(scroll->Velocity().y, 1000);
    app.Step(10);
    float later = Y();
    EXPECT_GT(later, atRelease + 50);
    app.StepSeconds(5);
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    float rest = Y();
    app.Step(5);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_NEAR(rest, 800, 0.01f) << "flung past the end, it springs back to it";

    // A press stops the movement.
    sim.Drag({300, 200}, {300, 100}, 2);
    sim.PressAt({300, 300});
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    sim.ReleaseAt({300, 300});
}

TEST_F(ScrollRectTest, ElasticPullsBackPastTheEdge) {
    sim.PressAt({300, 400});
    // Five moves of 40 px take the pointer 200 px down from a list already at its top.
    for (int i = 1; i <= 5; ++i) sim.MoveTo({300, 400 - 40.0f * i});
    float pulled = Y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "rubber-banding gives less than the pointer moved";
    sim.ReleaseAt({300, 200});
    app.StepSeconds(1.5);
    EXPECT_NEAR(Y(), 0, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    sim.Drag({300, 400}, {300, 200}, 5);
    EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPosition) {
    struct Case {
        float normalized, y;
    };
    // Normalized 1 is the top and 0 the end, so y is (1 - n) * 800: 0.25 gives 600.
    const Case cases[] = {{1, 0}, {0, 800}, {0.5f, 400}, {0.25f, 600}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.normalized);
        EXPECT_NEAR(Y(), c.y, 1e-2f);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.normalized, 1e-4f);
    }
}

TEST_F(ScrollRectTest, WheelScrolls) {
    scroll->SetScrollSensitivity(30);
    // Two units of wheel times a sensitivity of 30 give the 60 px.
    sim.ScrollAt({300, 300}, {0, -2});  // wheel towards the user: content moves up
    EXPECT_NEAR(Y(), 60, 1e-3f);
}

}  // namespace
