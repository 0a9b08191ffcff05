/*
 * Fills and places three bubbles that point at a target rect: a tooltip of text or award tiles, a
 * list of actions, and an entry hint. Show stores the parameters and lays the bubble out around a
 * position rect; UpdatePosition moves that rect onto the target each frame, so the bubble follows
 * it. The tooltip and the action list work out in Show the shift that keeps them inside the
 * window. Their tiles and nodes are pooled: OnInit makes the first to measure it, longer lists add
 * more, and spare ones are hidden. The target is held weakly.
 */
#include "game/views/home/BubbleWindowViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

void SetUniformScale(engine::Transform* t, float s) {
    if (t) t->SetLocalScale({s, s, s});
}

// The key's text, formatted with the arguments when there are some; a text that does not format
// is shown as it stands.
std::string KeyedText(const std::string& key, const std::optional<engine::ValueList>& args) {
    const std::string text = LocalizationMgr::GetText(key);
    // Without arguments the text skips the formatter, so braces in it are shown as written.
    if (!args) return text;
    try {
        return FormatCompositeValues(text, *args);
    } catch (...) {
        return text;
    }
}

void WriteBubbleText(engine::RichText* label, const std::string& text) {
    if (!label) return;
    LocalizationMgr::SetText(label, text, false, true);
    // Set with each text, since the label is reused and the language may have changed since the
    // last one.
    label->SetLineSpacing(LocalizationMgr::IsEnglish() ? 0.8f : 1.0f);
}

// Zero for a missing transform or one without a rect, so callers need no check of their own.
engine::Vector2 SizeOf(engine::Transform* t) {
    engine::RectTransform* rect = t ? engine::RectTransform::Of(t) : nullptr;
    return rect ? rect->Size() : engine::Vector2{};
}

// Rounds up: 5 items in 4 columns give (5 + 3) / 4 = 2 rows. An empty list has 0 columns, which
// must not reach the division.
int RowsOf(int count, int columns) { return columns > 0 ? (count + columns - 1) / columns : 0; }

}  // namespace

// ---- Shared ----

void BubblePop::Play(engine::RectTransform* rect) {
    // Runs even when there is no new rect, so an earlier pop does not go on by itself.
    Kill();
    if (!rect) return;
    SetUniformScale(rect, FromScale);
    tween_ = engine::Tweens::Scale(rect, {1, 1, 1}, Seconds)->SetEase(engine::Ease::OutBack);
}

void BubblePop::Kill() {
    // Completed rather than stopped midway, so the rect is left at full scale and not at some size
    // in between.
    if (tween_ && tween_->IsActive()) tween_->Complete();
    tween_.reset();
}

// Goes from the world to the screen through the view's canvas, then into the view rect's own
// coordinates, so a target under another parent can be compared with the bubble. Without a target
// or a view rect the result is the origin.
engine::Vector2 BubbleTargetPoint(UIViewBase& view, const engine::RectTransform* target) {
    auto* viewRect = engine::RectTransform::Of(view.transform());
    if (!target || !viewRect) return {};
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(view.GetCanvas(), target);
    return viewRect->ScreenPointToLocal({screen.x, screen.y});
}

// How far a bubble moves along one axis to stay inside a bound centred on 0. With centre 300, size
// 400 and bound 900 the high edge is at 500, past 450, so the shift is -50. A bubble that sticks
// out at both ends is lined up on the low edge, which is tested first.
float BubbleShift(float centre, float size, float bound, float content, float margin) {
    float shift = 0;
    const float low = centre - size / 2;
    const float high = centre + size / 2;
    if (low < -bound / 2)
        shift = -bound / 2 - low;
    else if (high > bound / 2)
        shift = bound / 2 - high;
    // The arrow does not move with the bubble, so the shift is capped to keep the arrow at least
    // the margin inside the content. The cap wins over the bound: content 360 and margin 25 allow
    // 155 either way, so a wanted shift of -200 becomes -155 and the bubble still sticks out by
    // 45.
    const float least = margin - content / 2;
    const float most = content / 2 - margin;
    if (shift < least)
        shift = least;
    else if (shift > most)
        shift = most;
    return shift;
}

// ---- Tooltip ----

