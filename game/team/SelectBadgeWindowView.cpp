/*
 * Builds the grid once in OnInit, one cell for each badge in the registry; after that only the
 * marks and the scroll position change. Setup stores the caller's badge name and callback, and
 * OnOpen reads that name to mark and reveal the matching cell, so Setup has to run first. A tap
 * goes through OnCellClicked, which replaces the stored name, moves the mark, calls back and
 * closes. cells_ refers to the cells weakly, so its readers check for null.
 */
#include "game/team/SelectBadgeWindowView.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

void SelectBadgeWindowView::OnInit() {
    SelectBadgeViewRefs::OnInit();
    BuildGrid();
    if (ZEventListener* listener = ZEventListener::Get(GetBgCloseGo())) listener->OnClick = [this] { Close(); };
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [this] {
            GameUtil::PlayClickFeedback();
            Close();
        };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void SelectBadgeWindowView::BuildGrid() {
    engine::RectTransform* content = GetBadgeContentRect();
    ResRef* registry = ResRef::GetInstance();
    if (!content) return;
    // Without a registry the list is empty and the code below still runs, leaving a grid of no
    // cells.
    const std::vector<BadgeInfo> badges = registry ? registry->AllBadgets : std::vector<BadgeInfo>();

    // The cells copy one badge made from its template, which goes once they have.
    CommonTeamBadge* badgeTemplate = nullptr;
    if (!badges.empty()) {
        badgeTemplate = WidgetFactory::Make<CommonTeamBadge>(PrefabName::UI_COMMON_TEAM_BADGE, transform());
        if (badgeTemplate) badgeTemplate->gameObject()->SetActive(false);
    }
    engine::Vector2 cell;
    std::vector<engine::RectTransform*> rects;
    for (const BadgeInfo& entry : badges) {
        engine::GameObject* made = WidgetFactory::Instantiate(PrefabName::UI_BADGE_SELECT_NODE, content);
        BadgeSelectNode* node = made ? made->GetOrAddComponent<BadgeSelectNode>() : nullptr;
        // Breaks out rather than returns, so the template is still destroyed and the cells made so
        // far are still laid out.
        if (!node) {
            engine::Log::Error("SelectBadgeView: no template UI_BADGE_SELECT_NODE for the grid");
            break;
        }
        node->Init(badgeTemplate);
        node->SetBadge(entry);
        cells_.emplace_back(node);
        engine::RectTransform* rect = engine::RectTransform::Of(node->transform());
        // The first cell's size stands for all of them in the layout below.
        if (rects.empty()) cell = rect->Size();
        rects.push_back(rect);
        ZEventListener* listener = ZEventListener::Get(node->gameObject());
        GameUtil::ForwardDragToScroll(listener, GetBadgetSr());
        // The entry is captured by value because the badges list is local and gone when a tap
        // comes.
        if (listener) listener->OnClick = [this, node, entry] { OnCellClicked(node, entry); };
    }
    if (badgeTemplate) engine::Object::Destroy(badgeTemplate->gameObject());

    const int n = static_cast<int>(rects.size());
    // Rounds up, so a part-filled last row counts: 9 badges in 4 columns make 3 rows.
    const int rows = n / Columns + (n % Columns != 0 ? 1 : 0);
    // For 3 rows of cells 100 high: 300 + 40 + 20 = 360. With no badges the single negative gap
    // cancels the padding and the height is 0.
    const float height = cell.y * rows + Spacing * (rows - 1) + Padding + Padding;
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
    const float width = Columns * cell.x + (Columns - 1) * Spacing + Padding + Padding;
    for (int i = 0; i < n; ++i) {
        const int c = i % Columns;
        const int r = i / Columns;
        // Positions are cell centres measured from the content's centre. With cells 100 wide the
        // width is 480, so column 0 lands at -180 and column 3 at 180.
        const float x = cell.x / 2 + c * (cell.x + Spacing) + Padding - width / 2;
        // Rows run downwards from the top edge: at height 360 row 0 is at 120 and row 2 at -120.
        const float y = height / 2 - Padding - r * (cell.y + Spacing) - cell.y / 2;
        rects[static_cast<std::size_t>(i)]->SetAnchoredPosition({x, y});
    }
}

void SelectBadgeWindowView::OnDestroy() {
    cells_.clear();
    onSelect_ = {};
    SelectBadgeViewRefs::OnDestroy();
}

void SelectBadgeWindowView::Setup(const std::string& badge, const Callback& onSelect) {
    current_ = badge;
    onSelect_ = onSelect;
}

void SelectBadgeWindowView::OnOpen() {
    BadgeSelectNode* found = nullptr;
    for (const auto& weak : cells_) {
        BadgeSelectNode* cell = weak.Get();
        // An empty name matches no cell, so the window opens with nothing marked.
        if (cell && !current_.empty() && cell->BadgeName() == current_) {
            found = cell;
            break;
        }
    }
    // Also called with null, which clears the mark left by an earlier opening.
    MarkCell(found);
    if (found) ScrollToCell(found);
}

void SelectBadgeWindowView::OnRefreshTexts() { LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SelectBadgeTittle"); }

engine::Coroutine SelectBadgeWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine SelectBadgeWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void SelectBadgeWindowView::Close() { UIMgr::GetInstance().Close(UIId::SelectBadge); }

BadgeSelectNode* SelectBadgeWindowView::GetCell(int index) const {
    if (index < 0 || index >= CellCount()) return nullptr;
    return cells_[static_cast<std::size_t>(index)].Get();
}

void SelectBadgeWindowView::MarkCell(const BadgeSelectNode* marked) {
    for (const auto& weak : cells_)
        if (BadgeSelectNode* cell = weak.Get()) cell->SetSelected(cell == marked);
}

void SelectBadgeWindowView::ScrollToCell(BadgeSelectNode* cell) {
    engine::ScrollRect* scroll = GetBadgetSr();
    engine::RectTransform* content = GetBadgeContentRect();
    if (!scroll || !content || !cell) return;
    const float view = engine::RectTransform::Of(scroll->transform())->Size().y;
    const float height = content->Size().y;
    engine::RectTransform* rect = engine::RectTransform::Of(cell->transform());
    // Only as far as the cell's row needs to show whole with the padding below it: a row that fits
    // from the top leaves the grid at its top, first row and all; a grid shorter than the view stays.
    const float rowBottom = height / 2 - rect->AnchoredPosition().y + rect->Size().y / 2 + Padding;
    // With height 360, view 200 and cells 100 high, row 1 ends at 240 and scrolls by 40, while row
    // 0 ends at 120 and stays at 0. The inner max keeps the upper bound from falling below the
    // lower one, which clamp requires.
    const float top = std::clamp(rowBottom - view, 0.0f, std::max(0.0f, height - view));
    content->SetAnchoredPosition({0, top});
}

void SelectBadgeWindowView::OnCellClicked(BadgeSelectNode* cell, const BadgeInfo& entry) {
    current_ = entry.Name;
    MarkCell(cell);
    // Runs before Close, because OnDestroy empties the callback.
    if (onSelect_) onSelect_(entry);
    Close();
}

}  // namespace game
