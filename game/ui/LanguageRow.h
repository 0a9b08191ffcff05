// LanguageRow: what the language window needs of one of its rows, whose widget is built after this
// folder. The widgets library's maker is installed by the boot; without one the list stays empty.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/LanguageId.h"

namespace game {

class LanguageRow {
public:
    using Maker = std::function<LanguageRow*(engine::Transform* parent)>;

    virtual ~LanguageRow() = default;
    virtual engine::Component* AsComponent() = 0;
    virtual void Init(LanguageId language) = 0;
    virtual void SetSelected(bool selected) = 0;
};

}  // namespace game
