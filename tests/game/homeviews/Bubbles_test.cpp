// The tooltip, action and entry bubbles, opened as other windows open them: by id with their
// parameter record, pointing at a target rect placed in the UI root.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/homeviews/MainWindowFixture.h"

namespace homeviews {
namespace {

using engine::Vector2;
using game::BubbleDir;
using game::UIId;

// Each test builds one parameter record, wraps it as the single opening argument and opens the
// bubble by id through the window manager. It then steps a frame and reads sizes and places back
// from the view. A helper that opens a window may return null, so most tests assert on the view
// before they use it.
class BubbleTest : public MainWindowTest {
protected:
    // A target in the UI root's space; its centre is `at`, a local point of the root.
    engine::RectTransform* Target(Vector2 at) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("target", Root()->transform());
        auto* rect = engine::RectTransform::Of(go->transform());
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(at);
        return rect;
    }
    // The record is taken by value and moved into a shared constant payload, so the caller keeps
    // its own copy and can open the same bubble again with it. The type of the record is part of
    // the payload, so it must be exactly the type the window expects.
    template <class Param>
    static engine::Args ArgsOf(Param p) {
        return {engine::Value::Payload<Param>(std::make_shared<const Param>(std::move(p)))};
    }
    // Steps one frame after opening, so that callers read a layout that has had a frame to settle.
    // The failed opening is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value. The caller has to check the view instead.
    template <class View>
    View* OpenBubble(UIId id, const engine::Args& args) {
        EXPECT_TRUE(Windows().OpenImmediately(id, args));
        app.Step();
        return Windows().GetView<View>(id);
    }
    game::ShowBubbleWindowView* Tooltip(const game::ShowBubbleParam& p) {
        return OpenBubble<game::ShowBubbleWindowView>(UIId::ShowBubble, ArgsOf(p));
    }
    // The amounts run 10, 20, 30 and so on, so that no two awards in a list are equal. With n = 0
    // the list stays empty, and without a target the record carries a null rect.
    static game::ShowBubbleParam Awards(int n, engine::RectTransform* target = nullptr) {
        game::ShowBubbleParam p;
        p.ShowAwardOrText = true;
        p.PosRect = target;
        for (int i = 0; i < n; ++i) p.Awards.push_back({game::PropType::Coin, 10 * (i + 1)});
        return p;
    }
    // Counts nodes that are both alive and active. A node whose weak reference is empty, or one
    // that is merely switched off, adds nothing.
    static int ShownCount(const std::vector<engine::WeakRef<engine::RectTransform>>& nodes) {
        int n = 0;
        for (const auto& node : nodes) n += node.Get() && node.Get()->gameObject()->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(BubbleTest, AwardTilesStandInRowsOfFourWithAMarkBetweenNeighbours) {
    struct Case {
        int awards, columns, rows;
        std::vector<int> marksPerRow;
    };
    // Six awards split into rows of 4 and 2, which leaves 3 gaps and 1 gap for marks. A full row
    // of 4 has 3, and a single tile has none, written here as an empty list.
    for (const Case& c : {Case{6, 4, 2, {3, 1}}, Case{4, 4, 1, {3}}, Case{1, 1, 1, {}}}) {
        game::ShowBubbleWindowView* view = Tooltip(Awards(c.awards));
        ASSERT_NE(view, nullptr);
        const Vector2 tile = view->TileSize(), mark = view->MarkSize();
        const Vector2 size = view->GetAwardsSize(Awards(c.awards).Awards);
        // Marks take up width between the tiles, so four columns are 4 tiles plus 3 marks wide.
        // Rows are 10 apart, so two rows are 2 tiles plus 10 high.
        EXPECT_FLOAT_EQ(size.x, c.columns * tile.x + (c.columns - 1) * mark.x) << c.awards;
        EXPECT_FLOAT_EQ(size.y, c.rows * tile.y + (c.rows - 1) * 10.0f) << c.awards;
        EXPECT_EQ(view->GetBubbleRect()->SizeDelta(), (size + Vector2{40, 55}));
        // Tiles row by row from the top left; each mark halfway between the two tiles it joins.
        std::vector<Vector2> tiles;
        // The window is opened once per case, so inactive tiles are skipped rather than taken as
        // an error. The order of the list matters below, where the index is used to find the first
        // tile of a row.
        for (const auto& t : view->Tiles())
            if (t.Get() && t.Get()->gameObject()->ActiveSelf()) tiles.push_back(t.Get()->GetRect()->AnchoredPosition());
        ASSERT_EQ(static_cast<int>(tiles.size()), c.awards);
        std::vector<int> perRow(static_cast<std::size_t>(c.rows), 0);
        for (const auto& m : view->Marks()) {
            if (!m.Get() || !m.Get()->gameObject()->ActiveSelf()) continue;
            const Vector2 at = m.Get()->AnchoredPosition();
            bool between = false;
            // Both neighbours must share the mark's height, so the pair formed by the end of one
            // row and the start of the next can never match. A mark placed at a row break would
            // therefore fail.
            for (std::size_t i = 0; i + 1 < tiles.size(); ++i)
                between = between || (tiles[i].y == at.y && tiles[i + 1].y == at.y &&
                                       std::abs((tiles[i].x + tiles[i + 1].x) / 2 - at.x) < 0.01f);
            EXPECT_TRUE(between) << c.awards << " awards: a mark at " << at.x << ", " << at.y;
            // A mark belongs to the row whose first tile has the same height. With six awards
            // those first tiles are number 0 and number 4.
            for (int row = 0; row < c.rows; ++row)
                if (std::abs(at.y - tiles[static_cast<std::size_t>(row * c.columns)].y) < 0.01f) ++perRow[row];
        }
        // One award gives one row with zero marks, so the empty list of the case is compared as a
        // list holding a single 0.
        EXPECT_EQ(std::vector<int>(perRow.begin(), perRow.end()),
                  c.marksPerRow.empty() ? std::vector<int>(1, 0) : c.marksPerRow)
            << c.awards;
        // Closed before the next case, so that each record goes through a fresh opening.
        ASSERT_TRUE(Windows().CloseImmediately(UIId::ShowBubble));
    }

    // Nothing to show: content (0, -10), a bubble of 40 x 45.
    game::ShowBubbleWindowView* empty = Tooltip(Awards(0));
    // The height follows the same sum as above with no rows, 0 tiles plus (0 - 1) * 10, while the
    // width stops at 0 instead of going below it. The margins then give 0 + 40 and -10 + 55.
    EXPECT_EQ(empty->GetAwardsSize({}), (Vector2{0, -10}));
    EXPECT_EQ(empty->GetBubbleRect()->SizeDelta(), (Vector2{40, 45}));
    EXPECT_EQ(ShownCount(empty->Marks()), 0);
}

TEST_F(BubbleTest, ATextBubbleIsThreeHundredWideUnlessToldAndGrowsDownwards) {
    // The flag that chooses between awards and text is left at its default here, and that default
    // selects the text.
    game::ShowBubbleParam p;
    p.Content = "A chest of coins and props for the patient.";
    game::ShowBubbleWindowView* view = Tooltip(p);
    engine::RichText* text = view->GetBubbleTmpu();
    EXPECT_EQ(text->GetText(), p.Content);
    EXPECT_FLOAT_EQ(text->rectTransform()->SizeDelta().x, 300);
    EXPECT_EQ(text->rectTransform()->LocalScale().x, 1);
    // Text and tiles are switched by scale, one at 1 and the other at 0, so a check for active
    // objects would not tell them apart.
    EXPECT_EQ(view->GetBubbleContentRect()->LocalScale().x, 0) << "the tiles give way to the text";
    const Vector2 bubble = view->GetBubbleRect()->SizeDelta();
    EXPECT_FLOAT_EQ(bubble.x, 340);
    // The height comes from the laid out text plus a margin of 55. A text 30 high gives a bubble
    // of 85, and its centre must then stand at 58.5 for the lower edge to be at 16.
    EXPECT_FLOAT_EQ(bubble.y, text->PreferredHeight() + 55);
    // Up: the bubble's lower edge stays at the arrow, whatever its height.
    EXPECT_FLOAT_EQ(view->GetBubbleRect()->AnchoredPosition().y - bubble.y / 2, 16);
    // A negative width falls back to the default of 300, while a positive one is taken as it is.
    EXPECT_EQ(view->SetTextWidth(-5).x, 300);
    EXPECT_EQ(view->SetTextWidth(120).x, 120);
}

TEST_F(BubbleTest, NearTheRightEdgeTheBubbleShiftsLeftButKeepsItsArrowOnIt) {
    // The root's origin is at its centre, so its right edge lies at plus half its width.
    const float half = Root()->GetRootSize().x / 2;
    // Four awards: content cw; the bubble cw + 40 wide around a target 200 in from the edge.
    game::ShowBubbleWindowView* view = Tooltip(Awards(4, Target({half - 200, 0})));
    const float cw = view->GetAwardsSize(Awards(4).Awards).x;
    const float w = cw + 40;
    // This is how far the unshifted bubble would reach past the edge, which comes down to w / 2 -
    // 200. With a content width of 440 the bubble is 480 wide and reaches 40 too far.
    const float overhang = (half - 200) + w / 2 - half;
    // These two guards keep the case inside the range where the bubble shifts by the full
    // overhang. If the tile sizes changed, the check below could otherwise end up testing the
    // limit or no shift at all.
    ASSERT_GT(overhang, 0);
    ASSERT_LT(overhang, cw / 2 - 27);
    EXPECT_NEAR(view->GetBubbleRect()->AnchoredPosition().x, -overhang, 0.01f);
    ASSERT_TRUE(Windows().CloseImmediately(UIId::ShowBubble));

    // At the edge itself the shift stops at cw / 2 - 27.
    view = Tooltip(Awards(4, Target({half - 5, 0})));
    // Here the overhang would be cw / 2 + 15, which is 42 more than the limit, so the limit
    // decides.
    EXPECT_NEAR(view->GetBubbleRect()->AnchoredPosition().x, -(cw / 2 - 27), 0.01f);
    EXPECT_TRUE(view->GetArrowUpGo()->ActiveSelf());
    EXPECT_FALSE(view->GetArrowDownGo()->ActiveSelf());
}

TEST_F(BubbleTest, TheTooltipFollowsItsTargetAndAnyPressClosesIt) {
    engine::RectTransform* target = Target({100, -200});
    game::ShowBubbleParam p = Awards(2, target);
    // For this direction the vertical offset is subtracted and the horizontal one is still added:
    // 100 + 5 = 105 and -200 - 30 = -230.
    p.Dir = BubbleDir::Down;
    p.Offset = {5, 30};
    game::ShowBubbleWindowView* view = Tooltip(p);
    EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().x, 105, 0.5f);
    EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().y, -230, 0.5f) << "below: the offset goes down";
    // Moving the target after the opening shows that its place is read again while the bubble is
    // open. The same offsets now give -45 and 90.
    target->SetAnchoredPosition({-50, 120});
    app.Step();
    EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().x, -45, 0.5f);
    EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().y, 90, 0.5f);

    // A press on the bubble itself closes it.
    Input().PressAt(view->GetBubbleRect()->ScreenCenter());
    // The pointer is still down at this step, so it is the press that closes the bubble and not a
    // completed click.
    app.Step();
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowBubble));
}

