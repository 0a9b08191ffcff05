// What the level start window and the fail window share: the row of pre-level booster tiles with
// its click rules and the booster list handed to a level start, and the small window routines
// (taps, frame tasks, widget copies) both views use.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"
#include "game/match/MatchMgr.h"
#include "game/views/level/PrePropNode.h"

namespace game {

class PrePropTiles {
public:
    // One tile per row of the pre-prop table under `parent`, in table order, each bound to
    // OnTileClick.
    void Build(engine::Transform* parent);
    // Drops the selection of boosters no longer owned, then redraws every tile.
    void RefreshAll();
    void RefreshTexts();
    PrePropNode* Find(PropType type) const;
    std::vector<PrePropNode*> Nodes() const;
    // The active tiles' boosters in table order, then `extra` unless None; none when empty.
    MatchMgr::PropList BuildList(PropType extra) const;

    // Below the unlock level nothing but the feedback; with some owned the selection toggles;
    // with none owned the booster's purchase window opens.
    static void OnTileClick(PrePropNode& node);

private:
    std::vector<engine::WeakRef<PrePropNode>> nodes_;
};

namespace levelwindow {

// The click of the node's pointer listener; false when there is no node.
bool BindClick(engine::GameObject* node, std::function<void()> action);
// Starts a frame task on a pooled runner.
void RunTask(engine::Coroutine routine);
// A copy of the widget template under `parent`: the resource registry's when it holds one, else
// the UI template of the same name; null when neither exists.
engine::GameObject* MakeWidget(PrefabName name, engine::Transform* parent);

}  // namespace levelwindow

}  // namespace game
