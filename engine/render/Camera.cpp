/*
 * Converts points between world, viewport and screen space and keeps the camera listed with the
 * render system while it is enabled. Nothing is cached: each call works from the current
 * transform, lens settings and target, so a change shows in the next call. PixelRect feeds Aspect,
 * which shapes both the projection and its hand-written inverse in ViewportToWorldPoint. Screen
 * conversions all pass through viewport space.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderTexture.h"

namespace engine {

Vector2 Camera::TargetSize() const {
    if (target_) return {static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
    return Screen::Size();
}

Rect Camera::PixelRect() const {
    Vector2 size = TargetSize();
    // Edges are clamped, not the size, so a rect hanging off the target keeps just its visible
    // part: edges -0.25 and 0.25 on an 800 pixel wide target give 0 to 200.
    float x0 = Mathf::Clamp01(viewport_.XMin()), x1 = Mathf::Clamp01(viewport_.XMax());
    float y0 = Mathf::Clamp01(viewport_.YMin()), y1 = Mathf::Clamp01(viewport_.YMax());
    // The max collapses reversed edges to zero size instead of a negative one.
    return Rect::MinMax(x0 * size.x, y0 * size.y, std::max(x0, x1) * size.x, std::max(y0, y1) * size.y);
}

int Camera::PixelWidth() const { return Mathf::RoundToInt(PixelRect().width); }
int Camera::PixelHeight() const { return Mathf::RoundToInt(PixelRect().height); }

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    Transform* t = transform();
    // Unit scale keeps a scaled object from stretching the view.
    Matrix4x4 view = Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
    // Negates the z row, turning the transform's +Z forward into -Z: a point 5 units ahead gets
    // view z -5, hence the -view.z in WorldToViewportPoint.
    for (int c = 0; c < 4; ++c) view.m[c][2] = -view.m[c][2];
    return view;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect, near_, far_);
    float h = orthographicSize_, w = orthographicSize_ * aspect;
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 view = WorldToCameraMatrix() * Vector4{world.x, world.y, world.z, 1.0f};
    Vector4 clip = ProjectionMatrix() * view;
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float depth = viewport.z;
    // Half the view's height at that depth: a 60 degree field at depth 10 gives about 5.77. In
    // perspective, depth 0 puts every viewport point at the camera's position.
    float halfHeight = orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float halfWidth = halfHeight * Aspect();
    Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, depth};
    Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    Transform* t = transform();
    // Orthographic rays are parallel; perspective ones fan out from the camera's position.
    Vector3 direction = orthographic_ ? t->Forward() : onNear - t->Position();
    return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    if (!target_) {
        Log::Warning("Camera::Render on '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                     "' skipped: the camera has no target texture");
        return;
    }
    RenderSystem* system = RenderSystem::Get();
    if (!system) return;
    system->Backend().RenderCamera(*this, *target_, system->CurrentFrame());
}

Camera* Camera::Main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    // Returning the first match relies on the list being ordered lowest depth first.
    for (Camera* c : system->Cameras())
        if (c->gameObject() && c->gameObject()->CompareTag(MainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    RenderSystem* system = RenderSystem::Find();
    return system ? system->Cameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Get()) system->Register(this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Unregister(this);
}

}  // namespace engine
