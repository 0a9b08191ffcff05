// Camera: a view of the world from its transform, looking along the transform's forward (+Z)
// axis, perspective or orthographic. It draws into its target texture, or onto the screen within
// its viewport rect (normalised: 0..1 across the target, from the bottom-left corner).
//
// Coordinates: a screen point is in pixels of the target from its bottom-left corner, with z the
// distance in front of the camera in world units; a viewport point is the same normalised to the
// camera's rect. Rays start on the near plane.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

class RenderTexture;

class Camera : public Cloneable<Camera> {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    Camera() = default;

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = Mathf::Clamp(degrees, 1e-5f, 179.0f); }
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect rect) { viewport_ = rect; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color color) { background_ = color; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }

    // The viewport in pixels of the target (clipped to it), and its proportions.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // World to camera space, OpenGL style (the camera looks down -Z), and camera to clip space.
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Draws this camera once into its target texture now (logged and skipped without one).
    void Render();

    // The enabled camera tagged "MainCamera" with the lowest depth, or null.
    static Camera* Main();
    // Enabled cameras, lowest depth first.
    static std::vector<Camera*> AllCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Size of what the camera draws into: its texture, or the screen.
    Vector2 TargetSize() const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Rect viewport_{0, 0, 1, 1};
    Color background_{0.192f, 0.302f, 0.475f, 0.0f};
    float depth_ = 0.0f;
    LayerMask cullingMask_ = LayerMask::Everything();
    std::shared_ptr<RenderTexture> target_;
};

}  // namespace engine
