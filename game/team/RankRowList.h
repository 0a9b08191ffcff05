// RankRowList: the recycling list of the team event rankings (the team battle's ranking and the
// team treasure's member list). Every entry of a list is laid out once per rebuild as a light
// record (kind, position, height); only the records that meet the visible part hold a cell, taken
// from a first-in-first-out pool of its kind and given back when the record leaves the view, so a
// list of any length needs about a screenful of cells. The player's own row stays in sight: while
// its place lies below the view it is drawn unmasked over the bottom edge, on top of the other
// rows. The show animation slides the visible rows in from the right one after another and lets a
// pinned own row rise from below last; scrolling is off until all have landed.
//
// Row: by default a record pooled through TypeObjectPool with the fields Kind, Position (top-left
// corner in content units: (0, -y)), Height and Cell, and ApplyToCell() (fills the bound cell);
// another row type reaches the list through its own RankRowAccess and comes from the owner's row
// source. Cell: the row widget interface (GetRect, SetMaskable, and GetKind when the list holds
// more than one kind). The owner makes cells (MakeCell, by kind) and fills the records between
// BeginLayout and EndLayout. Main thread only.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/TypeObjectPool.h"
#include "game/team/TeamRankCell.h"

namespace game {

// Puts a separator entry (kind Seperate, the style and key) before the first member entry whose
// member passes the test; nothing when none does. Entry: the list's entry record, with Type,
// MemberInfo, SepStyle and SepKey.
template <class Entry, class Test>
void InsertSeparatorBefore(std::vector<Entry>& entries, Test test, int style, const char* key) {
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.Type == TeamBattleRankRowKind::Member && test(*e.MemberInfo);
    });
    if (at == entries.end()) return;
    Entry separator;
    separator.Type = TeamBattleRankRowKind::Seperate;
    separator.SepStyle = style;
    separator.SepKey = key;
    entries.insert(at, separator);
}

// How the list reaches a row: the default reads the record's fields. A row type with other
// operations specialises it.
template <class Row, class Cell>
struct RankRowAccess {
    static Cell* GetCell(Row& row) { return row.Cell; }
    static void SetCell(Row& row, Cell* cell) { row.Cell = cell; }
    static engine::Vector2 GetPosition(Row& row) { return row.Position; }
    static void SetPosition(Row& row, engine::Vector2 position) { row.Position = position; }
    static float Height(Row& row) { return row.Height; }
    static TeamBattleRankRowKind Kind(Row& row) { return row.Kind; }
    static void Refresh(Row& row) { row.ApplyToCell(); }
};

template <class Row, class Cell>
class RankRowList {
    using Access = RankRowAccess<Row, Cell>;

public:
    static constexpr float ListTopSpace = 15;
    static constexpr float ListBottomSpace = 15;
    static constexpr float RowGap = 10;
    static constexpr float EmptyHeight = 30;
    static constexpr float PinnedMargin = 20;
    static constexpr float ShowTweenDuration = 0.4f;
    static constexpr float ShowTweenStagger = 0.05f;
    static constexpr std::size_t KindCount = 3;

    using MakeCell = std::function<Cell*(TeamBattleRankRowKind)>;
    using MakeRow = std::function<std::shared_ptr<Row>()>;
    using ReleaseRow = std::function<void(const std::shared_ptr<Row>&)>;

    RankRowList() = default;
    RankRowList(const RankRowList&) = delete;
    RankRowList& operator=(const RankRowList&) = delete;
    ~RankRowList() {
        self_.reset();
        Clear();
    }

    void Bind(engine::ScrollRect* scroll, engine::RectTransform* content, MakeCell make) {
        scroll_ = scroll;
        content_ = content;
        make_ = std::move(make);
    }
    // Where the records come from and go back to (TypeObjectPool when not set).
    void SetRowSource(MakeRow get, ReleaseRow release) {
        makeRow_ = std::move(get);
        releaseRow_ = std::move(release);
    }
    // The content ends 15 below the last row instead of one gap and 15 below it; empty, it is 20
    // high.
    void SetTightEnd(bool on) { tightEnd_ = on; }
    // The pin offset (own row height - list height + inset) and the bottom inset into which the
    // list extends.
    void SetInset(float pinOffset, float inset) {
        pinOffset_ = pinOffset;
        inset_ = inset;
    }
    float Inset() const { return inset_; }
    float PinOffset() const { return pinOffset_; }

