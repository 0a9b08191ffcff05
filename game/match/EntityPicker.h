// EntityPicker: turns the touches on the board into item taps. Each frame of level play, while a
// finger rests on a board item that item is outlined; when a finger is lifted over an item still
// on the board it goes to the tray (MatchMgr::PutEntityInSlot). Items are found from the game
// camera with a plain ray first, then sphere casts of radius 0.05 and 0.1, so thin items can still
// be hit; the nearest hit of a cast wins. The ray reaches from the camera plane to just past the
// board's surface (the game camera stands about 103.5 from the board along its view, so a fixed
// reach of 100 would stop short of every item). Touches over a UI element, or while the UI blocks
// input, do nothing. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/UpdatableSingleton.h"

namespace engine {
class Camera;
}

namespace game {

class MatchEntity;

class EntityPicker : public UpdatableSingleton<EntityPicker> {
public:
    // How far the ray goes on past the board's surface.
    static constexpr float RayPastBoard = 1.0f;
    static constexpr float SphereDistance = 200.0f;
    static constexpr float ThinRadius = 0.05f;
    static constexpr float WideRadius = 0.1f;

    // The item layer alone, as a mask built from its layer number.
    static engine::LayerMask ItemMask();

    EntityPicker();
    ~EntityPicker() override;
    // The picker when one exists; never makes one (for the scene exit, which may run at teardown).
    static EntityPicker* Existing() { return existing_; }

    // Registers (priority 2) and finds the scene's "GameCamera".
    void StartUpdate() override;

    MatchEntity* FindEntityAt(engine::Vector2 screenPoint);
    // The release of a finger: taps the item under it, when it still lies on the board.
    void PickAt(engine::Vector2 screenPoint);
    // Taps the item itself (what PickAt does with the item it found): into the tray, with the tap
    // sound and OnPickEntityOver. False when the item is not on the board, is of another kind than
    // the one a running tutorial names, or bounced off a full tray.
    bool Pick(MatchEntity* entity);
    // The hold of a finger: the item under it joins this frame's touched items, which alone stay
    // outlined.
    void HighlightAt(engine::Vector2 screenPoint);

    // The ray's reach: from its origin down to the board's surface, plus RayPastBoard.
    static float RayDistance(const engine::Ray& ray);
    std::optional<engine::RaycastHit> CastRay(const engine::Ray& ray) const;
    std::optional<engine::RaycastHit> CastSphereThin(const engine::Ray& ray) const;
    std::optional<engine::RaycastHit> CastSphereWide(const engine::Ray& ray) const;

protected:
    void Tick() override;

private:
    using Cast = std::optional<engine::RaycastHit> (EntityPicker::*)(const engine::Ray&) const;
    MatchEntity* PickWithCast(engine::Vector2 screenPoint, Cast cast);
    engine::Camera* GetCamera();
    // Outlines exactly the touched items among those outlined before or touched now.
    void ApplyHighlights();
    void ClearHighlights();

    static inline EntityPicker* existing_ = nullptr;
    engine::WeakRef<engine::Camera> camera_;
    std::vector<engine::WeakRef<MatchEntity>> touched_;
    // The items outlined by the last highlight pass; only these and the touched ones change.
    std::vector<engine::WeakRef<MatchEntity>> lit_;
};

}  // namespace game
