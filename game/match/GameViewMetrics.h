// GameViewMetrics: what the match manager reads of the in-level window (`GameView`) to fit the
// board between its bars: the heights of `top_rect` and `bottom_rect`, in middle-canvas units.
// Until the level views install the real reading, the window has no bars and the board gets the
// whole screen.
#pragma once

#include <memory>
#include <utility>

#include "game/core/ServiceSlot.h"

namespace game {

class GameViewMetrics {
public:
    virtual ~GameViewMetrics() = default;

    static GameViewMetrics& GetInstance() { return ServiceSlot<GameViewMetrics>::Get(); }
    static void Install(std::unique_ptr<GameViewMetrics> metrics) { ServiceSlot<GameViewMetrics>::Install(std::move(metrics)); }

    virtual float GetTopBarHeight() { return 0.0f; }
    virtual float GetBottomBarHeight() { return 0.0f; }
};

}  // namespace game