    // ---- Layout ----

    // Gives every cell back (with keepCells only those of the records beyond `count`), makes the
    // record count `count` (records from and to the pool, the last first) and scrolls to the top;
    // the records are then filled in order with Place.
    void BeginLayout(std::size_t count, bool keepCells = false) {
        ForgetOwnRow();
        if (!keepCells) ReleaseBound();
        while (rows_.size() > count) {
            Row& row = *rows_.back();
            if (Cell* cell = Access::GetCell(row)) {
                ReleaseCell(cell);
                Access::SetCell(row, nullptr);
            }
            PutRow(rows_.back());
            rows_.pop_back();
        }
        std::erase_if(bound_, [count](std::size_t index) { return index >= count; });
        while (rows_.size() < count) rows_.push_back(TakeRow());
        tops_.resize(count);
        heights_.resize(count);
        if (engine::RectTransform* content = content_.Get()) content->SetAnchoredPosition({0, 0});
        y_ = ListTopSpace;
    }
    Row& At(std::size_t index) { return *rows_[index]; }
    // Where the next placed record goes.
    engine::Vector2 NextPosition() const { return {0, -y_}; }
    // Places the filled record `index` below the one before; `self` makes it the own row.
    void Place(std::size_t index, bool self) { Place(index, self, Access::Height(*rows_[index])); }
    void Place(std::size_t index, bool self, float height) {
        Row& row = *rows_[index];
        Access::SetPosition(row, {0, -y_});
        tops_[index] = y_;
        heights_[index] = height;
        Access::Refresh(row);
        if (self) {
            own_ = static_cast<std::ptrdiff_t>(index);
            ownTop_ = -y_;
        }
        y_ += height + RowGap;
    }
    // The content's height from the last record and the cells of the rows in view.
    void EndLayout() {
        const float height = tightEnd_ ? y_ - RowGap + ListBottomSpace
                                       : (rows_.empty() ? EmptyHeight : y_ + ListBottomSpace);
        if (engine::RectTransform* content = content_.Get())
            content->SetSizeDelta({content->SizeDelta().x, height + inset_});
        OnScroll();
    }
    void ForgetOwnRow() { own_ = -1; }
    Row* OwnRow() const { return own_ < 0 ? nullptr : rows_[static_cast<std::size_t>(own_)].get(); }

    // ---- Scrolling ----

