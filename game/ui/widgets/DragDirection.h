// DragDirection: whether a drag over a list scrolls the list or swipes the pages around it. The
// drag stays undecided until it has moved 5 % of the screen width from where it began (the press);
// then it is
// vertical when it moved that far up or down (tested first), else horizontal, for the rest of
// the drag.
#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace game {

class DragDirection {
public:
    enum class Kind { Undecided = 0, Vertical = 1, Horizontal = 2 };
    static constexpr float ScreenShare = 0.05f;

    void Begin(engine::Vector2 at) {
        kind_ = Kind::Undecided;
        start_ = at;
    }
    // The drag's direction once it has reached `at`.
    Kind Resolve(engine::Vector2 at) {
        if (kind_ != Kind::Undecided) return kind_;
        const float threshold = ScreenShare * static_cast<float>(engine::Screen::Width());
        if (std::fabs(at.y - start_.y) >= threshold)
            kind_ = Kind::Vertical;
        else if (std::fabs(at.x - start_.x) >= threshold)
            kind_ = Kind::Horizontal;
        return kind_;
    }
    Kind Mode() const { return kind_; }

private:
    Kind kind_ = Kind::Undecided;
    engine::Vector2 start_;
};

}  // namespace game
