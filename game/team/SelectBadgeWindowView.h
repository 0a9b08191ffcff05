// SelectBadgeWindowView: the badge picker (window SelectBadge, template UI_SELECT_BADGE, view name
// "SelectBadgeView"). A scrolling grid of four columns holds every badge of the set in its order;
// opening marks the caller's badge and scrolls its row to the top. A tap on a badge marks it,
// hands its entry to the caller's callback once and closes the window; the background, the close
// button and the back key close it without a call.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/team/BadgeSelectNode.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/TeamWindowViews.h"

// clang-format off
#define TRAYFALL_SELECT_BADGE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(BadgetSr, engine::ScrollRect, "main_rect/badge_rect/badget_sr") \
    X(BadgeContentRect, engine::RectTransform, "main_rect/badge_rect/badget_sr/viewport/badge_content_rect")
// clang-format on

namespace game {

class SelectBadgeViewRefs : public SelectBadgeView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SELECT_BADGE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SelectBadgeWindowView : public SelectBadgeViewRefs {
public:
    using Callback = std::function<void(const BadgeInfo&)>;

    static constexpr int Columns = 4;
    static constexpr float Spacing = 20;  // between cells, both ways
    static constexpr float Padding = 10;  // around the grid, all four sides

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void Setup(const std::string& badge, const Callback& onSelect) override;
    void Close();

    int CellCount() const { return static_cast<int>(cells_.size()); }
    BadgeSelectNode* GetCell(int index) const;

private:
    void BuildGrid();
    void MarkCell(const BadgeSelectNode* cell);
    void ScrollToCell(BadgeSelectNode* cell);
    void OnCellClicked(BadgeSelectNode* cell, const BadgeInfo& entry);

    std::vector<engine::WeakRef<BadgeSelectNode>> cells_;
    std::string current_;
    Callback onSelect_;
};

}  // namespace game
