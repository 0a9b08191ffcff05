/*
 * Checks the portrait window by screen geometry and by what it stores: the grid's layout, the
 * scroll position on opening, picking, confirming, the name row and the gold look. The stored id
 * is read when the window opens; a tap in the grid moves only the mark and the preview, and the id
 * is written on confirming. Portrait index and stored id are the same number, while picture names
 * count from 1. Changes made outside the window reach it through events, so the tests alter the
 * store or the privilege first and dispatch afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "game/data/LocalStore.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/views/home/SelectPortraitWindowView.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/game/homeviews/SwitchedPrivilege.h"

namespace homeviews {
namespace {

using engine::Rect;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

class SelectPortraitTest : public HomePopupsTest {
protected:
    static constexpr const char* Grid = "main_rect/portrait_sr/viewport/portrait_rect";
    // The viewport is the visible part and the grid is the content that moves inside it, so
    // comparing their screen rectangles tells the scroll position.
    static constexpr const char* Viewport = "main_rect/portrait_sr/viewport";

    // The privilege is installed globally and may hold the address of a test's local flag, so it
    // is removed before another test can ask it.
    ~SelectPortraitTest() override { game::GoldPortraitPrivilege::Install(nullptr); }

    game::SelectPortraitWindowView* View() {
        return Windows().GetView<game::SelectPortraitWindowView>(UIId::SelectPortrait);
    }
    engine::GameObject* Portrait(int i) { return View()->GetGridNode(i)->gameObject(); }
    // Screen rectangles allow nodes under different parents to be compared directly.
    Rect ScreenRectOf(engine::GameObject* node) { return engine::RectTransform::Of(node->transform())->ScreenRect(); }
    // The portraits whose selected mark shows.
    std::vector<int> Marked() {
        // Returning the whole list shows a second mark left behind as well as a missing one.
        std::vector<int> marked;
        for (int i = 0; i < View()->GridNodeCount(); ++i) {
            engine::Transform* flag = Portrait(i)->transform()->Find("select_flag_go");
            if (flag && flag->gameObject()->ActiveInHierarchy()) marked.push_back(i);
        }
        return marked;
    }
    // Picture names run one ahead of the index: portrait 4 shows "UI_ICON_HEAD_5".
    std::string PreviewPicture() {
        return View()->GetPreview()->transform()->Find("mask_go/portrait_img")->gameObject()->GetComponent<engine::Image>()->SpriteName();
    }
    bool PreviewGold() {
        engine::Transform* gold = View()->GetPreview()->transform()->Find("gold_border_go");
        engine::Transform* normal = View()->GetPreview()->transform()->Find("border_go");
        // Checked at each call, so a test that asks for the gold state also finds both borders on
        // or both off.
        EXPECT_NE(gold->gameObject()->ActiveSelf(), normal->gameObject()->ActiveSelf()) << "one border at a time";
        return gold->gameObject()->ActiveSelf();
    }
    void Confirm() { Tap(UIId::SelectPortrait, "main_rect/confirm_btn"); }
};

TEST_F(SelectPortraitTest, NinePortraitsFillRowsOfFourFourAndOneInsideTheGridsMargins) {
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    ASSERT_EQ(View()->GridNodeCount(), 9);
    // Rows by screen height, top first; each row's portraits left to right.
    std::map<float, std::vector<Rect>, std::greater<>> rows;
    // The centre's height is rounded to serve as a key, so tiny differences do not split a row.
    // The map sorts from high to low, which puts the top row first as screen y grows upward.
    for (int i = 0; i < 9; ++i) rows[std::round(ScreenRectOf(Portrait(i)).Center().y)].push_back(ScreenRectOf(Portrait(i)));
    std::vector<int> counts;
    for (const auto& [y, row] : rows) counts.push_back(static_cast<int>(row.size()));
    EXPECT_EQ(counts, (std::vector<int>{4, 4, 1}));

    const Rect content = ScreenRectOf(Node(UIId::SelectPortrait, Grid));
    const Rect first = rows.begin()->second.front();
    const Rect last = rows.begin()->second.back();
    // The first portrait's width stands for the cell size in the sums below.
    const float cell = first.width;
    EXPECT_NEAR(content.YMax() - first.YMax(), 25, 0.5) << "top margin";
    EXPECT_NEAR((first.XMin() + last.XMax()) / 2, content.Center().x, 0.5) << "rows centred";
    for (const auto& [y, row] : rows)
        for (std::size_t i = 1; i < row.size(); ++i) EXPECT_NEAR(row[i].XMin() - row[i - 1].XMax(), 23, 0.5);
    auto row = rows.begin();
    const float top = row->second.front().YMin();
    ++row;
    EXPECT_NEAR(top - row->second.front().YMax(), 17, 0.5) << "row spacing";
    // Two margins of 25, three rows and the two gaps of 17 between them: with a cell of 110 that
    // makes 50 + 330 + 34 = 414.
    EXPECT_NEAR(content.height, 25 + 25 + 3 * cell + 2 * 17, 0.5) << "the content holds the rows and margins";
    // A row with a single portrait is not centred by itself.
    EXPECT_NEAR(rows.rbegin()->second.front().XMin(), first.XMin(), 0.5) << "the last row starts at the left";
}

TEST_F(SelectPortraitTest, TheColumnCountIsAtLeastOne) {
    // Four cells of 110 with three gaps of 23 take 440 + 69 = 509, so 509 still holds four columns
    // and 508.9 only three. Widths of 60 and 0 hold no whole cell, yet the result stays at 1.
    const struct {
        float width;
        int columns;
    } cases[] = {{560, 4}, {509, 4}, {508.9f, 3}, {110, 1}, {60, 1}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(game::SelectPortraitWindowView::GetColumnCount(c.width, 110), c.columns) << c.width;
}

TEST_F(SelectPortraitTest, OpeningMarksTheStoredPortraitAndScrollsOnlyAsFarAsItsRowNeeds) {
    // A row that shows whole from the top keeps the first row uncut; the last row scrolls to the end.
    const struct {
        // Ids outside 0 to 8 are brought to the nearest end when marked: 42 marks portrait 8 and
        // -3 marks portrait 0.
        int stored;
        int marked;
        // Names the edge at which content and viewport meet. Portraits 4 and 7 are in the second
        // row, which shows whole from the top, while 8 is alone in the third and needs the scroll.
        const char* where;
    } cases[] = {{4, 4, "top"}, {7, 7, "top"}, {0, 0, "top"}, {8, 8, "bottom"}, {42, 8, "bottom"}, {-3, 0, "top"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        LocalStore::SetInt(PrefKey::PortraitId, c.stored);
        ASSERT_TRUE(Open(UIId::SelectPortrait));
        EXPECT_EQ(Marked(), std::vector<int>{c.marked});
        const Rect view = ScreenRectOf(Node(UIId::SelectPortrait, Viewport));
        const Rect content = ScreenRectOf(Node(UIId::SelectPortrait, Grid));
        const std::string where = c.where;
        // At the top the upper edges coincide, at the bottom the lower ones, so either way the
        // offset should be zero.
        const float off = where == "top" ? content.YMax() - view.YMax() : content.YMin() - view.YMin();
        EXPECT_NEAR(off, 0, 0.5) << where;
        const Rect marked = ScreenRectOf(Portrait(c.marked));
        EXPECT_TRUE(marked.YMin() >= view.YMin() - 0.5f && marked.YMax() <= view.YMax() + 0.5f) << "the marked portrait shows whole";
        // The next pass needs a new opening, as that is when the stored id is read.
        Windows().CloseImmediately(UIId::SelectPortrait);
    }
}

TEST_F(SelectPortraitTest, APickThatIsNotConfirmedIsDropped) {
    for (const char* leave : {"main_rect/close_btn", "bg_close_go"}) {
        SCOPED_TRACE(leave);
        LocalStore::SetInt(PrefKey::PortraitId, 4);
        // The pointer leads to a running count, so it is taken before the window opens and read
        // after it closes.
        int* changes = CountEvents(game::ZEventType::OnPortraitChange);
        ASSERT_TRUE(Open(UIId::SelectPortrait));
        EXPECT_EQ(PreviewPicture(), "UI_ICON_HEAD_5");
        feedbacks = 0;
        Tap(Portrait(2));
        EXPECT_EQ(Marked(), std::vector<int>{2});
        EXPECT_EQ(feedbacks, 0) << "a pick in the grid plays no click feedback";
        EXPECT_EQ(PreviewPicture(), "UI_ICON_HEAD_3") << "the preview follows the pick";
        // The backdrop is tapped at a fixed screen point near the corner, not through its node.
        if (std::string(leave) == "bg_close_go") TapAt({20, 20});
        else Tap(UIId::SelectPortrait, leave);
        EXPECT_TRUE(StepUntilClosed(UIId::SelectPortrait));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::PortraitId), 4);
        EXPECT_EQ(*changes, 0);
    }
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    EXPECT_EQ(Marked(), std::vector<int>{4}) << "the next open starts from the stored portrait";
    EXPECT_EQ(PreviewPicture(), "UI_ICON_HEAD_5");
}

TEST_F(SelectPortraitTest, ConfirmingStoresTheNewPortraitAndAnnouncesItOnce) {
    LocalStore::SetInt(PrefKey::PortraitId, 4);
    int* changes = CountEvents(game::ZEventType::OnPortraitChange);
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    Tap(Portrait(2));
    // Reset after the pick, so only the confirm button's feedback is counted.
    feedbacks = 0;
    Confirm();
    EXPECT_EQ(feedbacks, 1);
    EXPECT_TRUE(StepUntilClosed(UIId::SelectPortrait));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PortraitId), 2);
    EXPECT_EQ(*changes, 1);

    // The second round confirms without picking, so the chosen id equals the stored one and the
    // event count has to stay at 1.
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    EXPECT_EQ(PreviewPicture(), "UI_ICON_HEAD_3");
    Confirm();
    EXPECT_TRUE(StepUntilClosed(UIId::SelectPortrait));
    EXPECT_EQ(*changes, 1) << "confirming the stored portrait announces nothing";
}

TEST_F(SelectPortraitTest, TheNameOpensTheChangeNameWindowUntilTheOneChangeIsMade) {
    UseTexts({{"ChangeNameAtMax", "Only one change"}});
    LocalStore::SetString(PrefKey::Name, "Lin");
    LocalStore::SetInt(PrefKey::ChangeNameCount, 0);
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    EXPECT_EQ(Label(UIId::SelectPortrait, "main_rect/name_go/name_txt"), "Lin");
    EXPECT_TRUE(Shown(UIId::SelectPortrait, "main_rect/name_go/edit_go"));
    Tap(UIId::SelectPortrait, "main_rect/name_go");
    EXPECT_TRUE(IsOpen(UIId::ChangeName));
    Windows().CloseImmediately(UIId::ChangeName);

    // What the change-name window does on a change, while this window stays open.
    LocalStore::SetString(PrefKey::Name, "Mei");
    LocalStore::SetInt(PrefKey::ChangeNameCount, 1);
    game::ZEventSystem::Dispatch(game::ZEventType::OnNameChange, {});
    EXPECT_EQ(Label(UIId::SelectPortrait, "main_rect/name_go/name_txt"), "Mei");
    // The gold label gets the new name too, although the plain one is showing, so a later switch
    // of the privilege shows no old name.
    EXPECT_EQ(Label(UIId::SelectPortrait, "main_rect/name_go/gold_name_txt"), "Mei");
    EXPECT_FALSE(Shown(UIId::SelectPortrait, "main_rect/name_go/edit_go"));

    // The same tap that opened the window before now brings up a notice, since the one change is
    // used up.
    Tap(UIId::SelectPortrait, "main_rect/name_go");
    EXPECT_FALSE(IsOpen(UIId::ChangeName));
    const engine::Transform* notices = game::UIRoot::GetInstance()->NoticeRoot.Get();
    int shown = 0;
    for (engine::Transform* notice : notices->Children()) {
        // Inactive notices under the root are passed over, so only what the player sees is
        // counted.
        if (!notice->gameObject()->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_EQ(notice->gameObject()->GetComponentInChildren<engine::RichText>()->GetText(), "Only one change");
    }
    EXPECT_EQ(shown, 1);
}

TEST_F(SelectPortraitTest, TheWidestNameTheFieldTakesShrinksOntoOneLineClearOfThePencil) {
    LocalStore::SetString(PrefKey::Name, "WWWWWWWWWWW");  // the change-name field's 11 characters
    LocalStore::SetInt(PrefKey::ChangeNameCount, 0);
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    const Rect pencil = ScreenRectOf(Node(UIId::SelectPortrait, "main_rect/name_go/edit_go"));
    // Both labels are measured, the hidden gold one included, as either can be the one on show.
    for (const char* path : {"main_rect/name_go/name_txt", "main_rect/name_go/gold_name_txt"}) {
        SCOPED_TRACE(path);
        engine::GameObject* node = Node(UIId::SelectPortrait, path);
        ASSERT_NE(node, nullptr);
        EXPECT_LE(ScreenRectOf(node).XMax(), pencil.XMin()) << "the label ends before the pencil";
        const engine::TextLayout& shown = node->GetComponent<engine::Text>()->Layout();
        const engine::Vector2 box = engine::RectTransform::Of(node->transform())->Size();
        EXPECT_EQ(shown.Lines.size(), 1u);
        EXPECT_LE(shown.Width, box.x + 0.5f) << "the name fits its label";
        // A size below 32 proves that the text was shrunk; otherwise a label wide enough for the
        // name would pass the checks above as well.
        EXPECT_LT(shown.FontSize, 32) << "it shrank to fit";
    }
}

TEST_F(SelectPortraitTest, TheGoldPrivilegeGildsTheNameAndThePreviewWhileItRuns) {
    bool gold = true;
    // The privilege keeps the address of `gold`, so changing the local variable changes its answer
    // without installing it again.
    game::GoldPortraitPrivilege::Install(std::make_unique<SwitchedPrivilege>(&gold));
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    EXPECT_TRUE(Shown(UIId::SelectPortrait, "main_rect/name_go/gold_name_txt"));
    EXPECT_FALSE(Shown(UIId::SelectPortrait, "main_rect/name_go/name_txt"));
    EXPECT_TRUE(PreviewGold());

    gold = false;
    // Flipping the flag tells the window nothing. It is this event that makes it look again.
    game::ZEventSystem::Dispatch(game::ZEventType::OnGoldPortraitChange, {});
    EXPECT_FALSE(Shown(UIId::SelectPortrait, "main_rect/name_go/gold_name_txt"));
    EXPECT_TRUE(Shown(UIId::SelectPortrait, "main_rect/name_go/name_txt"));
    EXPECT_FALSE(PreviewGold());
    // The grid's portraits must show no gold border of their own either, and ActiveSelf tests the
    // border's own switch whatever its parents do.
    for (int i = 0; i < View()->GridNodeCount(); ++i) {
        EXPECT_FALSE(Portrait(i)->transform()->Find("gold_border_go")->gameObject()->ActiveSelf()) << "grid portrait " << i;
    }
}

TEST_F(SelectPortraitTest, ADragThatStartsOnAPortraitScrollsTheGridAndPicksNothing) {
    // Portrait 0 is stored and the drag starts on 5, so a drag taken for a tap would move the
    // mark.
    LocalStore::SetInt(PrefKey::PortraitId, 0);
    ASSERT_TRUE(Open(UIId::SelectPortrait));
    const float top = ScreenRectOf(Node(UIId::SelectPortrait, Grid)).YMax();
    const engine::Vector2 from = CentreOf(Portrait(5));
    Input().Drag(from, {from.x, from.y + 80}, 10);
    app.Step(10);
    // Only half of the 80 dragged is asked for, so the grid need not follow the finger exactly.
    EXPECT_GT(ScreenRectOf(Node(UIId::SelectPortrait, Grid)).YMax(), top + 40) << "the grid moved up with the finger";
    EXPECT_EQ(Marked(), std::vector<int>{0});
}

}  // namespace
}  // namespace homeviews