    // Binds the rows in view to cells and frees the others; pins the own row. Nothing while the
    // show animation plays.
    void OnScroll() {
        if (animating_) return;
        engine::RectTransform* content = content_.Get();
        engine::ScrollRect* scroll = scroll_.Get();
        if (!content || !scroll) return;
        const float s = content->AnchoredPosition().y;
        const float view = ListHeight();
        bool maskable = true;
        float raise = inset_ + PinnedMargin;
        if (Row* own = OwnRow()) {
            const float pinTop = pinOffset_ - s;
            Access::SetPosition(*own, {0, std::max(ownTop_, pinTop)});
            maskable = ownTop_ >= pinTop;
            if (maskable) raise = 0;
        }
        if (engine::RectTransform* viewport = scroll->Viewport())
            viewport->SetOffsetMin({viewport->OffsetMin().x, raise});

        // The records lie in order: the first whose bottom is below the view's top, up to the
        // first whose top is below the view's bottom.
        std::size_t first = 0;
        std::size_t last = 0;
        if (!rows_.empty()) {
            std::size_t lo = 0;
            std::size_t hi = rows_.size();
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (tops_[mid] + heights_[mid] > s) hi = mid;
                else lo = mid + 1;
            }
            first = lo;
            hi = rows_.size();
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (tops_[mid] < s + view) lo = mid + 1;
                else hi = mid;
            }
            last = lo;
        }
        auto visible = [&](std::size_t index) {
            if (index >= first && index < last && static_cast<std::ptrdiff_t>(index) != own_) return true;
            const float t = Access::GetPosition(*rows_[index]).y;
            const float h = heights_[index];
            return s + t - h < 0 && s + t > -view;
        };
        next_.clear();
        for (std::size_t index : bound_) {
            if (visible(index)) continue;
            Row& row = *rows_[index];
            ReleaseCell(Access::GetCell(row));
            Access::SetCell(row, nullptr);
        }
        auto bind = [&](std::size_t index) {
            Row& row = *rows_[index];
            Cell* cell = Access::GetCell(row);
            if (!cell) {
                cell = GetCell(Access::Kind(row));
                if (!cell) return;
                Access::SetCell(row, cell);
                if (Access::GetCell(row) != cell) {  // the row takes no cell of this kind
                    ReleaseCell(cell);
                    return;
                }
                Access::Refresh(row);
            }
            if (engine::RectTransform* rect = cell->GetRect()) rect->SetAnchoredPosition(Access::GetPosition(row));
            next_.push_back(index);
        };
        for (std::size_t index = first; index < last; ++index) bind(index);
        if (own_ >= 0) {
            const auto index = static_cast<std::size_t>(own_);
            if ((index < first || index >= last) && visible(index)) bind(index);
        }
        std::swap(bound_, next_);
        if (Row* own = OwnRow(); own && Access::GetCell(*own)) {
            Cell* cell = Access::GetCell(*own);
            cell->SetMaskable(maskable);
            if (engine::RectTransform* rect = cell->GetRect()) rect->SetAsLastSibling();
        }
    }

    // ---- Cells ----

    // The oldest cell of the kind's pool, shown; a new one when the pool is empty.
    Cell* GetCell(TeamBattleRankRowKind kind) {
        std::deque<Cell*>& pool = pools_[Slot(kind)];
        if (!pool.empty()) {
            Cell* cell = pool.front();
            pool.pop_front();
            if (engine::RectTransform* rect = cell->GetRect()) rect->gameObject()->SetActive(true);
            return cell;
        }
        Cell* cell = make_ ? make_(kind) : nullptr;
        if (cell) ++cellsMade_;
        return cell;
    }
    // Hides the cell, makes it maskable again and queues it, unless its pool holds it already.
    void ReleaseCell(Cell* cell) {
        if (!cell) return;
        std::deque<Cell*>& pool = pools_[Slot(CellKind(cell))];
        if (std::find(pool.begin(), pool.end(), cell) != pool.end()) return;
        if (engine::RectTransform* rect = cell->GetRect()) rect->gameObject()->SetActive(false);
        cell->SetMaskable(true);
        pool.push_back(cell);
    }

    // ---- Show animation ----

    // Frame task: the rows holding cells slide in from the right, ShowTweenStagger apart; cells
    // past the first row without one (the pinned own row) rise from two cell heights below after
    // a gap of one slide. Scrolling and binding wait until all have landed.
    engine::Coroutine PlayShowAnim() {
        engine::ScrollRect* scroll = scroll_.Get();
        if (scroll) {
            scroll->StopMovement();
            scroll->SetVertical(false);
        }
        animating_ = true;
        if (sequence_) sequence_->Complete();
        engine::SequencePtr sequence = engine::Tweens::CreateSequence();
        sequence_ = sequence;
        float at = 0;
        std::ptrdiff_t firstFree = -1;
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            Row& row = *rows_[index];
            Cell* cell = Access::GetCell(row);
            engine::RectTransform* rect = cell ? cell->GetRect() : nullptr;
            const engine::Vector2 position = Access::GetPosition(row);
            if (!rect) {
                if (firstFree < 0) {
                    firstFree = static_cast<std::ptrdiff_t>(index);
                    at += ShowTweenDuration;
                }
                continue;
            }
            if (firstFree < 0) {
                rect->SetAnchoredPosition({position.x + rect->Size().x, position.y});
                sequence->Insert(at, engine::Tweens::AnchorPos(rect, position, ShowTweenDuration)
                                         ->SetEase(engine::Ease::OutBack));
                at += ShowTweenStagger;
            } else {
                rect->SetAnchoredPosition({position.x, position.y - 2 * rect->Size().y});
            }
        }
        if (firstFree >= 0) {
            for (std::size_t index = static_cast<std::size_t>(firstFree); index < rows_.size(); ++index) {
                Row& row = *rows_[index];
                Cell* cell = Access::GetCell(row);
                engine::RectTransform* rect = cell ? cell->GetRect() : nullptr;
                if (!rect) continue;
                sequence->Insert(at, engine::Tweens::AnchorPos(rect, Access::GetPosition(row), ShowTweenDuration)
                                         ->SetEase(engine::Ease::OutBack));
                at += ShowTweenStagger;
            }
        }
        // A task stopped while it waits (its window closed) still frees the list, and a list gone
        // first is not touched.
        struct Landed {
            std::weak_ptr<RankRowList*> list;
            engine::SequencePtr sequence;
            ~Landed() {
                std::shared_ptr<RankRowList*> self = list.lock();
                if (!self) return;
                RankRowList& l = **self;
                if (l.sequence_ != sequence) return;  // a newer show runs now
                if (!sequence->IsComplete()) sequence->Complete();
                l.sequence_.reset();
                l.animating_ = false;
                if (engine::ScrollRect* live = l.scroll_.Get()) live->SetVertical(true);
            }
        } landed{self_, sequence};
        co_await sequence->AwaitCompletion();
    }
    bool IsAnimating() const { return animating_; }
    // Puts every cell of a running show animation where it lands (the window closes); the task
    // waiting for it then ends and turns scrolling back on.
    void CompleteShowAnim() {
        if (sequence_ && !sequence_->IsComplete()) sequence_->Complete();
    }

    // ---- What the list holds (the owner, tests and the benchmark read these) ----

    const std::vector<std::shared_ptr<Row>>& Rows() const { return rows_; }
    // Cells made so far, of all kinds.
    int CellsMade() const { return cellsMade_; }
    float ContentHeight() const {
        engine::RectTransform* content = content_.Get();
        return content ? content->SizeDelta().y : 0;
    }
    engine::ScrollRect* Scroll() const { return scroll_.Get(); }
    engine::RectTransform* Content() const { return content_.Get(); }
    // The height of the scroll view's rectangle.
    float ListHeight() const {
        engine::ScrollRect* scroll = scroll_.Get();
        engine::RectTransform* rect = scroll ? engine::RectTransform::Of(scroll->transform()) : nullptr;
        return rect ? rect->Size().y : 0;
    }

    // Gives the records back to the pool and forgets the cells (the owner's destruction).
    void Clear() {
        ForgetOwnRow();
        for (const auto& row : rows_) PutRow(row);
        rows_.clear();
        tops_.clear();
        heights_.clear();
        bound_.clear();
        for (auto& pool : pools_) pool.clear();
        if (sequence_) sequence_->Kill();
        sequence_.reset();
        animating_ = false;
    }

