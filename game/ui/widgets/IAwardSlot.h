// IAwardSlot: an item tile that award windows make and fill (the awards, open-box, festival-deal
// and bubble windows). Callers run BindRoot right after making the slot.
#pragma once

#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"

namespace game {

class IAwardSlot {
public:
    virtual ~IAwardSlot() = default;

    // The slot's own rect becomes its binding root.
    virtual void BindRoot() = 0;
    virtual engine::RectTransform* GetRect() = 0;
    // Shows an item and its count.
    virtual void SetProp(const PropConfig& award) = 0;
    virtual void SetActive(bool show) = 0;
};

}  // namespace game
