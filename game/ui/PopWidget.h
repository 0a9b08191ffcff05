// PopWidget: what the UI root needs of the common toast, whose widget is built after this folder.
// The widgets library installs a maker; the root makes its toast with it when it starts.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/ui/PopParam.h"

namespace game {

class PopWidget {
public:
    using Maker = std::function<PopWidget*(engine::Transform* parent)>;

    virtual ~PopWidget() = default;
    // The component the widget is, so a holder can tell when it is gone.
    virtual engine::Component* AsComponent() = 0;
    virtual void Init(engine::Component* camera) = 0;
    virtual void SetAnchoredPos(engine::Vector2 position) = 0;
    virtual void Show(const PopParam& param) = 0;
    virtual void Hide() = 0;
};

}  // namespace game
