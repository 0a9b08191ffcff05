// The row of cup-race multipliers ("x1", "x2", ...) with the current one highlighted, as the level
// windows that warn about losing the multiplier and the cup ranking show it. The row
// (CommonCupRaceMultiperWidget, template UI_COMMON_CUP_RACE_MULTIPER_WIDGET) makes one cell
// (CommonCupRaceMultiperNode, template UI_COMMON_CUP_RACE_MULTIPER_NODE) per value; the first and
// last cells have their own end sprites. The row knows nothing of the race itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"

// clang-format off
#define TRAYFALL_CUP_RACE_MULTIPER_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(NormalMultiperTmpu, engine::RichText, "normal_multiper_tmpu") \
    X(SelectMultiperTmpu, engine::RichText, "select_multiper_tmpu")
// clang-format on

namespace game {

class CommonCupRaceMultiperNodeViewRefs : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_RACE_MULTIPER_NODE_BINDINGS)
public:
    void OnDestroy() override { ClearBindings(); }

protected:
    void BindOwnRoot() {
        InitRoot(engine::RectTransform::Of(transform()));
        InitBindings(transform());
    }
};

class CommonCupRaceMultiperNode : public engine::Cloneable<CommonCupRaceMultiperNode, CommonCupRaceMultiperNodeViewRefs> {
public:
    static constexpr float NormalWidth = 105;
    static constexpr float SelectWidth = 105;
    static constexpr float SelectOffset = -1;

    // Set on the template: the unselected and selected backgrounds of the first, a middle and the
    // last cell.
    std::string NormalLeftSp, NormalSp, NormalRightSp;
    std::string SelectLeftSp, SelectSp, SelectRightSp;

    // isFirst: true for the first cell, false for the last, none for a middle one.
    void Init(int value, std::optional<bool> isFirst);
    void SetSelected(bool selected);

    std::optional<bool> EndMarker() const { return isFirst_; }

private:
    std::optional<bool> isFirst_;
};

class CommonCupRaceMultiperWidget : public UINodeRefs {
public:
    // Makes one cell per value after the existing ones (a row is built once); a null list leaves
    // the row as it is.
    void BuildCells(const std::vector<int>* values);
    void BuildCells(const std::vector<int>& values) { BuildCells(&values); }
    // Sizes the row to its cells, places them side by side around its middle and highlights the
    // cell at the index, clamped to the row.
    void SetCurrentIndex(int index);

    int GetCellCount() const { return static_cast<int>(cells_.size()); }
    int GetCurrentIndex() const { return current_; }
    CommonCupRaceMultiperNode* GetCell(int index) const;

    void OnDestroy() override { cells_.clear(); }

private:
    std::vector<engine::WeakRef<CommonCupRaceMultiperNode>> cells_;
    int current_ = -1;
};

// The cell's component with its six sprites read from the template.
void RegisterCupRaceMultiperNode();

}  // namespace game