engine::Vector2 ShowBubbleWindowView::GetArrowOffset(BubbleDir dir) {
    // Each offset lies only on the axis of its direction, which lets LayoutBubble add both parts
    // in each case.
    switch (dir) {
        case BubbleDir::Up:
            return {0, 16};
        case BubbleDir::Down:
            return {0, -23};
        case BubbleDir::Left:
            return {-24, 0};
        case BubbleDir::Right:
            return {24, 0};
        default:
            return {};
    }
}

float ShowBubbleWindowView::GetArrowMargin(BubbleDir dir) {
    return dir == BubbleDir::Left || dir == BubbleDir::Right ? 25.0f : 27.0f;
}

void ShowBubbleWindowView::OnInit() {
    ShowBubbleViewRefs::OnInit();
    viewSize_ = SizeOf(transform());
    // The first tile and mark are made here, hidden, because GetAwardsSize needs their sizes
    // before anything is laid out. They stay in the pools and are the first to be used.
    if (PropQuadWidget* tile = MakeTile()) {
        // The rect's size does not count the scale MakeTile gave it, so the scale is multiplied
        // in.
        tileSize_ = tile->GetRect()->Size() * TileScale;
        tile->SetActive(false);
    }
    if (engine::RectTransform* mark = MakeMark()) {
        markSize_ = mark->Size();
        mark->gameObject()->SetActive(false);
    }
}

void ShowBubbleWindowView::OnDestroy() {
    // The pop scales the position rect, so it ends before the bindings are cleared.
    pop_.Kill();
    tiles_.clear();
    marks_.clear();
    ShowBubbleViewRefs::OnDestroy();
}

PropQuadWidget* ShowBubbleWindowView::MakeTile() {
    engine::RectTransform* content = GetBubbleContentRect();
    auto* tile = content ? WidgetFactory::Make<PropQuadWidget>(PrefabName::UI_PROP_QUAD_WIDGET, content) : nullptr;
    if (!tile) return nullptr;
    tile->BindRoot();
    SetUniformScale(tile->transform(), TileScale);
    for (engine::RichText* amount : {tile->GetCountTmpu(), tile->GetCoinTmpu()})
        if (amount) amount->SetColor(AmountInk);
    tiles_.emplace_back(tile);
    return tile;
}

engine::RectTransform* ShowBubbleWindowView::MakeMark() {
    engine::RectTransform* content = GetBubbleContentRect();
    engine::GameObject* go = content ? WidgetFactory::Instantiate(PrefabName::UI_PROP_QUAD_ADD_FLAG, content) : nullptr;
    engine::RectTransform* mark = go ? engine::RectTransform::Ensure(go) : nullptr;
    if (mark) marks_.emplace_back(mark);
    return mark;
}

void ShowBubbleWindowView::Show(const engine::Value& param) { Show(ReadBubbleParam<ShowBubbleParam>(param)); }

void ShowBubbleWindowView::Show(const ShowBubbleParam& param) {
    param_ = param;
    // Read again on each Show, so the bubble is fitted to the window's present size and not the
    // one at OnInit.
    viewSize_ = SizeOf(transform());
    const engine::Vector2 anchor = GetAnchorPos(param_.PosRect.Get(), param_.Dir, param_.Offset);
    if (param_.ShowAwardOrText) {
        const engine::Vector2 size = GetAwardsSize(param_.Awards);
        LayoutBubble(true, anchor, size, param_.Dir);
        LayoutAwards(param_.Awards, size);
        return;
    }
    // A key wins over Content. The text must be in the label before SetTextWidth measures it, and
    // that happens as the arguments of LayoutBubble are worked out.
    WriteBubbleText(GetBubbleTmpu(), param_.Key.empty() ? param_.Content : KeyedText(param_.Key, param_.Param));
    LayoutBubble(false, anchor, SetTextWidth(param_.TextWidth), param_.Dir);
}

engine::Vector2 ShowBubbleWindowView::GetAnchorPos(const engine::RectTransform* target, BubbleDir dir,
                                                   engine::Vector2 offset) {
    if (!target) return {};
    const engine::Vector2 p = BubbleTargetPoint(*this, target);
    // The offset is a distance away from the target, so its part along the direction is flipped
    // for Down and Left. With a target at y 200 and an offset of 10, Up gives 210 and Down 190.
    switch (dir) {
        case BubbleDir::Up:
        case BubbleDir::Right:
            return {p.x + offset.x, p.y + offset.y};
        case BubbleDir::Down:
            return {p.x + offset.x, p.y - offset.y};
        case BubbleDir::Left:
            return {p.x - offset.x, p.y + offset.y};
        default:
            return p;
    }
}

