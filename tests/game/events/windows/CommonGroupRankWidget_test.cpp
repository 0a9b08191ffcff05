// The recycling group rank list on a 720 x 1440 screen over the cup race's group at the local
// backend (the player is Ann): which rows hold cells, the own row pinned to the bottom edge while
// its place lies below the view, the pool of cells and row items, and the enter animation, reached
// by drags on the list. The rows here are plain test rows whose cell is a label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/events/windows/CommonGroupRankWidget.h"
#include "game/events/windows/RankRowData.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/events/competitive/CupRaceFixture.h"
#include "tests/testkit/UiNode.h"

namespace cuptest {
namespace {

using game::CommonGroupRankWidget;

constexpr float Inset = 34;
constexpr float CellHeight = 120;
constexpr float ViewHeight = 600;  // the scroll view, reaching into the inset

// A cell that shows "place name" in one label.
class LabelCell : public engine::Behaviour, public game::IRankCell {
public:
    engine::Text* Label = nullptr;
    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override { game::CommonExtensions::SetMaskable(Label, on); }
    bool Maskable() const { return Label->IsMaskable(); }
    std::string Shown() const { return Label->GetText(); }
};

class LabelRow final : public game::RankRowOf<LabelCell> {
public:
    void Refresh() override {
        if (Cell) Cell->Label->SetText(std::to_string(Rank) + " " + RowName());
    }
};

class CommonGroupRankWidgetTest : public CupRaceTest {
protected:
    CommonGroupRankWidgetTest() {
        game::RegisterCommonGroupRankWidget();
        Cup().StartIfDue();
    }
    ~CommonGroupRankWidgetTest() override {
        if (host) engine::Object::Destroy(host->gameObject());
        app.Step();
    }

    // `count` players in the race's group, Ann at `ownPlace` (0: Ann not in it).
    void SeedGroup(int count, int ownPlace) {
        for (int i = 1, other = 1; i <= count; ++i) {
            if (i == ownPlace) continue;
            char name[8];
            std::snprintf(name, sizeof name, "P%02d", other++);
            JoinOther(name, 1000 - 10 * i);
        }
        if (ownPlace > 0) {
            LocalStore::SetString(PrefKey::Name, "Ann");
            LocalStore::SetInt(PrefKey::CupCnt, 1000 - 10 * ownPlace);
            ASSERT_TRUE(JoinAsTheWindowsDo());
        }
    }

    // The widget as a window embeds it, opened.
    CommonGroupRankWidget* Show() {
        host = testkit::CornerNode("host", game::UIRoot::GetInstance()->RootTransform.Get(), {0, 200},
                                   {720, ViewHeight - Inset});
        engine::GameObject* go = game::WidgetFactory::Instantiate(game::PrefabName::UI_COMMON_GROUP_RANK_WIDGET, host);
        EXPECT_NE(go, nullptr);
        widget = go ? go->GetComponent<CommonGroupRankWidget>() : nullptr;
        if (!widget) return nullptr;
        widget->Init(
            CupRaceMgr::GroupCategory, [] { return game::Pool<LabelRow>::Get(); },
            [this](const std::shared_ptr<game::IRankRowData>& row) {
                auto label = std::static_pointer_cast<LabelRow>(row);
                released.push_back(label->Rank);
                game::Pool<LabelRow>::Release(label);
            },
            [this](engine::RectTransform* parent) -> game::IRankCell* {
                ++made;
                engine::GameObject* cellGo = engine::GameObject::CreateWith<engine::RectTransform>("cell", parent);
                auto* rect = engine::RectTransform::Of(cellGo->transform());
                rect->SetAnchors({0.5f, 1}, {0.5f, 1});
                rect->SetPivot({0.5f, 1});
                rect->SetSizeDelta({680, CellHeight});
                auto* cell = cellGo->AddComponent<LabelCell>();
                engine::GameObject* labelGo = engine::GameObject::CreateWith<engine::RectTransform>("label", cellGo->transform());
                cell->Label = labelGo->AddComponent<engine::Text>();
                return cell;
            },
            {680, CellHeight});
        widget->SetSize({720, ViewHeight - Inset}, Inset);
        widget->Open();
        app.Step();
        return widget;
    }

    const CommonGroupRankWidget::List& List() { return widget->GetList(); }
    engine::ScrollRect* Scroll() { return widget->GetRankSr(); }
    engine::RectTransform* Content() { return widget->GetGroupRankNodeRect(); }
    static LabelCell* CellOf(game::IRankRowData& row) { return dynamic_cast<LabelCell*>(row.GetCell()); }
    // The places whose rows hold a cell, and what each cell shows.
    std::vector<int> PlacesWithCells() {
        std::vector<int> places;
        for (const auto& row : List().Rows())
            if (row->GetCell()) places.push_back(static_cast<LabelRow&>(*row).Rank);
        return places;
    }
    // A finger drags the list up by `distance` units, then the list comes to rest.
    void DragUp(float distance) {
        const engine::Vector2 at = engine::RectTransform::Of(Scroll()->transform())->ScreenCenter();
        Input().Drag(at - engine::Vector2{0, distance / 2}, at + engine::Vector2{0, distance / 2}, 20);
        StepWhile([&] { return Scroll()->Velocity().y != 0; }, 5);
        app.Step(2);
    }

