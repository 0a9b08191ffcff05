// AdjustEntityMgr: the item-placement rig behind the adjust window. It builds an off-scene rig far
// from the board (an entity root tilted 15 degrees and an orthographic camera that renders into
// the window's texture), loads one item at a time into it with a box around its mesh and a copy
// of the seven-slot tray, turns the scene light, applies and reads the item's pose, saves it into
// the item's placement record or the default record of the "AdjustEntity" table, and writes PNG
// snapshots "./ScreenShot/<name>.png" of the camera's picture.
//
// All state is the process's (static). Setters and getters of the item do nothing, or give 0,
// while no item is loaded; the rotation and light setters still keep their values. Loads run one
// after the other; a load or a snapshot blocks the UI's input until it ends, also when it fails.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RenderTexture;
class Transform;
}  // namespace engine

namespace game {

class MatchEntity;

class AdjustEntityMgr {
public:
    AdjustEntityMgr() = delete;

    static constexpr const char* SnapshotFolder = "ScreenShot";
    static constexpr float RigDistance = 2000.0f;
    static constexpr float RootTilt = 15.0f;
    static constexpr float BoundsMargin = 1.05f;

    static void SetupCaptureRig(float orthographicSize, std::shared_ptr<engine::RenderTexture> target);
    static void DestroyCaptureRig();

    // Frame task: waits while another load runs, then loads the item (its pose from its own
    // record, or the default record when `useDefault` is set or it has none) and calls `done`.
    static engine::Coroutine LoadEntity(std::string name, bool useDefault, std::function<void()> done);
    // The loaded item again with the default pose, on a pooled runner; nothing when none is loaded.
    static void ResetToDefault(std::function<void()> done);

    static void SetPositionX(float v);
    static void SetPositionY(float v);
    static void SetPositionZ(float v);
    static float GetPositionX();
    static float GetPositionY();
    static float GetPositionZ();
    static void SetRotationX(float degrees);
    static void SetRotationY(float degrees);
    static void SetRotationZ(float degrees);
    static float GetRotationX();
    static float GetRotationY();
    static float GetRotationZ();
    // Turns the item by these Euler angles about the world axes and returns its new local Euler
    // angles (zero when none is loaded); the stored rotation angles stay until the caller sets them.
    static engine::Vector3 RotateEntity(engine::Vector3 degrees);
    static void SetScale(float factor);
    static float GetScale();
    static void SetLightAngleX(float degrees);
    static void SetLightAngleY(float degrees);
    static void SetLightAngleZ(float degrees);
    static float GetLightAngleX();
    static float GetLightAngleY();
    static float GetLightAngleZ();
    static void SetBoundsVisible(bool visible);
    static bool BoundsVisible();
    // Slot 1..7 of the tray at the rig's centre; other values only log.
    static void ShowSlot(int slot);

    static void SaveEntityPose();
    static void SaveAsDefault();
    // The snapshot task on a pooled runner.
    static void CaptureSnapshot();
    static engine::Coroutine CaptureSnapshotTask();
    static bool HasSnapshot(const std::string& name);

    // For the window and tests: what the rig holds now.
    static const std::string& CurrentName();
    static MatchEntity* Entity();
    static engine::Transform* BoundsBox();
    static engine::Transform* Tray();
    static engine::Camera* RigCamera();
    static bool IsLoading();
};

}  // namespace game
