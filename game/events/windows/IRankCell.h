// A pooled row view of a recycling rank list (CommonGroupRankWidget): the list positions it by its
// root rect and switches the mask clipping of everything it draws.
#pragma once

#include "engine/ui/RectTransform.h"

namespace game {

class IRankCell {
public:
    virtual ~IRankCell() = default;
    virtual engine::RectTransform* GetRect() = 0;
    virtual void SetMaskable(bool maskable) = 0;
};

}  // namespace game
