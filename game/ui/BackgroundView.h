// BackgroundView: the full-screen picture of the lowest window layer, scaled on every opening so
// that it covers the whole window whatever the screen's shape.
#pragma once

#include "engine/core/Math.h"
#include "game/ui/BackgroundViewRefs.h"

namespace game {

class BackgroundView : public BackgroundViewRefs {
public:
    // The uniform scale that makes a picture of `picture` size cover a window of `window` size:
    // it matches the window's height when the picture is relatively wider, else its width.
    static float CoverScale(engine::Vector2 picture, engine::Vector2 window);

    void OnOpen() override;
    void FitToScreen();
};

}  // namespace game
