// ItemFacing: keeps an item's picture readable from the camera while its body tumbles. It sits on
// the item's look (a child of the body that only draws): each frame, after the body has moved,
// the look takes the body's pose, turned by the least rotation that brings the picture's face
// within MaxTilt degrees of the line to the camera. A pose already within it is kept as it is, so
// the look follows the body exactly in most poses and never jumps; which of the two faces turns to
// the camera changes only once the other one is clearly nearer (Hysteresis), so a token resting on
// its edge does not flip from frame to frame. The body, its collider and what the picker hits are
// untouched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ItemFacing : public engine::Behaviour {
public:
    // The most the face may lean away from the camera: cos 35 degrees, about 0.82 of the picture,
    // shows.
    static constexpr float MaxTilt = 35.0f;
    // How much nearer (as a cosine) the other face must be before it becomes the shown one.
    static constexpr float Hysteresis = 0.1f;

    // The face's normal in the look's own space (the token's thickness axis).
    void SetFaceNormal(engine::Vector3 local) { faceNormal_ = local.Normalized(); }
    engine::Vector3 FaceNormal() const { return faceNormal_; }

    // The look's rotation relative to the body that shows the face to a viewer at `eye`, for a
    // body at `position` turned by `body`; `front` says which face shows and is updated.
    static engine::Quaternion Facing(engine::Quaternion body, engine::Vector3 position, engine::Vector3 eye,
                                     engine::Vector3 faceNormal, bool& front);

    // Turns the look for the main camera now.
    void Face();

protected:
    void LateUpdate() override { Face(); }

private:
    engine::Vector3 faceNormal_ = engine::Vector3::Up();
    bool front_ = true;
};

}  // namespace game
