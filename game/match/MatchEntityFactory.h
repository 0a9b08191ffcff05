// MatchEntityFactory: builds the items of a level from their catalogue entries. An item's template
// is its entity's look in the Entity table (shape, colour and extent along x, y and z); an entity
// without a readable look has no template and cannot be spawned. An entity whose picture the
// content tool traced is shown as its cookie-cutter token (ItemModel) in the item atlas's shared
// material; any other as its shape in its colour. The mesh is baked to the extent,
// so the item's own scale stays 1 and tray poses can scale it uniformly; the collider follows the
// mesh (a box, sphere or capsule where the shape allows one, else the convex hull of a coarse
// copy). A round mesh has as many segments as the item's size on the screen needs, so small items
// cost few triangles. Meshes, hulls and materials are shared between the items of one look.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/level/LevelRecords.h"

namespace engine {
class Transform;
}

namespace game {

class MatchEntity;

struct EntityLook {
    EntityShape Shape = EntityShape::Box;
    int Rgb = 0xFFFFFF;
    engine::Vector3 Size = engine::Vector3::One();
};

class MatchEntityFactory {
public:
    MatchEntityFactory() = delete;

    // The catalogue look of the entity; none when the entity is unknown or its shape, colour or
    // size does not read (a size is one positive value for all axes, or three).
    static std::optional<EntityLook> FindLook(std::string_view entityName);
    static bool HasTemplate(std::string_view entityName) { return FindLook(entityName).has_value(); }

    // How an item of the entity stands to show itself to the board's camera: a token whose faces
    // look along z or x leans back to it (its -z face reads upright from the camera's side); a
    // token facing up and a shape stand as they are (identity).
    static engine::Quaternion ShowingRotation(std::string_view entityName);

    // A new item of the entity under `parent` on the item layer, at the parent's origin, with its
    // body configured; null when the entity has no template.
    static MatchEntity* Create(std::string_view entityName, engine::Transform* parent);
    // How many screen pixels a unit of the board spans, as the camera fit found it; the items made
    // afterwards take their mesh detail from it.
    static void SetPixelsPerUnit(float pixels);
};

}  // namespace game
