// CommonGroupRankWidget (template UI_COMMON_GROUP_RANK_WIDGET): the members of one backend event
// group as a vertical list of any length, of which only the rows in view hold a cell. Rows are data
// items (IRankRowData) from the owner's row factory; cells (IRankCell) come from its node creator
// when the pool is empty and go back to the pool when their row leaves the view. The player's own
// row stays pinned to the bottom edge while its place lies below the view, and a window showing
// the list lets the visible rows slide in (PlayEnterAnimation). The rows are the adapter's group
// rows of the widget's category, already sorted. The list itself is the team rankings' RankRowList.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/windows/IRankCell.h"
#include "game/events/windows/IRankRowData.h"
#include "game/team/RankRowList.h"
#include "game/ui/UIBindings.h"

namespace game {

// The list reaches the rank row items through their interface; all cells are of one kind.
template <>
struct RankRowAccess<IRankRowData, IRankCell> {
    static IRankCell* GetCell(IRankRowData& row) { return row.GetCell(); }
    static void SetCell(IRankRowData& row, IRankCell* cell) { row.SetCell(cell); }
    static engine::Vector2 GetPosition(IRankRowData& row) { return row.GetPosition(); }
    static void SetPosition(IRankRowData& row, engine::Vector2 position) { row.SetPosition(position); }
    static TeamBattleRankRowKind Kind(IRankRowData&) { return TeamBattleRankRowKind::Team; }
    static void Refresh(IRankRowData& row) { row.Refresh(); }
};

// clang-format off
#define TRAYFALL_COMMON_GROUP_RANK_WIDGET_BINDINGS(X) \
    X(RankSr, engine::ScrollRect, "rank_sr") \
    X(GroupRankNodeRect, engine::RectTransform, "rank_sr/viewport/group_rank_node_rect") \
    X(EmptyTmpu, engine::RichText, "rank_sr/empty_tmpu")
// clang-format on

class CommonGroupRankWidgetViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_COMMON_GROUP_RANK_WIDGET_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CommonGroupRankWidget : public engine::Cloneable<CommonGroupRankWidget, CommonGroupRankWidgetViewRefs> {
public:
    using List = RankRowList<IRankRowData, IRankCell>;
    using RowFactory = std::function<std::shared_ptr<IRankRowData>()>;
    using RowRelease = std::function<void(const std::shared_ptr<IRankRowData>&)>;
    // Makes a new cell under the list content.
    using NodeCreator = std::function<IRankCell*(engine::RectTransform* parent)>;

    static constexpr float ViewportMargin = List::PinnedMargin;

    CommonGroupRankWidget() = default;
    // A copy of the template; rows and cells are its own.
    CommonGroupRankWidget(const CommonGroupRankWidget& other) : Cloneable(other) {}
    CommonGroupRankWidget& operator=(const CommonGroupRankWidget&) = delete;

    // Called once when the window is set up; cellSize.y is the height of every row.
    void Init(int category, RowFactory rowFactory, RowRelease rowRelease, NodeCreator nodeCreator,
              engine::Vector2 cellSize);
    // The widget's size and the window's bottom safe inset, into which the list reaches.
    void SetSize(engine::Vector2 size, float bottomInset);
    // Listens to the scroll view and shows the rows the adapter holds.
    void Open();
    // Forgets the pinned row, stops listening and lands a running enter animation; rows and cells
    // stay.
    void Close();
    // Rebuilds the rows from the adapter's group rows (none when show is false); a shown list
    // without rows says it is empty.
    void Refresh(bool show);
    // Binds the rows in view to cells, frees the others and pins the own row.
    void OnScroll(engine::Vector2 position = {});
    // Frame task: the visible rows slide in from the right, a pinned own row rises last.
    engine::Coroutine PlayEnterAnimation() { return list_.PlayShowAnim(); }
    bool IsAnimating() const { return list_.IsAnimating(); }
    // The next pooled cell, shown again, or a new one.
    IRankCell* TakeCell() { return list_.GetCell(TeamBattleRankRowKind::Team); }
    // Hides and queues the cell (nothing for none or a cell already pooled).
    void ReleaseCell(IRankCell* cell) { list_.ReleaseCell(cell); }

    int Category() const { return category_; }
    float BottomInset() const { return list_.Inset(); }
    // What the list holds (tests and the benchmark read these).
    const List& GetList() const { return list_; }
    IRankRowData* PinnedRow() const { return list_.OwnRow(); }

    void OnDestroy() override;

private:
    List list_;
    int category_ = 0;
    engine::Vector2 cellSize_;
    int scrollListener_ = 0;
    bool listening_ = false;
};

void RegisterCommonGroupRankWidget();

}  // namespace game
