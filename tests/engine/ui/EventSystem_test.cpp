/*
 * Checks how pointer input finds its target in the UI: which graphic a raycast returns, which
 * handler gets the click, drag or scroll, and what blocks, clips or forwards it. Tests build a
 * small node tree under the fixture's root or on canvases of their own, move a simulated pointer
 * through sim, then read click counters, the shared event log or raycasts on ui->Events().
 * ButtonAt supplies counted buttons, TopName names the topmost hit, and Recorder logs handler
 * calls in order of arrival. Loops that rebuild their nodes destroy them after a round, since
 * leftovers would catch the next round's raycasts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// Records the pointer events it gets as "name:event"; may let them through to what is below.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    // The log is borrowed, so the vector must outlive the component; the tests hand in the
    // fixture's own log.
    Recorder(std::vector<std::string>* log, bool passThrough = false) : log_(log), passThrough_(passThrough) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    void OnScroll(PointerEventData& e) override { Note("scroll", e); }

private:
    // The entry is written before the event is let through, so with two recorders stacked the
    // upper one's line comes first: overlay:down, then below:down.
    void Note(const char* what, PointerEventData& e) {
        log_->push_back(gameObject()->Name() + ":" + what);
        if (passThrough_) e.PassThrough();
    }
    std::vector<std::string>* log_;
    bool passThrough_;
};

class EventSystemTest : public uitest::UiTest {
protected:
    // The listener keeps the raw pointer, so the caller's int must live for as long as the button
    // can be clicked. The Image is the graphic a raycast hits; the Button on the same object turns
    // that hit into a click.
    Button* ButtonAt(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = ImageNode(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->OnClick().AddListener([clicks] { ++*clicks; });
        return b;
    }
    // RaycastAll sorts from top to bottom, so the first hit is the one that counts. The empty list
    // is handled first because front() on it would be undefined.
    std::string TopName(Vector2 p) {
        auto hits = ui->Events().RaycastAll(p);
        return hits.empty() ? "" : hits.front().HitObject->Name();
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ClickLandsOnTheTopmostRaycastTarget) {
    // Two overlapping buttons on separate canvases; the table changes what sorts on top.
    struct Case {
        const char* lowerLayer;
        int lowerOrder;
        const char* upperLayer;
        int upperOrder;
        bool upperRaycastTarget;
        const char* expectTop;
    };
    const Case cases[] = {
        {"Default", 0, "Default", 0, true, "b"},   // same sorting: later in the hierarchy wins
        {"Default", 5, "Default", 0, true, "a"},   // higher order wins
        {"UI3", 0, "UI2", 100, true, "a"},         // higher sorting layer beats any order
        {"Overlay", 0, "UI10", 0, true, "a"},
        {"Default", 0, "Default", 1, false, "a"},  // a graphic that is no raycast target is not hit
    };
    for (const Case& c : cases) {
        Canvas* lower = MakeCanvas("lower");
        Canvas* upper = MakeCanvas("upper");
        lower->SetSortingLayerName(c.lowerLayer);
        lower->SetSortingOrder(c.lowerOrder);
        upper->SetSortingLayerName(c.upperLayer);
        upper->SetSortingOrder(c.upperOrder);
        int clicksA = 0, clicksB = 0;
        // a covers 100 to 300 on both axes and b covers 150 to 350, so (200, 200) lies in both and
        // the sorting alone has to decide.
        ButtonAt("a", lower->transform(), {100, 100}, {200, 200}, &clicksA);
        Button* b = ButtonAt("b", upper->transform(), {150, 150}, {200, 200}, &clicksB);
        // With its Image off as a target b offers nothing to hit, although its Button still
        // listens, so in the last case the click falls to a despite b's higher order of 1.
        b->GetComponent<Image>()->SetRaycastTarget(c.upperRaycastTarget);
        sim.ClickAt({200, 200});
        EXPECT_EQ(TopName({200, 200}), c.expectTop) << c.lowerLayer << " " << c.upperLayer;
        EXPECT_EQ(clicksA, std::string(c.expectTop) == "a" ? 1 : 0);
        EXPECT_EQ(clicksB, std::string(c.expectTop) == "b" ? 1 : 0);
        // Outside the upper one only the lower is under the pointer.
        sim.ClickAt({110, 110});
        // (110, 110) lies in a but not in b, which starts at 150. So a gains one click in every
        // case: from 1 to 2 where it was on top before, from 0 to 1 where b was.
        EXPECT_EQ(clicksA, std::string(c.expectTop) == "a" ? 2 : 1);
        // Both canvases go before the counters leave scope, as the listeners hold pointers to
        // them, and before the next case puts new buttons on the same spot.
        Object::DestroyImmediate(lower->gameObject());
        Object::DestroyImmediate(upper->gameObject());
    }
}

// All clicks go to (20, 20), which the button, its label and the cover share, so the counters show
// the effect of hierarchy order alone.
TEST_F(EventSystemTest, HierarchyOrderInsideACanvasAndChildrenOfButtons) {
    int clicks = 0, coverClicks = 0;
    Button* button = ButtonAt("button", Root(), {0, 0}, {300, 300}, &clicks);
    ImageNode("label", button->transform(), {10, 10}, {100, 50});  // a child graphic leads to the button
    sim.ClickAt({20, 20});
    EXPECT_EQ(clicks, 1);
    ButtonAt("cover", Root(), {0, 0}, {50, 50}, &coverClicks);  // later sibling: drawn above
    sim.ClickAt({20, 20});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 1);
    // Moving the button to the end of its siblings puts it above the cover again, with the label
    // coming along as its child.
    button->transform()->SetAsLastSibling();
    sim.ClickAt({20, 20});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, CanvasGroupsBlockAndLetThrough) {
    int clicks = 0;
    Button* button = ButtonAt("button", Root(), {0, 0}, {300, 300}, &clicks);
    // The shade comes after the button among the siblings and covers it fully. It has no handler,
    // yet being the topmost hit is enough to keep the click from the button.
    Image* shade = ImageNode("shade", Root(), {0, 0}, {1080, 1920});
    auto* group = shade->gameObject()->AddComponent<CanvasGroup>();
    sim.ClickAt({100, 100});
    EXPECT_EQ(clicks, 0) << "the shade blocks raycasts";
    EXPECT_TRUE(ui->Events().IsPointerOverUI({100, 100}));

    group->SetBlocksRaycasts(false);
    sim.ClickAt({100, 100});
    EXPECT_EQ(clicks, 1) << "a group that lets raycasts through";

    // A group over the button that forbids interaction still blocks nothing but stops the click.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->SetInteractable(false);
    sim.ClickAt({100, 100});
    EXPECT_EQ(clicks, 1);
    // The group is made interactable again before the button's own flag is cleared, so each of the
    // two switches is shown to stop the click by itself.
    own->SetInteractable(true);
    button->SetInteractable(false);
    sim.ClickAt({100, 100});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    shade->gameObject()->SetActive(false);
    // Blocking is switched back on while the shade is inactive. If inactive objects still took
    // raycasts, the shade would swallow the click and the count would stay at 1.
    group->SetBlocksRaycasts(true);
    sim.ClickAt({100, 100});
    EXPECT_EQ(clicks, 2) << "an inactive object takes no raycast";
    canvas->SetEnabled(false);
    EXPECT_FALSE(ui->Events().IsPointerOverUI({100, 100}));
}

// The viewport spans 100 to 300 on both axes. The item starts at its lower-left corner and is 600
// wide, so it reaches from x 100 to 700: (150, 150) is inside both, while (450, 150) is on the
// item but outside the mask.
TEST_F(EventSystemTest, MasksClipRaycasts) {
    Image* viewport = ImageNode("viewport", Root(), {100, 100}, {200, 200});
    viewport->SetRaycastTarget(false);
    viewport->gameObject()->AddComponent<RectMask2D>();
    ImageNode("item", viewport->transform(), {0, 0}, {600, 100});
    EXPECT_EQ(TopName({150, 150}), "item");
    EXPECT_EQ(TopName({450, 150}), "") << "outside the mask";
}

// Maskable is checked in two places that must agree: the raycast beyond the mask and the clip the
// draw list carries for the item.
TEST_F(EventSystemTest, NonMaskableGraphicsEscapeTheMasksAbove) {
    struct Case {
        const char* what;
        bool stencil;  // Mask rather than RectMask2D
        bool nested;   // under a second, wider mask of the other kind
    };
    const Case cases[] = {{"Mask", true, false}, {"RectMask2D", false, false}, {"RectMask2D in a Mask", false, true}};
    auto addMask = [](Image* node, bool stencil) {
        if (stencil) node->gameObject()->AddComponent<Mask>();
        else node->gameObject()->AddComponent<RectMask2D>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image* outer = ImageNode("outer", Root(), {50, 50}, {300, 300});
        outer->SetRaycastTarget(false);
        // The outer node gets the kind of mask the viewport does not, so the nested case puts a
        // RectMask2D inside a Mask and a non-maskable item has to escape both.
        if (c.nested) addMask(outer, !c.stencil);
        Image* viewport = ImageNode("viewport", outer->transform(), {50, 50}, {200, 200});
        viewport->SetRaycastTarget(false);
        addMask(viewport, c.stencil);
        Image* item = ImageNode("item", viewport->transform(), {0, 0}, {600, 100});
        // Gives the clip of the item's draw entry: zero or above when clipped, -1 when unclipped.
        // The -2 for an item that is not drawn fails both checks below, so a missing entry can't
        // pass as an unclipped one.
        auto clipOf = [&] {
            for (const DrawItem& d : ui->BuildDrawList().Items)
                if (d.Target == item) return d.Clip;
            return -2;
        };
        struct Step {
            bool maskable;
            const char* hitOutside;
        };
        // The last step repeats the first to show that switching maskable back on restores the
        // clip, and that the state left by the second step doesn't stick.
        for (const Step& step : {Step{true, ""}, Step{false, "item"}, Step{true, ""}}) {
            item->SetMaskable(step.maskable);
            EXPECT_EQ(TopName({150, 150}), "item");
            EXPECT_EQ(TopName({450, 150}), step.hitOutside) << "outside the masks, maskable " << step.maskable;
            if (step.maskable) EXPECT_GE(clipOf(), 0);
            else EXPECT_EQ(clipOf(), -1) << "drawn unclipped";
        }
        Object::DestroyImmediate(outer->gameObject());
    }
}

TEST_F(EventSystemTest, ACanvasAddedAfterAnImageTakesItAlongWithItsGroup) {
    // The image and its faded group come first on the object, the sorting canvas later.
    Image* hint = ImageNode("hint", Root(), {50, 50}, {100, 100});
    hint->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    // This local hides the fixture's canvas of the same name for the rest of the test.
    auto* canvas = hint->gameObject()->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(5);
    // All entries for the image are collected, not just the first. One drawn by both canvases
    // would give two alphas and one that was dropped would give none, and either differs from the
    // single 0 expected.
    std::vector<float> alphas;
    for (const DrawItem& d : ui->BuildDrawList().Items)
        if (d.Target == hint) alphas.push_back(d.GroupAlpha);
    EXPECT_EQ(alphas, std::vector<float>{0.0f}) << "drawn once, by its own canvas, faded out";
}

TEST_F(EventSystemTest, DragBeyondTheThresholdSuppressesTheClick) {
    struct Case {
        Vector2 to;
        bool clicked;
    };
    // The pointer starts at (200, 200), so the moves are 5, 9, 10 and 60 px long. The click
    // survives 9 and is lost at 10, which pins the boundary. Every release is still over the 500
    // px button, so distance is what decides.
    const Case cases[] = {{{205, 200}, true}, {{209, 200}, true}, {{210, 200}, false}, {{200, 260}, false}};
    for (const Case& c : cases) {
        int clicks = 0;
        Button* b = ButtonAt("b", Root(), {0, 0}, {500, 500}, &clicks);
        sim.Drag({200, 200}, c.to, 3);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.to.x << "," << c.to.y;
        Object::DestroyImmediate(b->gameObject());
    }
}

TEST_F(EventSystemTest, DragGoesToTheDragHandlerAboveAndReleaseEndsIt) {
    Image* list = ImageNode("list", Root(), {0, 0}, {500, 500});
    list->gameObject()->AddComponent<Recorder>(&log);
    Image* item = ImageNode("item", list->transform(), {0, 0}, {100, 100});
    int clicks = 0;
    item->gameObject()->AddComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    sim.Drag({50, 50}, {50, 250}, 4);
    EXPECT_EQ(clicks, 0);
    // The pointer goes 200 px up in 4 steps, far beyond the click threshold, which gives one
    // begin, four drags and an end. The list logs no down or up because the item's Button takes
    // the press; the Button handles no drags, so those go up to the parent.
    const std::vector<std::string> expected = {"list:begin", "list:drag", "list:drag", "list:drag", "list:drag", "list:end"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(ui->Events().PointerData().Dragging);
}

TEST_F(EventSystemTest, PassThroughReachesTheElementBelow) {
    Image* below = ImageNode("below", Root(), {0, 0}, {300, 300});
    below->gameObject()->AddComponent<Recorder>(&log);
    Image* overlay = ImageNode("overlay", Root(), {0, 0}, {1080, 1920});
    auto* rec = overlay->gameObject()->AddComponent<Recorder>(&log, true);
    sim.ClickAt({100, 100});
    // Each event reaches both recorders before the next one starts, so the pairs interleave and
    // the overlay does not get its whole click first.
    const std::vector<std::string> passed = {"overlay:down", "below:down", "overlay:up", "below:up", "overlay:click",
                                             "below:click"};
    EXPECT_EQ(log, passed);

    log.clear();
    rec->SetEnabled(false);  // the overlay still blocks, now without handlers
    sim.ClickAt({100, 100});
    EXPECT_TRUE(log.empty());

    log.clear();
    rec->SetEnabled(true);
    sim.ScrollAt({100, 100}, {0, 1});
    const std::vector<std::string> scrolled = {"overlay:scroll", "below:scroll"};
    EXPECT_EQ(log, scrolled);
}

TEST_F(EventSystemTest, RaycastsSeeChangesMadeBetweenFrames) {
    // The raycast keeps its list of graphics while the interface stands still; every kind of change
    // below, made without a frame in between, must still show in the next raycast.
    Image* panel = ImageNode("panel", Root(), {0, 0}, {200, 200});
    RectTransform* holder = Node("holder", Root(), {0, 0}, {1080, 1920});
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector2 point;
        bool over;
    };
    Transform* t = panel->transform();
    // The changes add up and their order matters. The panel starts at 0 to 200; the move takes it
    // to 400 to 600, and tripling it from its lower-left corner to 400 to 1000, which then covers
    // (900, 900). The later cases test (500, 500) on that enlarged panel.
    const Case cases[] = {
        {"moved by its transform", [&] { t->SetLocalPosition(t->LocalPosition() + Vector3{400, 400, 0}); }, {500, 500}, true},
        {"scaled by its transform", [&] { t->SetLocalScale({3, 3, 1}); }, {900, 900}, true},
        {"a group that lets raycasts through",
         [&] { panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, {500, 500}, false},
        {"the group removed", [&] { Object::DestroyImmediate(panel->GetComponent<CanvasGroup>()); }, {500, 500}, true},
        {"a mask around it that it lies outside",
         [&] {
             // The reparenting keeps the world position, so the panel stays at 400 and beyond
             // while the holder shrinks to 0 to 100; the mask then cuts off all of it.
             t->SetParent(holder, true);
             holder->SetSizeDelta({100, 100});
             holder->gameObject()->AddComponent<RectMask2D>();
         },
         {500, 500}, false},
        {"the mask off", [&] { holder->GetComponent<RectMask2D>()->SetEnabled(false); }, {500, 500}, true},
        {"its holder switched off", [&] { holder->gameObject()->SetActive(false); }, {500, 500}, false},
    };
    // This first raycast also builds the kept list, so the changes below meet a list that is
    // already filled and has to be renewed.
    ASSERT_TRUE(ui->Events().IsPointerOverUI({100, 100}));
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(ui->Events().IsPointerOverUI(c.point), c.over) << c.what;
    }
}

TEST_F(EventSystemTest, PointerOverUiForThe3DPicker) {
    int clicks = 0;
    ButtonAt("button", Root(), {0, 0}, {300, 300}, &clicks);
    sim.MoveTo({100, 100});
    EXPECT_TRUE(ui->Events().IsPointerOverGameObject());
    sim.MoveTo({600, 600});
    EXPECT_FALSE(ui->Events().IsPointerOverGameObject());
    // A press that began on UI keeps the pointer to the UI while held.
    sim.PressAt({100, 100});
    sim.MoveTo({600, 600});
    // The same point gave false a moment ago without a press, so the held press is what makes the
    // difference here.
    EXPECT_TRUE(ui->Events().IsPointerOverGameObject());
    sim.ReleaseAt({600, 600});
    EXPECT_FALSE(ui->Events().IsPointerOverGameObject());
    // The release at (600, 600) is off the button, which ends at 300, so the press does not become
    // a click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickPathFindsNodesAndAFailingListenerIsContained) {
    int clicks = 0;
    Button* b = ButtonAt("ok_btn", Node("main_rect", Root(), {200, 200}, {400, 400})->transform(), {10, 10}, {100, 100},
                         &clicks);
    // Added after the counting listener, so each click first raises the count and then throws. Two
    // clicks must give a count of 2 and two logged errors, with ClickPath still returning true.
    b->OnClick().AddListener([] { throw std::runtime_error("boom"); });
    LogCapture logs;
    EXPECT_TRUE(sim.ClickPath("main_rect/ok_btn"));
    // A path may start at the canvas or below it; both forms find the same button.
    EXPECT_TRUE(sim.ClickPath("Canvas/main_rect/ok_btn"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(logs.Count(LogLevel::Error, "boom"), 2);
    EXPECT_FALSE(sim.ClickPath("main_rect/missing"));
    EXPECT_TRUE(logs.Contains("main_rect/missing"));
}

}  // namespace
