/*
 * Runs a level from 0 up to 1 and back, and writes it to both scale and alpha. At speed 2 the
 * whole twinkle takes about one second.
 */
#include "game/core/TwinkleImage.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/core/GameRandom.h"

namespace game {

void TwinkleImage::Start() {
    speed_ = GameRandom::Range(1.0f, 2.0f);
    // Starts transparent, to match level 0.
    if (engine::Image* image = mImage.Get()) image->SetColor({1, 1, 1, 0});
}

void TwinkleImage::Update() {
    const float step = engine::Time::DeltaTime() * speed_;
    bool hide = false;
    if (direction_ == 1) {
        level_ += step;
        if (level_ > 1) {
            level_ = 1;
            direction_ = -1;
        }
    } else {
        level_ -= step;
        if (level_ < 0) {
            // Level 0 and direction 1 are the starting state, so the next showing begins with a
            // fade in.
            level_ = 0;
            direction_ = 1;
            hide = true;
        }
    }
    transform()->SetLocalScale({level_, level_, level_});
    if (engine::Image* image = mImage.Get()) image->SetColor({1, 1, 1, level_});
    if (hide) gameObject()->SetActive(false);
}

}  // namespace game
