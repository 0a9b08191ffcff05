// UiNode: a UI node for tests that place things by pixel: anchored at its parent's bottom-left,
// so `position` is its lower-left corner.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace testkit {

inline engine::RectTransform* CornerNode(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                         engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = engine::RectTransform::Of(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace testkit