TEST_F(BubbleTest, WithoutAnArgumentABubbleStandsAtTheCentreAndStaysThere) {
    for (UIId id : {UIId::ShowBubble, UIId::ShowFuncBubble, UIId::ShowEntryBubble}) {
        ASSERT_TRUE(Windows().OpenImmediately(id, {}));
        // Several frames are stepped so that a bubble without a target also has to stay put after
        // its first update.
        app.Step(3);
        auto* refs = Windows().GetCtrl(id)->GetView();
        // The three windows have different view types, so the node is looked up by name instead of
        // through a typed accessor.
        engine::Transform* pos = refs->transform()->Find("pos_rect");
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(engine::RectTransform::Of(pos)->AnchoredPosition(), (Vector2{0, 0})) << game::EnumName(id);
        ASSERT_TRUE(Windows().CloseImmediately(id));
    }
}

TEST_F(BubbleTest, FiveActionsMakeARowOfFourAndOneAtTheLeft) {
    game::ShowFuncBubbleParam p;
    p.PosRect = Target({0, 0});
    for (int i = 0; i < 5; ++i) p.Funcs.push_back({1 + i % 3, "Claim", [] {}});
    auto* view = OpenBubble<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble, ArgsOf(p));
    ASSERT_NE(view, nullptr);
    std::vector<Vector2> at;
    for (const auto& node : view->Buttons())
        if (node.Get() && node.Get()->gameObject()->ActiveSelf())
            at.push_back(engine::RectTransform::Of(node.Get()->transform())->AnchoredPosition());
    // This has to be an ASSERT, since the lines below index up to the fifth button.
    ASSERT_EQ(at.size(), 5u);
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(at[i].y, at[0].y);
    EXPECT_LT(at[4].y, at[0].y) << "a second row";
    EXPECT_FLOAT_EQ(at[4].x, at[0].x) << "the single button stands at the left column";
    const Vector2 node = view->NodeSize();
    // Buttons stand side by side without a gap, but the two rows are 10 apart.
    EXPECT_EQ(view->GetBubbleContentRect()->SizeDelta(), (Vector2{node.x * 4, node.y * 2 + 10}));
    EXPECT_TRUE(view->GetArrowUpGo()->ActiveSelf());
}