private:
    static std::size_t Slot(TeamBattleRankRowKind kind) {
        const auto slot = static_cast<std::size_t>(kind);
        return slot < KindCount ? slot : KindCount - 1;
    }
    // A cell without kinds goes to the first pool.
    static TeamBattleRankRowKind CellKind(Cell* cell) {
        if constexpr (requires { cell->GetKind(); }) return cell->GetKind();
        else return TeamBattleRankRowKind::Team;
    }
    std::shared_ptr<Row> TakeRow() {
        if (makeRow_) return makeRow_();
        if constexpr (Disposable<Row>) return TypeObjectPool::Get<Row>();
        else return nullptr;
    }
    void PutRow(const std::shared_ptr<Row>& row) {
        if (releaseRow_) releaseRow_(row);
        else if constexpr (Disposable<Row>) TypeObjectPool::Release(row);
    }
    void ReleaseBound() {
        for (std::size_t index : bound_) {
            if (index >= rows_.size()) continue;
            Row& row = *rows_[index];
            ReleaseCell(Access::GetCell(row));
            Access::SetCell(row, nullptr);
        }
        bound_.clear();
    }

    engine::WeakRef<engine::ScrollRect> scroll_;
    engine::WeakRef<engine::RectTransform> content_;
    MakeCell make_;
    MakeRow makeRow_;
    ReleaseRow releaseRow_;
    bool tightEnd_ = false;
    std::vector<std::shared_ptr<Row>> rows_;
    std::vector<float> tops_;  // each record's natural top, down from the content's top
    std::vector<float> heights_;
    std::vector<std::size_t> bound_;  // the records holding a cell
    std::vector<std::size_t> next_;
    std::array<std::deque<Cell*>, KindCount> pools_;
    std::ptrdiff_t own_ = -1;
    float ownTop_ = 0;
    float y_ = 0;
    float pinOffset_ = 0;
    float inset_ = 0;
    bool animating_ = false;
    engine::SequencePtr sequence_;
    int cellsMade_ = 0;
    std::shared_ptr<RankRowList*> self_ = std::make_shared<RankRowList*>(this);
};

}  // namespace game
