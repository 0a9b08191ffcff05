/*
 * Checks the arithmetic of RectTransform: how anchors, pivot, offsets and size give a screen rect,
 * and how that rect follows changes to the parent, the transform, the screen size and the safe
 * area. Nodes from the fixture hang from their parent's lower-left corner until a test sets other
 * anchors. Most tests read the rect straight after a change, without a frame in between; those
 * that change the screen call app.Step() first so that the canvas takes on the new size.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class RectTransformTest : public uitest::UiTest {};

// Compares with a tolerance because scaling and anchor fractions leave rounding errors; exact
// equality is kept for rects with whole numbers.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(RectTransformTest, RectFollowsAnchorsPivotAndSizeDelta) {
    auto* panel = Node("panel", Root(), {100, 200}, {400, 600});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen;  // expected screen rect (the canvas is the screen at scale 1)
        Vector2 size;
    };
    // The panel covers 100 to 500 by 200 to 800. A rect's size is the span of its anchors plus
    // sizeDelta, and its pivot lies at the anchor point plus the anchored position. First case:
    // (300, 500) + (10, 20) less half the size gives (260, 495). Third case: (500, 800) - (5, 5) -
    // (50, 40) gives (445, 755).
    const Case cases[] = {
        // Centre anchors, centre pivot: the rect is centred on the parent's centre plus the offset.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {260, 495, 100, 50}, {100, 50}},
        // Stretched to the parent with a 10 px inset on every side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 210, 380, 580}, {380, 580}},
        // Top-right corner, pivot top-right, pulled in by (-5, -5).
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 40}, {445, 755, 50, 40}, {50, 40}},
        // Horizontal stretch along the bottom edge.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {100, 230, 400, 80}, {400, 80}},
    };
    for (const Case& c : cases) {
        auto* child = Node("child", panel, {}, {});
        child->SetAnchors(c.anchorMin, c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        Rect r = child->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(r.y, c.screen.y, 1e-3f);
        EXPECT_NEAR(r.width, c.screen.width, 1e-3f);
        EXPECT_NEAR(r.height, c.screen.height, 1e-3f);
        ExpectNear(child->Size(), c.size);
        Object::DestroyImmediate(child->gameObject());
    }
}

TEST_F(RectTransformTest, OffsetsAndInsetsAgreeWithAnchoredPositionAndSize) {
    auto* panel = Node("panel", Root(), {0, 0}, {400, 300});
    auto* child = Node("child", panel, {}, {});
    child->SetAnchors({0, 0}, {1, 1});
    child->SetPivot({0.5f, 0.5f});
    // Offsets run from the anchors to the corners, so with stretched anchors positive minimum and
    // negative maximum values shrink the rect: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectNear(child->Size(), {360, 240});
    ExpectNear(child->OffsetMin(), {10, 20});
    ExpectNear(child->OffsetMax(), {-30, -40});
    EXPECT_EQ(child->ScreenRect(), Rect(10, 20, 360, 240));

    child->SetInsetAndSizeFromParentEdge(RectEdge::Top, 15, 50);
    // An inset of 15 from the top of a 300 high parent puts the top edge at 285, whatever the
    // anchors were before.
    EXPECT_NEAR(child->ScreenRect().YMax(), 300 - 15, 1e-3f);
    EXPECT_NEAR(child->Size().y, 50, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    auto* panel = Node("panel", Root(), {0, 0}, {200, 200});
    auto* stretched = Node("stretched", panel, {}, {});
    stretched->SetAnchors({0, 0}, {1, 1});
    stretched->SetSizeDelta({0, 0});
    stretched->SetAnchoredPosition({0, 0});
    // Pinned by its top-right corner to a node that is itself stretched, so a change of the panel
    // has to travel through two levels.
    auto* corner = Node("corner", stretched, {}, {20, 20});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({0, 0});

    panel->SetSizeDelta({500, 300});
    EXPECT_EQ(corner->ScreenRect(), Rect(480, 280, 20, 20));
    panel->SetPivot({1, 0});  // the panel moves left by its width; children come along
    EXPECT_EQ(corner->ScreenRect(), Rect(-20, 280, 20, 20));
}

TEST_F(RectTransformTest, PlainTransformMovesAreKept) {
    auto* panel = Node("panel", Root(), {100, 100}, {200, 200});
    panel->SetPosition({300, 400, 0});
    ExpectNear(panel->AnchoredPosition(), {300, 400});
    auto* other = Node("other", Root(), {500, 500}, {10, 10});
    panel->SetParent(other, true);
    EXPECT_EQ(panel->ScreenRect(), Rect(300, 400, 200, 200));
    // The rect stays where it was and the anchored position absorbs the new parent: 300 - 500 =
    // -200 and 400 - 500 = -100.
    ExpectNear(panel->AnchoredPosition(), {-200, -100});
}

TEST_F(RectTransformTest, CanvasScalesToTheScreenAndPointsConvert) {
    // Half the reference width, matching width: half scale.
    Screen::SetSize(540, 960);
    app.Step();
    auto* rt = canvas->rectTransform();
    // 540 / 1080 gives 0.5, while the canvas keeps its size of 1080 by 1920 in its own units. A
    // node at (200, 400) therefore shows at (100, 200), and the screen point (125, 225) is (25,
    // 25) / 0.5 = (50, 50) inside it.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(rt->Size(), {1080, 1920});
    auto* node = Node("node", Root(), {200, 400}, {100, 100});
    EXPECT_EQ(node->ScreenRect(), Rect(100, 200, 50, 50));
    ExpectNear(node->ScreenPointToLocal({125, 225}), {50, 50});
    ExpectNear(node->LocalToScreenPoint({100, 0}), {150, 200});
    EXPECT_TRUE(node->ContainsScreenPoint({149, 249}));
    EXPECT_FALSE(node->ContainsScreenPoint({151, 200}));

    // The quarter turn swings the square from x 100 to 150 over to x 50 to 100, with y still 200
    // to 250. That is why (80, 240) is now inside and (120, 240) outside.
    node->SetRotationZ(90);  // about the lower-left pivot
    EXPECT_TRUE(node->ContainsScreenPoint({80, 240}));
    EXPECT_FALSE(node->ContainsScreenPoint({120, 240}));

    // A wider screen, matching height.
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);
    Screen::SetSize(1440, 1920);
    app.Step();
    // Height now sets the scale: 1920 / 1920 = 1, so the extra width shows up as canvas units,
    // 1440 in place of 1080.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectNear(rt->Size(), {1440, 1920});
}

TEST_F(RectTransformTest, FitToSafeAreaAvoidsTheInsets) {
    Screen::SetSafeArea({0, 60, 1080, 1760});
    app.Step();
    // The node starts with no size at all, so the whole rect checked below comes from
    // FitToSafeArea.
    auto* panel = Node("safe", Root(), {}, {});
    panel->FitToSafeArea();
    EXPECT_EQ(panel->ScreenRect(), Rect(0, 60, 1080, 1760));
}

}  // namespace