TEST_F(BubbleTest, TheActionBubbleClosesByItsButtonsOrATapOutsideOnly) {
    std::vector<std::string> order;
    // The address of this local is the key under which the handler is registered and later
    // removed. The handler also writes to a local list, so it must not outlive the test.
    const int owner = 0;
    game::ZEventSystem::Regist(game::ZEventType::OnExcuteBubbleFuncOver, &owner,
                               game::ZeventHandler(&owner, [&](const engine::Args&) { order.push_back("closing"); }));
    game::ShowFuncBubbleParam p;
    p.PosRect = Target({0, -300});
    // The first action records its run and the second one throws. The order of the two matters,
    // because the buttons are pressed by index below.
    p.Funcs = {{2, "Claim", [&] { order.push_back("action"); }},
               {1, "Claim", [] { throw std::runtime_error("the team is gone"); }}};
    auto* view = OpenBubble<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble, ArgsOf(p));
    ASSERT_NE(view, nullptr);
    // A press on the bubble's body leaves it open.
    Input().ClickAt(view->GetBubbleRect()->ScreenCenter() + Vector2{0, view->GetBubbleRect()->Size().y / 2 - 5});
    EXPECT_TRUE(Windows().IsUIOpen(UIId::ShowFuncBubble));
    Input().ClickAt(engine::RectTransform::Of(view->Buttons()[0].Get()->transform())->ScreenCenter());
    // No frame is stepped between the click and this check, so the event and the action both run
    // inside the click, with the event first. A listener can rely on being told before the action
    // starts.
    EXPECT_EQ(order, (std::vector<std::string>{"closing", "action"}));
    app.Step(3);
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble));

    // A failing action is logged; the game goes on.
    game::GameLog::SetEnabled(true);
    // The exception must neither leave the click nor keep the bubble open, so the closing is
    // checked again after the log entry.
    view = OpenBubble<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble, ArgsOf(p));
    Input().ClickAt(engine::RectTransform::Of(view->Buttons()[1].Get()->transform())->ScreenCenter());
    EXPECT_TRUE(logs.Contains("Excute act failed, msg:"));
    app.Step(3);
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble));

    // A tap outside closes it, and still reaches what lies under it.
    engine::RectTransform* under = Target({0, 300});
    // The bare rect gets an image and a click listener so that it can count a tap. It stands 600
    // above the bubble's target, which puts the tap outside the bubble.
    under->gameObject()->AddComponent<engine::Image>();
    int underClicks = 0;
    game::ZEventListener::Get(under)->OnClick = [&] { ++underClicks; };
    view = OpenBubble<game::ShowFuncBubbleWindowView>(UIId::ShowFuncBubble, ArgsOf(p));
    Input().ClickAt(under->ScreenCenter());
    app.Step(3);
    EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowFuncBubble));
    EXPECT_EQ(underClicks, 1) << "the tap went on through the bubble's background";
    game::ZEventSystem::UnRegist(game::ZEventType::OnExcuteBubbleFuncOver, &owner);
}

