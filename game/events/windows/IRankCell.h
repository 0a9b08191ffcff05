// A pooled row view of a recycling rank list.
#pragma once

#include "engine/core/Math.h"

namespace game {

class IRankCell {
public:
    virtual ~IRankCell() = default;
    virtual engine::Rect GetRect() = 0;
    virtual void SetMaskable(bool maskable) = 0;
};

}  // namespace game