engine::Vector2 ShowBubbleWindowView::GetAwardsSize(const std::vector<PropConfig>& awards) const {
    const int n = static_cast<int>(awards.size());
    const int columns = std::min(n, 4);
    const int rows = RowsOf(n, columns);
    const int marks = std::max(columns - 1, 0);
    // Two awards with tiles 100, marks 20 and spacing 5 wide give 200 + 20 + 3 * 5 = 235. That is
    // one spacing more than the gaps between them, and LayoutAwards leaves it at the right end of
    // a full row.
    const float width = static_cast<float>(columns) * tileSize_.x + static_cast<float>(marks) * markSize_.x +
                        static_cast<float>(columns + marks) * TileSpacing.x;
    const float height = static_cast<float>(rows) * tileSize_.y + static_cast<float>(rows - 1) * TileSpacing.y;
    return {width, height};
}

engine::Vector2 ShowBubbleWindowView::SetTextWidth(float width) {
    const float w = width > 0 ? width : DefaultTextWidth;
    engine::RichText* label = GetBubbleTmpu();
    if (!label) return {w, 0};
    // The width goes first, since the preferred height depends on where the lines wrap.
    // TextBoxHeight only serves the measuring; LayoutBubble then sets the height returned here.
    label->rectTransform()->SetSizeDelta({w, TextBoxHeight});
    return {w, label->PreferredHeight()};
}

void ShowBubbleWindowView::LayoutBubble(bool awards, engine::Vector2 anchor, engine::Vector2 size, BubbleDir dir) {
    ShowNode(GetArrowUpGo(), dir == BubbleDir::Up);
    ShowNode(GetArrowDownGo(), dir == BubbleDir::Down);
    ShowNode(GetArrowLeftGo(), dir == BubbleDir::Left);
    ShowNode(GetArrowRightGo(), dir == BubbleDir::Right);
    engine::RectTransform* tiles = GetBubbleContentRect();
    engine::RectTransform* text = GetBubbleTmpu() ? GetBubbleTmpu()->rectTransform() : nullptr;
    // Both contents stay active and scale 0 hides the one not in use. The window is reused for
    // either kind, so both scales are set each time.
    SetUniformScale(tiles, awards ? 1.0f : 0.0f);
    SetUniformScale(text, awards ? 0.0f : 1.0f);
    engine::RectTransform* content = awards ? tiles : text;

    // From here on, positions are relative to the position rect, which stands on the anchor. The
    // anchor itself counts only in the test against the window's edges.
    const engine::Vector2 a = GetArrowOffset(dir);
    const float w = size.x + PadWidth;
    const float h = size.y + PadHeight;
    engine::RectTransform* bubble = GetBubbleRect();
    if (bubble) bubble->SetSizeDelta({w, h});
    engine::Vector2 at;
    const float margin = GetArrowMargin(dir);
    switch (dir) {
        case BubbleDir::Up:
        case BubbleDir::Down: {
            const float s = BubbleShift(anchor.x + a.x, w, viewSize_.x, size.x, margin);
            // Half the height puts the bubble's near edge, not its centre, at the arrow offset:
            // for Up with a height of 100 the centre is at 16 + 50 = 66.
            at = {a.x + s, dir == BubbleDir::Up ? a.y + h / 2 : a.y - h / 2};
            break;
        }
        case BubbleDir::Left:
        case BubbleDir::Right: {
            // For the side directions the axes swap: the shift runs along y, against the window's
            // height.
            const float s = BubbleShift(anchor.y + a.y, h, viewSize_.y, size.y, margin);
            at = {dir == BubbleDir::Right ? a.x + w / 2 : a.x - w / 2, a.y + s};
            break;
        }
        default:
            break;
    }
    if (bubble) bubble->SetAnchoredPosition(at);
    if (content) {
        content->SetSizeDelta(size);
        content->SetAnchoredPosition(at + engine::Vector2{0, ContentLift});
    }
}

