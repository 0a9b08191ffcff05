/*
 * Builds a grid of portrait cells once, then on each open resets the choice to the stored portrait
 * and scrolls to it. A cell's grid index, the portrait it shows and the number written to
 * PortraitId are the same value. Taps change only selected_, the marks and the preview; the store
 * changes on confirm, and the event sent after that lets other screens reread it. The name, its
 * edit mark and the gold look are read afresh by their own refresh methods, which serve both
 * opening and events.
 */
#include "game/views/home/SelectPortraitWindowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/UIOutlineEffect.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/HeadIconPool.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

// A row of n cells has n - 1 gaps, so one extra SpacingX is added to the width before dividing by
// cell plus gap. With a width of 700 and cells of 150, (700 + 23) / 173 is 4.18, so 4 columns:
// they take 669, while a fifth would need 842.
int SelectPortraitWindowView::GetColumnCount(float contentWidth, float cellWidth) {
    const float columns = std::floor((contentWidth - MarginLeft - MarginRight + SpacingX) / (SpacingX + cellWidth));
    // BuildGrid divides by this result, so it must not reach zero.
    return std::max(1, static_cast<int>(columns));
}

int SelectPortraitWindowView::StoredPortrait() {
    const int last = HeadIconPool::GetHeadIconCount() - 1;
    // An empty pool makes last -1; the inner max keeps the upper bound at 0, since std::clamp
    // needs a low bound no greater than the high one.
    return std::clamp(LocalStore::GetInt(PrefKey::PortraitId), 0, std::max(0, last));
}

void SelectPortraitWindowView::OnInit() {
    SelectPortraitViewRefs::OnInit();
    BuildGrid();
    preview_ = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, GetPortraitPosRect());
    if (PortraitNode* preview = preview_.Get()) {
        // The preview passes false where the clickable grid cells pass true, and it gets no
        // listener.
        preview->SetRaycastAndMask(false, false);
        engine::RectTransform::Of(preview->transform())->SetAnchoredPosition({0, 0});
    }
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
    // A tap on the background closes without the click feedback that the close button gives.
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { CloseWindow(); };
    if (ZEventListener* listener = ZEventListener::Get(GetConfirmBtn())) listener->OnClick = [this] { OnConfirmClicked(); };
    if (ZEventListener* listener = ZEventListener::Get(GetNameGo())) listener->OnClick = [this] { OnNameClicked(); };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

// Makes all cells first, because the column count and the content height depend on the size of a
// finished cell. If the template is missing, the method stops before any layout and the grid holds
// only the cells made so far.
void SelectPortraitWindowView::BuildGrid() {
    engine::RectTransform* content = GetPortraitRect();
    if (!content) return;
    const int count = HeadIconPool::GetHeadIconCount();
    for (int i = 0; i < count; ++i) {
        PortraitNode* node = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, content);
        if (!node) {
            engine::Log::Error("SelectPortraitView: no template UI_PORTRAIT_NODE for the grid");
            return;
        }
        nodes_.emplace_back(node);
    }
    if (nodes_.empty()) return;
    cellSize_ = engine::RectTransform::Of(nodes_.front()->transform())->Size();

    const int columns = GetColumnCount(content->Size().x, cellSize_.x);
    // Rounds up, so a part-filled last row counts: 10 portraits in 4 columns give 2 + 1 = 3 rows.
    const int rows = count / columns + (count % columns != 0 ? 1 : 0);
    // Three rows of 150 give 25 + 25 + 450 + 2 * 17 = 534. ScrollToSelected later reads this
    // height back from the content.
    const float height = MarginTop + MarginBottom + cellSize_.y * rows + SpacingY * (rows - 1);
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    const float halfHeight = height / 2;
    const float width = MarginLeft + MarginRight + cellSize_.x * columns + SpacingX * (columns - 1);
    engine::ScrollRect* scroll = GetPortraitSr();
    for (int i = 0; i < count; ++i) {
        PortraitNode* node = nodes_[static_cast<std::size_t>(i)].Get();
        const int column = i % columns;
        const int row = i / columns;
        node->SetRaycastAndMask(true, false);
        node->transform()->SetLocalScale({1, 1, 1});
        node->SetPortrait(i);
        node->SetGoldBorder(false);
        ZEventListener* listener = ZEventListener::Get(node);
        // Each cell has its own listener for taps, so a drag that starts on a cell is passed on to
        // the scroll rect.
        GameUtil::ForwardDragToScroll(listener, scroll);
        if (listener) listener->OnClick = [this, i] { OnPortraitClicked(i); };
        // Positions are centred on zero in both directions. With 4 columns of 150 the width is
        // 669, so x runs from 75 - 334.5 = -259.5 to 259.5; with a height of 534, y is 167 in the
        // first of 3 rows, 0 in the second and -167 in the third.
        const float x = cellSize_.x / 2 + MarginLeft + (cellSize_.x + SpacingX) * column - width / 2;
        const float y = -(cellSize_.y / 2 + MarginTop + (cellSize_.y + SpacingY) * row - halfHeight);
        engine::RectTransform::Of(node->transform())->SetAnchoredPosition({x, y});
    }
}

void SelectPortraitWindowView::OnDestroy() {
    nodes_.clear();
    preview_.Reset();
    SelectPortraitViewRefs::OnDestroy();
}

void SelectPortraitWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SelectPortraitTittle");
    LocalizationMgr::SetLocalizedText(GetConfirmTmpu(), "SelectPortraitConfirm");
    LocalizationMgr::SetLocalizedText(GetNameDescTmpu(), "YourName");
}

// Sets selected_ directly, because SetSelectedIndex returns early on an equal index: on a first
// open with portrait 0 stored, it would leave the marks unset. This also discards a choice that
// was never confirmed.
void SelectPortraitWindowView::OnOpen() {
    selected_ = StoredPortrait();
    RefreshSelection();
    RefreshPortrait();
    RefreshNameLabels();
    RefreshEditMark();
    RefreshGoldPortrait();
    ScrollToSelected();
}

engine::Coroutine SelectPortraitWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine SelectPortraitWindowView::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(GetMainRect());
}

void SelectPortraitWindowView::RefreshSelection() {
    for (int i = 0; i < GridNodeCount(); ++i)
        if (PortraitNode* node = GetGridNode(i)) node->SetSelected(i == selected_);
}

// Changes what is shown and nothing in the store; a tap on the cell already marked does nothing.
void SelectPortraitWindowView::SetSelectedIndex(int index) {
    if (index == selected_) return;
    selected_ = index;
    RefreshSelection();
    // The preview shows the pick, so the player sees it before confirming; a close drops both.
    if (PortraitNode* preview = GetPreview()) preview->SetPortrait(selected_);
}

void SelectPortraitWindowView::RefreshPortrait() {
    if (PortraitNode* preview = GetPreview()) preview->SetPortrait(LocalStore::GetInt(PrefKey::PortraitId));
}

// Fills both the plain and the gold label whichever is showing, so RefreshGoldPortrait only has to
// switch their visibility. The outline component is reused after the first call.
void SelectPortraitWindowView::RefreshNameLabels() {
    const std::string name = LocalStore::GetString(PrefKey::Name);
    LocalizationMgr::SetText(GetNameTxt(), name);
    if (engine::Text* gold = GetGoldNameTxt()) gold->gameObject()->GetOrAddComponent<UIOutlineEffect>()->SetText(name);
}

void SelectPortraitWindowView::RefreshEditMark() { ShowNode(GetEditGo(), LocalStore::GetInt(PrefKey::ChangeNameCount) == 0); }

void SelectPortraitWindowView::RefreshGoldPortrait() {
    const bool gold = WidgetServices::GetInstance().IsGoldPortraitActive();
    ShowNode(GetNameTxt(), !gold);
    ShowNode(GetGoldNameTxt(), gold);
    if (PortraitNode* preview = GetPreview()) preview->SetGoldBorder(gold);
}

void SelectPortraitWindowView::RefreshName() {
    RefreshNameLabels();
    RefreshEditMark();
}

// Takes rowBottom as the distance from the content's top to the end of the row plus its margin,
// and scrolls by whatever exceeds the view. With a height of 534 and a view of 400, the second row
// ends at 367 and needs no scroll; the third ends at 534 and scrolls by 134.
void SelectPortraitWindowView::ScrollToSelected() {
    PortraitNode* node = GetGridNode(StoredPortrait());
    engine::ScrollRect* scroll = GetPortraitSr();
    engine::RectTransform* content = GetPortraitRect();
    if (!node || !scroll || !content) return;
    const float view = engine::RectTransform::Of(scroll->transform())->Size().y;
    const float height = content->Size().y;
    const float nodeY = engine::RectTransform::Of(node->transform())->AnchoredPosition().y;
    // The grid scrolls only as far as the stored portrait's row needs to show whole with the
    // margin below it, so a row that fits from the top leaves the first row uncut.
    const float rowBottom = height / 2 - nodeY + cellSize_.y / 2 + MarginBottom;
    // The inner max keeps the range valid when the content is shorter than the view, where the
    // scroll stays 0.
    const float d = std::clamp(rowBottom - view, 0.0f, std::max(0.0f, height - view));
    content->SetAnchoredPosition({0, d});
}

void SelectPortraitWindowView::OnNameClicked() {
    if (LocalStore::GetInt(PrefKey::ChangeNameCount) > 0) {
        if (UIRoot* root = UIRoot::GetInstance()) root->ShowNotice("ChangeNameAtMax", true);
        return;
    }
    UIMgr::GetInstance().Open(UIId::ChangeName, {});
}

// Closes in either case, then writes only a changed choice. The write has to come before the
// event, because RefreshPortrait takes the portrait from the store and not from the event.
void SelectPortraitWindowView::OnConfirmClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
    if (LocalStore::GetInt(PrefKey::PortraitId) == selected_) return;
    LocalStore::SetInt(PrefKey::PortraitId, selected_);
    ZEventSystem::Dispatch(ZEventType::OnPortraitChange, {});
}

void SelectPortraitWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    CloseWindow();
}

void SelectPortraitWindowView::CloseWindow() { UIMgr::GetInstance().Close(UIId::SelectPortrait); }

// Returns null for an index outside the grid, which happens when the grid is empty or was only
// partly built; callers test for it.
PortraitNode* SelectPortraitWindowView::GetGridNode(int index) const {
    if (index < 0 || index >= GridNodeCount()) return nullptr;
    return nodes_[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
