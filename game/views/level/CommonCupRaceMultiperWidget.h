// CommonCupRaceMultiperWidget: the row of cup-race multipliers (template
// UI_COMMON_CUP_RACE_MULTIPER_WIDGET), one cell per multiplier ("x{0}"), the first and last
// marked as the ends, the current one highlighted. The cells are copies of the template's hidden
// `cell_go`.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class CommonCupRaceMultiperWidget : public UINodeRefs {
public:
    static constexpr float CellSpacing = 105;

    // Replaces the cells with one per value.
    void BuildCells(const std::vector<int>& multipliers);
    // Lays the cells out CellSpacing apart around the centre and highlights the cell at the
    // index, clamped to the list.
    void SetCurrentIndex(int index);

    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    int GetCurrentIndex() const { return current_; }
    engine::GameObject* GetCell(int index) const;

    void OnDestroy() override;

private:
    std::vector<engine::WeakRef<engine::GameObject>> cells_;
    int current_ = -1;
    UIWidget<engine::GameObject> cellGo_{"cell_go"};
};

}  // namespace game