TEST_F(BubbleTest, TheEntryBubbleMirrorsToTheLeftAndClosesAtTheNextPress) {
    engine::RectTransform* target = Target({0, 0});
    // Both rounds use the same target and the same offset, so every difference in the result comes
    // from the reverse flag.
    for (bool reverse : {false, true}) {
        game::ShowEntryBubbleParam p;
        p.PosRect = target;
        p.Reverse = reverse;
        p.Key = "SkyRaceEntryHint";
        p.Param = engine::ValueList{3};
        p.Offset = {70, 10};
        auto* view = OpenBubble<game::ShowEntryBubbleWindowView>(UIId::ShowEntryBubble, ArgsOf(p));
        ASSERT_NE(view, nullptr);
        EXPECT_FLOAT_EQ(view->GetBubbleArrowRect()->LocalScale().x, reverse ? -1 : 1);
        // When mirrored, the pivot moves to the right edge and the distance of 16 changes sign, so
        // the body extends to the left of the arrow. The horizontal offset turns from 70 to -70,
        // while the vertical one stays 10.
        EXPECT_EQ(view->GetBubbleRect()->Pivot(), (Vector2{reverse ? 1.0f : 0.0f, 0.5f}));
        EXPECT_EQ(view->GetBubbleRect()->AnchoredPosition(), (Vector2{reverse ? -16.0f : 16.0f, 0}));
        EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().x, reverse ? -70 : 70, 0.5f);
        EXPECT_NEAR(view->GetPosRect()->AnchoredPosition().y, 10, 0.5f);
        EXPECT_EQ(view->GetBubbleContentTmpu()->rectTransform()->OffsetMin(), (Vector2{15, 25}));
        Input().PressAt({10, 10});
        app.Step();
        EXPECT_FALSE(Windows().IsUIOpen(UIId::ShowEntryBubble)) << reverse;
        // The press is held while the closing is checked. It is released here so that the next
        // round starts with the pointer up.
        Input().ReleaseAt({10, 10});
    }
}

}  // namespace
}  // namespace homeviews
