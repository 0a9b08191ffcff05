/*
 * Checks where the layout groups, the grid and the size fitter place and size their children, and
 * how far a layout change spreads. Tests build a container under the fixture's root, set the
 * group's options and the children's LayoutElement values, and let app.Step() run a frame, since a
 * change only marks the layout and the rects are still old until then. Results are read as screen
 * rects, where y grows upwards, so a list that fills from the top starts at its container's YMax.
 * PassCounter stands in for a layout controller to show which part of the tree a pass visits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class LayoutTest : public uitest::UiTest {
protected:
    // Left edges and widths of the children, relative to the container.
    std::vector<Rect> ChildRects(RectTransform* container) {
        // Screen rects are absolute, so the container's corner is subtracted to keep the expected
        // numbers independent of where the box stands. The results follow sibling order.
        Rect c = container->ScreenRect();
        std::vector<Rect> out;
        for (Transform* t : container->Children()) {
            Rect r = RectTransform::Of(t)->ScreenRect();
            out.push_back({r.x - c.x, r.y - c.y, r.width, r.height});
        }
        return out;
    }
};

// Widths for one child, given in this order in the tables. The first three go to its
// LayoutElement, where -1 leaves flexible unset; sizeDelta is the child's own width, which counts
// when the group doesn't control widths.
struct Child {
    float min, preferred, flexible, sizeDelta;
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByTheirSizes) {
    struct Case {
        const char* what;
        float width;
        bool control, expand;
        TextAnchor alignment;
        std::vector<Child> children;
        std::vector<float> x, w;
    };
    // The padding of 10 a side leaves 580 of 600, and children of 100 and 200 with a 20 gap need
    // 320, so 260 is left over. Centring puts half of it in front (10 + 130 = 140), force expand
    // gives each child 130, and a flexible child takes it all (200 + 260 = 460). In the 200 wide
    // box 160 remains for the children, between their minimum of 100 and preferred 300; that is
    // 0.3 of the way, giving 65 and 95.
    const Case cases[] = {
        {"preferred sizes", 600, true, false, TextAnchor::UpperLeft, {{0, 100, -1, 0}, {0, 200, -1, 0}}, {10, 130}, {100, 200}},
        {"centred", 600, true, false, TextAnchor::UpperCenter, {{0, 100, -1, 0}, {0, 200, -1, 0}}, {140, 260}, {100, 200}},
        {"force expand shares the surplus", 600, true, true, TextAnchor::UpperLeft, {{0, 100, -1, 0}, {0, 200, -1, 0}},
         {10, 260}, {230, 330}},
        {"a flexible child takes the surplus", 600, true, false, TextAnchor::UpperLeft, {{0, 100, -1, 0}, {0, 200, 1, 0}},
         {10, 130}, {100, 460}},
        {"not controlled: own sizes", 600, false, false, TextAnchor::UpperLeft, {{0, 0, -1, 50}, {0, 0, -1, 80}}, {10, 80},
         {50, 80}},
        {"too narrow: between min and preferred", 200, true, false, TextAnchor::UpperLeft,
         {{50, 100, -1, 0}, {50, 200, -1, 0}}, {10, 95}, {65, 95}},
    };
    for (const Case& c : cases) {
        RectTransform* box = Node("box", Root(), {0, 0}, {c.width, 100});
        auto* group = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
        group->SetPadding({10, 10, 0, 0});
        group->SetSpacing(20);
        group->SetChildControlWidth(c.control);
        group->SetChildForceExpandWidth(c.expand);
        group->SetChildAlignment(c.alignment);
        for (const Child& ch : c.children) {
            RectTransform* n = Node("c", box, {}, {ch.sizeDelta, 30});
            auto* e = n->gameObject()->AddComponent<LayoutElement>();
            e->SetMinWidth(ch.min);
            e->SetPreferredWidth(ch.preferred);
            e->SetFlexibleWidth(ch.flexible);
        }
        app.Step();
        std::vector<Rect> rects = ChildRects(box);
        ASSERT_EQ(rects.size(), c.x.size()) << c.what;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_NEAR(rects[i].x, c.x[i], 1e-3f) << c.what << " child " << i;
            EXPECT_NEAR(rects[i].width, c.w[i], 1e-3f) << c.what << " child " << i;
            // The children are 30 high in a box of 100 with no top padding, so a top edge at 100
            // shows the upper alignment at work on the axis the group doesn't stack along.
            EXPECT_NEAR(rects[i].YMax(), 100, 1e-3f) << c.what << " child " << i << " hangs from the top";
        }
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(LayoutTest, VerticalGroupStacksFromTheTopAndSkipsInactiveChildren) {
    RectTransform* box = Node("box", Root(), {0, 0}, {100, 600});
    auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: the sides cut the width from 100 to 80, and the top
    // one starts the stack at 590.
    group->SetPadding({10, 10, 10, 0});
    group->SetSpacing(5);
    group->SetChildControlHeight(true);
    group->SetChildControlWidth(true);
    group->SetChildForceExpandHeight(false);
    const float heights[] = {100, 40, 50};
    std::vector<RectTransform*> kids;
    for (float h : heights) {
        kids.push_back(Node("c", box, {}, {0, 0}));
        kids.back()->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(h);
    }
    kids[1]->gameObject()->SetActive(false);
    app.Step();
    // The first child takes 590 down to 490. The inactive one takes neither height nor spacing, so
    // the third ends up at 490 - 5 - 50 = 435.
    EXPECT_EQ(kids[0]->ScreenRect(), Rect(10, 490, 80, 100));
    EXPECT_EQ(kids[2]->ScreenRect(), Rect(10, 435, 80, 50));
    kids[1]->gameObject()->SetActive(true);
    app.Step();
    // Switched on again, the second child sits at 490 - 5 - 40 = 445 and pushes the third down to
    // 445 - 5 - 50 = 390.
    EXPECT_EQ(kids[1]->ScreenRect(), Rect(10, 445, 80, 40));
    EXPECT_EQ(kids[2]->ScreenRect(), Rect(10, 390, 80, 50));
    kids[2]->SetAsFirstSibling();  // layout runs only when marked; a new order marks it
    app.Step();
    EXPECT_EQ(kids[2]->ScreenRect(), Rect(10, 540, 80, 50));
    EXPECT_EQ(kids[0]->ScreenRect(), Rect(10, 435, 80, 100));
}

TEST_F(LayoutTest, AVerticalGroupWithChildScaleStacksTheScaledBoxes) {
    // Children 100 high scaled 0.5, 1 and 0.8 (their pivot at the centre), 10 apart: with child
    // scale on, each takes its scaled height; without it, each takes 100 and shrinks in place.
    for (bool withScale : {true, false}) {
        RectTransform* box = Node("box", Root(), {0, 0}, {100, 600});
        auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->SetSpacing(10);
        group->SetChildAlignment(TextAnchor::UpperCenter);
        group->SetChildForceExpandHeight(false);
        group->SetChildForceExpandWidth(false);
        group->SetChildScaleHeight(withScale);
        std::vector<RectTransform*> kids;
        for (float scale : {0.5f, 1.0f, 0.8f}) {
            kids.push_back(Node("c", box, {}, {100, 100}));
            kids.back()->SetPivot({0.5f, 0.5f});
            kids.back()->SetLocalScale({scale, scale, scale});
        }
        app.Step();
        // With child scale the heights 50, 100 and 80 stack directly: 600, then 600 - 50 - 10 =
        // 540, then 540 - 100 - 10 = 430. Without it each child keeps a slot of 100 and shrinks
        // around its centre: the first slot is centred at 550, so its top is 550 + 25 = 575, and
        // the third is centred at 330, giving 370.
        const std::vector<float> tops = withScale ? std::vector<float>{600, 540, 430} : std::vector<float>{575, 490, 370};
        const float heights[] = {50, 100, 80};
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const Rect r = kids[i]->ScreenRect();
            EXPECT_NEAR(r.YMax(), tops[i], 1e-3f) << (withScale ? "scaled" : "plain") << " child " << i;
            EXPECT_NEAR(r.height, heights[i], 1e-3f) << i;
        }
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(LayoutTest, GridFillsCellsFromTheStartCorner) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        GridLayoutGroup::Corner corner;
        int children;
        std::vector<Vector2> cells;  // lower-left corners relative to the container
    };
    using G = GridLayoutGroup;
    // The start corner sets the filling order, not where the block of cells stands. In the second
    // case the two columns stay at x 0 and 110 and filling begins at the right one; in the third
    // the two rows stay at the top of the box, at 190 and 250, and filling begins at the lower
    // one.
    const Case cases[] = {
        // 400 wide: three 100-wide columns with 10 between; rows of 50 from the top.
        {G::Constraint::Flexible, 0, G::Corner::UpperLeft, 5, {{0, 250}, {110, 250}, {220, 250}, {0, 190}, {110, 190}}},
        {G::Constraint::FixedColumnCount, 2, G::Corner::UpperRight, 3, {{110, 250}, {0, 250}, {110, 190}}},
        {G::Constraint::FixedRowCount, 2, G::Corner::LowerLeft, 3, {{0, 190}, {110, 190}, {0, 250}}},
    };
    for (const Case& c : cases) {
        RectTransform* box = Node("grid", Root(), {0, 0}, {400, 300});
        auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
        grid->SetCellSize({100, 50});
        grid->SetSpacing({10, 10});
        grid->SetConstraint(c.constraint);
        if (c.count) grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        // The cells start at 1 by 1, so the expected 100 by 50 can come only from the grid.
        for (int i = 0; i < c.children; ++i) Node("cell", box, {}, {1, 1});
        app.Step();
        std::vector<Rect> rects = ChildRects(box);
        for (int i = 0; i < c.children; ++i) {
            EXPECT_EQ(rects[i], Rect(c.cells[i].x, c.cells[i].y, 100, 50)) << "case " << static_cast<int>(c.constraint)
                                                                           << " cell " << i;
        }
        Object::DestroyImmediate(box->gameObject());
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithContent) {
    RectTransform* list = Node("list", Root(), {0, 0}, {300, 10});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(false);
    list->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Node("row", list, {}, {0, 0})->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    // Rebuilds at once, without a frame: three rows of 100 and two gaps of 10 make 320. The fourth
    // row is left to the next step, which brings it to 430.
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_FLOAT_EQ(list->Size().y, 320);
    Node("row", list, {}, {0, 0})->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    app.Step();
    EXPECT_FLOAT_EQ(list->Size().y, 430);

    // A label sized to its text.
    RectTransform* labelRect = Node("label", Root(), {0, 0}, {10, 10});
    auto* label = labelRect->gameObject()->AddComponent<Text>();
    label->SetText("Hello world");
    labelRect->gameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    app.Step();
    // The lower bound keeps the equality below meaningful: the label starts 10 wide, so it must
    // really have grown to its text.
    EXPECT_GT(label->PreferredWidth(), 100);
    EXPECT_FLOAT_EQ(labelRect->Size().x, label->PreferredWidth());
}

// Counts the horizontal layout passes that reach its object.
class PassCounter : public Cloneable<PassCounter>, public ILayoutController {
public:
    int passes = 0;
    void SetLayoutHorizontal() override { ++passes; }
    // Left empty so that a pass with both axes counts once.
    void SetLayoutVertical() override {}
};

TEST_F(LayoutTest, AChangeIsLaidOutFromItsLayoutRootAndNothingElse) {
    // A list of rows in a vertical group, and an unrelated panel that counts the passes it gets.
    RectTransform* list = Node("list", Root(), {0, 0}, {300, 600});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(true);
    group->SetChildForceExpandHeight(false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(Node("row", list, {}, {0, 0}));
        rows.back()->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    }
    RectTransform* panel = Node("panel", Root(), {400, 0}, {300, 600});
    auto* counter = Node("deep", panel, {}, {10, 10})->gameObject()->AddComponent<PassCounter>();
    app.Step();
    // The first frame lays out everything, which sets the baseline. It must be above zero, or a
    // counter that is never called would satisfy the equality check further down.
    const int settled = counter->passes;
    ASSERT_GT(settled, 0);

    auto top = [](RectTransform* r) { return r->ScreenRect().YMax(); };
    // The tops are measured instead of written out; the later checks ask only whether a row has
    // moved into the second or third place.
    const float secondTop = top(rows[1]);
    const float thirdTop = top(rows[2]);
    // Each change below moves the rows after it up or down; the panel is never laid out again.
    rows[1]->gameObject()->SetActive(false);
    app.Step();
    EXPECT_FLOAT_EQ(top(rows[2]), secondTop) << "a row switched off";
    rows[1]->gameObject()->SetActive(true);
    app.Step();
    EXPECT_FLOAT_EQ(top(rows[2]), thirdTop) << "the row switched on again";
    // The row leaves the list for the panel itself. The remaining rows close up, and the count
    // checked below must still be unchanged.
    rows[1]->SetParent(panel);
    app.Step();
    EXPECT_FLOAT_EQ(top(rows[2]), secondTop) << "a row moved out of the list";
    // rows[2] dangles from here on, so the next check looks at rows[3], which has moved up to
    // second place.
    Object::DestroyImmediate(rows[2]->gameObject());
    app.Step();
    EXPECT_FLOAT_EQ(top(rows[3]), secondTop) << "a row without a graphic destroyed";
    EXPECT_EQ(counter->passes, settled) << "changes inside the list reached the panel";

    // A mark that names no node still lays out everything.
    UISystem::NotifyLayoutChanged();
    app.Step();
    // The check asks for more passes than before and not for an exact number, as one frame may
    // need several.
    EXPECT_GT(counter->passes, settled);
}

}  // namespace
