// UINodeRefs: the base of the bindings of a reusable node inside a window (a list row, a tile, a
// counter). The node's owner calls InitRoot with the node's own rect transform before the first
// getter; the node's UIWidget caches are kept for the node's life.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class UINodeRefs : public engine::Behaviour {
public:
    void InitRoot(engine::RectTransform* root) { root_ = root; }
    engine::RectTransform* GetRoot() const { return root_.Get(); }

private:
    engine::WeakRef<engine::RectTransform> root_;
};

}  // namespace game
