// Shows or hides a node that a view may not have (a template without the child): nothing for null.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

inline void ShowNode(engine::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

inline void ShowNode(engine::Component* part, bool shown) {
    if (part) part->gameObject()->SetActive(shown);
}

}  // namespace game
