/*
 * Turns the drawn part of an item toward the camera without touching its body. The turn is
 * computed from poses alone, and Face feeds it the live ones, so a frame depends on earlier ones
 * only through front_.
 */
#include "game/match/ItemFacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace game {

engine::Quaternion ItemFacing::Facing(engine::Quaternion body, engine::Vector3 position, engine::Vector3 eye,
                                      engine::Vector3 faceNormal, bool& front) {
    const engine::Vector3 toEye = (eye - position).Normalized();
    const engine::Vector3 normal = body * faceNormal;
    const float along = engine::Vector3::Dot(normal, toEye);
    // With the front showing, a cosine of -0.05 changes nothing and -0.15 flips to the back; the
    // back then needs more than 0.1 to flip again.
    if (front ? along < -Hysteresis : along > Hysteresis) front = !front;
    const engine::Vector3 shown = front ? normal : normal * -1.0f;
    const float cosine = std::clamp(engine::Vector3::Dot(shown, toEye), -1.0f, 1.0f);
    const float tilt = std::acos(cosine) * engine::Mathf::Rad2Deg;
    if (tilt <= MaxTilt) return engine::Quaternion::Identity();
    engine::Vector3 axis = engine::Vector3::Cross(shown, toEye);
    if (axis.Magnitude() < 1e-5f) {
        // Straight away from the viewer: any axis across the line of sight turns it back.
        axis = engine::Vector3::Cross(toEye, std::fabs(toEye.y) < 0.9f ? engine::Vector3::Up() : engine::Vector3::Right());
    }
    // Only the excess is turned away: a face leaning 50 degrees turns by 15 and ends at 35, so the
    // pose meets the untouched ones at the limit.
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(tilt - MaxTilt, axis.Normalized());
    // The world turn seen from the body: body⁻¹ · turn · body.
    return body.Inverse() * turn * body;
}

void ItemFacing::Face() {
    engine::Transform* look = transform();
    engine::Transform* body = look->Parent();
    const engine::Camera* camera = engine::Camera::Main();
    if (!body || !camera) return;
    look->SetLocalRotation(Facing(body->Rotation(), body->Position(), camera->transform()->Position(), faceNormal_, front_));
}

}  // namespace game
