/*
 * Holds the booster tiles of the start window and the small helpers for clicks, tasks and widgets.
 * Build makes one tile per booster kind and keeps weak references; the other methods go through
 * Nodes, which skips tiles that have been destroyed. A click changes a tile's selection, and
 * BuildList later turns the active tiles into the list a level starts with.
 */
#include "game/views/level/LevelStartViewCommon.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameConst.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/ui/UIMgr.h"

namespace game {

void PrePropTiles::Build(engine::Transform* parent) {
    nodes_.clear();
    // Kinds and unlock levels are parallel tables joined by row, so they must keep the same order
    // and length. A tile that cannot be made is left out.
    for (size_t row = 0; row < GameConst::PrePropKinds.size(); ++row) {
        engine::GameObject* go = levelwindow::MakeWidget(PrefabName::UI_PRE_PROP_NODE, parent);
        if (!go) continue;
        auto* node = go->GetOrAddComponent<PrePropNode>();
        node->Init(GameConst::PrePropKinds[row], GameConst::PrePropUnlockLevels[row]);
        engine::WeakRef<PrePropNode> weak(node);
        levelwindow::BindClick(go, [weak] {
            if (PrePropNode* tile = weak.Get()) OnTileClick(*tile);
        });
        nodes_.push_back(weak);
    }
}

void PrePropTiles::RefreshAll() {
    for (PrePropNode* node : Nodes()) {
        // The selection is settled first, so that the refresh draws its final state.
        node->DropSelectionIfNone();
        node->Refresh();
    }
}

void PrePropTiles::RefreshTexts() {
    for (PrePropNode* node : Nodes()) node->RefreshTexts();
}

PrePropNode* PrePropTiles::Find(PropType type) const {
    for (PrePropNode* node : Nodes())
        if (node->GetPropType() == type) return node;
    return nullptr;
}

std::vector<PrePropNode*> PrePropTiles::Nodes() const {
    std::vector<PrePropNode*> live;
    for (const auto& weak : nodes_)
        if (PrePropNode* node = weak.Get()) live.push_back(node);
    return live;
}

MatchMgr::PropList PrePropTiles::BuildList(PropType extra) const {
    std::vector<PropType> list;
    for (PrePropNode* node : Nodes())
        if (node->IsActive()) list.push_back(node->GetPropType());
    if (extra != PropType::None) list.push_back(extra);
    // No boosters is reported as no list at all, not as an empty one.
    if (list.empty()) return std::nullopt;
    return list;
}

// A locked tile gives only the click feedback, one in stock toggles and saves its selection, and
// one out of stock opens the purchase window.
void PrePropTiles::OnTileClick(PrePropNode& node) {
    GameUtil::PlayClickFeedback();
    if (LocalStore::GetInt(PrefKey::CurLevel) < node.UnlockLevel()) return;
    const PropType type = node.GetPropType();
    if (PlayerData::GetPropCount(type) > 0) {
        node.SetSelected(!node.IsSelected());
        PlayerData::SetPrePropSelected(type, node.IsSelected());
        return;
    }
    UIMgr::GetInstance().Open(UIId::BuyProp, {type, GameUtil::GetPropBuyCount(type), GameUtil::GetPropBuyPrice(type)});
}

namespace levelwindow {

// Replaces the node's earlier click action. A null node returns false, so callers can bind widgets
// that were not found.
bool BindClick(engine::GameObject* node, std::function<void()> action) {
    ZEventListener* listener = node ? ZEventListener::Get(node) : nullptr;
    if (!listener) return false;
    listener->OnClick = std::move(action);
    return true;
}

void RunTask(engine::Coroutine routine) { Pool<CoroutineRunner>::Get()->Run(std::move(routine), false); }

engine::GameObject* MakeWidget(PrefabName name, engine::Transform* parent) {
    return GameUtil::InstantiateTemplate(name, parent);
}

}  // namespace levelwindow

}  // namespace game
