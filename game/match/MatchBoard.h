// MatchBoard: the 3D scene around a level: the game camera's pose and fit, the floor, the five
// invisible walls that keep the heap on the board, the tray of seven slots below the board and the
// parent of the board items. The camera looks down at 75 degrees, so depths on the board appear
// shortened by sin 75; the fit and the tray undo that with the depth stretch 1 / sin 75.
//
// Coordinates: x to the right, z along the board's depth (away from the player), y up. The walls
// and the tray are made once per scene entry and only moved by later fits; the floor mesh is made
// once for the board's lifetime.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace game {

// One tray slot, in tray space (x to the right, the second value along the board's depth).
struct SlotLayout {
    engine::Vector2 EntityPos;  // where an item stands, in the tray's item layer
    engine::Vector2 TilePos;
    engine::Vector2 TileSize;
    std::string_view TileTexture;
    std::string_view LightTexture;  // the tile material's `_LightTex`
    bool Mirrored = false;          // textures mirrored horizontally
};

class MatchBoard {
public:
    static constexpr int SlotCount = 7;
    static constexpr float CameraHeight = 100.0f;
    static constexpr float CameraPitch = 75.0f;
    static constexpr float CameraDepthOffset = 26.79492f;  // 100 tan 15
    static constexpr float PosedDepthStretch = 1.0352762f;  // 1 / sin 75
    static constexpr float WallThickness = 10.0f;
    static constexpr float WallHeight = 50.0f;
    static constexpr float FloorWidth = 7.2f;
    static constexpr float FloorDepth = 12.8f;
    static constexpr float TrayShadowWidth = 6.98f;
    static constexpr float TrayDepth = 1.19f;
    static constexpr float TrayHeight = 5.0f;
    static constexpr float TrayItemLayerHeight = 0.1f;
    static constexpr float TrayDepthShift = 1.3397461f;  // 5 tan 15
    static constexpr engine::Vector2 BoardSize{7.0f, 8.4f};
    static constexpr float MarginTop = 0.1f;
    static constexpr float MarginBottom = 0.1f;
    static constexpr float MarginLeft = 0.1f;
    static constexpr float MarginRight = 0.1f;

    static const std::array<SlotLayout, SlotCount>& SlotLayouts();
    // A flat rectangle in the xz plane facing up, w across and d deep.
    static std::shared_ptr<engine::Mesh> BuildQuadMesh(float w, float d);

    MatchBoard();
    ~MatchBoard();

    // The scene's game camera (null: none), and the parent of the board items.
    void SetCamera(engine::Camera* camera);
    void CreateEntityRoot();

    // Local rotation (75, 0, 0) and position (0, 100, -100 tan 15); sets the depth stretch.
    void PoseCamera();
    void CreateFloor();
    // Fits board and tray between the bars (top and bottom bar heights, the canvas height they
    // stand on, the screen's height-to-width ratio); then floor, walls and tray follow.
    void FitCameraToBoard(float topBar, float bottomBar, float canvasHeight, float screenRatio);
    // The same fit for a new screen during a level, with the board left where it lies: what the
    // fit would move the board by, the camera, floor and tray are moved back by instead, so the
    // view is the same and no item moves.
    void RefitCameraToBoard(float topBar, float bottomBar, float canvasHeight, float screenRatio);
    void FitFloor(float screenRatio);
    void BuildWalls();
    void PlaceSlotTray();
    void BuildSlotTray();

    // The slot's item position in world space; zero outside 0..6 or without a tray.
    engine::Vector3 GetSlotWorldPosition(int slot) const;
    // The slot's item position in the tray's item layer plus an item's placement offset; zero
    // outside 0..6.
    static engine::Vector3 GetSlotLocalPosition(engine::Vector3 offset, int slot);

    void DestroyFloor();
    void DestroyWalls();
    // Forgets (and destroys) every object of the scene entry; the floor mesh stays.
    void Clear();

    engine::Camera* GetCamera() const { return camera_.Get(); }
    engine::Transform* GetEntityRoot() const { return entityRoot_.Get(); }
    engine::GameObject* GetFloor() const { return floor_.Get(); }
    const std::shared_ptr<engine::Mesh>& GetFloorMesh() const { return floorMesh_; }
    std::vector<engine::Transform*> GetWalls() const;
    bool HasWalls() const { return !walls_.empty(); }
    engine::Transform* GetTrayRoot() const { return trayRoot_.Get(); }
    engine::Transform* GetTrayEntityRoot() const { return trayEntityRoot_.Get(); }
    std::vector<engine::Transform*> GetSlotTiles() const;
    const std::vector<std::shared_ptr<engine::Material>>& GetSlotMaterials() const { return slotMaterials_; }
    float GetOrthoHalfHeight() const { return orthoHalfHeight_; }
    float GetDepthStretch() const { return depthStretch_; }
    engine::Vector3 GetBoardOffset() const { return boardOffset_; }
    // x, and depth in the second value.
    engine::Vector2 GetTrayOffset() const { return trayOffset_; }

private:
    engine::WeakRef<engine::Camera> camera_;
    engine::WeakRef<engine::Transform> entityRoot_;
    engine::WeakRef<engine::GameObject> floor_;
    std::shared_ptr<engine::Mesh> floorMesh_;
    std::vector<engine::WeakRef<engine::Transform>> walls_;
    engine::WeakRef<engine::Transform> trayRoot_;
    engine::WeakRef<engine::Transform> trayEntityRoot_;
    std::vector<engine::WeakRef<engine::Transform>> slotTiles_;
    std::vector<std::shared_ptr<engine::Material>> slotMaterials_;
    float orthoHalfHeight_ = 0.0f;
    float depthStretch_ = 1.0f;
    engine::Vector3 boardOffset_;
    engine::Vector2 trayOffset_;
};

}  // namespace game
