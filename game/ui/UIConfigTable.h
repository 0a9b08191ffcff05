// UIConfigTable: the window table, one fixed row per window id, built on first use and never
// changed. Only the window manager reads it; everyone else names windows by id.
#pragma once

#include <map>

#include "game/ui/UIConfig.h"

namespace game {

class UIConfigTable {
public:
    UIConfigTable() = delete;

    // The row filed under the id; null for `None` and any value without a row.
    static const UIConfig* GetConfig(UIId id);
    // Every row, in id order.
    static const std::map<UIId, UIConfig>& All();
};

}  // namespace game
