// What the developer windows' tests read of the UI root's floating notices.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIRoot.h"

namespace devtools {

// Whether a floating notice of the UI root shows the text.
inline bool NoticeShown(const std::string& text) {
    for (auto* label : game::UIRoot::GetInstance()->gameObject()->GetComponentsInChildren<engine::RichText>())
        if (label->gameObject()->ActiveInHierarchy() && label->GetText() == text) return true;
    return false;
}

}  // namespace devtools
