#include "game/views/level/CommonCupRaceMultiperWidget.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/FormatComposite.h"

namespace game {

namespace {

void ShowChild(engine::GameObject* cell, const char* path, bool on) {
    if (engine::GameObject* child = engine::FindNode(cell, path)) child->SetActive(on);
}

}  // namespace

void CommonCupRaceMultiperWidget::BuildCells(const std::vector<int>& multipliers) {
    for (const auto& cell : cells_)
        if (engine::GameObject* go = cell.Get()) engine::Object::Destroy(go);
    cells_.clear();
    current_ = -1;
    engine::GameObject* original = cellGo_.Get(GetRoot());
    if (!original) return;
    original->SetActive(false);
    const size_t count = multipliers.size();
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* cell = engine::GameObject::Instantiate(*original, GetRoot());
        cell->SetActive(true);
        if (engine::GameObject* value = engine::FindNode(cell, "value_tmpu"))
            if (auto* label = value->GetComponent<engine::RichText>()) label->SetText(FormatComposite("x{0}", multipliers[i]));
        ShowChild(cell, "end_go", i == 0 || i + 1 == count);
        ShowChild(cell, "current_go", false);
        cells_.emplace_back(cell);
    }
}

void CommonCupRaceMultiperWidget::SetCurrentIndex(int index) {
    const int count = GetCellCount();
    if (count == 0) return;
    current_ = std::clamp(index, 0, count - 1);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* cell = cells_[static_cast<size_t>(i)].Get();
        if (!cell) continue;
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * CellSpacing;
        engine::RectTransform::Ensure(cell)->SetAnchoredPosition({x, 0});
        ShowChild(cell, "current_go", i == current_);
    }
}

engine::GameObject* CommonCupRaceMultiperWidget::GetCell(int index) const {
    if (index < 0 || index >= GetCellCount()) return nullptr;
    return cells_[static_cast<size_t>(index)].Get();
}

void CommonCupRaceMultiperWidget::OnDestroy() {
    cells_.clear();
    ClearWidgets(cellGo_);
}

}  // namespace game
