// TwinkleImage: fades its image in and out once at a random speed (1 to 2 levels per second),
// scaling its node with the level, then hides its node; shown again, it twinkles anew from 0.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class TwinkleImage : public engine::Cloneable<TwinkleImage> {
public:
    engine::WeakRef<engine::Image> mImage;

    void Start() override;
    void Update() override;

    float Level() const { return level_; }
    float Speed() const { return speed_; }

private:
    float level_ = 0;
    int direction_ = 1;
    float speed_ = 1;
};

}  // namespace game
