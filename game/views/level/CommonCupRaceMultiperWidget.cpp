/*
 * Builds a row of multiplier cells and lays it out around its centre with one cell highlighted.
 * BuildCells creates the cells and gives each its text and its place in the row; SetCurrentIndex
 * then sets the row's width, switches every live cell's look and positions it. The cells' sprite
 * names come from the template through the registered reader.
 */
#include "game/views/level/CommonCupRaceMultiperWidget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/define/ResourceNames.h"

namespace game {

namespace {

void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void CommonCupRaceMultiperNode::Init(int value, std::optional<bool> isFirst) {
    BindOwnRoot();
    isFirst_ = isFirst;
    // Both labels get the same text here, so SetSelected only has to switch which one is visible.
    const std::string text = FormatComposite("x{0}", value);
    if (engine::RichText* label = GetNormalMultiperTmpu()) label->SetText(text);
    if (engine::RichText* label = GetSelectMultiperTmpu()) label->SetText(text);
}

void CommonCupRaceMultiperNode::SetSelected(bool selected) {
    // `!isFirst_` asks whether the marker is empty, meaning a middle cell, and not whether it
    // holds false, which marks the last cell.
    const std::string& sprite = !isFirst_ ? (selected ? SelectSp : NormalSp)
                                : *isFirst_ ? (selected ? SelectLeftSp : NormalLeftSp)
                                            : (selected ? SelectRightSp : NormalRightSp);
    if (engine::Image* image = GetBgImg()) {
        image->SetSprite(sprite);
        image->SetNativeSize();
        // The root copies the size the image has just taken from its sprite, so this must follow
        // SetNativeSize.
        if (engine::RectTransform* root = GetRoot()) root->SetSizeDelta(image->rectTransform()->SizeDelta());
    }
    Show(GetNormalMultiperTmpu(), !selected);
    Show(GetSelectMultiperTmpu(), selected);
}

void CommonCupRaceMultiperWidget::BuildCells(const std::vector<int>* values) {
    InitRoot(engine::RectTransform::Of(transform()));
    if (!values) return;
    const std::size_t count = values->size();
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject* go = GameUtil::InstantiateTemplate(PrefabName::UI_COMMON_CUP_RACE_MULTIPER_NODE, GetRoot());
        if (!go) return;  // logged by the template lookup
        auto* cell = go->GetOrAddComponent<CommonCupRaceMultiperNode>();
        std::optional<bool> isFirst;
        // The first test wins in a row of one, so a single cell gets the left end sprites.
        if (i == 0) isFirst = true;
        else if (i + 1 == count) isFirst = false;
        cell->Init((*values)[i], isFirst);
        cells_.emplace_back(cell);
    }
}

void CommonCupRaceMultiperWidget::SetCurrentIndex(int index) {
    const int count = GetCellCount();
    // Three cells give 2 * 105 + 105 = 315, with centres at -105, 0 and 105; if the middle one is
    // selected, its offset moves it to -1.
    const float width =
        static_cast<float>(count - 1) * CommonCupRaceMultiperNode::NormalWidth + CommonCupRaceMultiperNode::SelectWidth;
    engine::RectTransform* root = GetRoot();
    if (root) root->SetSizeDelta({width, root->SizeDelta().y});
    // An empty row gets width 0 and keeps its current index; going on would call clamp with an
    // upper bound of -1, below the lower one.
    if (count == 0) return;
    current_ = std::clamp(index, 0, count - 1);
    int placed = 0;
    for (int i = 0; i < count; ++i) {
        CommonCupRaceMultiperNode* cell = cells_[static_cast<std::size_t>(i)].Get();
        // A destroyed cell is skipped without raising `placed`, so the cells after it close the
        // gap.
        if (!cell) continue;
        const bool selected = i == current_;
        cell->SetSelected(selected);
        float x = static_cast<float>(placed) * CommonCupRaceMultiperNode::NormalWidth +
                  CommonCupRaceMultiperNode::NormalWidth / 2 - width / 2;
        if (selected) x += CommonCupRaceMultiperNode::SelectOffset;
        if (engine::RectTransform* rect = cell->GetRoot()) rect->SetAnchoredPosition({x, 0});
        ++placed;
    }
}

// Null for an index outside the row and also for a cell that has been destroyed.
CommonCupRaceMultiperNode* CommonCupRaceMultiperWidget::GetCell(int index) const {
    if (index < 0 || index >= GetCellCount()) return nullptr;
    return cells_[static_cast<std::size_t>(index)].Get();
}

void RegisterCupRaceMultiperNode() {
    namespace P = engine::TemplateProperties;
    engine::ComponentRegistry::Instance().Register<CommonCupRaceMultiperNode>(
        "CommonCupRaceMultiperNode", [](CommonCupRaceMultiperNode& node, const nlohmann::json& p, engine::TemplateContext&) {
            const std::pair<const char*, std::string*> sprites[] = {
                {"normalLeftSp", &node.NormalLeftSp}, {"normalSp", &node.NormalSp},     {"normalRightSp", &node.NormalRightSp},
                {"selectLeftSp", &node.SelectLeftSp}, {"selectSp", &node.SelectSp},     {"selectRightSp", &node.SelectRightSp},
            };
            // A sprite key missing from the template leaves that field unchanged.
            for (const auto& [key, into] : sprites)
                if (auto v = P::String(p, key)) *into = *v;
        });
}

}  // namespace game
