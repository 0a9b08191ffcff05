// Small helpers the developer windows share: a click bound to a node's pointer listener, and the
// live members of a list of rows that only grows.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/ZEventListener.h"

namespace game {

// Replaces the node's click action; nothing for a null node.
inline void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

// The first `count` rows of the list that still exist, in order.
template <class T>
std::vector<T*> LiveRows(const std::vector<engine::WeakRef<T>>& rows, std::size_t count = std::numeric_limits<std::size_t>::max()) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < rows.size() && i < count; ++i)
        if (T* row = rows[i].Get()) out.push_back(row);
    return out;
}

}  // namespace game