void ShowBubbleWindowView::LayoutAwards(const std::vector<PropConfig>& awards, engine::Vector2 size) {
    const int n = static_cast<int>(awards.size());
    const int columns = std::min(n, 4);
    const int rows = RowsOf(n, columns);
    // Ends early when a tile cannot be made; the loop below then fills those there are.
    while (static_cast<int>(tiles_.size()) < n && MakeTile()) {
    }
    const float sx = TileSpacing.x, sy = TileSpacing.y;
    // From one tile's centre to the next: a tile, a spacing, a mark and another spacing.
    const float step = tileSize_.x + markSize_.x + 2 * sx;
    auto rowY = [&](int row) { return size.y / 2 - (tileSize_.y + sy) * static_cast<float>(row) - tileSize_.y / 2; };
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        PropQuadWidget* tile = tiles_[static_cast<std::size_t>(i)].Get();
        if (!tile) continue;
        // With no awards columns is 0; each tile is then hidden here, before the division by it.
        if (i >= n) {
            tile->SetActive(false);
            continue;
        }
        const int row = i / columns, col = i - columns * row;
        // In the row of two that is 235 wide, the centres are at 50 - 117.5 = -67.5 and 130
        // further at 62.5.
        tile->GetRect()->SetAnchoredPosition(
            {tileSize_.x / 2 + step * static_cast<float>(col) - size.x / 2, rowY(row)});
        tile->SetProp(awards[static_cast<std::size_t>(i)]);
        tile->SetActive(true);
    }
    // The marks stand between neighbouring tiles of a row.
    int marks = 0;
    // A row has one mark fewer than tiles. Six awards in 4 columns have a last row of 2, so 2 + 3
    // * 1 - 1 = 4 marks: three in row 0 and one in row 1. The 3 is columns - 1, as a short last
    // row only occurs with 4 columns; up to four awards fill their single row.
    if (n > 0) marks = n % columns > 0 ? n % columns + 3 * std::max(rows - 1, 0) - 1 : rows * (columns - 1);
    while (static_cast<int>(marks_.size()) < marks && MakeMark()) {
    }
    const int perRow = columns - 1;
    for (int j = 0; j < static_cast<int>(marks_.size()); ++j) {
        engine::RectTransform* mark = marks_[static_cast<std::size_t>(j)].Get();
        if (!mark) continue;
        if (j >= marks) {
            mark->gameObject()->SetActive(false);
            continue;
        }
        // Marks fill rows of perRow: with 3 a row, mark 3 is row 1, column 0. A lone award has
        // perRow 0 and no marks.
        const int row = perRow > 0 ? j / perRow : 0, col = j - perRow * row;
        // In the same row of two, the mark is at 10 + 5 + 100 - 117.5 = -2.5, with a spacing of 5
        // on either side.
        mark->SetAnchoredPosition(
            {markSize_.x / 2 + sx + tileSize_.x + step * static_cast<float>(col) - size.x / 2, rowY(row)});
        mark->gameObject()->SetActive(true);
    }
}

void ShowBubbleWindowView::UpdatePosition() {
    engine::RectTransform* target = param_.PosRect.Get();
    engine::RectTransform* pos = GetPosRect();
    // When the target is gone the rect is left alone, so the bubble stays where it last stood
    // instead of jumping to the origin.
    if (target && pos) pos->SetAnchoredPosition(GetAnchorPos(target, param_.Dir, param_.Offset));
}

void ShowBubbleWindowView::OnOpen() {
    pop_.Play(GetPosRect());
    UpdatePosition();
}

void ShowBubbleWindowView::OnClose() { pop_.Kill(); }

void ShowBubbleWindowView::OnUpdate() {
    // A press closes the tooltip wherever it lands, on the bubble too.
    if (engine::Input::Pointer().Pressed) UIMgr::GetInstance().Close(UIId::ShowBubble);
    UpdatePosition();
}

// ---- Action bubble ----

void ShowFuncBubbleWindowView::OnInit() {
    ShowFuncBubbleViewRefs::OnInit();
    viewWidth_ = SizeOf(transform()).x;
    // As in the tooltip, the first node is made hidden to learn the size that GetFuncsSize and
    // LayoutFuncs work with.
    if (ShowFuncBubbleNode* node = MakeNode()) {
        nodeSize_ = SizeOf(node->transform());
        node->gameObject()->SetActive(false);
    }
    // The listener keeps the callback, so it holds the view weakly and does nothing once the view
    // is gone.
    engine::WeakRef<ShowFuncBubbleWindowView> self = this;
    // A tap outside closes the bubble and still reaches what lies under it.
    if (ZEventListener* outside = ZEventListener::Get(GetBgCloseGo(), true))
        outside->OnClick = [self] {
            if (ShowFuncBubbleWindowView* view = self.Get()) view->CloseSelf();
        };
}

