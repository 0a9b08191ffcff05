// PopParam: a floating text that the home screen shows at a point (the argument of OnMainPop):
// at the anchor's position, or at a world position, with a text key or a plain text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

struct PopParam {
    engine::WeakRef<engine::Transform> PosTrans;
    engine::Vector3 WorldPos;
    bool UseWorldPos = false;
    std::string Content;
    // Content is a text key, shown localized.
    bool Translate = false;
    std::vector<std::string> ContentArgs;
};

}  // namespace game
