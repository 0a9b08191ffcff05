/*
 * Exercises UI helpers on live nodes: adding a decoration under a window, passing a row's drag on
 * to the list around it, and turning node positions into screen positions. The decoration is
 * copied from a prefab registry that the test fills, and then handed to a static init callback
 * that the fixture clears at the end. Drags are played as simulated pointer input, so their
 * coordinates have to match the layout built in the fixture's constructor.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using game::GameUtil;

class GameUtilWidgetsTest : public uitest::UiTest {
protected:
    // The callback set in a test captures a local vector by reference; cleared here, it cannot be
    // called once that vector is gone.
    ~GameUtilWidgetsTest() override { GameUtil::SetFestivalDecorationInit({}); }

    // A registry whose UI_FESTVAL_DECORATE is an inactive template with one child.
    engine::GameObject* RegisterDecoration() {
        auto* registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        engine::GameObject* prefab = engine::GameObject::CreateWith<engine::RectTransform>("decoration");
        engine::GameObject::CreateWith<engine::RectTransform>("garland", prefab->transform());
        // The offset, and the inactive state set next, differ from what the test expects of the
        // copy. The copy's position (0, 0) and active state must therefore come from the helper.
        engine::RectTransform::Of(prefab->transform())->SetAnchoredPosition({33, 44});
        prefab->SetActive(false);
        const auto index = static_cast<size_t>(game::PrefabName::UI_FESTVAL_DECORATE);
        // The list is indexed by the enum's value, so it needs index + 1 entries; the ones before
        // it stay empty.
        registry->AllPrefabs.resize(index + 1);
        registry->AllPrefabs[index].Res = prefab;
        return prefab;
    }

    engine::LogCapture logs;
};

TEST_F(GameUtilWidgetsTest, TheDecorationIsInitialisedAndDrawnBehindTheWindowsOwnNodes) {
    engine::GameObject* prefab = RegisterDecoration();
    std::vector<engine::GameObject*> initialised;
    GameUtil::SetFestivalDecorationInit([&](engine::GameObject& go) { initialised.push_back(&go); });
    engine::RectTransform* parent = Node("festval_rect", Root(), {0, 0}, {500, 500});
    // Added before the decoration. Earlier siblings are drawn first, so the decoration has to end
    // up at index 0, ahead of this node, to lie behind it.
    Node("title", parent, {0, 0}, {10, 10});

    GameUtil::AddFestivalDecoration(parent);
    const auto& children = parent->gameObject()->ChildObjects();
    // Stops the test here if a child is missing, since both are indexed below.
    ASSERT_EQ(children.size(), 2u);
    engine::GameObject* decoration = children[0].get();
    EXPECT_EQ(decoration->Name(), "decoration");
    // The window gets a copy, and the registered template stays out of its tree.
    EXPECT_NE(decoration, prefab);
    EXPECT_TRUE(decoration->ActiveSelf());
    EXPECT_EQ(engine::RectTransform::Of(decoration->transform())->AnchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(initialised, std::vector<engine::GameObject*>{decoration});
    EXPECT_EQ(children[1]->Name(), "title");

    // A null parent is ignored, so the init callback does not run a second time.
    GameUtil::AddFestivalDecoration(nullptr);
    EXPECT_EQ(initialised.size(), 1u);
}

TEST_F(GameUtilWidgetsTest, AMissingDecorationTemplateIsLoggedAndAddsNothing) {
    // This test registers no decoration, so the lookup of the template finds nothing.
    engine::RectTransform* parent = Node("festval_rect", Root(), {0, 0}, {500, 500});
    GameUtil::AddFestivalDecoration(parent);
    EXPECT_TRUE(parent->gameObject()->ChildObjects().empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "UI_FESTVAL_DECORATE"), 1);
}

// A scrolling list whose row catches pointer input with a listener of its own.
class GameUtilForwardDragTest : public uitest::UiTest {
protected:
    GameUtilForwardDragTest() {
        engine::Image* view = ImageNode("view", Root(), {100, 100}, {400, 400});
        view->gameObject()->AddComponent<engine::RectMask2D>();
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        content = Node("content", view->transform(), {}, {});
        // Tied to the view's top edge over its full width, with the pivot at its own top, the
        // content hangs down from that edge. It is 1200 high in a view of 400, which leaves 800 to
        // scroll.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1200});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        // The row fills the content's top 100 units, 1100 to 1200. With the view's top edge at 100
        // + 400 = 500, it lies between y 400 and 500 on screen, so a press at 450 hits its middle.
        row = game::ZEventListener::Get(ImageNode("row", content, {0, 1100}, {400, 100})->gameObject());
        row->OnClick = [this] { ++clicks; };
        app.Step();
    }
    // Moves the pointer up by 200 in ten steps of 20 and returns how far the content moved. The
    // result is a difference, so a second call in the same test does not depend on where the first
    // one left the list.
    float DragOverRow() {
        const float before = content->AnchoredPosition().y;
        sim.PressAt({300, 450});
        for (int i = 1; i <= 10; ++i) sim.MoveTo({300, 450 + 20.0f * i});
        sim.ReleaseAt({300, 650});
        return content->AnchoredPosition().y - before;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    game::ZEventListener* row = nullptr;
    int clicks = 0;
};

TEST_F(GameUtilForwardDragTest, ARowsDragScrollsTheListOnlyWhenForwardedAndThenSwallowsItsClick) {
    // With either argument null the call does nothing at all, even when the other one is usable.
    GameUtil::ForwardDragToScroll(row, nullptr);
    GameUtil::ForwardDragToScroll(nullptr, scroll);
    EXPECT_FALSE(row->OnStartDrag || row->OnDraging || row->OnStopDrag) << "nothing set without both";
    EXPECT_FLOAT_EQ(DragOverRow(), 0) << "the row keeps the drag to itself";

    GameUtil::ForwardDragToScroll(row, scroll);
    sim.ClickAt({300, 450});
    // The count runs from the start of the test, so this also shows that the earlier drag added no
    // click.
    EXPECT_EQ(clicks, 1) << "a tap still clicks the row";
    EXPECT_GT(DragOverRow(), 150) << "the list follows the pointer (and flings on a little)";
    EXPECT_EQ(clicks, 1) << "the drag is no click";
}

TEST_F(GameUtilWidgetsTest, ScreenPositionsAndTheUpperHalf) {
    // The overlay canvas's world space is the screen (1080 x 1920).
    engine::RectTransform* high = Node("high", Root(), {100, 1500}, {10, 10});
    engine::RectTransform* middle = Node("middle", Root(), {100, 960}, {10, 10});
    engine::RectTransform* low = Node("low", Root(), {100, 500}, {10, 10});
    app.Step();
    // No world camera is set yet, so the node's world position is returned unchanged.
    EXPECT_EQ(GameUtil::WorldToScreenPos(canvas, high), high->Position());
    EXPECT_TRUE(GameUtil::IsInUpperHalf(canvas, high));
    EXPECT_TRUE(GameUtil::IsInUpperHalf(canvas, middle)) << "the middle line counts as upper";
    EXPECT_FALSE(GameUtil::IsInUpperHalf(canvas, low));

    // With a world camera the point is projected through it.
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, 10});
    canvas->SetWorldCamera(camera);
    const engine::Vector3 projected = camera->WorldToScreenPoint(low->Position());
    // Makes the next check meaningful: if the projection equalled the node's own position, the two
    // ways of working it out could not be told apart.
    EXPECT_NE(projected, low->Position());
    EXPECT_EQ(GameUtil::WorldToScreenPos(canvas, low), projected);
}

}  // namespace