void ShowFuncBubbleWindowView::OnDestroy() {
    pop_.Kill();
    nodes_.clear();
    ShowFuncBubbleViewRefs::OnDestroy();
}

ShowFuncBubbleNode* ShowFuncBubbleWindowView::MakeNode() {
    engine::RectTransform* content = GetBubbleContentRect();
    auto* node =
        content ? WidgetFactory::Make<ShowFuncBubbleNode>(PrefabName::UI_SHOW_FUNC_BUBBLE_NODE, content) : nullptr;
    if (!node) return nullptr;
    node->Init();
    SetUniformScale(node->transform(), 1);
    nodes_.emplace_back(node);
    return node;
}

void ShowFuncBubbleWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::ShowFuncBubble); }

void ShowFuncBubbleWindowView::Show(const engine::Value& param) { Show(ReadBubbleParam<ShowFuncBubbleParam>(param)); }

void ShowFuncBubbleWindowView::Show(const ShowFuncBubbleParam& param) {
    param_ = param;
    // Only the width is needed, since this bubble stands above or below its target and is shifted
    // sideways only.
    viewWidth_ = SizeOf(transform()).x;
    const engine::Vector2 anchor = GetAnchorPos(param_.PosRect.Get(), param_.Reverse, param_.Offset);
    const engine::Vector2 size = GetFuncsSize(param_.Funcs);
    LayoutBubble(anchor, size, param_.Reverse);
    LayoutFuncs(param_.Funcs, size);
    // Placed now too, so the first frame drawn does not show the bubble at the window's centre.
    UpdatePosition();
}

void ShowFuncBubbleWindowView::UpdatePosition() {
    engine::RectTransform* target = param_.PosRect.Get();
    engine::RectTransform* pos = GetPosRect();
    if (target && pos) pos->SetAnchoredPosition(GetAnchorPos(target, param_.Reverse, param_.Offset));
}

engine::Vector2 ShowFuncBubbleWindowView::GetAnchorPos(const engine::RectTransform* target, bool reverse,
                                                       engine::Vector2 offset) {
    if (!target) return {};
    // Reverse puts the bubble below the target, so the vertical offset is flipped and still leads
    // away from it.
    return BubbleTargetPoint(*this, target) + engine::Vector2{offset.x, reverse ? -offset.y : offset.y};
}

engine::Vector2 ShowFuncBubbleWindowView::GetFuncsSize(const std::vector<BubbleFuncParam>& funcs) const {
    const int n = static_cast<int>(funcs.size());
    const int columns = std::min(n, Columns);
    const int rows = RowsOf(n, columns);
    // Each column counts one spacing, the last one too. LayoutFuncs starts at the left edge of
    // this width, so the two must change together.
    return {(nodeSize_.x + NodeSpacing.x) * static_cast<float>(columns),
            static_cast<float>(rows) * nodeSize_.y + static_cast<float>(rows - 1) * NodeSpacing.y};
}

void ShowFuncBubbleWindowView::LayoutBubble(engine::Vector2 anchor, engine::Vector2 size, bool reverse) {
    ShowNode(GetArrowUpGo(), !reverse);
    ShowNode(GetArrowDownGo(), reverse);
    const float w = size.x + PadWidth;
    const float h = size.y + PadHeight;
    // The arrow has no sideways offset here, so the bubble's centre before the shift is the
    // anchor's x itself.
    const float s = BubbleShift(anchor.x, w, viewWidth_, size.x, ArrowMargin);
    const float y = reverse ? ArrowBelow - h / 2 : ArrowAbove + h / 2;
    if (engine::RectTransform* bubble = GetBubbleRect()) {
        bubble->SetSizeDelta({w, h});
        bubble->SetAnchoredPosition({s, y});
    }
    if (engine::RectTransform* content = GetBubbleContentRect()) {
        content->SetSizeDelta(size);
        content->SetAnchoredPosition({s, y + ContentLift});
    }
}

