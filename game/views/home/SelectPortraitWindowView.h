// SelectPortraitWindowView: the portrait and name window (window SelectPortrait, view name
// "SelectPortraitView"). A scrolling grid holds every portrait of the default pool with the chosen
// one marked; a tap marks another, the confirm button stores it as PortraitId and announces
// OnPortraitChange (nothing when it is the stored one). The large preview shows the marked
// portrait (the stored one on opening and after a change elsewhere), with the gold border while the
// gold-portrait privilege runs, and the name shows plain
// or in gold lettering. A tap on the name opens the change-name window while no change has been
// made, else a notice. Closing drops the grid's choice.
#pragma once

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/views/home/SelectPortraitViewRefs.h"

namespace game {

class SelectPortraitWindowView : public SelectPortraitViewRefs {
public:
    // Grid margins and spacing, in the content's units.
    static constexpr float MarginTop = 25;
    static constexpr float MarginBottom = 25;
    static constexpr float MarginLeft = 0;
    static constexpr float MarginRight = 0;
    static constexpr float SpacingX = 23;
    static constexpr float SpacingY = 17;

    // The cells that fit side by side in a content width; at least one, so a content narrower
    // than a cell still lays the portraits out in one column.
    static int GetColumnCount(float contentWidth, float cellWidth);

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    // The window's events: OnPortraitChange, OnNameChange, OnGoldPortraitChange.
    void RefreshPortrait() override;
    void RefreshName() override;
    void RefreshGoldPortrait() override;

    int SelectedIndex() const { return selected_; }
    void SetSelectedIndex(int index);
    void OnPortraitClicked(int index) { SetSelectedIndex(index); }
    void RefreshSelection();
    void RefreshNameLabels();
    void RefreshEditMark();
    void ScrollToSelected();
    void OnNameClicked();
    void OnConfirmClicked();
    void OnCloseClicked();
    void CloseWindow();

    int GridNodeCount() const { return static_cast<int>(nodes_.size()); }
    PortraitNode* GetGridNode(int index) const;
    PortraitNode* GetPreview() const { return preview_.Get(); }

private:
    void BuildGrid();
    // The stored portrait, clamped to the pool.
    static int StoredPortrait();

    std::vector<engine::WeakRef<PortraitNode>> nodes_;
    engine::WeakRef<PortraitNode> preview_;
    engine::Vector2 cellSize_;
    int selected_ = 0;
};

}  // namespace game
