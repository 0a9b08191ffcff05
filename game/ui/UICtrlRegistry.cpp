/*
 * One function-local map, built on first use, backs every call here, so registrations made during
 * static initialisation already find it; an empty factory is dropped and leaves an earlier
 * registration in place.
 */
#include "game/ui/UICtrlRegistry.h"

namespace game {

std::map<UIId, UICtrlRegistry::Factory>& UICtrlRegistry::Table() {
    static std::map<UIId, Factory> table;
    return table;
}

void UICtrlRegistry::Register(UIId id, Factory factory) {
    if (!factory) return;
    Table()[id] = std::move(factory);
}

void UICtrlRegistry::Unregister(UIId id) { Table().erase(id); }

const UICtrlRegistry::Factory* UICtrlRegistry::Find(UIId id) {
    auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? nullptr : &it->second;
}

const std::map<UIId, UICtrlRegistry::Factory>& UICtrlRegistry::All() { return Table(); }

}  // namespace game