void ShowFuncBubbleWindowView::LayoutFuncs(const std::vector<BubbleFuncParam>& funcs, engine::Vector2 size) {
    const int n = static_cast<int>(funcs.size());
    const int columns = std::min(n, Columns);
    while (static_cast<int>(nodes_.size()) < n && MakeNode()) {
    }
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        ShowFuncBubbleNode* node = nodes_[static_cast<std::size_t>(i)].Get();
        if (!node) continue;
        // Hides spare nodes, and with an empty list all of them, before the division by columns,
        // which is 0 then.
        if (i >= n) {
            node->gameObject()->SetActive(false);
            continue;
        }
        const int row = i / columns, col = i - columns * row;
        // Rows go down from the top edge: with nodes 40 high and spacing 10, two rows are 90 high
        // and their centres are at 45 - 20 = 25 and 45 - 50 - 20 = -25.
        engine::RectTransform::Of(node->transform())
            ->SetAnchoredPosition(
                {(nodeSize_.x + NodeSpacing.x) * static_cast<float>(col) + nodeSize_.x / 2 - size.x / 2,
                 size.y / 2 - (nodeSize_.y + NodeSpacing.y) * static_cast<float>(row) - nodeSize_.y / 2});
        node->SetParam(funcs[static_cast<std::size_t>(i)]);
        node->gameObject()->SetActive(true);
    }
}

void ShowFuncBubbleWindowView::OnRefreshTexts() {
    // The nodes own their texts, so the refresh is passed on to each one still alive, hidden ones
    // included.
    for (const auto& node : nodes_)
        if (ShowFuncBubbleNode* n = node.Get()) n->RefreshText();
}

void ShowFuncBubbleWindowView::OnOpen() { pop_.Play(GetPosRect()); }

void ShowFuncBubbleWindowView::OnClose() { pop_.Kill(); }

// No test for a press here: the listener set up in OnInit closes this bubble.
void ShowFuncBubbleWindowView::OnUpdate() { UpdatePosition(); }

// ---- Entry bubble ----

void ShowEntryBubbleWindowView::OnInit() { ShowEntryBubbleViewRefs::OnInit(); }

void ShowEntryBubbleWindowView::OnDestroy() {
    pop_.Kill();
    ShowEntryBubbleViewRefs::OnDestroy();
}

void ShowEntryBubbleWindowView::Show(const engine::Value& param) { Show(ReadBubbleParam<ShowEntryBubbleParam>(param)); }

void ShowEntryBubbleWindowView::Show(const ShowEntryBubbleParam& param) {
    param_ = param;
    const bool left = param_.Reverse;
    // A negative x scale mirrors the arrow, so one image serves both sides.
    if (engine::RectTransform* arrow = GetBubbleArrowRect()) arrow->SetLocalScale({left ? -1.0f : 1.0f, 1, 1});
    if (engine::RectTransform* bubble = GetBubbleRect()) {
        // The pivot is on the edge nearest the target, so the bubble extends away from it and the
        // gap stays the same whatever its width. The window's edges are not tested for this
        // bubble.
        bubble->SetPivot({left ? 1.0f : 0.0f, 0.5f});
        bubble->SetAnchoredPosition({left ? -BubbleGap : BubbleGap, 0});
    }
    engine::RichText* label = GetBubbleContentTmpu();
    if (label) {
        label->rectTransform()->SetOffsetMin(TextOffsetMin);
        label->rectTransform()->SetOffsetMax(TextOffsetMax);
    }
    WriteBubbleText(label, KeyedText(param_.Key, param_.Param));
    // Placed now too, so the first frame drawn does not show the bubble at the window's centre.
    UpdatePosition();
}

void ShowEntryBubbleWindowView::UpdatePosition() {
    engine::RectTransform* target = param_.PosRect.Get();
    engine::RectTransform* pos = GetPosRect();
    if (target && pos) pos->SetAnchoredPosition(GetAnchorPos(target, param_.Reverse, param_.Offset));
}

engine::Vector2 ShowEntryBubbleWindowView::GetAnchorPos(const engine::RectTransform* target, bool reverse,
                                                        engine::Vector2 offset) {
    if (!target) return {};
    // Reverse puts the bubble on the left, so here the horizontal offset is the one flipped: 10
    // becomes -10.
    return BubbleTargetPoint(*this, target) + engine::Vector2{reverse ? -offset.x : offset.x, offset.y};
}

void ShowEntryBubbleWindowView::OnOpen() { pop_.Play(GetPosRect()); }

void ShowEntryBubbleWindowView::OnClose() { pop_.Kill(); }

void ShowEntryBubbleWindowView::OnUpdate() {
    // As with the tooltip, a press anywhere closes it.
    if (engine::Input::Pointer().Pressed) UIMgr::GetInstance().Close(UIId::ShowEntryBubble);
    UpdatePosition();
}

}  // namespace game