    engine::RectTransform* host = nullptr;
    CommonGroupRankWidget* widget = nullptr;
    int made = 0;
    std::vector<int> released;
};

TEST_F(CommonGroupRankWidgetTest, AtTheTopOnlyTheRowsInViewHoldCellsAndTheOwnRowIsPinnedToTheBottomEdge) {
    SeedGroup(30, 25);
    ASSERT_NE(Show(), nullptr);
    ASSERT_EQ(List().Rows().size(), 30u);
    EXPECT_FLOAT_EQ(Content()->SizeDelta().y, Inset + 30 + 30 * CellHeight + 29 * 10);
    for (std::size_t i = 0; i < 30; ++i)
        if (i != 24) {
            EXPECT_FLOAT_EQ(List().Rows()[i]->GetPosition().y, -(130.0f * i + 15)) << "row " << i + 1;
        }
    EXPECT_FLOAT_EQ(List().Rows()[24]->GetPosition().y, CellHeight - ViewHeight + Inset) << "on the pin line";
    EXPECT_EQ(PlacesWithCells(), (std::vector<int>{1, 2, 3, 4, 5, 25}));
    EXPECT_EQ(CellOf(*List().Rows()[4])->Shown(), "5 P05");
    EXPECT_FLOAT_EQ(CellOf(*List().Rows()[4])->GetRect()->AnchoredPosition().y, -535) << "row 5 spans 535 to 655";
    EXPECT_EQ(made, 6);

    game::IRankRowData* own = widget->PinnedRow();
    ASSERT_EQ(own, List().Rows()[24].get());
    LabelCell* pinned = CellOf(*own);
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(pinned->Shown(), "25 Ann");
    EXPECT_FALSE(pinned->Maskable());
    EXPECT_EQ(pinned->GetRect()->GetSiblingIndex(), Content()->ChildCount() - 1) << "drawn over the other rows";
    EXPECT_NEAR(pinned->GetRect()->ScreenRect().YMin(), host->ScreenRect().YMin(), 0.5)
        << "on the widget's bottom edge, above the inset";
    EXPECT_FLOAT_EQ(Scroll()->Viewport()->OffsetMin().y, Inset + 20);
    EXPECT_FLOAT_EQ(Scroll()->Viewport()->OffsetMin().x, 0);
}

TEST_F(CommonGroupRankWidgetTest, ScrolledPastThePinLineTheOwnRowMovesWithTheListAndAboveTheViewItLosesItsCell) {
    SeedGroup(30, 25);
    ASSERT_NE(Show(), nullptr);
    game::IRankRowData* own = widget->PinnedRow();
    const float natural = -(130.0f * 24 + 15);
    for (int i = 0; i < 10 && own->GetPosition().y != natural; ++i) DragUp(400);
    ASSERT_FLOAT_EQ(own->GetPosition().y, natural);
    ASSERT_NE(CellOf(*own), nullptr);
    EXPECT_TRUE(CellOf(*own)->Maskable());
    EXPECT_FLOAT_EQ(Scroll()->Viewport()->OffsetMin().y, 0);

    // To the end of the list: the own row's place is above the view and it is not pinned there.
    for (int i = 0; i < 8; ++i) DragUp(500);
    const float a = Content()->AnchoredPosition().y;
    ASSERT_GT(a + natural - CellHeight, 0) << "the own place is above the view";
    EXPECT_EQ(CellOf(*own), nullptr);
    EXPECT_FLOAT_EQ(own->GetPosition().y, natural);
    EXPECT_LE(made, 7) << "cells were reused while scrolling";
    for (const auto& row : List().Rows())
        if (LabelCell* cell = CellOf(*row)) {
            const std::string shown = cell->Shown();
            EXPECT_EQ(shown.substr(0, shown.find(' ')), std::to_string(static_cast<LabelRow&>(*row).Rank))
                << "a reused cell shows its new row";
        }
}

TEST_F(CommonGroupRankWidgetTest, RefreshesGiveRowsAndCellsBackAndReuseThePool) {
    SeedGroup(30, 25);
    ASSERT_NE(Show(), nullptr);
    for (int i = 0; i < 10; ++i) DragUp(500);  // the end: the last rows hold cells
    const int madeAtEnd = made;
    ASSERT_EQ(PlacesWithCells().front(), 26) << "at the end";

    // 30 -> 20 rows: the rows beyond go back last first, their cells hidden into the pool.
    Helper().GetGroupRankData(CupRaceMgr::GroupCategory).resize(20);
    released.clear();
    widget->Refresh(true);
    EXPECT_EQ(released, (std::vector<int>{30, 29, 28, 27, 26, 25, 24, 23, 22, 21}));
    EXPECT_EQ(List().Rows().size(), 20u);
    EXPECT_EQ(made, madeAtEnd) << "rows 1 to 5 took pooled cells";
    int hidden = 0;
    for (int i = 0; i < Content()->ChildCount(); ++i) hidden += !Content()->GetChild(i)->gameObject()->ActiveSelf();
    EXPECT_EQ(hidden, madeAtEnd - 5) << "the other cells wait hidden in the pool";
    EXPECT_FLOAT_EQ(Content()->AnchoredPosition().y, 0) << "back at the top";
    EXPECT_EQ(PlacesWithCells(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(widget->PinnedRow(), nullptr) << "Ann's row went with the cut";
    EXPECT_FALSE(widget->GetEmptyTmpu()->gameObject()->ActiveSelf()) << "a list with rows is not called empty";

    // Nothing shown: every row and cell goes back; showing again makes no new cell.
    widget->Refresh(false);
    EXPECT_TRUE(List().Rows().empty());
    EXPECT_FALSE(widget->GetEmptyTmpu()->gameObject()->ActiveSelf()) << "a list held back is not called empty";
    EXPECT_EQ(released.size(), 30u);
    EXPECT_FLOAT_EQ(Content()->SizeDelta().y, Inset + 20);
    widget->Refresh(true);
    EXPECT_EQ(PlacesWithCells(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(made, madeAtEnd) << "pooled cells are reused first";
    EXPECT_EQ(CellOf(*List().Rows()[0])->Shown(), "1 P01");

    // A cell released twice is queued once.
    game::IRankCell* cell = widget->TakeCell();
    ASSERT_NE(cell, nullptr);
    widget->ReleaseCell(cell);
    widget->ReleaseCell(cell);
    widget->ReleaseCell(nullptr);
    std::vector<game::IRankCell*> taken;
    for (int i = 0; i < madeAtEnd - 5 + 1; ++i) taken.push_back(widget->TakeCell());
    EXPECT_EQ(std::count(taken.begin(), taken.end(), cell), 1);
    EXPECT_EQ(made, madeAtEnd + 1) << "the pool ran dry one cell early: the twice-released cell counted once";
}

TEST_F(CommonGroupRankWidgetTest, WithoutAGroupOrRowsTheListIsEmptySaysSoAndNothingIsPinned) {
    ASSERT_NE(Show(), nullptr);  // the race's group not joined: no group id
    EXPECT_TRUE(List().Rows().empty());
    ASSERT_NE(widget->GetEmptyTmpu(), nullptr);
    EXPECT_TRUE(widget->GetEmptyTmpu()->gameObject()->ActiveInHierarchy()) << "the empty list says so";
    EXPECT_FLOAT_EQ(Content()->SizeDelta().y, Inset + 20);
    EXPECT_EQ(widget->PinnedRow(), nullptr);
    EXPECT_FLOAT_EQ(Scroll()->Viewport()->OffsetMin().y, Inset + 20);
    EXPECT_EQ(made, 0);
}

TEST_F(CommonGroupRankWidgetTest, TheEnterAnimationSlidesTheRowsInAndIgnoresScrollingUntilItEnds) {
    SeedGroup(30, 25);
    ASSERT_NE(Show(), nullptr);
    std::vector<engine::RectTransform*> sliding;
    for (std::size_t i = 0; i < 5; ++i) sliding.push_back(List().Rows()[i]->GetCell()->GetRect());
    engine::RectTransform* pinned = widget->PinnedRow()->GetCell()->GetRect();
    const engine::Vector2 pinnedAt = pinned->AnchoredPosition();

    game::Pool<game::CoroutineRunner>::Get()->Run(widget->PlayEnterAnimation(), false);
    EXPECT_TRUE(widget->IsAnimating());
    EXPECT_FALSE(Scroll()->Vertical());
    EXPECT_FLOAT_EQ(sliding[0]->AnchoredPosition().x, sliding[0]->Size().x);
    EXPECT_FLOAT_EQ(pinned->AnchoredPosition().y, pinnedAt.y - 2 * CellHeight);
    // A scroll event while the rows come in lays nothing out.
    Content()->SetAnchoredPosition({0, 900});
    widget->OnScroll();
    EXPECT_EQ(PlacesWithCells(), (std::vector<int>{1, 2, 3, 4, 5, 25}));
    Content()->SetAnchoredPosition({0, 0});

    int frame = 0;
    int pinnedStarted = -1;
    for (; frame < 3 * 64 && widget->IsAnimating(); ++frame) {
        app.Step();
        if (pinnedStarted < 0 && pinned->AnchoredPosition().y > pinnedAt.y - 2 * CellHeight) pinnedStarted = frame;
    }
    // Five rows 0.05 s apart, then a 0.4 s gap before the pinned row's 0.4 s rise.
    EXPECT_NEAR(pinnedStarted / 64.0, 4 * 0.05 + 0.05 + 0.4, 1.5 / 64);
    EXPECT_NEAR(frame / 64.0, 0.65 + 0.4, 2.0 / 64);
    EXPECT_TRUE(Scroll()->Vertical());
    for (engine::RectTransform* cell : sliding) EXPECT_FLOAT_EQ(cell->AnchoredPosition().x, 0);
    EXPECT_EQ(pinned->AnchoredPosition(), pinnedAt);
}

}  // namespace
}  // namespace cuptest
